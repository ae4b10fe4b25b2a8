#!/usr/bin/env bash
# Renders the end of every shipped level and lays the pictures out in one PNG grid, to see all the cakes
# at a glance: scripts/contact_sheet.sh [OUT.png] [BUILD_DIR] [JOBS].
#
# Each level is played on its own: a content folder that is the shipped one but for a level list holding
# that level alone, and a main scene whose level counter and coins are what a player has who played the
# list in order up to it (a fresh data folder keeps the main scene's values), so each tile reads its true
# level number. The bot plays it once and the analytics say when its last step completed (game seconds);
# a second run of the same seed and frame time (which replays the same frames) stops just before that
# moment and takes the screenshot. Levels run JOBS at a time (default 4).
set -euo pipefail
out=${1:-contact_sheet.png}
build=${2:-build}
jobs=${3:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(cd "$build" && pwd)/game/frosting
[ -x "$game" ] || { echo "contact_sheet: no game at $game (build first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export root game work

levels=$(python3 -c '
import json, sys
for o in json.load(open(sys.argv[1]))["objects"]:
    if o.get("name") == "Game_Control":
        print("\n".join(o["components"][0]["fields"]["Levels"]))' "$root/content/scenes/Main.json")
[ -n "$levels" ] || { echo "contact_sheet: no level list in the main scene" >&2; exit 1; }

shoot() { # level: its end, then its screenshot, in folders of its own
    level=$1 here="$work/$1"
    mkdir -p "$here/content/scenes"
    for entry in "$root"/content/*; do
        [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$here/content/"
    done
    for scene in "$root"/content/scenes/*.json; do
        [ "$(basename "$scene")" = Main.json ] || ln -s "$scene" "$here/content/scenes/"
    done
    python3 - "$root/content/scenes" "$level" >"$here/content/scenes/Main.json" <<'PY'
import json, os, sys
scenes, level = sys.argv[1], sys.argv[2]
main = json.load(open(os.path.join(scenes, 'Main.json')))
for o in main['objects']:
    if o.get('name') == 'Game_Control':
        fields = o['components'][0]['fields']
        earlier = fields['Levels'][:fields['Levels'].index(level)]
        coins = 0
        for name in earlier:
            for root in json.load(open(os.path.join(scenes, name + '.json')))['objects']:
                for c in root.get('components', []):
                    if c.get('type') == 'Level_Control':
                        coins += c.get('fields', {}).get('Coin_Award', 0)
        fields.update(Levels=[level], Current_Level_Index=len(earlier), Coins=coins)
json.dump(main, sys.stdout, indent=1)
PY
    run() { # data-dir seconds [screenshot]
        "$game" --content "$here/content" --data-dir "$1" --headless --fixed-dt 0.016667 --seed 7 --autoplay \
            --seconds "$2" ${3:+--screenshot "$3"} >"$1.log" 2>&1 || true
    }
    mkdir -p "$here/play" "$here/shot"
    run "$here/play" 900
    done_at=$(python3 - "$here/play/analytics.jsonl" <<'PY'
import json, os, sys
end = None
for line in open(sys.argv[1]) if os.path.exists(sys.argv[1]) else []:
    report = json.loads(line)
    if report.get('kind') == 'event' and report.get('name') == 'level_complete':
        end = report['time']  # the last step's completion stays
print(end if end is not None else '')
PY
    )
    if [ -z "$done_at" ]; then
        echo "$level: not completed; the run's last lines:" >&2
        tail -n 5 "$here/play.log" >&2
        return 0
    fi
    run "$here/shot" "$(awk -v t="$done_at" 'BEGIN { printf "%.3f", t - 0.05 }')" "$work/shot_$level.png"
    echo "$level: complete at $done_at s"
}
export -f shoot
printf '%s\n' $levels | xargs -P "$jobs" -I{} bash -c 'shoot "$1"' _ {}
shots=()
for level in $levels; do
    [ -f "$work/shot_$level.png" ] && shots+=("$work/shot_$level.png")
done
[ ${#shots[@]} -gt 0 ] || { echo "contact_sheet: no level was rendered" >&2; exit 1; }

python3 - "$out" "${shots[@]}" <<'PY'
# A grid of the screenshots, each a quarter of its size (a box filter), four to a row; stdlib only.
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    pos, chunks, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, color = struct.unpack('>IIBB', body[:10])
            channels = {2: 3, 6: 4}[color]
        elif kind == b'IDAT':
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b''.join(chunks))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows

def shrink(png, k=4):
    width, height, channels, rows = png
    w, h = width // k, height // k
    out = []
    for y in range(h):
        line = bytearray(w * 3)
        for x in range(w):
            for ch in range(3):
                s = 0
                for dy in range(k):
                    row = rows[y * k + dy]
                    for dx in range(k):
                        s += row[(x * k + dx) * channels + ch]
                line[x * 3 + ch] = s // (k * k)
        out.append(line)
    return w, h, out

out_path, paths = sys.argv[1], sys.argv[2:]
if not paths:
    sys.exit('contact_sheet: no level was rendered')
tiles = [shrink(read_png(p)) for p in paths]
tw, th = tiles[0][0], tiles[0][1]
columns, gap = 6, 4
rows_n = (len(tiles) + columns - 1) // columns
W, H = columns * tw + (columns + 1) * gap, rows_n * th + (rows_n + 1) * gap
canvas = [bytearray(b'\xff\xff\xff' * W) for _ in range(H)]
for i, (w, h, rows) in enumerate(tiles):
    ox, oy = gap + (i % columns) * (tw + gap), gap + (i // columns) * (th + gap)
    for y in range(h):
        canvas[oy + y][ox * 3:(ox + w) * 3] = rows[y]
raw = b''.join(b'\x00' + bytes(line) for line in canvas)
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
with open(out_path, 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
print(f'{out_path}: {len(tiles)} levels')
PY
