"""The truck game's first minutes by mouse and keyboard: drive to the trees with the
on-screen joystick and let the worker fill the truck, drive onto the factory's pad
with the arrow keys and sell, open the shop and buy an upgrade."""

import math
import time

from driver import Failure, Stick, difference, log

SHOP = "Canvas/ShopButton"
SHOP_CLOSE = "Canvas/ShopPanel/CloseButton"


def flat(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def load(layout):
    return layout.currency("wood_currency") + layout.currency("rock_currency")


def capacity(layout):
    return layout.state["truck"]["capacity"]["value"]


class Driver:
    """Steers the truck with the on-screen joystick, by what the screen shows."""

    def __init__(self, game):
        self.game = game
        # A thumb's place low on the island, clear of the HUD.
        self.stick = Stick(game, (0.5, 0.72))
        self.keys = set()

    def drive_to(self, target, arrive, timeout=60.0, keys=False):
        """Drives until the truck stands within `arrive` of `target` (a world point),
        by the joystick, or with `keys` by the arrow keys."""
        try:
            return self._drive(target, arrive, timeout, keys)
        finally:
            self.stick.lift()
            self.hold_keys(set())

    def hold_keys(self, wanted):
        for k in self.keys - wanted:
            self.game.key_up(k)
        for k in wanted - self.keys:
            self.game.key_down(k)
        self.keys = wanted

    def _drive(self, target, arrive, timeout, keys):
        deadline = time.monotonic() + timeout
        last_pos, last_check, dodge_until, dodge, side = None, time.monotonic(), 0.0, None, 1
        while True:
            layout = self.game.layout()
            truck = layout.points["truck"]["world"]
            if flat(truck, target) <= arrive:
                return layout
            now = time.monotonic()
            if now > deadline:
                raise Failure(f"the truck did not reach {target} (it stands at {truck})")
            here, there = layout.project(truck), layout.project(target)
            direction = (there[0] - here[0], there[1] - here[1])
            # Standing still while pushing: something is in the way; steer round it a moment.
            if now - last_check > 1.5:
                if last_pos is not None and flat(truck, last_pos) < 0.5:
                    side = -side
                    dodge = (-direction[1] * side, direction[0] * side)
                    dodge_until = now + 0.8
                    log(f"the truck is stuck at {truck}: steering round")
                last_pos, last_check = truck, now
            if now < dodge_until:
                direction = dodge
            if keys:
                # The arrow keys give eight ways: each key whose way is near enough the goal's.
                n = math.hypot(*direction) or 1.0
                dx, dy = direction[0] / n, direction[1] / n
                wanted = {k for k, on in (("Right", dx > 0.38), ("Left", dx < -0.38), ("Down", dy > 0.38),
                                          ("Up", dy < -0.38)) if on}
                self.hold_keys(wanted)
            else:
                # Easing off near the goal, so as not to overshoot between two looks.
                tilt = min(1.0, max(0.45, flat(truck, target) / 4.0))
                self.stick.push(layout, direction, tilt, layout.data.get("joystickRadius", 90.0))
            self.game.frames(2)


def park_spot(node, truck):
    """A place beside a tree, on the truck's side, within the workers' reach."""
    dx, dz = truck[0] - node[0], truck[2] - node[2]
    n = math.hypot(dx, dz) or 1.0
    return (node[0] + dx / n * 4.8, 0.0, node[2] + dz / n * 4.8)


def harvest(game, driver, check):
    """Drives to trees until the truck is full."""
    deadline = time.monotonic() + 150.0
    passed_over = {}  # trees the worker did not come out for: tried again later
    while True:
        layout = game.layout()
        if load(layout) >= capacity(layout):
            return layout
        if time.monotonic() > deadline:
            game.screenshot("harvest-stalled")
            raise Failure(f"the truck is not full after {150:.0f} s by the trees: load {load(layout)}/"
                          f"{capacity(layout)}, {layout.state['truck'].get('workers')} worker(s)")
        truck = layout.points["truck"]["world"]
        now = time.monotonic()
        nodes = [n for n in layout.points["nodes"] if n["canCut"] and n["currency"] == "wood_currency"
                 and passed_over.get(tuple(n["world"]), 0.0) < now]
        if not nodes:
            raise Failure("no tree the truck can cut is left")
        node = min(nodes, key=lambda n: flat(n["world"], truck))
        log(f"to the tree at {node['world']} (load {load(layout)}/{capacity(layout)})")
        driver.drive_to(park_spot(node["world"], truck), 1.2)
        # Stand still while the workers chop and carry; done when full, or when the
        # load has stopped growing for a while (the tree is used up).
        grown_at, before = time.monotonic(), load(game.layout())
        while True:
            time.sleep(0.5)
            layout = game.layout()
            if load(layout) >= capacity(layout):
                return layout
            if load(layout) != before:
                before, grown_at = load(layout), time.monotonic()
            alive = any(flat(n["world"], node["world"]) < 0.1 for n in layout.points["nodes"])
            if time.monotonic() - grown_at > (6.0 if not alive else 20.0):
                if alive:
                    log(f"nothing comes in from the tree at {node['world']}: trying another")
                    passed_over[tuple(node["world"])] = time.monotonic() + 60.0
                break


def sell(game, driver, check):
    layout = game.layout()
    sales, coins, wood = layout.state["play"]["sales"], layout.currency("coin"), load(layout)
    pad = layout.points["factoryPad"]["world"]
    for attempt in range(3):
        log("to the factory's pad, by the arrow keys")
        driver.drive_to(pad, 1.5, timeout=90.0, keys=True)
        try:
            layout = game.wait_layout("the sale", lambda l: l.state["play"]["sales"] > sales, 8.0, 0.3)
            break
        except Failure:
            # Standing on the pad since before it could take the load: drive off and on again.
            log("no sale yet: driving off the pad and on again")
            driver.drive_to((pad[0], 0.0, pad[2] + 7.0), 1.5, keys=True)
    else:
        raise Failure("driving onto the factory's pad sold nothing")
    # The coins flow in over a moment.
    layout = game.wait_layout("the sale's coins", lambda l: l.currency("coin") > coins and load(l) == 0, 15.0, 0.3)
    paid = layout.currency("coin") - coins
    check.that(paid > 0, f"the sale of {wood} pieces paid {paid} coins")
    return layout


def union(rects):
    x0 = min(r[0] for r in rects)
    y0 = min(r[1] for r in rects)
    x1 = max(r[0] + r[2] for r in rects)
    y1 = max(r[1] + r[3] for r in rects)
    return (x0, y0, x1 - x0, y1 - y0)


def rows(layout):
    """The shop's rows a player can tap: (path, price)."""
    out = []
    for path, b in layout.buttons.items():
        if path.startswith("Canvas/ShopPanel/") and path.endswith("/BuyButton") and not b["blocked"]:
            digits = "".join(c for c in b["text"] if c.isdigit())
            if digits:
                out.append((path, int(digits)))
    return out


def shop(game, check):
    closed = game.screenshot("shop-closed")
    game.tap_button(SHOP)
    layout = game.wait_layout("the shop to open", lambda l: l.tappable(SHOP_CLOSE), 10.0)
    opened = game.screenshot("shop-open")
    offers = rows(layout)
    check.that(len(offers) >= 3, f"the open shop shows its rows with prices: {offers}")
    coins = layout.currency("coin")
    levels = list(layout.state["upgradeLevels"])
    affordable = sorted((p for p in offers if p[1] <= coins), key=lambda p: p[1])
    if not affordable:
        raise Failure(f"nothing in the shop is affordable with {coins} coins: {offers}")
    path, price = affordable[0]
    # The open panel shows where its buttons are: that part of the screen looks
    # different from the island under it.
    rect = union([b["rect"] for p, b in layout.buttons.items() if p.startswith("Canvas/ShopPanel/")])
    check.that(difference(closed, opened, rect) > 0.5, f"the screenshot shows the shop's panel at {rect}")
    game.tap_button(path)
    layout = game.wait_layout("the upgrade", lambda l: l.state["upgradeLevels"] != levels, 10.0)
    check.that(sum(layout.state["upgradeLevels"]) == sum(levels) + 1,
               f"one upgrade bought: levels {levels} -> {layout.state['upgradeLevels']}")
    layout = game.wait_layout("the payment", lambda l: l.currency("coin") <= coins - price, 10.0)
    check.that(layout.currency("coin") == coins - price,
               f"the upgrade cost its price: {coins} -> {layout.currency('coin')} coins")
    game.tap_button(SHOP_CLOSE)
    layout = game.wait_layout("the shop to close", lambda l: l.button(SHOP_CLOSE) is None, 10.0)
    after = game.screenshot("shop-closed-again")
    check.that(difference(opened, after, rect) > 0.5, "the shop's panel is gone from the screen once it is closed")
    return levels, layout


def play(game, check):
    first = game.screenshot("start")
    check.that(first.colours() > 40, "the window shows the drawn island")
    driver = Driver(game)
    harvest(game, driver, check)
    sell(game, driver, check)
    before, layout = shop(game, check)
    return {"levelsBefore": before, "coinsAfterShop": layout.currency("coin")}


def verify(final, notes, check):
    play = final.get("play", {})
    check.that(play.get("sales", 0) >= 1, f"state at exit: {play.get('sales')} sale(s)")
    check.that(play.get("coinsEarned", 0) > 0, f"state at exit: {play.get('coinsEarned')} coins earned")
    check.that(sum(final.get("upgradeLevels", [])) == sum(notes["levelsBefore"]) + 1,
               f"state at exit: upgrade levels {final.get('upgradeLevels')}")
    check.that(final["currencies"]["coin"]["amount"] == notes["coinsAfterShop"],
               f"state at exit: {final['currencies']['coin']['amount']} coins, as after the purchase")
