"""The ant colony's first minutes by mouse: drag to slide the hole to where more
food lies in its ring, let the ants carry it in, and tap "+1 Ant" once the store
holds its price."""

import math
import time

from driver import Failure, Stick, log

BUY_ANT = "Canvas/BuyWorker"


def flat(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def ant(layout):
    return layout.state["ant"]


def price(layout, path):
    b = layout.button(path)
    digits = "".join(c for c in b["text"].split()[-1] if c.isdigit()) if b else ""
    return int(digits) if digits else None


def richest(food, reach):
    """The heap with the most food within `reach` of it."""
    def units_near(p):
        return sum(f["units"] for f in food if flat(f["world"], p) <= reach)
    best = max(food, key=lambda f: units_near(f["world"]))
    return best["world"], units_near(best["world"])


def mean(picture, x, y, r=6):
    pixels = picture.region((x - r, y - r, 2 * r, 2 * r), 2)
    return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))


def distance(a, b):
    return math.dist(a, b)


def slide(game, stick, target, arrive, timeout=30.0):
    deadline = time.monotonic() + timeout
    try:
        while True:
            layout = game.layout()
            at = layout.points["hole"]["world"]
            if flat(at, target) <= arrive:
                return layout
            if time.monotonic() > deadline:
                raise Failure(f"the hole did not reach {target} (it is at {at})")
            here, there = layout.project(at), layout.project(target)
            # Easing off near the goal, so as not to overshoot between two looks.
            tilt = min(1.0, max(0.3, flat(at, target) / 4.0))
            stick.push(layout, (there[0] - here[0], there[1] - here[1]), tilt, layout.data.get("joystickRadius", 90.0))
            game.frames(2)
    finally:
        stick.lift()


def play(game, check):
    layout = game.layout()
    hole = layout.points["hole"]
    start = hole["world"]
    reach = hole["range"]
    workers, store = ant(layout)["workers"], layout.currency("ant_food")
    notes = {"workers": workers}
    before = game.screenshot("start")
    check.that(before.colours() > 30, "the window shows the drawn ground")

    first = layout
    first_food = layout.points["food"]
    # Slide to the richest place a short way off, as the hint says.
    near = [f for f in layout.points["food"] if 6.0 <= flat(f["world"], start) <= 16.0]
    heap, units = richest(near, 0.7 * reach)
    # Up to the heap, not onto it: the food then lies in the ring by the hole, and the
    # hole's mouth stays in sight.
    spots = [(heap[0] + 4.0 * math.cos(a), 0.0, heap[2] + 4.0 * math.sin(a))
             for a in (k * math.pi / 4 for k in range(8))]
    spots = [p for p in spots if all(flat(f["world"], p) > 2.5 for f in layout.points["food"])] or spots
    target = min(spots, key=lambda p: flat(p, start))
    log(f"sliding the hole from {start} to {[round(v, 1) for v in target]}, by the heap at {heap} "
        f"({units} food units around it)")
    stick = Stick(game, (0.8, 0.3))  # a right thumb's place, clear of the hole and the store
    layout = slide(game, stick, target, 1.0)
    moved = flat(layout.points["hole"]["world"], start)
    check.that(moved >= 3.0, f"the hole slid {moved:.1f} units")
    time.sleep(0.5)
    layout = game.layout()
    after = game.screenshot("slid")
    # The hole's mouth: most of a small ring round its middle is dark.
    hx, hy = layout.points["hole"]["window"]
    ring = [(hx, hy)] + [(hx + 10 * math.cos(k * math.pi / 4), hy + 10 * math.sin(k * math.pi / 4)) for k in range(8)]
    dark = sum(1 for p in ring if max(mean(after, *p, 2)) < 70)
    check.that(dark >= 5, f"the screenshot shows the hole's dark mouth at {hx:.0f},{hy:.0f} ({dark}/9 points dark)")
    # A heap the ants did not touch, on screen before and after, away from the HUD:
    # the ground scrolled under the view with the hole, as far as the layout says.
    units = {tuple(f["world"]): f["units"] for f in first_food}
    still = [f for f in layout.points["food"] if units.get(tuple(f["world"])) == f["units"] and f["window"]]
    watched = None
    for f in still:
        was = next(g["window"] for g in first_food if g["world"] == f["world"])
        now = f["window"]
        if (was and all(40 < v[0] < layout.width - 40 and 40 < v[1] < layout.height - 40 for v in (was, now))
                and first.free(*was, 30) and layout.free(*now, 30)
                and math.hypot(now[0] - was[0], now[1] - was[1]) > 30):
            watched = (f, was, now)
            break
    if watched:
        f, was, now = watched
        # Its look went with it (lit a little differently from the new angle), and
        # where it was, the picture changed more.
        looks = mean(before, *was)
        went, stayed = distance(mean(after, *now), looks), distance(mean(after, *was), looks)
        check.that(went < 0.6 * stayed and stayed > 40,
                   f"the ground scrolled with the hole: the heap at {f['world']} moved on screen from "
                   f"{was} to {now}")
    else:
        check.that(False, "no untouched heap on screen before and after the slide to watch the ground scroll")

    # The ants carry the food in; "+1 Ant" once the store holds its price.
    cost = price(layout, BUY_ANT)
    if cost is None:
        raise Failure(f"the '+1 Ant' button shows no price: {layout.button(BUY_ANT)}")
    log(f"waiting for {cost} food to buy an ant (the store holds {layout.currency('ant_food')})")
    layout = game.wait_layout("food for an ant", lambda l: l.currency("ant_food") >= cost and l.tappable(BUY_ANT),
                              90.0, 0.5)
    check.that(layout.currency("ant_food") > store or ant(layout)["workers"] > workers,
               f"the ants carried food in: the store holds {layout.currency('ant_food')} (from {store})")
    food = layout.currency("ant_food")
    game.tap_button(BUY_ANT)
    layout = game.wait_layout("the new ant", lambda l: ant(l)["workers"] > workers, 10.0, 0.2)
    check.that(ant(layout)["workers"] == workers + 1, f"one ant bought: {workers} -> {ant(layout)['workers']} workers")
    check.that(layout.currency("ant_food") <= food - cost + 3,
               f"it cost its price: the store went from {food} to {layout.currency('ant_food')} ({cost} paid, "
               f"food still coming in)")
    new_price = price(layout, BUY_ANT)
    check.that(new_price is not None and new_price > cost, f"the next ant's price shows as {new_price}")
    notes["workersAfter"] = ant(layout)["workers"]
    game.screenshot("ant-bought")
    return notes


def verify(final, notes, check):
    a = final.get("ant", {})
    check.that(a.get("workers", 0) == notes["workersAfter"], f"state at exit: {a.get('workers')} workers "
                                                             f"(from {notes['workers']})")
