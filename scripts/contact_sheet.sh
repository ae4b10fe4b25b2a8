#!/usr/bin/env bash
# Renders the end of every shipped level and lays the pictures out in one PNG grid, to see all the cakes
# at a glance: scripts/contact_sheet.sh [OUT.png] [BUILD_DIR].
#
# The bot plays all the levels once from a fresh save, and the analytics say when each level's last step
# completed (game seconds); then, four at a time, a fresh run of the same seed up to just before each of
# those moments takes that level's screenshot (one seed and frame time replay the same frames).
set -euo pipefail
out=${1:-contact_sheet.png}
build=${2:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
game="$build/game/frosting"
[ -x "$game" ] || { echo "contact_sheet: no game at $game (build first)" >&2; exit 1; }
levels=$(ls "$root"/content/scenes/Level_*.json | wc -l)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run() { # data-dir seconds [screenshot]
    "$game" --content "$root/content" --data-dir "$1" --headless --fixed-dt 0.016667 --seed 7 --autoplay \
        --seconds "$2" ${3:+--screenshot "$3"} >/dev/null 2>&1 || true
}

mkdir -p "$work/all"
run "$work/all" $((levels * 30))
python3 - "$work/all/analytics.jsonl" >"$work/ends" <<'PY'
import json, sys
ends = {}
for line in open(sys.argv[1]):
    report = json.loads(line)
    if report.get('kind') == 'event' and report.get('name') == 'level_complete':
        ends[report['params']['level']] = report['time']  # the last step's completion stays
for level in sorted(ends):
    print(level, ends[level])
PY
[ -s "$work/ends" ] || { echo "contact_sheet: no level completed" >&2; exit 1; }
n=0
while read -r level done_at; do
    shot_at=$(awk -v t="$done_at" 'BEGIN { printf "%.3f", t - 0.05 }')
    mkdir -p "$work/$level"
    run "$work/$level" "$shot_at" "$work/shot_$level.png" &
    echo "$level: complete at $done_at s"
    if ((++n % 4 == 0)); then wait; fi
done <"$work/ends"
wait

python3 - "$out" "$work"/shot_*.png <<'PY'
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
columns, gap = 4, 4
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
