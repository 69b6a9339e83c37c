#!/usr/bin/env python3
# The shipped game from its start-up scene, headless, with a player's taps, on one fresh data
# folder:
#   1. first start: the welcome page, ACCEPT, the welcome gift claimed, the menu and its
#      sign-in (accepted, so later starts sign in silently), PLAY, level 1 won with one tap, an
#      interstitial over the level-complete page, then the page's video-coins button plays a
#      rewarded video that pays its coins;
#   2. second start: straight to the menu, no welcome page;
#   3. at level 3, a losing tap, an interstitial over the level-failed page, then SKIP: a
#      rewarded video, and the
#      next level is unlocked;
#   4. the same with no ad network filling: SKIP shows the toast the player can read, and
#      nothing is skipped.
# Headless runs step a fixed 1/60 s, so the taps' times repeat exactly.
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

GAME = sys.argv[1]

# Where the player taps, as fractions of the screen from its top-left corner (the canvas is
# 1080 x 1920 around the centre; the world 10.8 x 19.2 units).
ACCEPT = (0.5, 0.5 + 320 / 1920)
WELCOME_GIFT_CLAIM = (0.5, 0.5 + 300 / 1920)
SIGN_IN = (0.5 - 180 / 1080, 0.5 + 260 / 1920)
PLAY = (0.5, 1 - 222 / 1280)
LC_VIDEO_COINS = (0.5 + 170 / 1080, 0.5 + 690 / 1920)
LF_VIDEO_COINS = (0.5 + 170 / 1080, 0.5 + 700 / 1920)
LC_CHESTS = (0.5 + 170 / 1080, 0.5 + 820 / 1920)
CHEST_VIDEO = (0.5, 0.5 + 680 / 1920)


def chest(x, y):
    return (0.5 + x / 1080, 0.5 - y / 1920)


def world(x, y):
    return ((x + 5.4) / 10.8, (9.6 - y) / 19.2)


LEVEL1_PIN = world(-2.45, 0.45)
LEVEL3_LOWER_PIN = world(2.45, -0.9)  # lets the lava down first: a loss


def run(data, taps, seconds, extra=()):
    path = os.path.join(data, "taps.json")
    with open(path, "w") as f:
        json.dump({"taps": [{"at": at, "tap": list(p)} for at, p in taps]}, f)
    args = [GAME, "--headless", "--verbose", "--data-dir", data, "--taps", path, "--frames", str(int(seconds * 60))]
    out = subprocess.run(args + list(extra), capture_output=True, text=True, timeout=300)
    lines = out.stderr.splitlines()
    if out.returncode != 0:
        fail("the game exited with %d" % out.returncode, lines)
    return lines


def fail(msg, lines):
    print("FAIL:", msg)
    print("game console, last lines:")
    for line in [l for l in lines if "app: no " not in l and "AudioSource" not in l][-40:]:
        print("  " + line)
    sys.exit(1)


def expect_in_order(lines, wanted, what):
    i = 0
    for line in lines:
        if i < len(wanted) and wanted[i] in line:
            i += 1
    if i < len(wanted):
        fail("%s: no '%s' (after %s)" % (what, wanted[i], wanted[:i]), lines)


def saved(data, key):
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    row = db.execute("SELECT ival, sval FROM prefs WHERE key = ?", (key,)).fetchone()
    db.close()
    return None if row is None else (row[0] if row[1] is None else row[1])


def save(data, key, value):
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    db.execute("INSERT OR REPLACE INTO prefs (key, kind, ival) VALUES (?, 0, ?)", (key, value))
    db.commit()
    db.close()


def main():
    data = tempfile.mkdtemp(prefix="pinfall-run-")
    try:
        lines = run(data, [(1.0, ACCEPT), (2.5, WELCOME_GIFT_CLAIM), (5.5, SIGN_IN), (7.0, PLAY), (15.0, LEVEL1_PIN), (32.0, LC_VIDEO_COINS)], 52)
        expect_in_order(lines, ["scene Bootstrap (0) loaded", "welcome page opened", "scene Menu (1) loaded",
                                "scene MainGame_New (2) loaded", "level 1 started", "page report 4 level 1",
                                "shows a interstitial", "page report 6 level 1", "shows a rewarded video"],
                        "first start")
        if saved(data, "IsGotWelcomeGift") != "true":
            fail("the welcome page was not remembered", lines)
        coins = saved(data, "totalCoins") or 0
        if coins < 1500:
            fail("the welcome gift and the video coins were not paid: %s coins" % coins, lines)

        lines = run(data, [], 6)
        expect_in_order(lines, ["scene Bootstrap (0) loaded", "scene Menu (1) loaded"], "second start")
        if any("welcome page opened" in l for l in lines):
            fail("the welcome page came again", lines)
        if saved(data, "SessionCount") != 2:
            fail("two starts counted as %s" % saved(data, "SessionCount"), lines)

        save(data, "challangesDone", 3)
        lose = [(6.0, PLAY), (14.0, LEVEL3_LOWER_PIN), (24.0, LF_VIDEO_COINS)]
        before = saved(data, "totalCoins")
        lines = run(data, lose, 46)
        expect_in_order(lines, ["level 3 started", "page report 7 level 3", "shows a interstitial",
                                "shows a rewarded video"], "level failed")
        # The level's own progression events in this run: its start when the HUD came up and
        # its failure with the failed page; the report just before that page sends nothing.
        events = [json.loads(l) for l in open(os.path.join(data, "analytics.jsonl"))]
        session = events[-1]["session"]
        played = [(e["status"], e["progression"]) for e in events if e["session"] == session]
        if played[-2:] != [("Start", "Level_3"), ("Fail", "Level_3")] or played.count(("Fail", "Level_3")) != 1:
            fail("analytics of the lost level 3: %s" % played, lines)
        if saved(data, "totalCoins") - before < 1000:
            fail("the level-failed video coins were not paid", lines)

        before = saved(data, "totalCoins")
        lines = run(data, lose, 30, ["--ad-fill", "never"])
        expect_in_order(lines, ["page report 7 level 3", "toast: Video not available at the moment"],
                        "level failed, no video")
        if saved(data, "totalCoins") != before:
            fail("coins were paid without a video", lines)
        save(data, "challangesDone", 1)
        save(data, "_keysCollected", 3)
        keys = os.path.join(data, "keys")
        shutil.copytree(data, keys)
        chests = [(6.0, PLAY), (14.0, LEVEL1_PIN), (31.0, LC_CHESTS), (34.0, chest(-320, 300)),
                  (35.0, chest(0, 300)), (36.0, chest(320, 300))]
        later = [(60.0, chest(0, 0))]
        lines = run(keys, chests + later, 64)
        without = saved(keys, "totalCoins")
        lines = run(data, chests + [(41.0, CHEST_VIDEO)] + later, 64)
        expect_in_order(lines, ["level 1 started", "page 8 up", "shows a rewarded video", "rewarded video ended"],
                        "key chests")
        if saved(data, "totalCoins") <= without:
            fail("the video's keys opened no chest (%s coins, %s without the video)"
                 % (saved(data, "totalCoins"), without), lines)
        print("ok: welcome page, menu, level 1 with an interstitial, video coins paid; second start at the menu; "
              "video coins and the Start/Fail events after a loss; the toast when no video is there; keys for a "
              "video open chests")
        return 0
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
