#!/usr/bin/env bash
# The millisecond wall time of each step of one publishing run (by default
# the Bike sample's main publication from ../shared/data/bike41) with a
# reference build against a build, in alternating runs pinned by taskset to
# the first N cores (UsedCores N as well): per step and substep the medians
# and the ratio build / reference, and the whole run's (the first step line
# to the end line). Steps shorter than 1 ms in both are left out.
#   bash publisher/bench/step_ab.sh REFERENCE_BUILD [BUILD]
#   REFERENCE_BUILD, BUILD  Release builds with pressel-run and pressel-sgml2xml
#                           (BUILD defaults to build-release)
#   PRESSEL_STEP_CORES  the cores of the runs (default: all)
#   PRESSEL_STEP_RUNS   runs of each build (default 9)
#   PRESSEL_STEP_MATCH  only the steps whose name holds this text (default: all)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                       module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
reference=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build-release}" && pwd)
cores=${PRESSEL_STEP_CORES:-$(nproc)}
runs=${PRESSEL_STEP_RUNS:-9}
source "$root/publisher/bench/bench_job.sh"
bench_job
echo "job: $pm; reference $reference, build $build; $cores cores; $(machine_load)"
for i in $(seq "$runs"); do
  for side in ref new; do
    real=$reference
    [ "$side" = new ] && real=$build
    source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$real/CMakeCache.txt")
    rm -rf "$folder/run" "$folder/job/Log.xml"
    stamped_run "$real" "$cores" "$folder/stamped.txt" "$source_dir/scripts/run.sh"
    python3 "$root/publisher/bench/step_times.py" report "$folder/stamped.txt" >"$folder/$side.$i.txt"
  done
done
python3 - "$folder" "$runs" "${PRESSEL_STEP_MATCH:-}" <<'PY'
import collections, re, statistics, sys
folder, runs, match = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def read(side):
    times, order = collections.defaultdict(list), []
    for i in range(1, runs + 1):
        seen = collections.Counter()
        total = 0.0
        for line in open("%s/%s.%d.txt" % (folder, side, i), encoding="utf-8"):
            found = re.match(r"\s*(\d+) ms  (.*)$", line.rstrip("\n"))
            if not found:
                continue
            name = found[2]
            seen[name] += 1
            key = name if seen[name] == 1 else "%s (%d)" % (name, seen[name])
            if key not in order:
                order.append(key)
            times[key].append(float(found[1]))
            if not name.startswith("    "):
                total += float(found[1])
        times["(whole run)"].append(total)
    return times, order + ["(whole run)"]
ref, order = read("ref")
new, _ = read("new")
print("medians of %d alternating runs, ms (reference -> build, ratio):" % runs)
for key in order:
    if match and match not in key and key != "(whole run)":
        continue
    a = statistics.median(ref[key]) if ref[key] else 0.0
    b = statistics.median(new[key]) if new[key] else 0.0
    if a < 1 and b < 1:
        continue
    print("  %7.1f -> %7.1f  %5s  %s" % (a, b, "%.2fx" % (b / a) if a else "", key.rstrip()))
PY
