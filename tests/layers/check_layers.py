#!/usr/bin/env python3
"""Checks that every #include under src/ points to its own folder or to a lower layer.

Layers, lowest first:
  0 base, then format and texts
  1 geometry, then hub (the keyway is cut into a gear record)
  2 design: the typed design of every tab and window
  3 search, report, view, project, strength, export: siblings, none includes another
  4 app, the shell
  5 cli and qt, then the entry files src/main_*.cpp
A folder may include only folders of a lower rank. A sideways or upward include is printed
with its file and line, and the check fails. The build refuses the same includes (the ranks
in cmake/Layers.cmake); this check is the second guard, and names every offending line at once.
Usage: check_layers.py SRC_DIR
"""
import os
import re
import sys

# Rank of each folder; "" holds the entry files at the top of src/.
LAYERS = {
    "base": 0, "format": 1, "texts": 1,
    "geometry": 2, "hub": 3,
    "design": 4,
    "search": 5, "report": 5, "view": 5, "project": 5, "strength": 5, "export": 5,
    "app": 6,
    "cli": 7, "qt": 7, "": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(relative_path):
    parts = relative_path.split("/")
    return parts[0] if len(parts) > 1 else ""


def main():
    src = sys.argv[1]
    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".def")):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            own = folder_of(relative)
            if own not in LAYERS:
                faults.append(f"{relative}: folder '{own}' belongs to no layer")
                continue
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = folder_of(match.group(1))
                    if target == own:
                        continue
                    if target not in LAYERS:
                        faults.append(f"{relative}:{number}: includes '{match.group(1)}' "
                                      f"from folder '{target}', which belongs to no layer")
                    elif LAYERS[target] >= LAYERS[own]:
                        way = "sideways" if LAYERS[target] == LAYERS[own] else "upward"
                        faults.append(f"{relative}:{number}: includes '{match.group(1)}' "
                                      f"{way} (rank {LAYERS[own]} '{own}' -> rank "
                                      f"{LAYERS[target]} '{target}')")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layers")
        return 1
    print("every include points to its own folder or a lower layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
