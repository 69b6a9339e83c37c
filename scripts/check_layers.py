#!/usr/bin/env python3
"""Checks the #include lines of src/ and tests/ against the layer table in CONVENTIONS.md.

A file in a folder of layer N may include headers of its own folder and of folders of a
lower layer; folders that share a layer may include each other. The table of kept upward
includes lists the only exceptions, each by file and header. No .cpp file is ever included.
Exits 1 and names file, line, header and rule for every include against the order.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONVENTIONS = os.path.join(ROOT, "CONVENTIONS.md")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def table_rows(text, heading):
    """The cells of each body row of the first table after `heading`."""
    lines = text.splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.strip() == heading)
    except StopIteration:
        sys.exit(f"check_layers: CONVENTIONS.md has no '{heading}' section")
    rows, seen_table = [], False
    for line in lines[start + 1:]:
        if not line.startswith("|"):
            if seen_table:
                break
            continue
        seen_table = True
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if all(set(c) <= set("-: ") for c in cells):
            continue  # the separator row
        rows.append(cells)
    return rows[1:]  # past the header row


def code_names(cell):
    return re.findall(r"`([^`]+)`", cell)


def read_table():
    with open(CONVENTIONS, encoding="utf-8") as f:
        text = f.read()
    layers = {}
    for cells in table_rows(text, "## Layers"):
        for folder in code_names(cells[1]):
            layers[folder.strip("/")] = int(cells[0])
    kept = set()
    for cells in table_rows(text, "### Kept upward includes"):
        files, headers = code_names(cells[0]), code_names(cells[1])
        for f in files:
            for h in headers:
                kept.add((f, h))
    return layers, kept


def folder_of(path, layers):
    """The table folder a path below src/ (or a header path) lies in: the longest match."""
    best = None
    for folder in layers:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def check_file(rel, own, layers, kept, errors):
    """`rel` is the path from the repository root; `own` the table folder it belongs to."""
    with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(1)
            if header.endswith((".cpp", ".cc")):
                errors.append(f'{rel}:{number}: includes "{header}": a .cpp file is never included; '
                              "share code through a library")
                continue
            target = folder_of(header, layers)
            if target is None or own is None or target == own:
                continue
            if layers[target] <= layers[own]:
                continue
            if (rel, header) in kept:
                continue
            errors.append(f'{rel}:{number}: includes "{header}": {own} (layer {layers[own]}) may not include '
                          f"{target} (layer {layers[target]}); the lower folder owns an interface or signal "
                          "instead (CONVENTIONS.md, Layers)")


def sources(top):
    for dirpath, _, names in os.walk(os.path.join(ROOT, top)):
        for name in sorted(names):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(dirpath, name), ROOT)


def main():
    layers, kept = read_table()
    errors = []
    for rel in sources("src"):
        below_src = os.path.relpath(rel, "src")
        own = folder_of(below_src, layers)
        if own is None:
            errors.append(f"{rel}: lies in no folder of the layer table (CONVENTIONS.md, Layers)")
            continue
        check_file(rel, own, layers, kept, errors)
    # A test folder keeps its source folder's layer; whole-game tests (tests/game/*.cpp) and the
    # shared fixtures (tests/support) play the whole game and may include every folder.
    for rel in sources("tests"):
        below = os.path.relpath(rel, "tests")
        own = folder_of(below, layers)
        if own is None or below.startswith("support/"):
            own = None
        check_file(rel, own, layers, kept, errors)
    for e in errors:
        print(e)
    if errors:
        print(f"check_layers: {len(errors)} problem(s) with the layer order")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
