#!/usr/bin/env bash
# The whole release run (scripts/run.sh's publishing step) over a generated
# publication, once with one core and once with all cores: the wall time of
# each run (the whole script, and the publishing program alone without the
# script's set-up of configuration, database and viewer stand-in), the
# speed-ups against the one-core run and the time of each step and substep in
# milliseconds, from the times the console's step lines arrive (step_times.py).
#   bash publisher/bench/publish_run_bench.sh [BUILD_FOLDER]
#   BUILD_FOLDER           a Release build with pressel-run and pressel-sgml2xml
#                          (default: build-release, as scripts/run.sh builds it)
#   PRESSEL_BENCH_MODULES  modules of the publication (default 200)
#   PRESSEL_BENCH_CGM      CGM figures (default 100)
#   PRESSEL_BENCH_CORES    the cores of the second run (default: all)
#   PRESSEL_BENCH_LINES    polylines added to each CGM figure (default 2000)
#   PRESSEL_BENCH_PARAS    paragraphs added to each module (default 40)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
modules=${PRESSEL_BENCH_MODULES:-200}
cgm=${PRESSEL_BENCH_CGM:-100}
all=${PRESSEL_BENCH_CORES:-$(nproc)}
python3 "$root/publisher/tests/sample/make_job.py" "$folder/job" --modules "$modules" --cgm "$cgm" --png 0 \
  --lines "${PRESSEL_BENCH_LINES:-2000}" --paras "${PRESSEL_BENCH_PARAS:-40}"
mkdir "$folder/registry"
echo "publication: $modules modules, $cgm CGM figures of ${PRESSEL_BENCH_LINES:-2000} polylines more; machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A wall own
for cores in 1 "$all"; do
  rm -rf "$folder/run" "$folder/job/Log.xml"
  start=$(date +%s.%N)
  ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores ZERAN_REGISTRY_DIR=$folder/registry \
    ZERAN_RUN_TIME=$folder/own.txt bash "$root/scripts/run.sh" "$folder/job" 2>&1 |
    python3 "$root/publisher/bench/step_times.py" stamp "$folder/stamped.txt" || { cut -f2- "$folder/stamped.txt"; exit 1; }
  wall[$cores]=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  own[$cores]=$(cat "$folder/own.txt")
  echo "cores $cores: ${wall[$cores]} s (the program ${own[$cores]} s); $(tail -1 "$folder/stamped.txt" | cut -f2-)"
  python3 "$root/publisher/bench/step_times.py" report "$folder/stamped.txt"
done
awk -v one="${wall[1]}" -v many="${wall[$all]}" -v own1="${own[1]}" -v ownp="${own[$all]}" -v p="$all" \
  'BEGIN { printf "speed-up with %d cores: %.2f, the program alone %.2f (goal >= %.1f)\n", p, one / many, own1 / ownp, 0.75 * p }'
