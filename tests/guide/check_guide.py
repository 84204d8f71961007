#!/usr/bin/env python3
"""The user guide as make-guida lays it out, read as a reader reads it:
- no line of text ends cut inside a word (after a hyphen or a slash of a command or a path);
- every entry of the index carries the page on which its chapter or section starts;
- no page but the last is left blank for more than a quarter of its height at the foot.

    check_guide.py MAKE_GUIDA      (writes the guide with that program, then reads it)
"""
import os
import re
import subprocess
import sys
import tempfile

DPI = 30
MARGIN = round(2 / 2.54 * DPI)  # the guide's margins are 2 cm
MOST_BLANK = 0.25


def text(pdf, page=None, layout=False):
    args = ["pdftotext"] + (["-layout"] if layout else [])
    if page:
        args += ["-f", str(page), "-l", str(page)]
    return subprocess.run(args + [pdf, "-"], check=True, capture_output=True, text=True).stdout


def pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def blank_at_foot(pdf, page):
    """The part of the text area left blank under the last printed row of the page."""
    pgm = subprocess.run(["pdftoppm", "-gray", "-r", str(DPI), "-f", str(page), "-l", str(page), pdf],
                         check=True, capture_output=True).stdout
    magic, width, height, maxval, pixels = pgm.split(maxsplit=4)
    width, height = int(width), int(height)
    bottom = height - MARGIN
    last = MARGIN
    for y in range(MARGIN, bottom):
        if min(pixels[y * width:(y + 1) * width]) < 200:
            last = y
    return (bottom - last) / (bottom - MARGIN)


def main():
    work = tempfile.TemporaryDirectory()
    pdf = os.path.join(work.name, "Guida.pdf")
    subprocess.run([sys.argv[1], pdf], check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    faults = []
    for n, line in enumerate(text(pdf, layout=True).splitlines(), 1):
        if re.search(r"\w[-/]$", line.rstrip()):
            faults.append("line %d cut inside a word: %r" % (n, line.strip()))

    count = pages(pdf)
    index = text(pdf, 1, layout=True)
    entries = re.findall(r"^\s*(?:\d+\.|•)?\s*(\S.*?\S)\s{2,}(\d+)\s*$", index, re.M)
    if len(entries) < 10:
        faults.append("the index has %d entries with a page" % len(entries))
    for title, page in entries:
        words = re.sub(r"\s+", " ", text(pdf, int(page)))
        if not re.search(r"(^|\n| )(\d+\. )?" + re.escape(title), words):
            faults.append("index: %r is not on page %s" % (title, page))

    for page in range(1, count):
        blank = blank_at_foot(pdf, page)
        if blank > MOST_BLANK:
            faults.append("page %d: %d%% blank at the foot" % (page, round(blank * 100)))

    print("\n".join(faults), file=sys.stderr)
    print("guide: %d pages, %d index entries" % (count, len(entries)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
