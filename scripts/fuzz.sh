#!/usr/bin/env bash
# Builds the clang fuzzing configuration (every library instrumented,
# -DZERAN_FUZZERS=ON) in build-fuzz/ and runs every fuzz target for SECONDS
# (default 30) on a copy of its seeds, several at once; prints a table of the
# targets, their executions and findings. Findings (crash, leak, timeout and
# out-of-memory inputs) stay in build-fuzz/fuzz-run/<target>/findings/.
#   scripts/fuzz.sh [SECONDS]
#   ZERAN_FUZZ_JOBS  targets run at once and build jobs (default: all cores)
#   ZERAN_FUZZ_ONLY  a regular expression: only the targets whose name matches
#   CCACHE_DIR       compiler cache (default: ~/.cache/ccache)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-30}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
jobs=${ZERAN_FUZZ_JOBS:-$(nproc)}
only=${ZERAN_FUZZ_ONLY:-}
build=$root/build-fuzz
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1

flags="-O1 -g1 -ffile-prefix-map=$root/="
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DZERAN_FUZZERS=ON -DZERAN_BENCHMARKS=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build "$build" -j "$jobs" --target zeran_fuzzers

run=$build/fuzz-run
rm -rf "$run"
mkdir -p "$run"
list=$run/targets.txt
while IFS=$'\t' read -r name program seeds; do
  [[ -z $only || $name =~ $only ]] || continue
  printf '%s\t%s\t%s\n' "$name" "$program" "$seeds"
done <"$build/fuzz_targets.txt" >"$list"

# One target: its corpus starts as a copy of the seeds; libFuzzer's final
# statistics go to its log.
fuzz_one() {
  local name=$1 program=$2 seeds=$3 dir=$run/$1
  mkdir -p "$dir/corpus" "$dir/findings"
  if [[ -d $seeds ]]; then cp -r "$seeds/." "$dir/corpus/"; fi
  (cd "$dir" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$program" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" "$dir/corpus" >"$dir/log.txt" 2>&1) || true
}
running=0
while IFS=$'\t' read -r name program seeds; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$name" "$program" "$seeds" &
  running=$((running + 1))
done <"$list"
wait

printf '%-40s %12s %9s\n' target executions findings
status=0
while IFS=$'\t' read -r name _ _; do
  dir=$run/$name
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt" | tail -1)
  findings=$(find "$dir/findings" -type f | wc -l)
  [[ -n $executions ]] || { executions="-"; status=1; }
  ((findings == 0)) || status=1
  printf '%-40s %12s %9s\n' "$name" "$executions" "$findings"
done <"$list"
exit $status
