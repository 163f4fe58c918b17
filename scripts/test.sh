#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test:
#   1. the release build (RelWithDebInfo) with all tests;
#   2. a build with AddressSanitizer and UndefinedBehaviorSanitizer, all tests
#      again (skip with ZERAN_SKIP_SANITIZE=1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

run_stage() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --timeout 600
}

echo "== release build and tests"
run_stage build
if [ "${ZERAN_SKIP_SANITIZE:-0}" != 1 ]; then
  echo "== sanitizer build and tests (ASan + UBSan)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_stage build-asan -DCMAKE_BUILD_TYPE=Debug -DZERAN_SANITIZE=ON -DZERAN_BENCHMARKS=OFF
fi
