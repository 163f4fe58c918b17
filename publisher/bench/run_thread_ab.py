#!/usr/bin/env python3
"""The run thread's CPU per step of alternating runs of two builds.

Input: a folder with SIDE-I.samples (perf script -F tid,time of a run
recorded with --clockid monotonic) and SIDE-I.stamped (its console stamped
by step_times.py stamp --absolute) for SIDE reference and build and I from 0.
The run's thread is the one with the most samples in the steps matched (all
steps without MATCH); a sample belongs to the step that began last before it.
  run_thread_ab.py FOLDER RUNS FREQUENCY [MATCH]
"""
import bisect
import collections
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_timeline import steps as marks  # noqa: E402  (the steps of a stamped console)


def step_ms(samples, stamped, frequency, match):
    steps = marks(stamped)
    starts = [at for at, _ in steps]
    rows = []
    for line in open(samples, encoding="utf-8", errors="replace"):
        fields = line.split()
        if len(fields) >= 2 and fields[1].endswith(":"):
            rows.append((fields[0], float(fields[1][:-1])))
    def step_of(at):
        index = bisect.bisect_right(starts, at) - 1
        return steps[index][1] if 0 <= index < len(steps) - 1 else None

    inside = collections.Counter(tid for tid, at in rows if step_of(at) and match in step_of(at).lower())
    if not inside:
        return {}
    run_thread = inside.most_common(1)[0][0]
    per_step = collections.Counter()
    for tid, at in rows:
        if tid == run_thread and step_of(at):
            per_step[step_of(at)] += 1000.0 / frequency
    per_step["(whole run)"] = sum(per_step.values())
    return per_step


def main():
    folder, runs, frequency = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    match = sys.argv[4].lower() if len(sys.argv) > 4 else ""
    sides = {}
    order = []
    for side in ("reference", "build"):
        runs_ms = [step_ms(os.path.join(folder, "%s-%d.samples" % (side, i)),
                           os.path.join(folder, "%s-%d.stamped" % (side, i)), frequency, match)
                   for i in range(runs)]
        sides[side] = runs_ms
        for per_step in runs_ms:
            order.extend(name for name in per_step if name not in order)
    print("medians of %d alternating runs, ms of the run thread's CPU (reference -> build, ratio):" % runs)
    for name in order:
        if match and match not in name.lower() and name != "(whole run)":
            continue
        old = statistics.median(r.get(name, 0.0) for r in sides["reference"])
        new = statistics.median(r.get(name, 0.0) for r in sides["build"])
        if old < 0.5 and new < 0.5:
            continue
        ratio = "%.2fx" % (new / old) if old else "  -  "
        print("%9.1f -> %8.1f  %s  %s" % (old, new, ratio, name))


if __name__ == "__main__":
    main()
