#!/usr/bin/env bash
# Builds the client and its tests with ThreadSanitizer in build-tsan/ (clang,
# -O1, unity batches, no other sanitizer) and runs the client's tests and its
# author's flows against the development server under it. Any report fails
# the run; the reports that come from system libraries are suppressed in
# scripts/tsan.supp, each with its reason. Not part of the test command.
#   ZERAN_JOBS   build and test jobs (default: 4)
#   CCACHE_DIR   compiler cache, shared by clones in any folder
#                (default: ~/.cache/ccache)
#   extra arguments go to ctest (for example -R QuillonApp.DocListCheck)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${ZERAN_JOBS:-4}
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1

flags="-O1 -g1 -fsanitize=thread -fno-omit-frame-pointer -ffile-prefix-map=$root/="
cmake -S . -B build-tsan -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
  -DZERAN_SANITIZE=OFF -DZERAN_BENCHMARKS=OFF \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build build-tsan -j "$jobs" --target QuillonApp_tests flows_screenshots

# The sanitizer's frames are larger: the regular-expression matching of the
# longest test cells needs more than the usual 8 MiB of main-thread stack.
ulimit -s 65536 2>/dev/null || true
# A program with a report ends with code 66, which fails its test; it runs
# on to its end so that its development server is stopped.
export TSAN_OPTIONS="exitcode=66 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
export CTEST_OUTPUT_ON_FAILURE=1
# Not run: the tests that start a program through QProcess. Qt 6.4 starts it
# in vfork's way, through the C library's clone; the sanitizer of clang 14
# intercepts that call and fails a check of its own in the child before the
# exec ("CHECK failed: tsan_rtl.cpp:234 ((!thr->slot)) != (0)" in
# ForkAfter), which ends the test program: no report a suppression could take.
ctest --test-dir build-tsan -j "$jobs" --timeout 600 -R '^(QuillonApp\.|Quillon_flows_screenshots_(en|de)$)' \
  -E '^QuillonApp\.CDesktopOpenTest$' "$@"
