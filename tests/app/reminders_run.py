#!/usr/bin/env python3
# Reminders on the desktop: the menu's load schedules one in the data folder; once its time
# has come, `pinfall --deliver-reminders` hands it to the desktop's notification service
# (here a stand-in notify-send that records its arguments) and forgets it; while a game
# holds the folder nothing is shown; with no notification service the reminder stays.
import fcntl
import json
import os
import shutil
import subprocess
import sys
import tempfile

GAME = sys.argv[1]


def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)


def main():
    data = tempfile.mkdtemp(prefix="pinfall-remind-")
    bin_dir = tempfile.mkdtemp(prefix="pinfall-notify-")
    record = os.path.join(bin_dir, "shown.txt")
    with open(os.path.join(bin_dir, "notify-send"), "w") as f:
        f.write('#!/bin/sh\nprintf "%%s|" "$@" >> "%s"\necho >> "%s"\n' % (record, record))
    os.chmod(os.path.join(bin_dir, "notify-send"), 0o755)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    try:
        subprocess.run([GAME, "--headless", "--data-dir", data, "--frames", "5"], env=env, check=True,
                       capture_output=True, timeout=120)
        subprocess.run([GAME, "--headless", "--data-dir", data, "--scene", "Menu", "--frames", "10"], env=env,
                       check=True, capture_output=True, timeout=120)
        path = os.path.join(data, "notifications.json")
        pending = json.load(open(path))["pending"]
        if len(pending) != 1 or pending[0]["delaySeconds"] != 5 * 3600:
            fail("the menu did not schedule one reminder 5 hours on: %s" % pending)
        # Five hours later: the reminder's time has come.
        pending[0]["due"] = 1.0
        json.dump({"pending": pending}, open(path, "w"))

        def deliver(path_env):
            return subprocess.run([GAME, "--deliver-reminders", "--data-dir", data], capture_output=True, text=True,
                                  timeout=60, env=dict(env, PATH=path_env))

        # A game is running on the folder: nothing is shown.
        with open(os.path.join(data, "pinfall.lock"), "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            deliver(bin_dir + ":" + os.environ["PATH"])
        if os.path.exists(record):
            fail("a reminder was shown while a game held the folder")
        # No notification service: the reminder waits.
        deliver("/nonexistent")
        if len(json.load(open(path))["pending"]) != 1:
            fail("a reminder nobody could see was dropped")
        deliver(bin_dir + ":" + os.environ["PATH"])
        shown = open(record).read().splitlines() if os.path.exists(record) else []
        if len(shown) != 1 or "Pinfall|" not in shown[0] or "Come and pull a pin." not in shown[0]:
            fail("the reminder was not shown once with its title and text: %s" % shown)
        if json.load(open(path))["pending"]:
            fail("a shown reminder is still pending")
        print("ok: scheduled by the menu, shown once when due, never while a game runs, kept without a service")
        return 0
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(bin_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
