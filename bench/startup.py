#!/usr/bin/env python3
"""Start-up benchmark: runs the real game headless from launch to the main menu accepting a tap
(bench/startup.script), several times, and prints the median wall time, CPU time and peak memory
of the whole process, plus the resident memory at the idle main menu.

    bench/startup.py [--game BIN] [--runs N] [--assets DIR] [--vs 'BIN [ARGS]'] [--wardrobe-x2]

--vs runs a second program (the code before a change) in turn with the first, A B A B ..., and
prints the ratio of each pair, so that a machine whose speed drifts still gives a fair comparison.
--wardrobe-x2 compares the game on its own assets (B) with a copy holding twice the wardrobe (A).
--cold-shaders gives every run an empty shader cache. Each program gets a data folder of its own,
played once before the timed runs (so the runs see a second launch, as a player does).
"""
import argparse
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCRIPT = ROOT / "bench" / "startup.script"
IDLE_SCRIPT = """until StartScene/startText text "Touch the screen to start" 30
tap StartScene/touchArea
until MainScene/mainCanvas visible 30
frames 120
quit
"""


def run_once(command, data_dir, script, env, sample_rss=False):
    """Wall seconds, CPU seconds, peak MiB and (when sampled) the highest resident MiB seen once
    the main menu is up (the main scene logs its start-up; the menu then idles until the end)."""
    argv = command + ["--headless", "--data-dir", data_dir, "--seed", "7", "--script", script]
    start = time.monotonic()
    proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE if sample_rss else subprocess.DEVNULL, env=env)
    menu_rss = [0]
    done, menu_up = threading.Event(), threading.Event()
    watchers = []
    if sample_rss:
        def read_log():
            for line in proc.stderr:
                if b"PopupManager Initialized" in line:
                    menu_up.set()

        def follow():
            status = Path("/proc/%d/status" % proc.pid)
            while not done.is_set():
                if menu_up.is_set():
                    try:
                        for line in status.read_text().splitlines():
                            if line.startswith("VmRSS:"):
                                menu_rss[0] = max(menu_rss[0], int(line.split()[1]))
                    except OSError:
                        break
                time.sleep(0.005)
        watchers = [threading.Thread(target=read_log), threading.Thread(target=follow)]
        for w in watchers:
            w.start()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    done.set()
    for w in watchers:
        w.join()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("%s failed (exit %d)" % (" ".join(argv), code))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, menu_rss[0] / 1024.0


def figures(label, rows):
    for name, index, unit in (("wall", 0, "s"), ("cpu", 1, "s"), ("peak", 2, "MiB"), ("idle menu", 3, "MiB")):
        values = [r[index] for r in rows]
        if not any(values):
            continue
        print("%s %-9s  min %8.3f  median %8.3f  max %8.3f %s" % (label, name, min(values), statistics.median(values), max(values), unit))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=str(ROOT / "build" / "release" / "pelloria"))
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--assets", help="asset folder for the game (default: its own)")
    parser.add_argument("--vs", help="the program to compare with, as one string (B)")
    parser.add_argument("--wardrobe-x2", action="store_true", help="A: a copy of the assets with twice the wardrobe, B: the assets")
    parser.add_argument("--cold-shaders", action="store_true", help="an empty shader cache for every run")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        idle = work / "idle.script"
        idle.write_text(IDLE_SCRIPT)
        a = [args.game] + (["--assets", args.assets] if args.assets else [])
        b = shlex.split(args.vs) if args.vs else None
        if args.wardrobe_x2:
            doubled = work / "assets-x2"
            source = args.assets or str(ROOT / "assets")
            subprocess.run([sys.executable, str(ROOT / "bench" / "double_wardrobe.py"), source, str(doubled)], check=True)
            a, b = [args.game, "--assets", str(doubled)], [args.game] + (["--assets", args.assets] if args.assets else [])
        commands = [("A", a)] + ([("B", b)] if b else [])
        data = {}
        for label, command in commands:
            data[label] = str(work / ("data-" + label))
            run_once(command, data[label], str(SCRIPT), dict(os.environ))  # first launch: makes the save
        rows = {label: [] for label, _ in commands}
        for i in range(args.runs):
            for label, command in commands:
                env = dict(os.environ, SDL_AUDIODRIVER="dummy")
                if args.cold_shaders:
                    env["MESA_SHADER_CACHE_DIR"] = str(work / ("shaders-%s-%d" % (label, i)))
                wall, cpu, peak, _ = run_once(command, data[label], str(SCRIPT), env)
                # The idle menu's resident memory from a run that stays on it for a moment.
                _, _, _, rss = run_once(command, data[label], str(idle), env, sample_rss=True)
                rows[label].append((wall, cpu, peak, rss))
        print("%d runs each, launch to the main menu accepting a tap, whole process" % args.runs)
        for label, command in commands:
            print("%s: %s" % (label, " ".join(command)))
        for label, _ in commands:
            figures(label, rows[label])
        if b:
            for name, index in (("wall", 0), ("cpu", 1), ("peak", 2)):
                ratios = [ra[index] / rb[index] for ra, rb in zip(rows["A"], rows["B"]) if rb[index] > 0]
                print("A/B %-9s  min %8.3f  median %8.3f  max %8.3f" % (name, min(ratios), statistics.median(ratios), max(ratios)))


if __name__ == "__main__":
    main()
