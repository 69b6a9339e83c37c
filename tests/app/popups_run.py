#!/usr/bin/env python3
# The follow-up pop-ups of a won level in the shipped game, headless, with the remote
# configuration served from 127.0.0.1: three wins of level 1, each under a configuration
# that names level 1 for one pop-up, show in turn the rate pop-up (rated with two stars:
# a thank-you, no store page), the gift box (opened for a video, its gift claimed from the
# reward pop-up) and the watch-to-unlock offer (a video unlocks the first decoration). The
# saved keys are checked after each.
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

GAME = sys.argv[1]
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))

DOC = '''<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <PopUpLvls RateInLvls="{rate}" ShareInLvls="99" GiftInLvls="{gift}" GiftCoins="500"/>
  <Coins RateCoins="150" ShareCoins="120"/>
  <WatchToUnlockPop LCCount="{watch}" LFCount="99"/>
  <AdType RotationType="1_2_3" RotationRewardType="1" RotationBannerType="1"/>
  <Debug Status="1"/>
  <Desc RateDesc="" ShareDesc=""/>
  <Addelay lcaddelay="0" lfaddelay="0" Ingameaddely="0" lsdelay="0" updelay="0" menuaddelay="0" Addelay="90"/>
  <shareLink urlFB="https://www.example.com/pinfall"/>
  <AdIn pages="0_0_0_0_0_0_0" BannerAdPages="0_0_0_0_0_0_0" AdsOn="1"/>
  <MenuAdIn pages="0_0_0_0_0_0"/>
  <moregames IsMgOn="0"/>
</GameData>
'''


def canvas(x, y):
    """A point of the 1080 x 1920 canvas (origin at its centre) as fractions of the screen."""
    return (0.5 + x / 1080, 0.5 - y / 1920)


PLAY = (0.5, 1 - 222 / 1280)
LEVEL1_PIN = ((-2.45 + 5.4) / 10.8, (9.6 - 0.45) / 19.2)
STAR_2 = canvas(-140, 120)
THANK_YOU = canvas(0, -120)
GIFT_OPEN = canvas(0, -180)
REWARD_CLAIM = canvas(0, -290)
WATCH_UNLOCK = canvas(0, -210)
WATCH_CONTINUE = canvas(0, -240)
# After the win the level-complete page is up by 28 s; the pop-ups follow it.
WIN = [(3.0, PLAY), (11.0, LEVEL1_PIN)]


def fail(msg, lines):
    print("FAIL:", msg)
    for line in lines[-40:]:
        print("  " + line)
    sys.exit(1)


def prefs(data, key):
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    row = db.execute("SELECT ival, sval FROM prefs WHERE key = ?", (key,)).fetchone()
    db.close()
    return None if row is None else (row[0] if row[1] is None else row[1])


def save(data, key, ival=None, sval=None):
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    if sval is None:
        db.execute("INSERT OR REPLACE INTO prefs (key, kind, ival) VALUES (?, 0, ?)", (key, ival))
    else:
        db.execute("INSERT OR REPLACE INTO prefs (key, kind, sval) VALUES (?, 2, ?)", (key, sval))
    db.commit()
    db.close()


def main():
    remote = tempfile.mkdtemp(prefix="pinfall-remote-")
    data = tempfile.mkdtemp(prefix="pinfall-popups-")
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, 'scripts', 'serve-remote'), remote],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
    try:
        url = server.stdout.readline().strip().split(' at ')[-1]
        assert url.startswith('http://127.0.0.1:'), url
        # The first start shows the welcome page (and saves that it did); later ones go to
        # the menu. A player who signed in once is signed in silently, without a prompt.
        subprocess.run([GAME, '--headless', '--data-dir', data, '--frames', '5'], env=env, check=True,
                       capture_output=True, timeout=120)
        save(data, "IsGoogleAuthenticate", sval="true")

        def win_level_1(doc, taps, seconds):
            with open(os.path.join(remote, 'allcomman.xml'), 'w') as f:
                f.write(DOC.format(**doc))
            save(data, "challangesDone", 1)
            path = os.path.join(data, 'taps.json')
            with open(path, 'w') as f:
                json.dump({"taps": [{"at": at, "tap": list(p)} for at, p in WIN + taps]}, f)
            out = subprocess.run([GAME, '--headless', '--verbose', '--data-dir', data, '--remote-url', url,
                                  '--settle-downloads', '--taps', path, '--frames', str(int(seconds * 60))],
                                 env=env, capture_output=True, text=True, timeout=300)
            lines = out.stderr.splitlines()
            if out.returncode != 0:
                fail("the game exited with %d" % out.returncode, lines)
            if not any("level 1 started" in l for l in lines) or not any("page 2 up" in l for l in lines):
                fail("level 1 was not won", lines)
            return lines

        lines = win_level_1({"rate": "1", "gift": "99", "watch": "99"}, [(33.0, STAR_2), (34.0, THANK_YOU)], 38)
        opened = [l for l in lines if l.endswith(" opened") or "opened (" in l]
        if not any("rate pop-up opened" in l for l in opened) or prefs(data, "IsRated") != "true":
            fail("rate pop-up: %s, IsRated %s" % (opened, prefs(data, "IsRated")), lines)

        coins = prefs(data, "totalCoins")
        lines = win_level_1({"rate": "99", "gift": "1", "watch": "99"}, [(33.0, GIFT_OPEN), (54.0, REWARD_CLAIM)], 58)
        gained = prefs(data, "totalCoins") - coins
        if not any("gift box opened" in l for l in lines) or not any("rewarded video ended" in l for l in lines):
            fail("gift box", lines)
        # The level's own coins come too; the gift is 500 plus a hundred times 1 to 9.
        if gained < 600:
            fail("the gift was not paid: %d coins gained" % gained, lines)

        lines = win_level_1({"rate": "99", "gift": "99", "watch": "1"}, [(33.0, WATCH_UNLOCK), (54.0, WATCH_CONTINUE)],
                            58)
        if not any("watch-to-unlock offer opened (unlocked)" in l for l in lines):
            fail("watch-to-unlock offer", lines)
        if prefs(data, "Daridudad_3") != 1 or prefs(data, "UpgradeSingleItemWatch") != 1:
            fail("decoration flags %s %s" % (prefs(data, "Daridudad_3"), prefs(data, "UpgradeSingleItemWatch")),
                 lines)
        print("ok: the rate pop-up, the gift box and the watch-to-unlock offer after level 1, each as configured")
        return 0
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(remote, ignore_errors=True)
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
