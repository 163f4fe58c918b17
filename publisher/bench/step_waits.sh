#!/usr/bin/env bash
# Where the run's own thread spends a span of steps of publishing runs (by
# default the Bike sample's main publication from ../shared/data/bike41,
# from "Fill database" to the next main step): on its processor, runnable
# but waiting for it (with what ran there meanwhile: the run's other threads
# or other processes) or asleep; from the machine's scheduler switches
# recorded by perf, the runs pinned by taskset to the first N cores
# (UsedCores N as well), alternating between the builds given.
#   bash publisher/bench/step_waits.sh BUILD [BUILD...]
#   BUILD                 Release builds with pressel-run and pressel-sgml2xml
#   PRESSEL_WAITS_CORES   the cores of the runs (default: all)
#   PRESSEL_WAITS_RUNS    runs of each build (default 3)
#   PRESSEL_WAITS_FIRST   the span's first step (default "Fill database...")
#   PRESSEL_WAITS_NEXT    the step after the span (default: the next main step)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                         module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -gt 0 ] || { echo "usage: step_waits.sh BUILD [BUILD...]" >&2; exit 2; }
cores=${PRESSEL_WAITS_CORES:-$(nproc)}
command -v perf >/dev/null || { echo "step_waits.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
bench_job
echo "job: $pm; $cores cores; $(machine_load)"
for i in $(seq "${PRESSEL_WAITS_RUNS:-3}"); do
  for build in "$@"; do
    real=$(cd "$build" && pwd)
    source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$real/CMakeCache.txt")
    rm -rf "$folder/run" "$folder/job/Log.xml" "$folder/stand-in"
    # pressel-run recorded (the database's creation runs unrecorded).
    stand_in_build "$folder/stand-in" "$real" perf record -q -a -e sched:sched_switch,sched:sched_wakeup \
      -e syscalls:sys_enter_write --filter "fd == 1" --clockid monotonic -o "$folder/sched.data" --
    # The stand-in runs with the build's own run command and configuration.
    stamped_run "$folder/stand-in" "$cores" "$folder/stamped.txt" "$source_dir/scripts/run.sh" --absolute
    echo "$real:"
    python3 "$root/publisher/bench/step_waits.py" "$folder/sched.data" "$folder/stamped.txt" \
      "${PRESSEL_WAITS_FIRST:-Fill database...}" "${PRESSEL_WAITS_NEXT:-}"
  done
done
