#!/usr/bin/env bash
# How much of the CPU's growth with the cores is the machine's own: N
# one-core runs of the same job at once, each pinned to a core of its own
# (UsedCores 1), against one such run alone, alternating. Whatever makes the
# N runs' CPU time larger than the lone run's (shared caches, memory
# bandwidth, the cores' shared execution units and clock, the host of a
# virtual machine) is no work of the program's, and a run on N cores pays it
# too: cpu_growth.sh and bike_run_ab.sh show the program's whole growth.
#   bash publisher/bench/cpu_machine_share.sh [BUILD]
#   BUILD                 a Release build with pressel-run and pressel-sgml2xml
#                         (default build-release)
#   PRESSEL_SHARE_RUNS    the runs at once (default: all cores)
#   PRESSEL_SHARE_ROUNDS  alternating rounds of the lone run and the N runs
#                         (default 3)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                         module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
runs=${PRESSEL_SHARE_RUNS:-$(nproc)}
rounds=${PRESSEL_SHARE_ROUNDS:-3}
command -v perf >/dev/null || { echo "cpu_machine_share.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
sample=$(cd "${PRESSEL_AB_SAMPLE:-$root/../shared/data/bike41}" && pwd)
pm=${PRESSEL_AB_PM:-PMC-S1000DBIKE-C3002-EPWG1-00_000-01_EN-US.XML}
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
# One job, registry and stand-in build per run, so that the runs share no file.
for i in $(seq 0 $((runs - 1))); do
  folder=$base/$i
  mkdir -p "$folder/registry"
  bash "$root/publisher/tests/print/make_bike_job.sh" "$sample" "$pm" "$folder/job" >/dev/null
  stand_in_build "$folder/built" "$build" perf stat --no-big-num -x, -o "$folder/stat" -e task-clock
done

# Runs the first COUNT jobs at once, job i on core i; prints each run's task-clock in ms.
run_at_once() {
  local count=$1 i folder
  for i in $(seq 0 $((count - 1))); do
    folder=$base/$i
    rm -rf "$folder/run" "$folder/job/Log.xml"
    ZERAN_RUN_BUILT=$folder/built ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=1 ZERAN_REGISTRY_DIR=$folder/registry \
      taskset -c "$i" bash "$root/scripts/run.sh" "$folder/job" >"$folder/out.txt" 2>&1 &
  done
  wait
  for i in $(seq 0 $((count - 1))); do
    folder=$base/$i
    grep -q 'Messages:' "$folder/out.txt" || { tail -20 "$folder/out.txt"; exit 1; }
    awk -F, '$3 == "task-clock" { print $1 }' "$folder/stat"
  done
}

echo "job: $pm; build $build; $runs runs at once; $(machine_load)"
: >"$base/alone.rows"
: >"$base/together.rows"
for round in $(seq "$rounds"); do
  run_at_once 1 >>"$base/alone.rows"
  run_at_once "$runs" >>"$base/together.rows"
  echo "  round $round: alone $(tail -1 "$base/alone.rows") ms, $runs at once: median of the round $(tail -"$runs" "$base/together.rows" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }') ms"
done
python3 - "$base/alone.rows" "$base/together.rows" "$runs" <<'PY'
import statistics, sys
alone = [float(line) for line in open(sys.argv[1]) if line.strip()]
together = [float(line) for line in open(sys.argv[2]) if line.strip()]
a, t = statistics.median(alone), statistics.median(together)
print("task-clock of a one-core run: alone %.0f ms (%.0f-%.0f), %s at once %.0f ms (%.0f-%.0f): the machine's share %.2fx"
      % (a, min(alone), max(alone), sys.argv[3], t, min(together), max(together), t / a))
PY
