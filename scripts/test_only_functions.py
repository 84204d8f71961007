#!/usr/bin/env python3
"""Lists the functions of src/ that only the tests call.

Usage: python3 scripts/test_only_functions.py [BUILD_DIR]   (default: build)

A function counts as run by the program when an object file of cantilog, cantilog-cli or their
libraries refers to its symbol, or when its own source file names it outside its definition
(calls inside one file do not show as references). Overrides of virtual functions are reached
through their class and are not listed. What is left, and what a test object refers to, is
printed; nothing printed means every function the tests call is one the program runs.
"""
import pathlib
import re
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else REPO / "build"
PROGRAM = ["cantilog_core.dir", "cantilog_gui.dir", "cantilog_cli_commands.dir", "cantilog.dir",
           "cantilog-cli.dir", "make-guida.dir", "guide-pictures.dir"]
# The seam through which the tests put their scripted dialogs in place of the platform's.
SEAMS = {"Dialogs::install(Dialogs*)"}
VIRTUAL = re.compile(r"::(\w*Event|eventFilter|FormShow|FormClose|collectLines|data|rowCount|columnCount|"
                     r"headerData|validate|fixup|done|archivePath|reloadAction|printTitle|btn\w+Click)\(")


def symbols(obj):
    listing = subprocess.run(["nm", "-C", str(obj)], capture_output=True, text=True).stdout
    defined, used = {}, set()
    for line in listing.splitlines():
        m = re.match(r"^[0-9a-f]{16} [TW] (.*)$", line)
        if m:
            defined[m.group(1)] = obj
            continue
        m = re.match(r"^\s+[Uw] (.*)$", line)
        if m:
            used.add(m.group(1))
    return defined, used


def used_in_own_file(source, name):
    word = re.compile(r"(?<![\w~])" + re.escape(name) + r"\b")
    for line in source.read_text(encoding="utf-8").splitlines():
        if not word.search(line) or line.lstrip().startswith("//"):
            continue
        # A definition names the function before its first parenthesis, at the start of a line.
        definition = not line.startswith(" ") and word.search(line.split("(", 1)[0])
        if not definition:
            return True
    return False


def main():
    defined, program_uses, test_uses = {}, set(), set()
    for d in PROGRAM:
        for obj in (BUILD / "CMakeFiles" / d).rglob("*.o"):
            if "_autogen" in str(obj) or "/src/" not in str(obj):
                continue
            ds, us = symbols(obj)
            defined.update(ds)
            program_uses |= us
    for obj in (BUILD / "tests").rglob("*.o"):
        test_uses |= symbols(obj)[1]
    found = 0
    for sym, obj in sorted(defined.items()):
        if sym in program_uses or sym not in test_uses or sym in SEAMS or VIRTUAL.search(sym) or "::~" in sym:
            continue
        source = REPO / "src" / str(obj).split("/src/", 1)[1][: -len(".o")]
        name = sym.split("(")[0].split("::")[-1]
        if source.exists() and used_in_own_file(source, name):
            continue
        print(f"{source.relative_to(REPO)}: {sym}")
        found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
