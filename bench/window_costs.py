#!/usr/bin/env python3
"""Window start-up and idle costs of the game under a private Xvfb.

Each run starts the game in a fresh copy of a prepared data folder on its own Xvfb display and
reports: when its window became viewable (seconds after launch), the peak resident memory of its
process tree, its CPU time from launch until 2 s after the window, and its CPU time over the 10 s
after that while nobody touches it. Five runs by default; medians are printed last.

  bench/window_costs.py [--exe build/release/app/vantrel] [--runs 5] [--settle 2] [--new-player]
                        [-- game options]

A still dealt level: `bench/window_costs.py --settle 8 -- --level 5` (the deal is over by then).

The environment is passed on as it is, so `SDL_RENDER_DRIVER=software bench/window_costs.py`
measures the software renderer. Needs Xvfb and xwininfo (Debian: xvfb, x11-utils).
"""

import argparse
import datetime
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TITLE = "Vantrel Island"
IDLE = 10.0
TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KIB = os.sysconf("SC_PAGE_SIZE") // 1024


def start_xvfb():
    """A private display: Xvfb picks a free number and writes it to the pipe."""
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                proc.kill()
                sys.exit("Xvfb did not start")
            number += chunk
    return proc, ":" + number.decode().strip()


def children_of():
    """Parent pid to child pids, for every process we may read."""
    tree = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        tree.setdefault(int(fields[1]), []).append(int(entry))
    return tree


def process_tree(root):
    tree = children_of()
    out, todo = [], [root]
    while todo:
        pid = todo.pop()
        out.append(pid)
        todo.extend(tree.get(pid, []))
    return out


def cpu_seconds(pid):
    """User and system time of the process, its threads and the children it has waited for."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    # Fields after the name: utime, stime, cutime, cstime are the 12th to 15th.
    return sum(int(v) for v in fields[11:15]) / TICKS


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def window_viewable(display):
    env = dict(os.environ, DISPLAY=display)
    r = subprocess.run(["xwininfo", "-display", display, "-name", TITLE], env=env,
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return r.returncode == 0 and "IsViewable" in r.stdout


class Sampler:
    """Keeps the highest VmHWM seen for every process of the tree."""

    def __init__(self, root):
        self.root = root
        self.peaks = {}

    def sample(self):
        for pid in process_tree(self.root):
            self.peaks[pid] = max(self.peaks.get(pid, 0), peak_kib(pid))

    def tree_cpu(self):
        return sum(cpu_seconds(pid) for pid in process_tree(self.root))

    def peak_mib(self):
        return sum(self.peaks.values()) / 1024.0


class RunFailed(Exception):
    pass


def log_tail(path, lines=15):
    try:
        with open(path, errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return ""


def one_run(exe, data_dir, game_args, settle):
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    log_path = os.path.join(data_dir, "run.log")
    log = open(log_path, "w")
    game = None
    try:
        launched = time.monotonic()
        game = subprocess.Popen([exe, "--data-dir", data_dir] + game_args, env=env,
                                stdout=log, stderr=subprocess.STDOUT)
        sampler = Sampler(game.pid)
        shown = None
        while shown is None:
            sampler.sample()
            if game.poll() is not None:
                raise RunFailed(f"the game exited with {game.returncode} before its window showed")
            if window_viewable(display):
                shown = time.monotonic() - launched
            elif time.monotonic() - launched > 30:
                raise RunFailed("no window after 30 s")
        while time.monotonic() < launched + shown + settle:
            sampler.sample()
            time.sleep(0.02)
        cpu_settled = sampler.tree_cpu()
        while time.monotonic() < launched + shown + settle + IDLE:
            sampler.sample()
            time.sleep(0.05)
        sampler.sample()
        cpu_end = sampler.tree_cpu()
        if game.poll() is not None:
            raise RunFailed(f"the game exited with {game.returncode} during the run")
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
        return {"shown_s": shown, "peak_MiB": sampler.peak_mib(), "cpu_settle_s": cpu_settled,
                "cpu_idle_s": cpu_end - cpu_settled}
    except RunFailed as e:
        log.flush()
        raise RunFailed(f"{e}; the game's log ends:\n{log_tail(log_path)}") from None
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        log.close()
        xvfb.terminate()
        xvfb.wait()


def today_ticks():
    """Local midnight of today as the saves write a date: 100 ns ticks since 1 January of year 1."""
    midnight = datetime.datetime.combine(datetime.date.today(), datetime.time())
    return (midnight - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10


def measure(exe, work, args):
    prepared = os.path.join(work, "prepared")
    os.makedirs(prepared)
    if not args.new_player:
        # A returning player has won the first level, has coins and played earlier today. With
        # no day of the last login, the game takes the player for one who was away for ages and
        # shows the comeback gift; with under 10,000 coins, it gives the free gift. One
        # unmeasured run writes the rest of the saves the way the game does and warms the file
        # cache.
        with open(os.path.join(prepared, "PlayerStatus.data"), "w") as f:
            json.dump({"PersistentData": {"FinishedFirstLevel": True, "CurrentMoney": 25000.0,
                                          "Recorder": {"LastDailyLogin": today_ticks()}}}, f)
        one_run(exe, prepared, args.game_args, args.settle)
    runs = []
    for i in range(args.runs):
        data = os.path.join(work, f"run{i}")
        shutil.copytree(prepared, data)
        r = one_run(exe, data, args.game_args, args.settle)
        runs.append(r)
        print(f"run {i + 1}: window {r['shown_s']:.3f} s, peak {r['peak_MiB']:.1f} MiB, "
              f"CPU {r['cpu_settle_s']:.2f} s until {args.settle:g} s after the window, "
              f"{r['cpu_idle_s']:.2f} s over the next {IDLE:g} s", flush=True)
    med = {k: statistics.median(r[k] for r in runs) for k in runs[0]}
    print(f"median: window {med['shown_s']:.3f} s, peak {med['peak_MiB']:.1f} MiB, "
          f"CPU {med['cpu_settle_s']:.2f} s until {args.settle:g} s after the window, "
          f"{med['cpu_idle_s']:.2f} s over the next {IDLE:g} s")
    try:
        print(f"load average at the end: {' '.join(f'{v:.2f}' for v in os.getloadavg())}")
    except OSError:
        pass
    if args.json:
        print(json.dumps(med))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", default=os.path.join(here, "..", "build", "release", "app", "vantrel"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--new-player", action="store_true",
                        help="start from an empty data folder (a first launch) instead of a returning player")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds after the window before the still period is measured")
    parser.add_argument("--json", action="store_true", help="print the medians as JSON too")
    parser.add_argument("game_args", nargs="*", help="options passed to the game (after --)")
    args = parser.parse_args()
    for tool in ("Xvfb", "xwininfo"):
        if not shutil.which(tool):
            sys.exit(f"{tool} not found (Debian packages xvfb and x11-utils)")
    exe = os.path.abspath(args.exe)
    if not os.access(exe, os.X_OK):
        sys.exit(f"{exe} is not built (./play builds it)")

    work = tempfile.mkdtemp(prefix="vi-window-costs-")
    try:
        measure(exe, work, args)
    except RunFailed as e:
        sys.exit(str(e))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
