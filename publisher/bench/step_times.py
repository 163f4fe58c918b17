#!/usr/bin/env python3
"""Millisecond step times of a publishing run from its console.

The console writes each step and substep line as the step begins (its
buffer goes out there), so the time a line arrives is the time its step
starts; the run's formats stay as they are.
  ... | step_times.py stamp FILE [--absolute]
                                   copies the input to FILE, each line prefixed
                                   with the seconds since the first one (with
                                   --absolute: of CLOCK_MONOTONIC, as perf's
                                   --clockid monotonic)
  step_times.py report FILE        the time of each step (and its substeps,
                                   indented) up to the run's end line, in ms
"""
import re
import sys
import time

STEP = re.compile(r"^(#{10}|-{10}) (.*?)\s*[#-]*$")
END = ">>> TIME END"


def stamp(path, absolute):
    start = 0.0 if absolute else None
    with open(path, "w", encoding="utf-8") as out:
        for line in sys.stdin.buffer:
            now = time.monotonic()
            start = now if start is None else start
            out.write("%.4f\t%s\n" % (now - start, line.decode("utf-8", "replace").rstrip("\n")))
            out.flush()


def report(path):
    marks = []  # (seconds, is a step, name)
    for row in open(path, encoding="utf-8"):
        at, _, text = row.rstrip("\n").partition("\t")
        found = STEP.match(text)
        if found:
            marks.append((float(at), found.group(1)[0] == "#", found.group(2)))
        elif text.startswith(END):
            marks.append((float(at), True, None))
            break
    steps = [k for k, mark in enumerate(marks) if mark[1]]
    for k, index in enumerate(steps[:-1]):
        at, _, name = marks[index]
        print("  %7.0f ms  %s" % ((marks[steps[k + 1]][0] - at) * 1000, name))
        for sub in range(index + 1, steps[k + 1]):
            print("  %7.0f ms      %s" % ((marks[sub + 1][0] - marks[sub][0]) * 1000, marks[sub][2]))


if __name__ == "__main__":
    if sys.argv[1:2] == ["stamp"] and len(sys.argv) in (3, 4) and sys.argv[3:] in ([], ["--absolute"]):
        stamp(sys.argv[2], len(sys.argv) == 4)
    elif sys.argv[1:2] == ["report"] and len(sys.argv) == 3:
        report(sys.argv[2])
    else:
        sys.exit(__doc__)
