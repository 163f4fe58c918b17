#!/usr/bin/env python3
"""The timeline of one publishing run: how many of its threads run, per slice
of time, with the steps and substeps where they begin.

Input: the scheduler switches of the whole machine recorded while the run
ran (perf record -a -e sched:sched_switch --clockid monotonic) and its console
with each line stamped by CLOCK_MONOTONIC (step_times.py stamp --absolute).
The run's process is the one with a thread named pressel-run and the most
threads (its workers may carry names of their own).
  run_timeline.py PERF_DATA STAMPED_CONSOLE [SLICE_MS]
Prints per step its wall time, the CPU time of the run's threads in it and
their mean number at work, then the slices (busy threads as a bar).
"""
import collections
import re
import subprocess
import sys

STEP = re.compile(r"^(#{10}|-{10}) (.*?)\s*[#-]*$")
SWITCH = re.compile(r"prev_comm=(.*?) prev_pid=(\d+) .*next_pid=(\d+)")


def run_intervals(data):
    out = subprocess.run(["perf", "script", "-i", data, "-F", "pid,tid,time,trace"], capture_output=True,
                         text=True, check=True).stdout
    switches, threads, named = [], collections.defaultdict(set), set()
    for line in out.splitlines():
        found = re.match(r"\s*(\d+)/(\d+)\s+([\d.]+):\s+(.*)", line)
        if not found:
            continue
        pid, tid, at, trace = int(found[1]), int(found[2]), float(found[3]), found[4]
        switch = SWITCH.search(trace)
        if switch:
            switches.append((at, int(switch[2]), int(switch[3])))
            threads[pid].add(tid)  # the switch is recorded on the thread that leaves
            if switch[1] == "pressel-run":
                named.add(pid)
    if not named:
        sys.exit("run_timeline.py: no thread of pressel-run in " + data)
    tids = threads[max(named, key=lambda pid: len(threads[pid]))]
    running, intervals = {}, []
    for at, previous, following in switches:
        if previous in running:
            intervals.append((running.pop(previous), at))
        if following in tids:
            running[following] = at
    return intervals


def steps(stamped):
    marks = []
    for row in open(stamped, encoding="utf-8"):
        at, _, text = row.rstrip("\n").partition("\t")
        found = STEP.match(text)
        if found:
            marks.append((float(at), ("" if found[1][0] == "#" else "    ") + found[2]))
        elif text.startswith(">>> TIME END"):
            marks.append((float(at), "(end)"))
    return marks


def busy_between(intervals, start, end):
    return sum(max(0.0, min(b, end) - max(a, start)) for a, b in intervals)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    intervals = run_intervals(sys.argv[1])
    marks = steps(sys.argv[2])
    slice_s = (float(sys.argv[3]) if len(sys.argv) == 4 else 10.0) / 1000
    first, last = min(a for a, _ in intervals), max(b for _, b in intervals)
    print("run: %.0f ms from its first to its last thread switch, %.0f ms CPU" %
          ((last - first) * 1000, sum(b - a for a, b in intervals) * 1000))
    bounds = [first] + [at for at, _ in marks] + [last]
    names = ["(before the first step)"] + [name for _, name in marks]
    for (start, end), name in zip(zip(bounds, bounds[1:]), names):
        cpu = busy_between(intervals, start, end)
        wall = end - start
        print("  %7.1f ms wall %7.1f ms CPU %5.1f at work  %s" % (wall * 1000, cpu * 1000, cpu / wall if wall else 0, name))
    print("slices of %.0f ms (threads at work):" % (slice_s * 1000))
    pending = list(marks)
    at = first
    while at < last:
        while pending and pending[0][0] < at + slice_s:
            print("%8.3f s   >> %s" % (pending[0][0] - first, pending.pop(0)[1].strip()))
        work = busy_between(intervals, at, at + slice_s) / slice_s
        print("%8.3f s %5.1f %s" % (at - first, work, "#" * int(round(work))))
        at += slice_s


if __name__ == "__main__":
    main()
