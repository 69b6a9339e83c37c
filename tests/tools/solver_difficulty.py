#!/usr/bin/env python3
# The solver's difficulty figure of a level is the same whatever the process measured before
# it and however the levels are dealt out to side-by-side processes; and a table of only some
# levels is printed, never written over the whole table in docs/ and the README.
import hashlib
import os
import subprocess
import sys

SOLVE, SOURCE = sys.argv[1], sys.argv[2]
GENERATED = [os.path.join(SOURCE, "docs/difficulty.md"), os.path.join(SOURCE, "README.md")]


def digest():
    return [hashlib.sha256(open(p, "rb").read()).hexdigest() for p in GENERATED]


def row_of(level, *args):
    out = subprocess.run([SOLVE, "--difficulty", *args], capture_output=True, text=True, timeout=240)
    if out.returncode != 0:
        raise SystemExit("pinfall-solve %s failed: %s" % (" ".join(args), out.stderr))
    for line in out.stdout.splitlines():
        if line.startswith("| %d |" % level):
            return line
    raise SystemExit("pinfall-solve %s printed no row for level %d:\n%s" % (" ".join(args), level, out.stdout))


before = digest()
alone = row_of(3, "--level", "3")
runs = {
    "after levels 1 and 2 in one process": row_of(3, "--from", "1", "--to", "3", "--jobs", "1"),
    "after level 1, with level 2 in a second process": row_of(3, "--from", "1", "--to", "3", "--jobs", "2"),
}
failures = ["level 3 %s: %s, alone: %s" % (how, row, alone) for how, row in runs.items() if row != alone]
if digest() != before:
    failures.append("a table of some levels was written into docs/difficulty.md or README.md")
for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
