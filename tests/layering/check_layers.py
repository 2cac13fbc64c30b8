#!/usr/bin/env python3
"""Checks every #include "..." of the source tree against the order of the
library folders: a file may include headers of its own folder and of the
folders before it, never of a folder after it.

Usage: check_layers.py SOURCE_ROOT FOLDER... (lowest layer first)
Folders of SOURCE_ROOT that are not named (the programs) may include any
library. Exit 1 with one line per wrong-way include.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".c"}
# The engine's C interface is included by its bare name.
BARE_HEADERS = {"planix.h": "platform/planix"}


def folder_of(path, root, folders):
    """The library folder that holds path (the longest match), or None."""
    relative = path.relative_to(root).as_posix()
    matches = [f for f in folders if relative == f or relative.startswith(f + "/")]
    return max(matches, key=len) if matches else None


def included_folder(include, source, root, folders):
    if include in BARE_HEADERS:
        return BARE_HEADERS[include]
    beside = (source.parent / include).resolve()
    if beside.exists() and beside.is_relative_to(root):
        return folder_of(beside, root, folders)
    return folder_of(root / include, root, folders)


def wrong_way_includes(root, folders):
    rank = {folder: index for index, folder in enumerate(folders)}
    for source in sorted(root.rglob("*")):
        if source.suffix not in SOURCE_SUFFIXES:
            continue
        own = folder_of(source, root, folders)
        if own is None:
            continue
        text = source.read_text(encoding="utf-8", errors="replace")
        for include in INCLUDE.findall(text):
            target = included_folder(include, source, root, folders)
            if target is not None and rank[target] > rank[own]:
                yield f'{source.relative_to(root)}: "{include}" is of {target}, a layer above {own}'


def main(arguments):
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(arguments[0]).resolve()
    problems = list(wrong_way_includes(root, arguments[1:]))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"layers hold: every include of {len(arguments) - 1} library folders points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
