"""The bee colony's first minutes by mouse: drag to fly the queen to a flower, lift
the finger there to send her bees out, let them gather until the flower is used
up, then fly to an egg box and lift again to hand the load over."""

import math
import time

from driver import Failure, Stick, difference, log

FULL_LOAD = 8  # pieces to gather before feeding a box


def flat(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def queen(layout):
    return layout.state["bee"]["queen"]


class Flyer:
    def __init__(self, game):
        self.game = game
        # A thumb's place below the queen, clear of the labels.
        self.stick = Stick(game, (0.5, 0.7))

    def fly_to(self, target, arrive, timeout=40.0):
        """Drags until the queen is within `arrive` of `target`; the finger stays down."""
        deadline = time.monotonic() + timeout
        while True:
            layout = self.game.layout()
            at = layout.points["queen"]["world"]
            d = flat(at, target)
            if d <= arrive:
                return layout
            if time.monotonic() > deadline:
                raise Failure(f"the queen did not reach {target} (she is at {at})")
            here, there = layout.project(at), layout.project(target)
            # Ease in near the goal so that she stops on it.
            self.stick.push(layout, (there[0] - here[0], there[1] - here[1]), min(1.0, max(0.35, d / 2.5)),
                            layout.data.get("joystickRadius", 80.0))
            self.game.frames(1)

    def lift(self):
        """Lifting the finger stops the queen and sends her bees to what is in reach."""
        self.stick.lift()


def gather_at(game, flyer, flower, want, watch=None):
    """Flies beside a flower, sends the bees and lets them work it until it is used up
    or the queen holds `want` pieces; the layout at the end. With `watch`, a screenshot
    on arrival goes into watch["arrived"]."""
    at = game.layout().points["queen"]["world"]
    fx, _, fz = flower["world"]
    log(f"to {flower['name']} at {flower['world']} ({flower['hp']} pieces in it)")
    # Beside it on the ground's x, so that the queen does not hide the flower.
    flyer.fly_to((fx + (-2.4 if at[0] < fx else 2.4), 0.0, fz), 0.8)
    flyer.lift()
    if watch is not None:
        watch["arrived"] = game.screenshot("at-the-flower")
        watch["layout"] = game.layout()
    deadline = time.monotonic() + 60.0
    while True:
        layout = game.layout()
        alive = [s for s in layout.points["sources"] if s["name"] == flower["name"]]
        load = queen(layout)["currentResAmount"]
        if not alive or load >= want or load >= queen(layout)["resAmountCapacity"]:
            return layout
        if time.monotonic() > deadline:
            raise Failure(f"gathering at {flower['name']} stalled: {queen(layout)}")
        home = queen(layout)["currentWorkerCount"] >= queen(layout)["workerCount"]
        if home:
            log("the bees are home and the flower is not used up: a tap sends them again")
            game.tap(*layout.free_near(0.5 * layout.width, 0.7 * layout.height))
            time.sleep(1.0)
        time.sleep(0.4)


def play(game, check):
    start = game.screenshot("start")
    check.that(start.colours() > 40, "the window shows the drawn meadow")
    flyer = Flyer(game)
    layout = game.layout()
    notes = {"tutorialAtStart": layout.state["bee"]["tutorialIndex"]}
    box = min(layout.points["eggBoxes"], key=lambda b: flat(b["world"], layout.points["queen"]["world"]))
    want = box["holds"] - box["filled"]

    # The first flower, watched: the bees fly out to it and it is used up.
    at = layout.points["queen"]["world"]
    flowers = [s for s in layout.points["sources"] if s["name"].startswith("flower")]
    if not flowers:
        raise Failure("no flower on the meadow")
    first = min(flowers, key=lambda s: flat(s["world"], at))
    watch = {}
    layout = gather_at(game, flyer, first, want, watch)
    arrived = watch["layout"]
    check.that(flat(arrived.points["queen"]["world"], first["world"]) <= arrived.points["queen"]["reach"],
               f"the queen stopped within reach of {first['name']}")
    check.that(queen(layout)["currentResAmount"] > 0,
               f"the bees brought {queen(layout)['currentResAmount']} pieces from {first['name']}")
    gone = not any(s["name"] == first["name"] for s in layout.points["sources"])
    shot = game.screenshot("flower-used-up")
    # Where the flower stood (the queen has not moved, nor the view): it shows on
    # arrival and not once it is used up.
    w = arrived.project(first["world"])
    rect = (w[0] - 20, w[1] - 50, 40, 60)
    check.that(gone and difference(watch["arrived"], shot, rect) > 0.15,
               f"{first['name']} is used up and gone from the screen where it stood")

    # More flowers until the load fills the egg box.
    while queen(layout)["currentResAmount"] < want:
        at = layout.points["queen"]["world"]
        flowers = [s for s in layout.points["sources"] if s["name"].startswith("flower")]
        if not flowers:
            raise Failure("the flowers ran out before the egg box could be filled")
        layout = gather_at(game, flyer, min(flowers, key=lambda s: flat(s["world"], at)), want)
    gathered = queen(layout)["currentResAmount"]
    notes["gathered"] = gathered
    check.that(gathered >= want, f"the queen holds {gathered} pieces, enough for the egg box ({want})")

    # To the egg box, and lift there: the bees carry the load in, trip after trip.
    q = layout.points["queen"]["world"]
    bx, _, bz = box["world"]
    n = flat(q, box["world"]) or 1.0
    log(f"to the egg box at {box['world']} ({box['filled']}/{box['holds']})")
    flyer.fly_to((bx + (q[0] - bx) / n * 1.5, 0.0, bz + (q[2] - bz) / n * 1.5), 0.8)
    flyer.lift()
    # Where the box shows, and the picture of it, right away: the bees soon fill it.
    layout = game.layout()
    before_hatch = game.screenshot("at-the-egg-box")
    rect_box = None
    boxes = [b for b in layout.points["eggBoxes"] if flat(b["world"], box["world"]) < 0.1]
    if boxes and boxes[0]["window"]:
        w = boxes[0]["window"]
        rect_box = (w[0] - 30, w[1] - 40, 60, 50)
    deadline = time.monotonic() + 60.0
    while True:
        layout = game.layout()
        if layout.state["bee"]["workerQueens"] > 0:
            break
        if time.monotonic() > deadline:
            raise Failure(f"the egg box did not hatch: {layout.points['eggBoxes']}, {queen(layout)}")
        if queen(layout)["currentWorkerCount"] >= queen(layout)["workerCount"] and queen(layout)["currentResAmount"]:
            game.tap(*layout.free_near(0.5 * layout.width, 0.7 * layout.height))
            time.sleep(1.0)
        time.sleep(0.4)
    log(f"a worker queen hatched; the box: {[b for b in layout.points['eggBoxes']]}")
    time.sleep(1.0)
    hatched = game.screenshot("hatched")
    check.that(not any(flat(b["world"], box["world"]) < 0.1 for b in game.layout().points["eggBoxes"]),
               "the filled egg box is gone")
    check.that(rect_box is not None and difference(before_hatch, hatched, rect_box) > 0.15,
               f"the screenshots show the egg box gone from where it stood ({rect_box})")
    return notes


def verify(final, notes, check):
    bee = final.get("bee", {})
    check.that(bee.get("workerQueens", 0) >= 1, f"state at exit: {bee.get('workerQueens')} worker queen(s)")
    check.that(bee.get("sources", 99) < 15, f"state at exit: {bee.get('sources')} sources left on the meadow")
    check.that(bee.get("tutorialIndex", 0) > notes["tutorialAtStart"],
               f"state at exit: the tutorial moved on to step {bee.get('tutorialIndex')}")
