#!/usr/bin/env bash
# Where the wall time of one publishing run goes: the run of a job folder (by
# default the Bike sample's main publication from ../shared/data/bike41)
# pinned by taskset to the first N cores (UsedCores N as well), with the
# scheduler switches of the machine recorded by perf; run_timeline.py then
# prints per step its wall time, its CPU time and the mean number of the
# run's threads at work, and the threads at work per slice of time. perf's
# own cost lengthens the run; the shares are what it shows.
#   bash publisher/bench/run_timeline.sh [BUILD]
#   BUILD                  a Release build with pressel-run and pressel-sgml2xml
#                          (default build-release)
#   PRESSEL_TIMELINE_CORES the cores of the run (default: all)
#   PRESSEL_TIMELINE_SLICE the slice in ms (default 10)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                          module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
cores=${PRESSEL_TIMELINE_CORES:-$(nproc)}
command -v perf >/dev/null || { echo "run_timeline.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
bench_job
# pressel-run recorded (the database's creation runs unrecorded).
stand_in_build "$folder" "$build" perf record -q -a -e sched:sched_switch --clockid monotonic -o "$folder/sched.data" --
echo "job: $pm; build $build; $cores cores; $(machine_load)"
stamped_run "$folder" "$cores" "$folder/stamped.txt" "$root/scripts/run.sh" --absolute
python3 "$root/publisher/bench/run_timeline.py" "$folder/sched.data" "$folder/stamped.txt" "${PRESSEL_TIMELINE_SLICE:-10}"
