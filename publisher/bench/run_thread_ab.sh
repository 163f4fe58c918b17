#!/usr/bin/env bash
# The CPU of the run's own thread per step (what one thread does at any core
# count, and what the run waits for in its serial steps) with a reference
# build against a build, in alternating runs pinned by taskset to the first
# N cores (UsedCores N as well): each run sampled by perf record (CPU clock,
# monotonic stamps) with its console stamped; run_thread_ab.py takes the
# thread with the most samples in the steps as the run's thread and prints
# per step the medians of its ms of CPU and the ratio build / reference.
# Other threads' CPU, which a step's wall time may hide, is not counted.
#   bash publisher/bench/run_thread_ab.sh REFERENCE_BUILD [BUILD]
#   REFERENCE_BUILD, BUILD  Release builds with pressel-run and pressel-sgml2xml
#                           (BUILD defaults to build-release)
#   PRESSEL_THREAD_CORES  the cores of the runs (default: all)
#   PRESSEL_THREAD_RUNS   runs of each build (default 7)
#   PRESSEL_THREAD_MATCH  only the steps whose name holds this text (default: all)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                         module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
reference=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build-release}" && pwd)
cores=${PRESSEL_THREAD_CORES:-$(nproc)}
runs=${PRESSEL_THREAD_RUNS:-7}
command -v perf >/dev/null || { echo "run_thread_ab.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
bench_job
echo "job: $pm; reference $reference, build $build; $cores cores; $(machine_load)"
for ((i = 0; i < runs; ++i)); do
  for side in reference build; do
    rm -rf "$folder/run" "$folder/job/Log.xml" "$folder/stand-in"
    stand_in_build "$folder/stand-in" "${!side}" perf record -q -F 4999 -e cpu-clock --clockid monotonic \
      -o "$folder/cpu.data" --
    stamped_run "$folder/stand-in" "$cores" "$folder/stamped.txt" "$root/scripts/run.sh" --absolute
    perf script -i "$folder/cpu.data" -F tid,time 2>/dev/null >"$folder/$side-$i.samples"
    cp "$folder/stamped.txt" "$folder/$side-$i.stamped"
  done
done
python3 "$root/publisher/bench/run_thread_ab.py" "$folder" "$runs" 4999 "${PRESSEL_THREAD_MATCH:-}"
