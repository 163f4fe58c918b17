#!/usr/bin/env bash
# What the CPU of one publishing run grows by with the cores: the run of a
# job folder (by default the Bike sample's main publication from
# ../shared/data/bike41) pinned by taskset to the first N cores (UsedCores N
# as well) for each core count, sampled by perf record (CPU clock, call
# chains unwound from the stack); cpu_growth.py then prints each run's CPU
# in ms by cause (work done again on every worker, thread starts and ends,
# heap given back, page faults, futex calls, file creation, the heap's own
# functions, the rest), the growth of each from the first core count to the
# others, and the functions whose CPU (with their callees) grew the most.
#   bash publisher/bench/cpu_growth.sh [BUILD]
#   BUILD                 a Release build with pressel-run and pressel-sgml2xml
#                         (default build-release)
#   PRESSEL_GROWTH_CORES  the core counts, one run each (default "1 <all>")
#   PRESSEL_GROWTH_TOP    functions listed (default 25)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                         module, as bike_run_ab.sh takes them
# Unwinding costs the run some CPU of its own, at every core count alike:
# compare the figures of this bench with each other, not with task-clock.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
frequency=1999
command -v perf >/dev/null || { echo "cpu_growth.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
bench_job "${PRESSEL_GROWTH_KEEP:-}"
# pressel-run sampled (the database's creation runs unsampled).
stand_in_build "$folder" "$build" perf record -q -F "$frequency" -e cpu-clock --call-graph dwarf,16384 \
  -o "$folder/cpu.data" --
# The build's own run script and configuration (the source folder its
# CMakeCache.txt names).
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
echo "job: $pm; build $build; $(machine_load)"
runs=()
for cores in ${PRESSEL_GROWTH_CORES:-1 $(nproc)}; do
  ZERAN_RUN_BUILT=$folder ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores ZERAN_REGISTRY_DIR=$folder/registry \
    taskset -c "0-$((cores - 1))" bash "$source_dir/scripts/run.sh" "$folder/job" >"$folder/out.txt" 2>&1 ||
    { tail -20 "$folder/out.txt"; exit 1; }
  perf script -i "$folder/cpu.data" -F ip,sym,dso 2>/dev/null >"$folder/chains.$cores.txt"
  rm -rf "$folder/run" "$folder/job/Log.xml" "$folder/cpu.data"
  runs+=("$cores" "$folder/chains.$cores.txt")
done
python3 "$root/publisher/bench/cpu_growth.py" "$frequency" "${PRESSEL_GROWTH_TOP:-25}" "${runs[@]}"
