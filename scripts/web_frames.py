#!/usr/bin/env python3
"""Frames of the same drag in the native game and in the page, one after the other in one run.

    python3 scripts/web_frames.py [BUILD_WEB [NATIVE_PROGRAM]] [--seconds S] [--sprites FROM TO] [--idle]

Both play the same input script on the fixed step at the same window size (540x960): free decorating
from the home screen, one finger dragging in widening loops over the turning plate for S seconds of game
time, so that the icing's drops pile up past 2,000 (each frame draws all of them). Each run writes its
frame statistics to standard output (--stats -, the page's console); this script reads them as they
come and samples the processes' CPU time from /proc at each line: the native program (all its threads)
or Chromium's renderer and GPU processes (the GPU process runs SwiftShader, the software WebGL).
Printed, for the frames that drew FROM..TO sprites: the median of Runtime::Run_Frame's wall and main
thread CPU (the program's own figures), the wall per frame between the lines' arrivals (what a player
waits), and CPU per frame over all threads of each process. With --idle, instead: the home screen on
the wall clock (no fixed step, nothing touched, no statistics), and the CPU per second of wall over
20 s, from 10 s after the program's first line.
"""
import argparse
import json
import math
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_serve  # noqa: E402
from web_test import CONSOLE  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 540, 960
TICK = os.sysconf("SC_CLK_TCK")
SCRIPT_NAME = "frames-input.json"


def drag_options(seconds):
    return [("fixed-dt", "0.016667"), ("seed", "7"), ("window-size", f"{WIDTH}x{HEIGHT}"),
            ("seconds", str(seconds)), ("input-script", SCRIPT_NAME)]


def idle_options(seconds):
    """The home screen on the wall clock: paced frames, nothing touched, no statistics written (a line
    a frame into the browser's console would cost more than the frames)."""
    return [("seed", "7"), ("window-size", f"{WIDTH}x{HEIGHT}"), ("seconds", str(seconds))]


def drag_script(seconds):
    """Free decorating, then one finger in loops of five sizes around the top of the cake."""
    entries = [{"time": 1.5, "tap": "Home_Screen/Free_Mode_Button"},
               {"time": 2.5, "down": [270, 505], "pointer": 1}]
    t, angle, step = 2.6, 0.0, 0
    while t < seconds:
        radius = 0.2 + 0.2 * ((step // 40) % 5)
        angle += 0.5
        entries.append({"time": round(t, 4), "pointer": 1, "duration": 0.05,
                        "drag": [round(270 + 190 * radius * math.cos(angle), 1),
                                 round(505 + 130 * radius * math.sin(angle), 1)]})
        t += 0.05
        step += 1
    return entries


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime, every thread
    except (OSError, IndexError, ValueError):
        return None


def load_average():
    with open("/proc/loadavg") as file:
        return float(file.read().split()[0])


class Chromium_Processes:
    """The browser's process tree by kind (renderer, gpu-process, browser and the others)."""

    def __init__(self, browser_pid):
        self.browser = browser_pid
        self.kinds = {}
        self.last_cpu = {}
        self.scanned = 0.0

    def scan(self):
        parents = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as stat:
                        parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
                except (OSError, IndexError, ValueError):
                    pass
        for pid in parents:
            ancestor = pid
            while ancestor in parents and ancestor != self.browser and ancestor > 1:
                ancestor = parents[ancestor]
            if ancestor != self.browser or pid in self.kinds:
                continue
            try:
                with open(f"/proc/{pid}/cmdline") as file:
                    # Chromium's children rewrite their command line as one string with spaces.
                    command = file.read().replace("\0", " ").split()
            except OSError:
                continue
            kind = next((a.split("=", 1)[1] for a in command if a.startswith("--type=")), "browser")
            self.kinds[pid] = kind
        self.scanned = time.monotonic()

    def wait_gone(self, limit=10.0):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline and any(os.path.exists(f"/proc/{p}") for p in self.kinds):
            time.sleep(0.1)

    def sample(self):
        """CPU seconds by kind; a process that has ended keeps its last figure."""
        if time.monotonic() - self.scanned > 2.0:
            self.scan()
        totals = {}
        for pid, kind in self.kinds.items():
            seconds = cpu_seconds(pid)
            if seconds is not None:
                self.last_cpu[pid] = seconds
            totals[kind] = totals.get(kind, 0.0) + self.last_cpu.get(pid, 0.0)
        totals["all"] = sum(self.last_cpu.values())
        return totals


def stats_line(text):
    if not text.startswith('{"draw_calls"'):
        return None
    try:
        return json.loads(text)
    except ValueError:
        return None


def read_frames(lines, sample, timeout, others=None):
    """Frames (stats line, arrival time, CPU sample) from an iterator of output lines; the other lines
    are counted into others (by their first 70 characters)."""
    frames, summary = [], None
    deadline = time.monotonic() + timeout
    for text in lines:
        if time.monotonic() > deadline:
            break
        if '"summary"' in text and text.startswith("{"):
            summary = json.loads(text)["summary"]
            break
        frame = stats_line(text)
        if frame:
            frames.append((frame, time.monotonic(), sample()))
        else:
            if "[error]" in text or "Aborted" in text:
                print("  " + text)
            if others is not None:
                key = re.sub(r"^\[[0-9:.]+\] ", "", text)[:70]
                others[key] = others.get(key, 0) + 1
    return frames, summary


def read_idle(lines, sample, settle, span):
    """CPU samples settle and settle + span seconds after the program's first line; the lines are read
    on (and the pipe kept drained) all along."""
    started = threading.Event()

    def drain():
        for text in lines:
            if "started" in text:
                started.set()
        started.set()

    threading.Thread(target=drain, daemon=True).start()
    started.wait()
    time.sleep(settle)
    first = (time.monotonic(), sample())
    time.sleep(span)
    return first, (time.monotonic(), sample())


def run_native(program, options, script, timeout, idle=None):
    with tempfile.TemporaryDirectory(prefix="frosting-frames-data-") as data:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        command = [program, "--content", os.path.join(ROOT, "content"), "--headless", "--data-dir", data,
                   "--stats", "-"]
        for name, value in options:
            command += ["--" + name, script if name == "input-script" else value]
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                   env=env)
        lines = (raw.rstrip("\n") for raw in process.stdout)
        sample = lambda: {"native": cpu_seconds(process.pid)}  # noqa: E731
        if idle:
            result = read_idle(lines, sample, *idle)
        else:
            result = read_frames(lines, sample, timeout)
        process.kill()
        process.wait()
        return result


def run_page(directory, options, script_text, timeout, more="", idle=None):
    class Handler(web_serve.Handler):
        def do_GET(self):  # the input script beside the page
            if self.path.split("?")[0] == "/" + SCRIPT_NAME:
                body = script_text.encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

    import functools
    import http.server
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Handler, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    query = "&".join(f"{name}={value}" for name, value in options + ([] if idle else [("stats", "-")]))
    url = f"http://127.0.0.1:{server.server_port}/frosting.html?{query}" + (f"&{more}" if more else "")
    # Headless Chromium's window size includes a frame around the page: the page's size is checked
    # from the program's first lines and the window opened again, larger by the difference.
    window_height = HEIGHT
    for attempt in range(3):
        with tempfile.TemporaryDirectory(prefix="frosting-frames-", ignore_cleanup_errors=True) as profile:
            browser = subprocess.Popen(
                ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--enable-logging=stderr",
                 "--v=0", "--no-first-run", "--disable-background-timer-throttling",
                 "--disable-renderer-backgrounding", f"--window-size={WIDTH},{window_height}",
                 f"--user-data-dir={profile}", "--remote-debugging-port=0", url],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace",
                start_new_session=True)
            processes = Chromium_Processes(browser.pid)
            drawable = []

            def console():
                for raw in browser.stderr:
                    match = CONSOLE.search(raw)
                    if not match:
                        continue
                    text = match.group(1)
                    size = re.search(r"Platform_Window: .*, (\d+)x(\d+) pixels", text)
                    if size:
                        drawable.append((int(size.group(1)), int(size.group(2))))
                        if drawable[0] != (WIDTH, HEIGHT):
                            return
                        print("  page: " + text.split("] ", 2)[-1])
                    yield text

            others = {}
            try:
                if idle:
                    result = read_idle(console(), processes.sample, *idle)
                else:
                    result = read_frames(console(), processes.sample, timeout, others)
            finally:
                # The browser's own process group: its children go with it.
                os.killpg(browser.pid, signal.SIGKILL)
                browser.wait()
                processes.wait_gone()
        if idle or not drawable or drawable[0] == (WIDTH, HEIGHT) or attempt == 2:
            repeated = sorted(((n, k) for k, n in others.items() if n > 5), reverse=True)[:5]
            for count, text in repeated:
                print(f"  page console: {count} x {text}")
            break
        window_height += HEIGHT - drawable[0][1]
    server.shutdown()
    return result


def window(frames, low, high):
    """The first run of frames that drew low..high sprites."""
    chosen = []
    for entry in frames:
        if low <= entry[0]["sprites"] <= high:
            chosen.append(entry)
        elif chosen:
            break
    return chosen


def report(label, frames, low, high):
    chosen = window(frames, low, high)
    if len(chosen) < 2:
        print(f"{label}: only {len(chosen)} frames drew {low}..{high} sprites (of {len(frames)} frames)")
        return None
    count = len(chosen) - 1
    first, last = chosen[0], chosen[-1]
    wall = (last[1] - first[1]) * 1000.0 / count
    cpu = {kind: (last[2][kind] - first[2].get(kind, 0.0)) * 1000.0 / count
           for kind in last[2] if last[2][kind] is not None}
    figures = {
        "frames": len(chosen),
        "from_frame": first[0]["frame"],
        "sprites": f"{first[0]['sprites']}..{last[0]['sprites']}",
        "run_frame_wall_median_ms": statistics.median(f[0]["wall_ms"] for f in chosen),
        "main_cpu_median_ms": statistics.median(f[0]["main_cpu_ms"] for f in chosen),
        "draw_calls_median": statistics.median(f[0]["draw_calls"] for f in chosen),
        "wall_per_frame_ms": wall,
        "cpu_per_frame_ms": cpu,
    }
    rounded = {k: round(v, 1) if isinstance(v, float) else v for k, v in figures.items()}
    rounded["cpu_per_frame_ms"] = {k: round(v, 1) for k, v in cpu.items()}
    print(f"{label}: " + json.dumps(rounded))
    return figures


def report_idle(label, samples):
    (t0, first), (t1, last) = samples
    wall = t1 - t0
    figures = {"wall_s": round(wall, 1),
               "cpu_percent_of_a_core": {kind: round((last[kind] - first.get(kind, 0.0)) * 100.0 / wall, 2)
                                         for kind in last if last[kind] is not None}}
    print(f"{label}: " + json.dumps(figures))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build_web", nargs="?", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("native", nargs="?", default=os.path.join(ROOT, "build", "game", "frosting"))
    parser.add_argument("--seconds", type=float, default=16.0)
    parser.add_argument("--sprites", type=int, nargs=2, default=[2000, 2500], metavar=("FROM", "TO"))
    parser.add_argument("--idle", action="store_true",
                        help="instead: the idle home screen on the wall clock, CPU per second after 10 s")
    parser.add_argument("--timeout", type=float, default=1800.0)
    parser.add_argument("--page-only", action="store_true")
    parser.add_argument("--page-options", default="", help="more page parameters, e.g. synchronous-reads")
    arguments = parser.parse_args()
    seconds = arguments.seconds if not arguments.idle or arguments.seconds != 16.0 else 40.0
    idle = (10.0, 20.0) if arguments.idle else None
    options = idle_options(seconds) if arguments.idle else drag_options(seconds)
    script_text = json.dumps(drag_script(seconds))
    low, high = arguments.sprites
    results = {}
    with tempfile.NamedTemporaryFile("w", suffix=".json", prefix="frosting-frames-") as script:
        script.write(script_text)
        script.flush()
        runs = [] if arguments.page_only else [
            ("native", lambda: run_native(arguments.native, options, script.name, arguments.timeout, idle))]
        runs.append(("page", lambda: run_page(arguments.build_web, options, script_text, arguments.timeout,
                                              arguments.page_options, idle)))
        for label, run in runs:
            load = load_average()
            started = time.monotonic()
            result = run()
            print(f"{label}: {time.monotonic() - started:.0f} s, load average {load:.0f} at the start and "
                  f"{load_average():.0f} at the end")
            results[label] = report_idle(label, result) if idle else report(label, result[0], low, high)
    return 0 if all(results.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
