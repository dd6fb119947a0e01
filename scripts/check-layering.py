#!/usr/bin/env python3
"""Checks that no file under src/ includes a folder above its own in the layering.

Bottom to top: core < platform < dialogs < playback < playlist < hotkeys, tray, editor,
desktop < app. A file may include its own folder and the folders below it; the folders of one
layer are peers and include none of each other. platform/ with its backends x11/ and dummy/ is
one layer, but the two backends do not include each other. core/ is plain C++: no Qt and no
GStreamer headers.

Usage: scripts/check-layering.py [SRC_DIR]   (default: the src/ beside this script)
Prints one line per offending include and exits 1 when there is any.
"""
import os
import re
import sys

LAYERS = [
    ["core"],
    ["platform", "platform/x11", "platform/dummy"],
    ["dialogs"],
    ["playback"],
    ["playlist"],
    ["hotkeys", "tray", "editor", "desktop"],
    ["app"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
# Folders of one layer that may include each other: a backend may use its parent's helpers.
SAME_LAYER_ALLOWED = {
    ("platform/x11", "platform"),
    ("platform/dummy", "platform"),
    ("platform", "platform/x11"),
    ("platform", "platform/dummy"),
}
# core/ stays free of the toolkits that sit at the edge.
CORE_FORBIDDEN = re.compile(r"^(Q[A-Za-z]*(/|$)|Qt[A-Za-z]*/|gst/|gio/|X11/|xcb/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".cxx", ".inl")


def folder_of(path, src):
    """The layering folder of a path under src/ ("platform/x11", "tray"), or None."""
    rel = os.path.relpath(path, src).replace(os.sep, "/")
    parts = rel.split("/")[:-1]
    for depth in (2, 1):
        candidate = "/".join(parts[:depth])
        if len(parts) >= depth and candidate in RANK:
            return candidate
    return "/".join(parts[:1]) or None


def included_folder(name, including_dir, src):
    """The folder an include names: beside the including file first, then from src/."""
    beside = os.path.normpath(os.path.join(including_dir, name))
    if os.path.isfile(beside) and beside.startswith(src + os.sep):
        return folder_of(beside, src)
    parts = name.split("/")[:-1]
    for depth in (2, 1):
        candidate = "/".join(parts[:depth])
        if len(parts) >= depth and candidate in RANK:
            return candidate
    return None  # a system or generated header (moc_*.cpp, ui_*.h)


def allowed(own, other):
    if own == other or RANK[other] < RANK[own]:
        return True
    return (own, other) in SAME_LAYER_ALLOWED


def layer_names(own):
    names = [own]
    for folder in sorted(RANK, key=lambda f: (RANK[f], f)):
        shown = "platform" if folder.startswith("platform/") and own != "platform" else folder
        if folder != own and allowed(own, folder) and shown not in names:
            names.append(shown)
    return ", ".join(names)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src"))
    root = os.path.dirname(src)
    problems = []
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for filename in sorted(filenames):
            if not filename.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(dirpath, filename)
            shown = os.path.relpath(path, root)
            own = folder_of(path, src)
            if own is None:
                continue
            if own not in RANK:
                problems.append(f"{shown}: folder src/{own} is not in the layering "
                                f"(add it to scripts/check-layering.py and CONTRIBUTING.md)")
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    name = match.group(2)
                    if own == "core" and CORE_FORBIDDEN.match(name):
                        problems.append(f"{shown}:{number}: includes <{name}>: src/core is plain "
                                        f"C++ (no Qt, no GStreamer)")
                        continue
                    other = included_folder(name, dirpath, src)
                    if other is None or other not in RANK or allowed(own, other):
                        continue
                    problems.append(f"{shown}:{number}: includes \"{name}\" from src/{other}, which is "
                                    f"not below src/{own} in the layering; src/{own} may "
                                    f"include only {layer_names(own)}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
