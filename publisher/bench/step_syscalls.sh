#!/usr/bin/env bash
# What the run's own thread waits for in the kernel during a span of steps of
# one publishing run (by default the Bike sample's main publication from
# ../shared/data/bike41): the run traced by strace, pinned by taskset to the
# first N cores (UsedCores N as well); step_syscalls.py then prints per step
# of the span the run's thread's time in system calls by call and its
# longest calls with their arguments (a socket's peer, a file, a lock). The
# trace slows every call: its shares and the calls named are what it shows,
# not their times.
#   bash publisher/bench/step_syscalls.sh [BUILD]
#   BUILD                  a Release build with pressel-run and pressel-sgml2xml
#                          (default build-release)
#   PRESSEL_SYSCALLS_CORES the cores of the run (default: all)
#   PRESSEL_SYSCALLS_FIRST the span's first step (default "Initialise database")
#   PRESSEL_SYSCALLS_NEXT  the step after the span (default "Parse data modules")
#   PRESSEL_SYSCALLS_TOP   the longest calls listed per step (default 8)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                          module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
cores=${PRESSEL_SYSCALLS_CORES:-$(nproc)}
command -v strace >/dev/null || { echo "step_syscalls.sh: strace is missing (apt-get install strace)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
bench_job
echo "job: $pm; build $build; $cores cores; $(machine_load)"
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
rm -rf "$folder/run" "$folder/job/Log.xml" "$folder/stand-in"
# pressel-run traced (the database's creation runs untraced).
stand_in_build "$folder/stand-in" "$build" strace -f -ttt -T -s 96 -o "$folder/trace.txt" --
stamped_run "$folder/stand-in" "$cores" "$folder/stamped.txt" "$source_dir/scripts/run.sh" --absolute
# The trace's stamps are the real-time clock's, the console's the monotonic one's.
offset=$(python3 -c 'import time; print(time.time() - time.monotonic())')
python3 "$root/publisher/bench/step_syscalls.py" "$folder/trace.txt" "$folder/stamped.txt" "$offset" \
  "${PRESSEL_SYSCALLS_FIRST:-Initialise database}" "${PRESSEL_SYSCALLS_NEXT:-Parse data modules}" \
  "${PRESSEL_SYSCALLS_TOP:-8}"
