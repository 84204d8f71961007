#!/usr/bin/env python3
"""Fails on an include against the folder order of src/.

The order is the layer table of README.md ("Layout of the code"), stated here level by level:
a folder includes only folders of lower levels, never one of its own level nor a higher one.
Besides:
- a file outside a ui/ folder never includes a header from a ui/ folder (the core library has
  no screens);
- README.md's table lists the same folders in the same order.
"""
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
ROOT = REPO / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# Lowest first. Folders on one level are siblings: neither includes the other.
LEVELS = [
    ["foundation"],
    ["signing"],
    ["report"],
    ["archive"],
    ["checks"],
    ["equipment", "workers"],
    ["journal"],
    ["shell", "cli"],
]
LEVEL = {folder: n for n, folders in enumerate(LEVELS) for folder in folders}


def readme_folders():
    text = (REPO / "README.md").read_text(encoding="utf-8")
    section = text.split("## Layout of the code", 1)[-1]
    return re.findall(r"^\| `src/([a-z]+)` \|", section, re.M)


def main() -> int:
    errors = []
    folders = sorted(p.name for p in ROOT.iterdir() if p.is_dir())
    for folder in folders:
        if folder not in LEVEL:
            errors.append(f"src/{folder}: not in the folder order of scripts/check_layers.py")
    stated = [f for level in LEVELS for f in level]
    if readme_folders() != stated:
        errors.append(f"README.md's layer table lists {readme_folders()}, the folder order is {stated}")

    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(ROOT)
        folder = rel.parts[0]
        is_screen = "ui" in rel.parts[1:-1]
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            parts = pathlib.PurePosixPath(target).parts
            if len(parts) < 2 or not (ROOT / parts[0]).is_dir():
                continue
            to = parts[0]
            if not is_screen and "ui" in parts[1:-1]:
                errors.append(f"{rel}: a non-screen file includes the screen header {target}")
            if to == folder or folder not in LEVEL or to not in LEVEL:
                continue
            if LEVEL[to] >= LEVEL[folder]:
                relation = "a sibling" if LEVEL[to] == LEVEL[folder] else "a higher folder"
                errors.append(f"{rel}: includes {target} of {relation} ({to})")

    for e in errors:
        print(e, file=sys.stderr)
    if not errors:
        order = " < ".join(" | ".join(level) for level in LEVELS)
        print(f"layers: every include follows the folder order ({order})")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
