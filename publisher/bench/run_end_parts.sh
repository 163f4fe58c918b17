#!/usr/bin/env bash
# Where the end of publishing runs goes (by default the Bike sample's main
# publication from ../shared/data/bike41), per run and as medians, in ms:
# from "Commit database" to "Remove unused data" (the commit, the compaction
# and the viewer's calls), from "Remove unused data" to the program's
# exit_group (the log's copies, its append to the packages, the event-log
# request and the wait for the work folders' removal), from exit_group to
# the end of the kernel's release of the program's memory (the
# mmap:exit_mmap tracepoint: the threads' end and every page the process
# still held). The runs are pinned by taskset to the first N cores (UsedCores
# N as well), alternating between the builds given, and recorded by perf
# (two tracepoints, machine wide, few events).
#   bash publisher/bench/run_end_parts.sh BUILD [BUILD...]
#   BUILD                Release builds with pressel-run and pressel-sgml2xml
#   PRESSEL_PARTS_CORES  the cores of the runs (default: all)
#   PRESSEL_PARTS_RUNS   runs of each build (default 5)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                        module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -gt 0 ] || { echo "usage: run_end_parts.sh BUILD [BUILD...]" >&2; exit 2; }
cores=${PRESSEL_PARTS_CORES:-$(nproc)}
command -v perf >/dev/null || { echo "run_end_parts.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
bench_job
echo "job: $pm; $cores cores; $(machine_load)"
: >"$folder/parts.txt"
# The parts of one run from its console and its recorded events.
cat >"$folder/end_parts.py" <<'PY'
import re, sys
events = []
for line in sys.stdin:
    m = re.match(r"\s*(\S.*?)\s+(\d+)/(\d+)\s+([\d.]+):\s+(\S+):", line)
    if m:
        events.append((m.group(1), m.group(2), float(m.group(4)), m.group(5)))
stamps = [l.rstrip("\n").split("\t", 1) for l in open(sys.argv[1], encoding="utf-8", errors="replace") if "\t" in l]
def step(name):
    found = [float(stamp) for stamp, text in stamps if name in text]
    if not found:
        sys.exit("run_end_parts.sh: no step '%s' in the console" % name)
    return found[0]
commit, remove = step("Commit database"), step("Remove unused data")
program = [e for e in events if e[0].startswith("pressel-run")]
group = [e for e in program if e[3].endswith("exit_group")]
if not group:
    sys.exit("run_end_parts.sh: no exit of pressel-run recorded")
pid, exit_group = group[-1][1], group[-1][2]
# The release is recorded under the process's id by whichever of its
# threads ends last; a release the trace missed is left out ("-").
released = [e[2] for e in events if e[1] == pid and e[3].endswith("exit_mmap") and e[2] >= exit_group]
released = released[0] if released else None
parts = [(remove - commit) * 1e3, (exit_group - remove) * 1e3,
         (released - exit_group) * 1e3 if released is not None else None]
print(sys.argv[2], " ".join("-" if p is None else "%.2f" % p for p in parts))
PY
for i in $(seq "${PRESSEL_PARTS_RUNS:-5}"); do
  for build in "$@"; do
    real=$(cd "$build" && pwd)
    source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$real/CMakeCache.txt")
    rm -rf "$folder/run" "$folder/job/Log.xml" "$folder/stand-in"
    # pressel-run recorded (the database's creation runs unrecorded).
    stand_in_build "$folder/stand-in" "$real" perf record -q -a -e syscalls:sys_enter_exit_group,mmap:exit_mmap \
      --clockid monotonic -o "$folder/end.data" --
    stamped_run "$folder/stand-in" "$cores" "$folder/stamped.txt" "$source_dir/scripts/run.sh" --absolute
    perf script -i "$folder/end.data" -F comm,pid,tid,time,event 2>/dev/null |
      python3 "$folder/end_parts.py" "$folder/stamped.txt" "$real" >>"$folder/parts.txt"
  done
done
python3 - "$folder/parts.txt" "$@" <<'PY'
import collections, os, statistics, sys
names = ["commit to removal", "removal to exit", "exit's release"]
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    build, *parts = line.split()
    runs[build].append([None if p == "-" else float(p) for p in parts])
for build in dict.fromkeys(os.path.realpath(b) for b in sys.argv[2:]):
    rows = runs[build]
    show = lambda v: "-" if v is None else "%.1f" % v
    for row in rows:
        print("  %s: %s" % (build, "  ".join("%s %s" % (n, show(v)) for n, v in zip(names, row))))
    medians = [statistics.median(known) if (known := [r[i] for r in rows if r[i] is not None]) else None
               for i in range(len(names))]
    print("%s, medians of %d runs (ms): %s" % (build, len(rows), "  ".join("%s %s" % (n, show(m)) for n, m in zip(names, medians))))
PY
