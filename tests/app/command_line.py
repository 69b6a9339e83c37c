#!/usr/bin/env python3
# The executable's command line refuses what it cannot do, with a message and a non-zero exit,
# before anything is played or saved: levels the game scene does not list, times that are not
# finite or out of reach, negative counts; and a second game on a data folder already in use.
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

GAME, SOURCE = sys.argv[1], sys.argv[2]
failures = []


def run(*args, timeout=60):
    return subprocess.run([GAME, "--headless", *args], capture_output=True, text=True, timeout=timeout)


def level_count():
    # The game scene's level list, however many levels it holds.
    todo = [json.load(open(os.path.join(SOURCE, "content/scenes/MainGame_New.json")))]
    while todo:
        j = todo.pop()
        if isinstance(j, dict):
            if j.get("$type") == "GameManager":
                return len(j["levelsList"])
            todo.extend(j.values())
        elif isinstance(j, list):
            todo.extend(j)
    raise SystemExit("no GameManager in the game scene")


last = level_count()
replay = os.path.join(SOURCE, "content/replays/level01.json")
refused = [
    (["--level", "0"], "--level"),
    (["--level", "-2"], "--level"),
    (["--level", str(last + 1)], "no level %d: the game has levels 1 to %d" % (last + 1, last)),
    (["--level", "1", "--at", "1e300"], "--at"),
    (["--level", "1", "--at", "nan"], "--at"),
    (["--level", "1", "--at", "-1"], "--at"),
    (["--level", "1", "--max-seconds", "inf"], "--max-seconds"),
    (["--level", "1", "--max-seconds", "nan"], "--max-seconds"),
    (["--level", "1", "--max-seconds", "-5"], "--max-seconds"),
    (["--frames", "-1"], "--frames"),
]
bad_replays = [
    ('{"actions": [{"at": 1.5, "tap": [1e39, 0]}]}', "action 1"),
    ('{"actions": [{"at": 1e300, "tap": [0, 0]}]}', "action 1"),
    ('{"actions": [{"at": 1, "drag": {"from": [0, 0], "to": [1, 1], "seconds": -1}}]}', "action 1"),
]
with tempfile.TemporaryDirectory() as data:
    for args, message in refused:
        r = run(*args, "--data-dir", data)
        if r.returncode == 0 or message not in r.stderr or r.stdout.strip():
            failures.append("%s: rc %d, stdout %r, stderr %r" % (args, r.returncode, r.stdout, r.stderr))
    for i, (text, message) in enumerate(bad_replays):
        path = os.path.join(data, "bad%d.json" % i)
        open(path, "w").write(text)
        r = run("--level", "1", "--replay", path)
        if r.returncode == 0 or message not in r.stderr:
            failures.append("replay %s: rc %d, %r" % (text, r.returncode, r.stderr))
    # Nothing of a refused run reached the saved settings.
    db = os.path.join(data, "prefs.db")
    if os.path.exists(db):
        rows = sqlite3.connect(db).execute("SELECT key FROM prefs").fetchall()
        if rows:
            failures.append("refused runs saved %r" % rows)

    # The last level the scene lists plays (and reports its own number).
    r = run("--level", str(last), "--max-seconds", "2", "--data-dir", data)
    if r.returncode != 0 or json.loads(r.stdout).get("level") != last:
        failures.append("level %d: rc %d, %r %r" % (last, r.returncode, r.stdout, r.stderr))

    # One game per data folder: the second is turned away and the first plays on.
    first = subprocess.Popen([GAME, "--headless", "--data-dir", data, "--verbose"], stderr=subprocess.PIPE, text=True)
    try:
        for line in first.stderr:
            if "loaded" in line:  # it holds the folder once its first scene is up
                break
        r = run("--level", "1", "--replay", replay, "--data-dir", data)
        if r.returncode == 0 or "already running" not in r.stderr:
            failures.append("second game: rc %d, %r" % (r.returncode, r.stderr))
        if first.poll() is not None:
            failures.append("the first game stopped")
    finally:
        first.kill()
        first.wait()
    r = run("--level", "1", "--replay", replay, "--data-dir", data)
    if r.returncode != 0 or '"outcome":"won"' not in r.stdout:
        failures.append("after the first game ended: rc %d, %r %r" % (r.returncode, r.stdout, r.stderr))

for f in failures:
    print("FAIL", f)
print("%d passed, %d failed" % (len(refused) + len(bad_replays) + 3 - len(failures), len(failures)))
sys.exit(1 if failures else 0)
