#!/usr/bin/env bash
# The end of one publishing run (by default the Bike sample's main
# publication from ../shared/data/bike41) with a reference build against a
# build, in alternating runs pinned by taskset to the first N cores (UsedCores
# N as well): the medians, in ms, of the time from the console line of the
# run's last step ("Remove unused data") to the program's exit as its parent
# sees it (the log's copies, its append to the packages, the event-log
# request, the wait for the work folders' removal and the process's release
# of its memory), and the ratio build / reference.
#   bash publisher/bench/run_end_ab.sh REFERENCE_BUILD [BUILD]
#   REFERENCE_BUILD, BUILD  Release builds with pressel-run and pressel-sgml2xml
#                           (BUILD defaults to build-release)
#   PRESSEL_END_CORES  the core counts, one series each (default "1 15")
#   PRESSEL_END_RUNS   runs of each build per core count (default 9)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                      module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
reference=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build-release}" && pwd)
runs=${PRESSEL_END_RUNS:-9}
source "$root/publisher/bench/bench_job.sh"
bench_job
# The program's exit, stamped on the console's clock (CLOCK_MONOTONIC) by its parent.
exit_stamp='import subprocess, sys, time
code = subprocess.call(sys.argv[2:])
open(sys.argv[1], "a").write("%.4f\n" % time.monotonic())
sys.exit(code)'
for side in ref new; do
  real=$reference
  [ "$side" = new ] && real=$build
  stand_in_build "$folder/$side" "$real" python3 -c "$exit_stamp" "$folder/exit.txt"
done
echo "job: $pm; reference $reference, build $build; $(machine_load)"
echo "medians of $runs alternating runs, ms from the last step's line to the program's exit (reference -> build, ratio):"
for cores in ${PRESSEL_END_CORES:-1 15}; do
  : >"$folder/ends.txt"
  for i in $(seq "$runs"); do
    for side in ref new; do
      real=$reference
      [ "$side" = new ] && real=$build
      source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$real/CMakeCache.txt")
      rm -rf "$folder/run" "$folder/job/Log.xml" "$folder/exit.txt"
      stamped_run "$folder/$side" "$cores" "$folder/stamped.txt" "$source_dir/scripts/run.sh" --absolute
      last=$(grep -m1 -- '- Remove unused data' "$folder/stamped.txt" | cut -f1)
      echo "$side $last $(cat "$folder/exit.txt")" >>"$folder/ends.txt"
    done
  done
  python3 - "$folder/ends.txt" "$cores" <<'PY'
import collections, statistics, sys
ends = collections.defaultdict(list)
for line in open(sys.argv[1]):
    side, last, exited = line.split()
    ends[side].append((float(exited) - float(last)) * 1000)
a, b = statistics.median(ends["ref"]), statistics.median(ends["new"])
print("  %2s cores  %6.1f -> %6.1f  %.2fx   (ranges %.1f-%.1f, %.1f-%.1f)" % (
    sys.argv[2], a, b, b / a, min(ends["ref"]), max(ends["ref"]), min(ends["new"]), max(ends["new"])))
PY
done
