#!/usr/bin/env python3
# A first-time player in the desktop window: ACCEPT on the welcome page, then from the menu, PLAY goes through the loading bar
# into level 1; one tap on the pin lets the water down to the fish; the level-complete page
# comes up, and NEXT saves the progress and starts level 2. Runs the real game under a virtual X
# server and clicks with xdotool; it waits for the game's own console lines, never for a fixed
# time, so a slow build only makes it slower.
import os
import queue
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

GAME = sys.argv[1]
TIMEOUT = float(os.environ.get("PLAY_TIMEOUT", "120"))

# Where the player clicks, as fractions of the window (the game fills it: 9:16 portrait).
ACCEPT_BUTTON = (0.5, 0.5 + 320 / 1920)       # the welcome page's ACCEPT, 320 canvas units below the centre
PLAY_BUTTON = (0.5, 1 - 222 / 1280)          # the menu's PLAY, 222 px above the bottom
SIGN_IN_BUTTON = (0.5 - 180 / 1080, 0.5 + 260 / 1920)  # the sign-in prompt's SIGN IN
WORLD_W, WORLD_H = 10.8, 19.2                 # what the camera shows, in world units
LEVEL1_PIN = (-2.45, 0.45)                    # the ring of level 1's only pin
NEXT_BUTTON = (0.5, 1040 / 1280)              # the level-complete page's NEXT


def world_to_fraction(x, y):
    return (x + WORLD_W / 2) / WORLD_W, (WORLD_H / 2 - y) / WORLD_H


def fail(msg, lines):
    print("FAIL:", msg)
    print("game console, last lines:")
    for line in lines[-30:]:
        print("  " + line)
    sys.exit(1)


def start_x_server():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        print("FAIL: Xvfb did not start")
        sys.exit(1)
    return xvfb, ":" + number


def main():
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("FAIL: %s is not installed (scripts/setup installs it)" % tool)
            return 1
    xvfb, display = start_x_server()
    data = tempfile.mkdtemp(prefix="pinfall-play-")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
    game = subprocess.Popen([GAME, "--verbose", "--data-dir", data], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    lines, events = [], queue.Queue()

    def read():
        for line in game.stderr:
            line = line.rstrip()
            lines.append(line)
            events.put(line)
        events.put(None)

    threading.Thread(target=read, daemon=True).start()

    def wait_for(text, within=TIMEOUT, must=True):
        end = time.monotonic() + within
        while True:
            left = end - time.monotonic()
            if left <= 0:
                if not must:
                    return False
                fail("no '%s' within %.0f s" % (text, within), lines)
            try:
                line = events.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                fail("the game ended (exit %s) before '%s'" % (game.wait(), text), lines)
            if text in line:
                return True

    def xdo(*args):
        return subprocess.run(["xdotool"] + list(args), env=env, capture_output=True, text=True, check=True).stdout

    def click(fx, fy):
        geo = {}
        for part in xdo("getwindowgeometry", "--shell", window).split():
            k, v = part.split("=")
            geo[k] = int(v)
        x, y = int(fx * geo["WIDTH"]), int(fy * geo["HEIGHT"])
        xdo("mousemove", "--window", window, str(x), str(y))
        xdo("click", "--window", window, "1")

    def click_until(point, text):
        end = time.monotonic() + TIMEOUT
        while True:
            click(*point)
            if wait_for(text, within=2, must=False):
                return
            if time.monotonic() > end:
                fail("clicking at %s never led to '%s'" % (point, text), lines)

    try:
        wait_for("welcome page opened")
        window = xdo("search", "--sync", "--name", "^Pinfall$").split()[0]
        # ACCEPT, and the welcome gift's CLAIM that follows it sits under the same point.
        click_until(ACCEPT_BUTTON, "scene Menu (1) loaded")
        wait_for("page 0 up")
        click_until(SIGN_IN_BUTTON, "sign-in succeeded")
        # Buttons take clicks once their page has settled in, which a slow build reaches later:
        # click until the game answers.
        click_until(PLAY_BUTTON, "page 5 up")  # the loading bar
        wait_for("scene MainGame_New (2) loaded")
        wait_for("level 1 started")
        click(*world_to_fraction(*LEVEL1_PIN))
        wait_for("page 2 up")  # level complete; an interstitial covers it for a few seconds
        click_until(NEXT_BUTTON, "scene MainGame_New (2) loaded")
        wait_for("level 2 started")
        game.terminate()
        game.wait(timeout=30)
        db = sqlite3.connect(os.path.join(data, "prefs.db"))
        row = db.execute("SELECT ival FROM prefs WHERE key = 'challangesDone'").fetchone()
        if not row or row[0] != 2:
            fail("the saved level is %s, not 2" % (row[0] if row else "missing"), lines)
        print("ok: welcome page, menu, PLAY, level 1 won with one tap, level-complete page, NEXT, level 2 saved and started")
        return 0
    finally:
        if game.poll() is None:
            game.kill()
        xvfb.kill()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
