#!/usr/bin/python3
"""Start-up run: how long the game takes from exec to its first presented
frame, against the bare SDL program bench_StartupAnchor that opens the same
window and presents once.

Both programs are started in turn (game, anchor, game, anchor, ...) after one
warm-up pair that is not counted. Each is started with ORV_STARTUP_TIMING=1:
its lines on SDL's log then carry a monotonic time stamp ("t=<ms> ..."), and
the game ends after its first presented frame. The time of a run is the
stamp of "first frame presented" less the moment this script started the
process (the same monotonic clock). Each run gets a fresh HOME and
XDG_DATA_HOME, so it is a first start and the player's own files are never
touched.

Headless (the default) sets SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null. --xvfb starts an Xvfb server of
its own and runs both programs on it with SDL's own video and renderer
choice (audio stays on the dummy and null drivers).

Prints each run, the medians, their ratio, and the median cost of each
start-up step of the game (the time from the previous log line to this one).

    /usr/bin/python3 tools/startup_run.py [--build build] [--game EXE] [-n 5] [--xvfb]
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

STAMP = re.compile(r"^(?:INFO: )?t=(\d+\.\d+) (.*)$")
FIRST_FRAME = "first frame presented"


def run_once(program, env, timeout):
    """One start; returns (ms to the first frame, [(line, ms since exec)])."""
    home = tempfile.mkdtemp(prefix="orv-startup-")
    try:
        run_env = dict(env)
        run_env["HOME"] = home
        run_env["XDG_DATA_HOME"] = os.path.join(home, "data")
        run_env["ORV_STARTUP_TIMING"] = "1"
        start = time.monotonic_ns() / 1e6
        proc = subprocess.Popen([program], cwd=os.path.dirname(program), env=run_env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True, errors="replace")
        try:
            _, out = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.communicate()
            raise SystemExit(f"{program} did not finish within {timeout} s")
        steps = []
        first = None
        for line in out.splitlines():
            m = STAMP.match(line)
            if not m:
                continue
            at = float(m.group(1)) - start
            steps.append((m.group(2), at))
            if m.group(2) == FIRST_FRAME and first is None:
                first = at
        if first is None:
            sys.stderr.write(out)
            raise SystemExit(f"{program} presented no frame (exit code {proc.returncode})")
        return first, steps
    finally:
        shutil.rmtree(home, ignore_errors=True)


def step_key(text, seen):
    # Numbers vary between machines; the n-th line of one text is one step.
    base = re.sub(r"-?\d+(\.\d+)?", "#", text)
    seen[base] = seen.get(base, 0) + 1
    return base if seen[base] == 1 else f"{base} ({seen[base]})"


def step_costs(steps):
    costs = []
    seen = {}
    previous = 0.0
    for text, at in steps:
        costs.append((step_key(text, seen), at - previous))
        previous = at
    return costs


def start_xvfb():
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        raise SystemExit("Xvfb is not installed (Debian package xvfb)")
    for display in range(90, 130):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        server = subprocess.Popen([xvfb, f":{display}", "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return server, f":{display}"
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        server.wait()
    raise SystemExit("no Xvfb display could be started")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build folder (default: build)")
    parser.add_argument("--game", help="the game's executable (default: BUILD/orvalle7)")
    parser.add_argument("-n", "--runs", type=int, default=5, help="counted runs of each program (default 5)")
    parser.add_argument("--warmup", type=int, default=1, help="uncounted pairs first (default 1)")
    parser.add_argument("--xvfb", action="store_true", help="run on an Xvfb server instead of headless")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds one start may take")
    args = parser.parse_args()
    if args.runs < 1 or args.warmup < 0:
        parser.error("at least one counted run, and no negative warm-up")

    game = os.path.abspath(args.game or os.path.join(args.build, "orvalle7"))
    anchor = os.path.abspath(os.path.join(args.build, "bench", "bench_StartupAnchor"))
    for program in (game, anchor):
        if not os.access(program, os.X_OK):
            raise SystemExit(f"{program} is missing: build with -DORV_BENCH=ON")

    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"
    env["ALSOFT_DRIVERS"] = "null"
    server = None
    if args.xvfb:
        server, display = start_xvfb()
        env["DISPLAY"] = display
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("SDL_RENDER_DRIVER", None)
        env.pop("WAYLAND_DISPLAY", None)
        mode = f"Xvfb {display}"
    else:
        env["SDL_VIDEODRIVER"] = "dummy"
        env["SDL_RENDER_DRIVER"] = "software"
        mode = "headless"

    game_times, anchor_times, costs, anchor_costs = [], [], [], []
    try:
        for _ in range(args.warmup):
            run_once(game, env, args.timeout)
            run_once(anchor, env, args.timeout)
        for i in range(args.runs):
            g, steps = run_once(game, env, args.timeout)
            a, anchor_steps = run_once(anchor, env, args.timeout)
            game_times.append(g)
            anchor_times.append(a)
            costs.append(step_costs(steps))
            anchor_costs.append(step_costs(anchor_steps))
            print(f"run {i + 1}: game {g:8.1f} ms   anchor {a:8.1f} ms   ratio {g / a:5.2f}")
    finally:
        if server:
            server.terminate()
            server.wait()

    mg = statistics.median(game_times)
    ma = statistics.median(anchor_times)
    print(f"{mode}, {args.runs} interleaved runs, exec to first presented frame:")
    print(f"median: game {mg:.1f} ms, anchor {ma:.1f} ms, ratio {mg / ma:.2f}")
    for name, runs in (("game", costs), ("anchor", anchor_costs)):
        print(f"{name} start-up steps (median ms from the previous line, in order):")
        for key, _ in runs[0]:
            values = [dict(run)[key] for run in runs if key in dict(run)]
            print(f"  {statistics.median(values):8.1f}  {key}")


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    main()
