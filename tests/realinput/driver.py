"""Plays islehaul in a real X window, as a player at a mouse and keyboard would.

The game runs windowed (real frame times, SDL's own X input). The driver looks at
the screen through the game's layout dump (--dump-layout FILE, written on each
SIGUSR1: the buttons' rects and whether a press reaches them, every touch target,
the main camera and the places of the mode being played, and the state sections)
and through screenshots of the X window; it acts only through X pointer and key
events sent with xdotool (XTEST, the same path a real mouse takes). The run ends
with a window close (WM_DELETE_WINDOW, what a window manager's close button
sends), after which the game prints its --dump-state summary.

Standard library only; xdotool and ImageMagick (import, convert) come from
scripts/install-deps.sh.
"""

import ctypes
import ctypes.util
import json
import math
import os
import shutil
import signal
import subprocess
import time

_T0 = time.monotonic()


class Failure(Exception):
    """A check failed or the game did not do what a player would see it do."""


def log(message):
    print(f"[{time.monotonic() - _T0:7.1f} s] {message}", flush=True)


def wait_for(what, condition, timeout, interval=0.0):
    """Calls `condition` until it returns something true; that value, or Failure."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        if interval:
            time.sleep(interval)


def _xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, stdout=subprocess.DEVNULL)


def _close_window(window_id):
    """Sends WM_DELETE_WINDOW to the window, as a window manager's close button does."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(None)
    if not display:
        raise Failure("cannot open the X display to close the window")
    try:
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window_id
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


class Layout:
    """One layout dump: what was on screen at one frame."""

    def __init__(self, data):
        self.data = data
        self.frame = data["frame"]
        self.time = data["time"]
        self.width, self.height = data["window"]
        self.points = data.get("points", {})
        self.state = data.get("state", {})
        self.buttons = {b["path"]: b for b in data["buttons"]}

    def button(self, path):
        return self.buttons.get(path)

    def tappable(self, path):
        """The visible centre of the button when a press there reaches it, else None."""
        b = self.buttons.get(path)
        if not b or b["blocked"]:
            return None
        x, y, w, h = b["rect"]
        left, top = max(x, 0.0), max(y, 0.0)
        right, bottom = min(x + w, self.width), min(y + h, self.height)
        return ((left + right) / 2.0, (top + bottom) / 2.0)

    def free(self, x, y, margin=6.0):
        """On screen, and over nothing that takes a press (with a finger's margin)."""
        if not (margin <= x <= self.width - margin and margin <= y <= self.height - margin):
            return False
        for t in self.data.get("touchTargets", []):
            rx, ry, rw, rh = t["rect"]
            if rx - margin <= x <= rx + rw + margin and ry - margin <= y <= ry + rh + margin:
                return False
        return True

    def free_near(self, x, y, keep_clear=60.0):
        """The free point nearest (x, y) with room around it for a drag, searched in rings."""
        for r in range(0, 600, 20):
            steps = 1 if r == 0 else 16
            for k in range(steps):
                a = 2.0 * math.pi * k / steps
                px, py = x + r * math.cos(a), y + r * math.sin(a)
                if self.free(px, py, keep_clear):
                    return (px, py)
        return None

    def project(self, world):
        """Window point of a world point through the main camera, or None behind it."""
        m = self.data.get("camera", {}).get("worldToClip")
        if not m:
            return None
        x, y, z = world
        clip = [m[r][0] * x + m[r][1] * y + m[r][2] * z + m[r][3] for r in range(4)]
        if clip[3] <= 1e-6:
            return None
        return ((clip[0] / clip[3] + 1.0) * 0.5 * self.width, (1.0 - clip[1] / clip[3]) * 0.5 * self.height)

    def places(self):
        """Every place of the mode that the game projected itself: (world, window)."""
        found = []

        def walk(v):
            if isinstance(v, dict):
                if "world" in v and v.get("window"):
                    found.append((v["world"], v["window"]))
                for w in v.values():
                    walk(w)
            elif isinstance(v, list):
                for w in v:
                    walk(w)
        walk(self.points)
        return found

    def currency(self, name):
        """A currency's amount, from the state's own list or a mode's section."""
        lists = [self.state.get("currencies", {})]
        lists += [s["currencies"] for s in self.state.values() if isinstance(s, dict) and "currencies" in s]
        for found in lists:
            if name in found:
                return found[name]["amount"]
        return 0


class Game:
    """The game in its window under the X server in DISPLAY."""

    def __init__(self, binary, scene, out_dir, width=1280, height=720):
        self.out_dir = out_dir
        os.makedirs(out_dir, exist_ok=True)
        self.data_dir = os.path.join(out_dir, "data")
        self.layout_path = os.path.join(out_dir, "layout.json")
        # A new player: no save, no settings, no layout from an earlier run.
        shutil.rmtree(self.data_dir, ignore_errors=True)
        for name in os.listdir(out_dir):
            if name.endswith(".png") or name == "layout.json":
                os.remove(os.path.join(out_dir, name))
        self.width, self.height = width, height
        env = dict(os.environ)
        env.setdefault("LIBGL_ALWAYS_SOFTWARE", "1")
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.stdout = open(os.path.join(out_dir, "state.json"), "w")
        self.stderr = open(os.path.join(out_dir, "game.log"), "w")
        command = [binary, "--scene", scene, "--width", str(width), "--height", str(height), "--data-dir",
                   self.data_dir, "--dump-state", "--dump-layout", self.layout_path]
        log("starting " + " ".join(command))
        self.proc = subprocess.Popen(command, stdout=self.stdout, stderr=self.stderr, env=env)
        self.final = None
        self.last_frame = -1
        self.frame_time = 1.0 / 20.0  # until measured
        self.shots = 0
        self.window = wait_for("the game's window", self._find_window, 60, 0.2)
        first = wait_for("the first drawn frame", self._read_layout, 60, 0.1)
        if first["window"] != [float(width), float(height)]:
            raise Failure(f"the window is {first['window']}, not the {width}x{height} asked for")
        self.last_frame = first["frame"]
        # The first layout is written before that frame is shown: let a few frames show.
        self.wait_layout("a few frames drawn", lambda l: l.frame >= first["frame"] + 5, 60.0, 0.05)
        log(f"window {self.window} is up")

    def _find_window(self):
        if self.proc.poll() is not None:
            raise Failure(f"the game ended early with code {self.proc.returncode}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                               capture_output=True, text=True)
        ids = found.stdout.split()
        return int(ids[0]) if ids else None

    def _read_layout(self):
        try:
            with open(self.layout_path) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    # --- looking -----------------------------------------------------------------

    def layout(self, timeout=20.0):
        """Asks the game what is on screen now and waits for the answer."""
        if self.proc.poll() is not None:
            raise Failure(f"the game ended with code {self.proc.returncode}")
        before = self.last_frame
        os.kill(self.proc.pid, signal.SIGUSR1)

        def fresh():
            d = self._read_layout()
            return d if d and d["frame"] > before else None

        data = wait_for("a layout from the game", fresh, timeout, 0.01)
        layout = Layout(data)
        if hasattr(self, "_last_layout") and layout.frame > self._last_layout.frame:
            dt = (layout.time - self._last_layout.time) / (layout.frame - self._last_layout.frame)
            if dt > 0:
                self.frame_time = 0.7 * self.frame_time + 0.3 * dt
        self._last_layout = layout
        self.last_frame = layout.frame
        return layout

    def wait_layout(self, what, condition, timeout, interval=0.2):
        """The first layout for which `condition(layout)` holds."""
        def check():
            layout = self.layout()
            return layout if condition(layout) else None
        return wait_for(what, check, timeout, interval)

    def frames(self, n=1):
        """Lets about n frames pass."""
        time.sleep(max(0.02, n * self.frame_time))

    def screenshot(self, name):
        """The window as the X server shows it: a PNG in the output folder, and its pixels."""
        path = os.path.join(self.out_dir, f"{self.shots:02d}-{name}.png")
        self.shots += 1
        subprocess.run(["import", "-window", str(self.window), path], check=True)
        return Picture(path)

    # --- acting --------------------------------------------------------------------

    def move(self, x, y):
        _xdotool("mousemove", "--window", self.window, int(round(x)), int(round(y)))

    def press(self, x, y):
        self.move(x, y)
        self.frames(1)
        _xdotool("mousedown", 1)

    def release(self):
        _xdotool("mouseup", 1)

    def tap(self, x, y):
        """A finger's tap: down, held for a couple of frames, up."""
        self.press(x, y)
        time.sleep(max(0.1, 2.5 * self.frame_time))
        self.release()
        self.frames(2)

    def tap_button(self, path, timeout=20.0):
        """Taps a button at its visible centre once the game says a press there reaches it."""
        def aim():
            return self.layout().tappable(path)
        try:
            x, y = wait_for(f"'{path}' to be on screen and uncovered", aim, timeout, 0.2)
        except Failure:
            b = self._last_layout.button(path)
            raise Failure(f"cannot tap '{path}': " + (b["blocked"] if b else "it is not on screen"))
        log(f"tap {path} at {x:.0f},{y:.0f}")
        self.tap(x, y)

    def key_down(self, key):
        _xdotool("keydown", key)

    def key_up(self, key):
        _xdotool("keyup", key)

    def key(self, key, seconds):
        """Holds a key for a while (real seconds)."""
        self.key_down(key)
        try:
            time.sleep(seconds)
        finally:
            self.key_up(key)

    # --- ending --------------------------------------------------------------------

    def close(self, timeout=60.0):
        """Closes the window as a player would and reads the state printed at exit."""
        if self.proc.poll() is None:
            log("closing the window")
            _close_window(self.window)
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
                raise Failure("the game did not quit when its window was closed")
        self.stdout.close()
        self.stderr.close()
        if self.proc.returncode != 0:
            raise Failure(f"the game exited with code {self.proc.returncode}")
        with open(self.stdout.name) as f:
            self.final = json.load(f)
        return self.final

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Picture:
    """A screenshot's pixels (RGB, rows from the top), read through ImageMagick when
    first asked for, so that taking one is quick."""

    def __init__(self, path):
        self.path = path
        self._raw = None

    def _load(self):
        if self._raw is None:
            size = subprocess.run(["identify", "-format", "%w %h", self.path], capture_output=True, text=True,
                                  check=True)
            self.width, self.height = map(int, size.stdout.split())
            raw = subprocess.run(["convert", self.path, "-depth", "8", "rgb:-"], capture_output=True,
                                 check=True).stdout
            if len(raw) != self.width * self.height * 3:
                raise Failure(f"{self.path}: unexpected pixel data")
            self._raw = raw
        return self._raw

    @property
    def raw(self):
        return self._load()

    def size(self):
        self._load()
        return self.width, self.height

    def pixel(self, x, y):
        raw = self.raw
        x = min(max(int(x), 0), self.width - 1)
        y = min(max(int(y), 0), self.height - 1)
        i = 3 * (y * self.width + x)
        return tuple(raw[i:i + 3])

    def region(self, rect, step=2):
        """Pixels of a rect (x, y, w, h) in window pixels, sampled every `step`."""
        self._load()
        x0, y0, w, h = rect
        out = []
        for y in range(int(max(y0, 0)), int(min(y0 + h, self.height)), step):
            for x in range(int(max(x0, 0)), int(min(x0 + w, self.width)), step):
                out.append(self.pixel(x, y))
        return out

    def colours(self, rect=None, step=4):
        """Distinct colours (to 5 bits a channel) in a rect or the whole picture."""
        pixels = self.region(rect or (0, 0) + self.size(), step)
        return len({(r >> 3, g >> 3, b >> 3) for r, g, b in pixels})


def near_colour(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def difference(a, b, rect, step=3):
    """Share of sampled pixels of `rect` that differ clearly between two pictures."""
    pa, pb = a.region(rect, step), b.region(rect, step)
    if not pa:
        return 0.0
    changed = sum(1 for p, q in zip(pa, pb) if max(abs(x - y) for x, y in zip(p, q)) > 40)
    return changed / len(pa)


class Check:
    """Collects the run's findings; a failed check fails the run at the end."""

    def __init__(self):
        self.failures = []

    def that(self, ok, what):
        log(("ok:   " if ok else "FAIL: ") + what)
        if not ok:
            self.failures.append(what)
        return ok


class Stick:
    """A finger on a floating joystick: down at a free point, then held off it."""

    def __init__(self, game, preferred):
        self.game = game
        self.preferred = preferred  # (x, y) as shares of the window
        self.origin = None

    def push(self, layout, direction, tilt=1.0, radius=90.0):
        """Holds the stick towards `direction` (window pixels, y down), `tilt` of full travel."""
        if self.origin is None:
            start = layout.free_near(self.preferred[0] * layout.width, self.preferred[1] * layout.height)
            if not start:
                raise Failure("no point of the screen is free of buttons to start a drag")
            self.origin = start
            self.game.press(*start)
            self.game.frames(2)
        n = math.hypot(*direction)
        if n < 1e-6:
            return
        reach = radius * max(0.0, min(1.0, tilt)) * 1.2  # a little past the rim: full tilt
        x = self.origin[0] + direction[0] / n * reach
        y = self.origin[1] + direction[1] / n * reach
        self.game.move(min(max(x, 1), layout.width - 2), min(max(y, 1), layout.height - 2))

    def lift(self):
        if self.origin is not None:
            self.game.release()
            self.origin = None
            self.game.frames(2)
