#!/usr/bin/env python3
"""Plays one mode of islehaul through real X input; exit code 0 when every check passed.

    play.py MODE --game build/app/islehaul --out DIR [--width W --height H]

MODE is truck, bee, ant or sheep. Needs an X display (run under xvfb-run) with
xdotool and ImageMagick. DIR receives the screenshots, the game's log, the last
layout and the state printed at exit.
"""

import argparse
import math
import os
import shutil
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ant  # noqa: E402
import bee  # noqa: E402
import sheep  # noqa: E402
import truck  # noqa: E402
from driver import Check, Failure, Game, log  # noqa: E402

MODES = {
    "truck": ("WoodCollect", truck),
    "bee": ("BeeColony", bee),
    "ant": ("AntColony", ant),
    "sheep": ("SheepHerding", sheep),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=sorted(MODES))
    parser.add_argument("--game", required=True, help="the islehaul program")
    parser.add_argument("--out", required=True, help="folder for screenshots, logs and the final state")
    parser.add_argument("--width", type=int, default=1280)
    parser.add_argument("--height", type=int, default=720)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("play.py: no X display (run under xvfb-run)", file=sys.stderr)
        return 2
    missing = [tool for tool in ("xdotool", "import", "convert", "identify") if not shutil.which(tool)]
    if missing:
        print(f"play.py: {', '.join(missing)} missing (scripts/install-deps.sh installs them)", file=sys.stderr)
        return 2

    scene, module = MODES[args.mode]
    check = Check()
    started = time.monotonic()
    try:
        game = Game(args.game, scene, args.out, args.width, args.height)
    except Failure as e:
        game_log = os.path.join(args.out, "game.log")
        text = open(game_log).read() if os.path.exists(game_log) else ""
        print(f"play.py: {e}\n{text}", file=sys.stderr)
        # The X server of this run is not usable (parallel xvfb-runs can pick the same
        # display): the caller may try again on a new one.
        return 3 if "cannot open a display" in text else 1
    try:
        # The camera the layout gives places world points where the game itself does.
        layout = game.layout()
        places = layout.places()
        worst = max((math.dist(layout.project(w), p) for w, p in places if layout.project(w)), default=None)
        check.that(bool(places) and worst is not None and worst < 1.5,
                   f"the layout's camera places {len(places)} world points where the game does "
                   f"(within {worst if worst is None else round(worst, 2)} px)")
        notes = module.play(game, check)
        final = game.close()
    except Failure as e:
        check.that(False, str(e))
        try:
            game.screenshot("failure")
        except Exception:  # the window may be gone already
            pass
        game.kill()
        report(args.out, check, started)
        return 1
    except BaseException:
        traceback.print_exc()
        game.kill()
        return 1

    # What every mode's run must show at exit.
    check.that(final.get("failedTaps", -1) == 0, f"state at exit: failedTaps {final.get('failedTaps')}")
    errors = final.get("log", {}).get("errors", 0)
    check.that(errors == 0, f"state at exit: {errors} errors logged")
    module.verify(final, notes, check)
    if final.get("seconds"):
        log(f"the game drew {final['frames'] / final['seconds']:.0f} frames a second on average")
    report(args.out, check, started)
    return 1 if check.failures else 0


def report(out, check, started):
    log(f"{'FAILED' if check.failures else 'passed'} after {time.monotonic() - started:.0f} s; "
        f"screenshots, log and state in {out}")
    for f in check.failures:
        print("  failed: " + f)
    game_log = os.path.join(out, "game.log")
    if check.failures and os.path.exists(game_log):
        with open(game_log) as f:
            lines = f.readlines()
        print("--- the game's log, last lines ---")
        sys.stdout.writelines(lines[-30:])


if __name__ == "__main__":
    sys.exit(main())
