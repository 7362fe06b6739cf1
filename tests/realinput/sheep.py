"""Sheep herding by mouse, level after level: tap Start, draw fences on the grass
that lead the flock through the multipliers, round the traps and past the wolves
to the gate and the pasture, tap "Next level"; a lost level is tried again.

The plan is a player's reading of the meadow: where each multiplier, trap and
wolf stands across it. Each band of the meadow gets a fence across it in front of
what waits there, with one opening where the flock should pass; each wolf gets a
pen. A fence is drawn once all of it shows on screen, in strokes paced to the
game's frame rate so that the pointer never jumps farther than a fence piece.
"""

import math
import time

from driver import Failure, log, near_colour

LEVELS = 3                # levels to win
PIECE = 3.0               # world units between fence pieces
STEP = 0.8                # world units the pointer moves between two looks of the game
BUTTON_GREEN = (0x38, 0x8E, 0x3C)
START = "Canvas/StartScreen/StartButton"
NEXT = "Canvas/EndScreen/NextButton"
RETRY = "Canvas/FailScreen/RestartButton"
RESTART = "Canvas/RestartButton"


def sheep_state(layout):
    return layout.state.get("sheep", {})


def spans_without(within, hazards):
    free = [within]
    for lo, hi in hazards:
        nxt = []
        for a, b in free:
            if hi <= a or lo >= b:
                nxt.append((a, b))
                continue
            if lo > a:
                nxt.append((a, lo))
            if hi < b:
                nxt.append((hi, b))
        free = nxt
    return [s for s in free if s[1] - s[0] >= 2.0]


def plan(points):
    """Rows of fence strokes (world points) for the level on screen, nearest the pen first."""
    half = points["meadowHalfWidth"]
    edge, overshoot = half - 0.5, half + 3.5
    things = [(m["world"][0], m["world"][2], m["width"], "goal") for m in points["multipliers"]]
    things += [(t["world"][0], t["world"][2], t["width"], "hazard") for t in points["traps"]]
    things += [(w["world"][0], w["world"][2], 0.0, "wolf") for w in points["wolves"]]
    things.sort(key=lambda t: -t[1])
    rows, path, i = [], 0.0, 0
    while i < len(things):
        z0, band, goals, hazards, wolves = things[i][1], [], [], [], []
        while i < len(things) and z0 - things[i][1] < 5.0:
            band.append(things[i])
            i += 1
        for x, z, width, kind in band:
            if kind == "goal":
                goals.append((x - width / 2 + 1.3, x + width / 2 - 1.3))
            elif kind == "hazard":
                hazards.append((x - width / 2 - 1.2, x + width / 2 + 1.2))
            else:
                hazards.append((x - 9.0, x + 9.0))
                wolves.append((x, z))
        z = max(t[1] for t in band)
        candidates = [s for g in goals for s in spans_without(g, hazards)]
        if not candidates:
            candidates = spans_without((-edge, edge), hazards)
        strokes = []
        if candidates:
            def away(s):
                return abs(min(max(path, s[0]), s[1]) - path)
            lo, hi = min(candidates, key=away)
            wall = z + 2.8
            if lo > -edge:
                strokes.append([(lo, wall), (-overshoot, wall)])
            if hi < edge:
                strokes.append([(hi, wall), (overshoot, wall)])
            path = min(max(path, lo), hi)
        for x, wz in wolves:
            ring = 3.5
            corners = [(x - ring, wz + ring), (x + ring, wz + ring), (x + ring, wz - ring), (x - ring, wz - ring)]
            for k in range(4):
                (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
                n = math.hypot(bx - ax, bz - az)
                strokes.append([(ax, az), (bx + (bx - ax) / n * 3.4, bz + (bz - az) / n * 3.4)])
        rows.append({"z": z, "strokes": strokes, "done": False})
    return rows, half


def out_of_reach(points):
    """A shut gate wants more sheep than are left, and every multiplier is behind the
    flock: the level cannot be won any more (the game waits on; a player restarts)."""
    flock = points["flock"]
    if not flock.get("count"):
        return False
    if any(m["world"][2] < flock["backZ"] - 1.5 for m in points["multipliers"]):
        return False
    return any(not g["open"] and flock["count"] < g["needs"] for g in points["gates"])


def on_screen(layout, strokes, half, start_screen_up):
    """Every stroke shows wholly (its meadow part) in the open middle of the screen,
    and starts where a press goes to the grass."""
    top, bottom = 0.24 * layout.height, (0.62 if start_screen_up else 0.94) * layout.height
    for s in strokes:
        first = layout.project((s[0][0], 0.0, s[0][1]))
        if not first or not layout.free(*first):
            return False
        for x, z in s:
            p = layout.project((max(-half, min(half, x)), 0.0, z))
            if not p or not (0.03 * layout.width <= p[0] <= 0.97 * layout.width and top <= p[1] <= bottom):
                return False
    return True


def dense(stroke):
    out = []
    for (ax, az), (bx, bz) in zip(stroke, stroke[1:]):
        n = max(1, math.ceil(math.hypot(bx - ax, bz - az) / STEP))
        out += [(ax + (bx - ax) * k / n, az + (bz - az) * k / n) for k in range(n + 1)]
    return out


def draw(game, layout, stroke):
    """One stroke with the mouse button held, the pointer kept inside the window."""
    points = []
    for x, z in dense(stroke):
        p = layout.project((x, 0.0, z))
        if p:
            points.append((min(max(p[0], 0), layout.width - 1), min(max(p[1], 0), layout.height - 1)))
    game.press(*points[0])
    game.frames(2)
    for p in points[1:]:
        game.move(*p)
        game.frames(1.3)
    game.frames(1)
    game.release()
    game.frames(2)


def wood(pixel):
    """Fence wood, lit or in shade: brown, unlike the grass, sky, sheep, wolves and red traps."""
    r, g, b = pixel
    return r > g > b and g >= 0.55 * r and r - b >= 15


def fence_seen(picture, layout, strokes, half):
    """Share of the strokes' meadow points with fence wood within a few pixels on screen."""
    points = [layout.project((x, 0.0, z)) for s in strokes for x, z in dense(s)[::3] if abs(x) <= half - 1.0]
    points = [p for p in points if p]
    if not points:
        return 0.0
    hits = sum(1 for x, y in points
               if any(wood(picture.pixel(x + dx, y + dy)) for dx in range(-8, 9, 2) for dy in range(-8, 9, 2)))
    return hits / len(points)


class Level:
    def __init__(self, game, check, number, stats):
        self.game, self.check, self.number, self.stats = game, check, number, stats
        self.rows, self.half = plan(game.layout().points)
        self.started_at = None
        self.shot_fence = False
        log(f"level {number}: {sum(len(r['strokes']) for r in self.rows)} strokes planned in {len(self.rows)} rows")

    def fence_rows(self, layout, started):
        """Draws the next rows that show fully on screen; true when one was drawn."""
        flock = layout.points["flock"]
        front = flock.get("frontZ", 1e9)
        for row in self.rows:
            if row["done"]:
                continue
            if started and front < row["z"] + 6.0:  # the flock is there already
                row["done"] = True
                continue
            if not on_screen(layout, row["strokes"], self.half, not started):
                return False  # further rows come into view later
            row["done"] = True
            pieces = sheep_state(layout).get("fencePieces", 0)
            # The first fence drawn before a level starts (the view still) is looked for
            # on screen, before and after.
            before = None
            if not started and not self.shot_fence:
                before = self.game.screenshot(f"level{self.number}-before-fence")
            for s in row["strokes"]:
                draw(self.game, self.game.layout(), s)
            after = self.game.layout()
            laid = sheep_state(after).get("fencePieces", 0) - pieces
            self.stats["pieces"] += laid
            self.check.that(laid > 0, f"level {self.number}: fence drawn at z {row['z'] + 2.8:.0f}: {laid} pieces laid")
            if before:
                self.shot_fence = True
                shot = self.game.screenshot(f"level{self.number}-fence")
                was = fence_seen(before, after, row["strokes"], self.half)
                seen = fence_seen(shot, after, row["strokes"], self.half)
                self.stats["fenceShots"] += 1
                self.check.that(seen >= 0.6 and was <= 0.3, f"level {self.number}: the screenshots show the fence "
                                f"along {seen:.0%} of its strokes ({was:.0%} before it was drawn)")
            return True
        return False

    def tutorial(self, layout):
        for path in layout.buttons:
            if path.startswith("Canvas/Tutorials/") and layout.tappable(path):
                self.stats["tutorials"] += 1
                self.game.tap_button(path)
                return True
        return False

    def play(self, deadline):
        """Plays until the level is won (true) or lost (false)."""
        while time.monotonic() < deadline:
            layout = self.game.layout()
            state = sheep_state(layout).get("state")
            if state == "end":
                return True
            if state == "fail":
                return False
            if self.tutorial(layout):
                continue
            started = state == "running"
            if self.fence_rows(layout, started):
                continue
            if not started:
                self.game.tap_button(START)
                self.game.wait_layout("the run to start", lambda l: sheep_state(l).get("state") != "start", 10.0)
                self.started_at = time.monotonic()
                log(f"level {self.number}: started")
                continue
            if time.monotonic() - self.started_at > 150.0 or out_of_reach(layout.points):
                log(f"level {self.number}: the flock cannot make it any more; restarting")
                self.game.tap_button(RESTART)
                return False
            self.game.frames(3)
        raise Failure(f"level {self.number} did not end in time")


def play(game, check):
    stats = {"won": 0, "lost": 0, "pieces": 0, "tutorials": 0, "fenceShots": 0, "levelTimes": []}
    deadline = time.monotonic() + 900.0
    first = game.screenshot("start")
    check.that(first.colours() > 40, "the window shows the drawn meadow")
    while stats["won"] < LEVELS:
        layout = game.wait_layout("a level to begin", lambda l: sheep_state(l).get("state") == "start"
                                  and l.points.get("flock", {}).get("count", 0) > 0, 60.0)
        number = sheep_state(layout)["level"]
        began = time.monotonic()
        won = Level(game, check, number, stats).play(deadline)
        if won:
            stats["won"] += 1
            stats["levelTimes"].append(round(time.monotonic() - began))
            layout = game.layout()
            log(f"level {number} won with {sheep_state(layout).get('alive')} sheep "
                f"in {time.monotonic() - began:.0f} s")
            # The win screen, read before it is tapped away.
            time.sleep(1.5)
            shot = game.screenshot(f"level{number}-won")
            layout = game.layout()
            b = layout.button(NEXT)
            green = [p for p in shot.region(b["rect"])] if b else []
            share = sum(1 for p in green if near_colour(p, BUTTON_GREEN, 30)) / max(1, len(green))
            check.that(share > 0.5, f"level {number}: the screenshot shows the win screen's green "
                                    f"\"Next level\" button ({share:.0%} of its rect)")
            game.tap_button(NEXT)
            game.wait_layout("the next level", lambda l: sheep_state(l).get("level", number) != number, 60.0)
        else:
            stats["lost"] += 1
            log(f"level {number} lost")
            if stats["lost"] > 6:
                raise Failure("lost too many levels")
            layout = game.layout()
            if layout.tappable(RETRY) or sheep_state(layout).get("state") == "fail":
                game.tap_button(RETRY)
            game.wait_layout("the level to start again", lambda l: sheep_state(l).get("state") == "start", 60.0)
    return stats


def verify(final, stats, check):
    s = final.get("sheep", {})
    check.that(s.get("levelsWon", 0) >= LEVELS, f"state at exit: {s.get('levelsWon')} levels won, "
                                                  f"{s.get('levelsLost')} lost (level {s.get('level')} open)")
    check.that(s.get("level", 0) == LEVELS + 1, f"state at exit: level {s.get('level')} is open, the one after the "
                                                f"{LEVELS} won")
    check.that(stats["fenceShots"] >= 1, f"a fence was looked for in screenshots in {stats['fenceShots']} level(s)")
    check.that(stats["tutorials"] == 1, f"the fence tutorial came up once and was tapped away ({stats['tutorials']})")
    log(f"level times (s): {stats['levelTimes']}; fence pieces laid: {stats['pieces']}")
