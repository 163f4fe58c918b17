#!/usr/bin/env python3
"""Where the run's own thread spends a span of steps of one publishing run:
on its processor, runnable but waiting for it (and what ran there
meanwhile), or asleep.

Input: the scheduler switches of the whole machine and the run's writes to
its standard output, recorded while the run ran (perf record -a -e
sched:sched_switch,sched:sched_wakeup -e syscalls:sys_enter_write --filter
"fd == 1" --clockid monotonic), and its console with each line stamped by
CLOCK_MONOTONIC (step_times.py stamp --absolute). The run's thread is the
one that writes the span's console lines, else the one that ran longest.
  step_waits.py PERF_DATA STAMPED_CONSOLE FIRST_STEP [NEXT_STEP]
The span runs from the first console line holding FIRST_STEP to the next one
holding NEXT_STEP (default: the next main step's line, "##########").
"""
import collections
import subprocess
import sys


def span(stamped, first, following):
    start = end = None
    for line in open(stamped, encoding="utf-8", errors="replace"):
        stamp, _, text = line.rstrip("\n").partition("\t")
        if start is None:
            if first in text:
                start = float(stamp)
        elif (following in text) if following else text.startswith("##########"):
            end = float(stamp)
            break
    if start is None or end is None:
        sys.exit("step_waits.py: the span's steps are not in the console")
    return start, end


def switches(data):
    """Per switch-out: time, processor, task, its wait before the run, the run, its state (perf sched timehist)."""
    out = subprocess.run(["perf", "sched", "timehist", "-i", data, "--state"], capture_output=True, text=True,
                         check=True).stdout
    rows = []
    for line in out.splitlines()[3:]:
        cols = line.split()
        if len(cols) < 7 or "awakened:" in line:
            continue
        try:
            rows.append((float(cols[0]), cols[1], cols[2], float(cols[3]) / 1000, float(cols[5]) / 1000, cols[6]))
        except ValueError:
            continue
    return rows


def run_thread(data, rows, start, end):
    """The thread that writes the span's console lines (standard output), else the one that ran longest."""
    out = subprocess.run(["perf", "script", "-i", data, "-F", "tid,time,event"], capture_output=True, text=True).stdout
    writes = collections.Counter()
    for line in out.splitlines():
        cols = line.split()
        if len(cols) >= 3 and "sys_enter_write" in cols[2] and start - 0.002 <= float(cols[1].rstrip(":")) <= end:
            writes[cols[0]] += 1
    names = {}
    for _, _, task, _, _, _ in rows:
        if task.startswith("pressel-run[") and "/" in task:
            names[task.split("[")[1].split("/")[0]] = task
    for tid, _ in writes.most_common():
        if tid in names:
            return names[tid]
    total = collections.Counter()
    for _, _, task, _, ran, _ in rows:
        if task in names.values():
            total[task] += ran
    if not total:
        sys.exit("step_waits.py: no thread of pressel-run recorded")
    return total.most_common(1)[0][0]


def main():
    data, stamped, first = sys.argv[1], sys.argv[2], sys.argv[3]
    start, end = span(stamped, first, sys.argv[4] if len(sys.argv) > 4 else "")
    rows = switches(data)
    thread = run_thread(data, rows, start, end)
    mine = [row for row in rows if row[2] == thread]
    ran = runnable = asleep = 0.0
    waits = []  # (from, to, processor) while the thread was runnable
    previous = None
    for row in mine:
        time, cpu, _, wait, run, _ = row
        run_start = time - run
        overlap = max(0.0, min(time, end) - max(run_start, start))
        ran += overlap
        if previous is not None:
            gap = max(0.0, min(run_start, end) - max(previous[0], start))
            if previous[5] == "R":
                runnable += gap
                waits.append((previous[0], run_start, previous[1]))
            else:
                asleep += gap
        previous = row
    beside = collections.Counter()
    for time, cpu, task, _, run, _ in rows:
        if task == thread:
            continue
        for low, high, where in waits:
            if cpu == where:
                beside[task] += max(0.0, min(time, high, end) - max(time - run, low, start))
    own_pid = thread.split("/")[1].rstrip("]")
    own = sum(v for task, v in beside.items() if task.endswith("/" + own_pid + "]"))
    print("span %.1f ms (%s ...): the run's thread %s on its processor %.1f ms, runnable %.1f ms, asleep %.1f ms"
          % ((end - start) * 1000, first, thread, ran * 1000, runnable * 1000, asleep * 1000))
    print("  on its processor while it waited: the run's other threads %.1f ms; by task:" % (own * 1000))
    for task, v in beside.most_common(8):
        if v >= 5e-5:
            print("    %6.1f ms  %s" % (v * 1000, task))


if __name__ == "__main__":
    main()
