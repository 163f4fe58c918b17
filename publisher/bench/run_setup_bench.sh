#!/usr/bin/env bash
# The set-up of scripts/run.sh on a built tree where nothing changed: the
# wall time of a run less the publishing program's own (ZERAN_RUN_TIME), for
# the bundled sample (`run.sh`) and for a job folder (`run.sh JOB`, a copy of
# the sample). Each clone given is run once to settle, then the clones and
# the two kinds of run take turns; the median and the range of each are
# printed in milliseconds, with the machine's load.
#   bash publisher/bench/run_setup_bench.sh [CLONE...]
#   CLONE               a clone whose scripts/run.sh and build-release/ are
#                       used (default: this one); several are measured
#                       alternately, for a comparison on a loaded machine
#   PRESSEL_BENCH_RUNS  runs of each kind and clone (default 9)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- "$here/../.."
clones=()
for clone in "$@"; do clones+=("$(cd "$clone" && pwd)"); done
runs=${PRESSEL_BENCH_RUNS:-9}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"

# run_once INDEX KIND: one run of clone INDEX, the set-up in ms added to its list.
run_once() {
  local clone=${clones[$1]} kind=$2 args=() start end
  [ "$kind" = sample ] || args=("$folder/job-$1")
  start=$(date +%s%N)
  ZERAN_REGISTRY_DIR=$folder/registry ZERAN_RUN_TIME=$folder/own.txt \
    bash "$clone/scripts/run.sh" "${args[@]}" >"$folder/out.txt" 2>&1 ||
    { cat "$folder/out.txt"; echo "run_setup_bench.sh: the run of $clone failed" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v wall="$(( (end - start) / 1000 ))" -v own="$(cat "$folder/own.txt")" \
    'BEGIN { printf "%.1f\n", wall / 1000 - own * 1000 }' >>"$folder/setup-$1-$kind.txt"
}

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $runs runs of each"
for index in "${!clones[@]}"; do
  cp -r "${clones[$index]}/publisher/host/sample/release/job" "$folder/job-$index"
  run_once "$index" sample
  run_once "$index" job
  rm -f "$folder"/setup-"$index"-*.txt
done
for _ in $(seq "$runs"); do
  for kind in sample job; do
    for index in "${!clones[@]}"; do run_once "$index" "$kind"; done
  done
done
for index in "${!clones[@]}"; do
  for kind in sample job; do
    sort -n "$folder/setup-$index-$kind.txt" | awk -v name="${clones[$index]}" -v kind="$kind" '
      { value[NR] = $1 }
      END {
        median = NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
        printf "%s, %s: set-up median %.0f ms (%.0f to %.0f)\n", name, kind == "sample" ? "run.sh" : "run.sh JOB", median, value[1], value[NR]
      }'
  done
done
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
