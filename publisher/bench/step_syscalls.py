#!/usr/bin/env python3
"""The run's own thread's system calls per step of a span of one publishing
run, from its trace (strace -f -ttt -T -s 96) and its console stamped by
CLOCK_MONOTONIC (step_times.py stamp --absolute): per step the time in calls
by call and the longest calls. The run's thread is the one whose calls take
the longest in the span.
  step_syscalls.py TRACE STAMPED_CONSOLE OFFSET FIRST_STEP NEXT_STEP [TOP]
OFFSET is the real-time clock minus the monotonic one. The span runs from
the console's step line holding FIRST_STEP to the one holding NEXT_STEP; a
step is a line of "----------" or "##########".
"""
import collections
import re
import sys

CALL = re.compile(r"^(\d+) +([\d.]+) (.*)$")
DURATION = re.compile(r"<([\d.]+)>$")


def step_lines(stamped, offset, first, following):
    """The span's steps: (start on the real-time clock, name), and the span's end."""
    steps, end = [], None
    for line in open(stamped, encoding="utf-8", errors="replace"):
        stamp, _, text = line.rstrip("\n").partition("\t")
        if not (text.startswith("----------") or text.startswith("##########")):
            continue
        name = text.strip("-# ").rstrip(".").strip()
        if not steps and first in name or steps and following not in name:
            if steps or first in name:
                steps.append((float(stamp) + offset, name))
        elif steps:
            end = float(stamp) + offset
            break
    if not steps or end is None:
        sys.exit("step_syscalls.py: the span's steps are not in the console")
    return steps, end


def calls(trace):
    """(thread, start, duration, call) of each call that ended, its name and arguments from its first line."""
    pending = {}
    for raw in open(trace, encoding="utf-8", errors="replace"):
        m = CALL.match(raw.rstrip("\n"))
        if not m:
            continue
        tid, start, text = m.group(1), float(m.group(2)), m.group(3)
        if text.endswith("<unfinished ...>"):
            pending[tid] = (start, text[: -len("<unfinished ...>")].strip())
            continue
        if text.startswith("<..."):
            start, text2 = pending.pop(tid, (start, text))
            d = DURATION.search(text)
            text = text2
        else:
            d = DURATION.search(text)
        if d:
            yield tid, start, float(d.group(1)), text


def main():
    trace, stamped, offset, first, following = sys.argv[1:6]
    top = int(sys.argv[6]) if len(sys.argv) > 6 else 8
    steps, end = step_lines(stamped, float(offset), first, following)
    starts = [s for s, _ in steps]
    rows = [r for r in calls(trace) if starts[0] <= r[1] < end]
    by_thread = collections.Counter()
    for tid, _, duration, _ in rows:
        by_thread[tid] += duration
    if not by_thread:
        sys.exit("step_syscalls.py: no call in the span")
    # The run's thread: the one that wrote to the console, else the one longest in calls.
    writers = collections.Counter(tid for tid, _, _, text in rows if text.startswith("write(1,"))
    run_thread = (writers or by_thread).most_common(1)[0][0]
    for i, (start, name) in enumerate(steps):
        stop = starts[i + 1] if i + 1 < len(steps) else end
        mine = [r for r in rows if r[0] == run_thread and start <= r[1] < stop]
        by_call = collections.Counter()
        for _, _, duration, text in mine:
            by_call[text.split("(", 1)[0]] += duration
        print(f"{name}: {(stop - start) * 1000:.1f} ms traced, {sum(by_call.values()) * 1000:.1f} ms in system calls")
        print("  " + ", ".join(f"{c} {t * 1000:.1f}" for c, t in by_call.most_common(6)))
        for _, _, duration, text in sorted(mine, key=lambda r: -r[2])[:top]:
            print(f"    {duration * 1000:6.2f} ms  {text[:150]}")


if __name__ == "__main__":
    main()
