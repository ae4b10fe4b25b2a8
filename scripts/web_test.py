#!/usr/bin/env python3
"""Plays the browser build in headless Chromium (scripts/web.sh test).

Run 1 opens the page with the autoplay bot and waits, in the console log, for the first level's
analytics rows (the native build's grammar), "Game Data Saved!" and the browser storage written.
Run 2 opens the page again in the same browser profile (a reload: IndexedDB kept) and waits for play
to start at the second level. Exit status 0 when both hold.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_serve  # noqa: E402

TIMEOUT = float(os.environ.get("FROSTING_WEB_TEST_TIMEOUT", "900"))
CONSOLE = re.compile(r'CONSOLE[:(]\d+\)?\] "(.*)", source:')


def chromium(url, profile):
    command = ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
               "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--enable-logging=stderr",
               "--v=0", "--no-first-run", "--disable-background-timer-throttling",
               "--disable-renderer-backgrounding", f"--user-data-dir={profile}",
               "--remote-debugging-port=0", url]
    # A session of its own, so that its helper processes (GPU, renderer) end with it.
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            errors="replace", start_new_session=True)


def run(url, profile, wanted, label):
    """Opens url and reads the console until every pattern in wanted has been seen (in order)."""
    browser = chromium(url, profile)
    seen, lines = 0, []
    deadline = time.monotonic() + TIMEOUT
    timer = threading.Timer(TIMEOUT, browser.kill)
    timer.start()
    started = time.monotonic()
    try:
        for raw in browser.stderr:
            match = CONSOLE.search(raw)
            if not match:
                continue
            text = match.group(1)
            lines.append(text)
            if "[error]" in text or "Aborted" in text or "exception" in text.lower():
                print(f"{label}: {text}")
            while seen < len(wanted) and re.search(wanted[seen], text):
                print(f"{label}: seen {wanted[seen]!r} after {time.monotonic() - started:.1f} s")
                seen += 1
            if seen == len(wanted) or time.monotonic() > deadline:
                break
    finally:
        timer.cancel()
        try:
            os.killpg(browser.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        browser.wait()
    if seen < len(wanted):
        print(f"{label}: FAILED, never saw {wanted[seen]!r}; the last console lines:")
        for text in lines[-25:]:
            print("  " + text)
        return False
    return True


def main():
    directory = sys.argv[1]
    server = web_serve.serve(directory, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # 30 frames a second, as the package check plays: the same checks in half the frames.
    base = f"http://127.0.0.1:{server.server_port}/frosting.html?fixed-dt=0.033333&seed=7&autoplay"
    # A helper process may still be writing the profile as it ends: a leftover folder is not a failure.
    with tempfile.TemporaryDirectory(prefix="frosting-web-", ignore_cleanup_errors=True) as profile:
        first = run(base, profile, [
            r"Frosting started",
            r'Analytics: \{"kind":"progression","status":"start","progression_01":"Level000_Level_01"',
            r'Analytics: \{"kind":"progression","status":"complete","progression_01":"Level000_Level_01"',
            r"Game Data Saved!",
            r"Frosting: browser storage written",
        ], "first visit")
        second = first and run(base, profile, [
            r"Frosting started",
            r'Analytics: \{"kind":"progression","status":"start","progression_01":"Level001_Level_02"',
        ], "after a reload")
    server.shutdown()
    print("web test: " + ("passed" if second else "FAILED"))
    return 0 if second else 1


if __name__ == "__main__":
    sys.exit(main())
