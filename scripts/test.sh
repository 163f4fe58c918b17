#!/usr/bin/env bash
# Checks the include plan (scripts/check-includes.py) and that messages are
# passed by name (scripts/check-message-ids.py), installs what the
# project needs, builds everything and runs every test, in one stage: clang
# with AddressSanitizer and UndefinedBehaviorSanitizer, optimised (-O1),
# every target compiled as a few unity sources. The fuzz
# targets are built and run their seed inputs as tests; the benchmarks are
# built, not run.
#   ZERAN_JOBS   build and test jobs (default: all cores)
#   CCACHE_DIR   compiler cache, shared by clones in any folder
#                (default: ~/.cache/ccache)
#   CI           when set (a CI run, from an empty cache): the common
#                headers are precompiled, whose objects only this clone's
#                folder shares
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
python3 scripts/check-includes.py
python3 scripts/check-message-ids.py
bash scripts/install-deps.sh
jobs=${ZERAN_JOBS:-$(nproc)}
export CTEST_OUTPUT_ON_FAILURE=1
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# Paths in the objects relative to the clone, so that clones share the cache.
flags="-O1 -g1 -ffile-prefix-map=$root/="
pch=OFF
[ -n "${CI:-}" ] && pch=ON
cmake -S . -B build-test -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DZERAN_SANITIZE=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  -DZERAN_PRECOMPILED_HEADERS=$pch >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --timeout 300
