#!/usr/bin/env bash
# Where the CPU of the steps of one publishing run goes: the run of a job
# folder (by default the Bike sample's main publication from
# ../shared/data/bike41) pinned by taskset to the first N cores (UsedCores N
# as well), sampled by perf record (CPU clock, monotonic time stamps) with
# its console stamped; step_profile.py then prints, for each step whose name
# holds one of the words given, its samples in ms of CPU by library and its
# hottest functions. Compare a run on 1 core with one on all to see what a
# step's CPU grows by with the cores.
#   bash publisher/bench/step_profile.sh [BUILD] [WORD...]
#   BUILD                  a Release build with pressel-run and pressel-sgml2xml
#                          (default build-release)
#   WORD                   parts of step names (default: every step)
#   PRESSEL_PROFILE_CORES  the cores of the run (default: all)
#   PRESSEL_PROFILE_TOP    functions listed per step (default 15)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                          module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
[ $# -gt 0 ] && shift
cores=${PRESSEL_PROFILE_CORES:-$(nproc)}
command -v perf >/dev/null || { echo "step_profile.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
bench_job "${PRESSEL_PROFILE_KEEP:-}"
# pressel-run sampled (the database's creation runs unsampled).
stand_in_build "$folder" "$build" perf record -q -F 4999 -e cpu-clock --clockid monotonic -o "$folder/cpu.data" --
echo "job: $pm; build $build; $cores cores; $(machine_load)"
stamped_run "$folder" "$cores" "$folder/stamped.txt" "$root/scripts/run.sh" --absolute
perf script -i "$folder/cpu.data" -F time,ip,sym,dso 2>/dev/null >"$folder/samples.txt"
python3 "$root/publisher/bench/step_profile.py" "$folder/samples.txt" "$folder/stamped.txt" 4999 \
  "${PRESSEL_PROFILE_TOP:-15}" "$@"
