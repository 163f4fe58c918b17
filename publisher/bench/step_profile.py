#!/usr/bin/env python3
"""The CPU samples of a publishing run by step: per step (and substep) the
samples' CPU in ms by library and its hottest functions.

Input: perf script -F time,sym,dso of a run recorded with --clockid
monotonic, and its console stamped by step_times.py stamp --absolute. A
sample belongs to the step that began last before it.
  step_profile.py SAMPLES STAMPED_CONSOLE FREQUENCY TOP [WORD...]
"""
import bisect
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_timeline import steps as marks  # noqa: E402  (the steps of a stamped console)

SAMPLE = re.compile(r"^\s*([\d.]+):\s+\S+\s+(.*?)\s+\((.*)\)\s*$")


def main():
    samples, stamped, frequency, top = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
    words = [w.lower() for w in sys.argv[5:]]
    steps = marks(stamped)
    starts = [at for at, _ in steps]
    by_lib = collections.defaultdict(collections.Counter)
    by_sym = collections.defaultdict(collections.Counter)
    for line in open(samples, encoding="utf-8", errors="replace"):
        sample = SAMPLE.match(line)
        if not sample:
            continue
        index = bisect.bisect_right(starts, float(sample[1])) - 1
        name = steps[index][1] if index >= 0 else "(before the first step)"
        lib = sample[3].rsplit("/", 1)[-1]
        by_lib[name][lib] += 1
        by_sym[name][sample[2].split("+0x")[0] + "  [" + lib + "]"] += 1
    ms = 1000.0 / frequency
    for name in dict.fromkeys(["(before the first step)"] + [n for _, n in steps]):
        if name not in by_lib or (words and not any(w in name.lower() for w in words)):
            continue
        total = sum(by_lib[name].values())
        print("%s: %.1f ms CPU" % (name.strip(), total * ms))
        print("  " + ", ".join("%s %.1f" % (lib, n * ms) for lib, n in by_lib[name].most_common(8)))
        for sym, n in by_sym[name].most_common(top):
            print("    %6.1f ms  %s" % (n * ms, sym[:110]))


if __name__ == "__main__":
    main()
