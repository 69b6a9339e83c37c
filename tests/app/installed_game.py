# Installs the built game into a fresh prefix and plays level 1 with the installed
# executable, from a folder that is neither the source nor the build tree: the game must
# find the content the install put beside it, and the desktop entry and icon must be there.
#   installed_game.py <build dir> <scratch dir>
import json, os, shutil, subprocess, sys

build, scratch = sys.argv[1], sys.argv[2]
prefix = os.path.join(scratch, "prefix")
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)

game = os.path.join(prefix, "bin", "pinfall")
content = os.path.join(prefix, "share", "pinfall", "content")
for path in [game, os.path.join(content, "scenes", "build.json"),
             os.path.join(prefix, "share", "applications", "pinfall.desktop"),
             os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", "pinfall.svg")]:
    if not os.path.exists(path):
        sys.exit("not installed: " + path)

env = {k: v for k, v in os.environ.items() if k != "PINFALL_CONTENT_DIR"}
env.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def play():
    run = subprocess.run([game, "--headless", "--level", "1", "--replay",
                          os.path.join(content, "replays", "level01.json")],
                         cwd=scratch, env=env, capture_output=True, text=True, timeout=120)
    lines = [l for l in run.stdout.splitlines() if l.startswith("{")]
    return json.loads(lines[-1]) if lines else None


result = play()
if not result or result.get("outcome") != "won":
    sys.exit("the installed game did not win level 1: %r" % (result,))

# The installed copy is the one read: with its level 1 taken away, level 1 cannot be played.
os.remove(os.path.join(content, "levels", "level01.json"))
result = play()
if result and result.get("outcome") == "won":
    sys.exit("the installed game read content from somewhere other than its install")
print("installed game plays level 1 from", content)
