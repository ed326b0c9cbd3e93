#!/usr/bin/env python3
"""How the KorvZeit window answers with a large log: the real program on
Xvfb, started with a log from "kvzgen --generate", with the report or the
overview in front (KorvZeit.ini), then records appended to the open log.

The program notes its milestones and every hold-up of its event loop of
more than 30 ms in the file KORVZEIT_LOOP_PROBE names (viewer/shell/
loop_probe.h). Printed per run: the time from start to the first screen
(the report's first lines drawn, or the overview first drawn) and to the
whole log read (and the overview summed), the longest gap of the
event loop while the log was read and while the append was read, the time
from the append until the window showed it, and the peak memory.

    bench/korvzeit_window.py [BUILD [SIZE...]]   (build/vgui-rel, 100000 1000000)
"""
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time

RECORD = 56
DISPLAY = ":97"


def now_ms():
    return int(time.time() * 1000)


def read_probe(path):
    events = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 4:
                events.append((int(parts[0]), parts[1], int(parts[2]), int(parts[3])))
    return events


def wait_for(path, what, after=0, limit_s=120):
    end = time.time() + limit_s
    while time.time() < end:
        if any(e[1] == what and e[0] >= after for e in read_probe(path)):
            return
        time.sleep(0.05)
    raise SystemExit(f"{what} not seen in {path}")


def append_records(log, more):
    with open(more, "rb") as f:
        records = f.read()[RECORD:]
    with open(log, "r+b") as f:
        f.seek(4)
        count = struct.unpack("<i", f.read(4))[0]
        f.seek(count * RECORD)
        f.write(records)
        f.seek(4)
        f.write(struct.pack("<i", count + len(records) // RECORD))
    return len(records) // RECORD


def run(build, base, more, page, work):
    log = os.path.join(work, "log.kvz")
    subprocess.run(["cp", base, log], check=True)
    cfg = os.path.join(work, "cfg")
    os.makedirs(os.path.join(cfg, "Korv-Software"), exist_ok=True)
    with open(os.path.join(cfg, "Korv-Software", "KorvZeit.ini"), "w") as f:
        f.write(f"[Overview]\nPage={page}\n")
    probe = os.path.join(work, f"probe.{page}")
    open(probe, "w").close()
    env = dict(os.environ, XDG_CONFIG_HOME=cfg, KORVZEIT_LOOP_PROBE=probe, NO_AT_BRIDGE="1",
               DISPLAY=DISPLAY)
    start = now_ms()
    runner = subprocess.Popen([os.path.join(build, "bin", "KorvZeit"), log], env=env)
    try:
        wait_for(probe, "report-read")
        if page == 1:
            wait_for(probe, "overview-summed")
        time.sleep(1.0)
        read_end = now_ms()
        appended_at = now_ms()
        appended = append_records(log, more)
        wait_for(probe, "report-updated", appended_at)
        if page == 1:
            wait_for(probe, "overview-summed", appended_at)
        time.sleep(0.5)
    finally:
        pids = [e[2] for e in read_probe(probe) if e[1] == "pid"]
        if pids:
            os.kill(pids[0], signal.SIGTERM)
        runner.wait()
    events = read_probe(probe)

    def first(what, after=0):
        return next(e[0] for e in events if e[1] == what and e[0] >= after)

    # A gap is noted when it ends; it began gap milliseconds before.
    def longest_gap(lo, hi):
        return max([e[2] for e in events if e[1] == "gap" and lo <= e[0] - e[2] and e[0] <= hi] or [0])

    # The window stands once the page in front is first drawn.
    shown = first("first-screen") if page == 0 else first("overview-drawn")
    read = first("overview-summed") if page == 1 else first("report-read")
    updated = max(first("report-updated", appended_at),
                  first("overview-summed", appended_at) if page == 1 else 0)
    peak = max(e[3] for e in events) / 1024
    return {
        "page": "Übersicht" if page else "Bericht",
        "first screen": (shown - start) / 1000,
        "read (and summed)": (read - start) / 1000,
        "longest gap before the window stood, ms": longest_gap(start, shown),
        "longest gap while read, ms": longest_gap(shown, read_end),
        "append of %d shown after" % appended: (updated - appended_at) / 1000,
        "longest gap while appended read, ms": longest_gap(appended_at, updated + 200),
        "peak MiB": round(peak),
    }


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/vgui-rel"
    sizes = [int(s) for s in sys.argv[2:]] or [100000, 1000000]
    kvzgen = os.path.join(build, "bin", "kvzgen")
    # One X server for every run, so that its start is not timed.
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        measure(build, sizes, kvzgen)
    finally:
        xvfb.terminate()
        xvfb.wait()


def measure(build, sizes, kvzgen):
    with tempfile.TemporaryDirectory() as work:
        more = os.path.join(work, "more.kvz")
        subprocess.run([kvzgen, "--generate", "1000", more], check=True, stdout=subprocess.DEVNULL)
        for size in sizes:
            base = os.path.join(work, f"base{size}.kvz")
            subprocess.run([kvzgen, "--generate", str(size), base], check=True, stdout=subprocess.DEVNULL)
            for page in (0, 1):
                result = run(build, base, more, page, work)
                print(f"{size} records, " + ", ".join(f"{k}: {v}" for k, v in result.items()), flush=True)


if __name__ == "__main__":
    main()
