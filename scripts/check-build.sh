#!/usr/bin/env bash
# Builds every target with GCC and without unity batches, in build-gcc/, so
# that a source which only compiles inside a batch (a name its own includes do
# not bring) or a construct only clang accepts fails here; then runs every
# test on that build, so that a fault the sanitizer build hides (timing,
# memory figures, optimised code) is seen too.
#   ZERAN_JOBS   build and test jobs (default: all cores)
#   CCACHE_DIR   compiler cache, shared by clones in any folder
#                (default: ~/.cache/ccache)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=${ZERAN_JOBS:-$(nproc)}
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1

# Optimised, so that GCC's flow warnings (uninitialised values, overflows)
# are seen; paths in the objects relative to the clone, so clones share the cache.
flags="-O1 -ffile-prefix-map=$root/="
cmake -S . -B build-gcc -G Ninja \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DZERAN_SANITIZE=OFF -DCMAKE_UNITY_BUILD=OFF >/dev/null
cmake --build build-gcc -j "$jobs"
export CTEST_OUTPUT_ON_FAILURE=1
ctest --test-dir build-gcc -j "$jobs" --timeout 300
