#!/usr/bin/env bash
# How the release run's cost grows with the work: a generated publication of
# 200 modules against one of 2,000 (make_scale_job.py, the element mix of
# real data, a module's own graphics with it), and one module of about 50 MB
# on its own. Each build runs each job in alternating rounds (job by job,
# build by build within a round) through scripts/run.sh, each run in a new
# installation; the publishing program's wall time and peak resident memory
# are its own (/usr/bin/time around it; the database's creation is not
# counted). Prints per build and job the median and range of both, and the
# goals' ratios: 2,000 against 200 modules, time and peak memory (the medians
# and the range of the rounds' own ratios), and the large module's peak
# memory against the module's size.
#   bash publisher/bench/scale_bench.sh [BUILD_FOLDER...]
#   BUILD_FOLDER          Release builds with pressel-run and pressel-sgml2xml
#                         (default: build-release, as scripts/run.sh builds it)
#   PRESSEL_SCALE_RUNS    rounds (default 3)
#   PRESSEL_SCALE_CORES   the cores of each run (default: all)
#   PRESSEL_SCALE_JOBS    the jobs, of "200 2000 large" (default all three)
#   PRESSEL_SCALE_MB      the large module's size in megabytes (default 50)
#   PRESSEL_SCALE_KEEP    a folder that gets the runs' consoles and outputs (default: none kept)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# stand_in_build and machine_load.
source "$root/publisher/bench/bench_job.sh"
builds=()
for build in "${@:-$root/build-release}"; do builds+=("$(cd "$build" && pwd)"); done
runs=${PRESSEL_SCALE_RUNS:-3}
cores=${PRESSEL_SCALE_CORES:-$(nproc)}
jobs=(${PRESSEL_SCALE_JOBS:-200 2000 large})
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for job in "${jobs[@]}"; do
  case $job in
    large) python3 "$root/publisher/bench/make_scale_job.py" "$folder/job-$job" --large-mb "${PRESSEL_SCALE_MB:-50}" ;;
    *) python3 "$root/publisher/bench/make_scale_job.py" "$folder/job-$job" --modules "$job" ;;
  esac
done
large_size=0
[ ! -d "$folder/job-large" ] || large_size=$(stat -c %s "$folder"/job-large/Input/DMC-*.xml)
for i in "${!builds[@]}"; do
  stand_in_build "$folder/build-$i" "${builds[$i]}" /usr/bin/time -f "%e %M" -o "$folder/time.txt"
done
echo "$(machine_load); $cores cores a run; jobs ${jobs[*]}; large module $large_size bytes"
for round in $(seq "$runs"); do
  for job in "${jobs[@]}"; do
    for i in "${!builds[@]}"; do
      rm -rf "$folder/run" "$folder/registry" "$folder/job-$job/Log.xml" "$folder/time.txt"
      mkdir "$folder/registry"
      ZERAN_RUN_BUILT=$folder/build-$i ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores \
        ZERAN_REGISTRY_DIR=$folder/registry bash "$root/scripts/run.sh" "$folder/job-$job" >"$folder/console.txt" 2>&1 ||
        { tail -20 "$folder/console.txt"; exit 1; }
      read -r wall peak < <(tail -1 "$folder/time.txt")
      echo "round $round, job $job, build $i: $wall s, $((peak / 1024)) MB"
      echo "$round $job $i $wall $peak" >>"$folder/results.txt"
      if [ -n "${PRESSEL_SCALE_KEEP:-}" ]; then
        mkdir -p "$PRESSEL_SCALE_KEEP/$round-$job-$i"
        cp -r "$folder/console.txt" "$folder/run/PubOut" "$PRESSEL_SCALE_KEEP/$round-$job-$i/"
      fi
    done
  done
done
python3 - "$folder/results.txt" "$large_size" "${builds[@]}" <<'PY'
import collections, statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
large_size, builds = int(sys.argv[2]), sys.argv[3:]
runs = collections.defaultdict(dict)  # (build, job) -> round -> (wall, peak KiB)
for rnd, job, build, wall, peak in rows:
    runs[int(build), job][int(rnd)] = (float(wall), int(peak))
def spread(values, unit, scale=1.0):
    values = [v * scale for v in values]
    return "%.2f%s (%.2f-%.2f)" % (statistics.median(values), unit, min(values), max(values))
for b, path in enumerate(builds):
    print("build %d: %s" % (b, path))
    for (build, job), by_round in sorted(runs.items(), key=lambda item: str(item[0])):
        if build != b:
            continue
        walls, peaks = [w for w, _ in by_round.values()], [p for _, p in by_round.values()]
        print("  job %-5s  time %s  peak %s" % (job, spread(walls, " s"), spread(peaks, " MB", 1 / 1024)))
    small, big = runs.get((b, "200")), runs.get((b, "2000"))
    if small and big:
        rounds = sorted(set(small) & set(big))
        for k, name, goal in ((0, "time", 10.5), (1, "peak memory", 4.0)):
            ratios = [big[r][k] / small[r][k] for r in rounds]
            medians = statistics.median(v[k] for v in big.values()) / statistics.median(v[k] for v in small.values())
            print("  2,000 / 200 modules, %s: %.2fx (rounds %.2f-%.2f; goal <= %.1fx)"
                  % (name, medians, min(ratios), max(ratios), goal))
    large = runs.get((b, "large"))
    if large and large_size:
        ratios = [p * 1024 / large_size for _, p in large.values()]
        print("  large module, peak memory / module size: %.1fx (%.1f-%.1f; goal <= 15x)"
              % (statistics.median(ratios), min(ratios), max(ratios)))
PY
