#!/usr/bin/env bash
# The other side of publisher/bench/run_setup_bench.sh: a build where nothing changed runs no
# command, and yet every change is seen by the same build command. A small
# project built with the repository's CMake helpers (cmake/ZeranTargets.cmake,
# cmake/ZeranVersion.cmake) in a git repository of its own goes through each
# kind of change; each case names what must follow. Exits 1 on the first case
# that fails.
#   bash cmake/tests/build_sees_changes.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
project=$folder/project
build=$folder/build
mkdir -p "$project/cmake" "$project/probe/src" "$project/probe/include" "$project/probe/tests"
cp "$root"/cmake/ZeranTargets.cmake "$root"/cmake/ZeranVersion.cmake "$root"/cmake/write_build_version.cmake "$project/cmake/"
cat >"$project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(Probe VERSION 2.3 LANGUAGES CXX)
include(cmake/ZeranTargets.cmake)
include(cmake/ZeranVersion.cmake)
add_subdirectory(probe)
EOF
cat >"$project/probe/CMakeLists.txt" <<'EOF'
zeran_library(Probe)
add_executable(probe_version main.cpp)
target_link_libraries(probe_version PRIVATE Probe ZeranBuildVersion)
EOF
cat >"$project/probe/main.cpp" <<'EOF'
#include <cstdio>
#include "zeran_build_version.h"
#include "probe.h"
int main() { std::printf("%s %d\n", ZERAN_VERSION_TEXT, probe_value()); }
EOF
echo 'int probe_value();' >"$project/probe/include/probe.h"
echo '#include "probe.h"
int probe_value() { return 1; }' >"$project/probe/src/one.cpp"
git_in() { git -C "$project" -c user.name=probe -c user.email=probe@localhost "$@" >/dev/null 2>&1; }
git_in init -b main
git_in add -A
git_in commit -m one

failures=0
# build: the build command run.sh uses; its output is kept for the checks.
build() { (cd "$build" && ninja) >"$folder/out.txt" 2>&1 || { cat "$folder/out.txt"; return 1; }; }
quiet() { [ "$(cat "$folder/out.txt")" = "ninja: no work to do." ]; }
configured() { grep -q 'Re-running CMake' "$folder/out.txt"; }
# The program prints the header's version text and the value of the sources.
printed() { [ "$("$build/bin/probe_version")" = "$1" ]; }
version_is_head() { printed "2.3 ($(git -C "$project" rev-parse --short=10 HEAD)) $1"; }
# check NAME CONDITION...: the build after the change of case NAME, then the condition.
check() {
  local name=$1
  shift
  if build && "$@" && build && quiet; then
    echo "ok: $name"
  else
    echo "FAILED: $name (then: $*)"
    cat "$folder/out.txt"
    failures=$((failures + 1))
  fi
}
lists() { grep -q "$1" "$build/build.ninja"; }
lists_not() { ! grep -q "$1" "$build/build.ninja"; }

cmake -S "$project" -B "$build" -G Ninja -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/bin" >/dev/null
check "a fresh configure builds, the header names the commit" version_is_head 1

echo '#include "probe.h"
int probe_two() { return 2; }' >"$project/probe/src/two.cpp"
check "a new source in a folder globbed" lists src/two.cpp

mkdir -p "$project/probe/src/deeper/still"
echo 'int probe_three() { return 3; }' >"$project/probe/src/deeper/still/three.cpp"
check "a new source in new folders" lists src/deeper/still/three.cpp

mv "$project/probe/src/deeper/still/three.cpp" "$project/probe/src/deeper/four.cpp"
check "a source renamed" eval 'lists src/deeper/four.cpp && lists_not three.cpp'

rm "$project/probe/src/two.cpp"
check "a source removed" lists_not src/two.cpp

mkdir -p "$project/probe/src/gone"
echo 'int probe_gone() { return 6; }' >"$project/probe/src/gone/six.cpp"
build
rm -r "$project/probe/src/gone"
check "a folder of sources removed" lists_not src/gone/six.cpp

sed -i 's/return 1/return 4/' "$project/probe/src/one.cpp"
check "a source saved through a new file, which changes its folder's time" eval '! configured && version_is_head 4'

echo '#include "probe.h"
int probe_value() { return 5; }' >"$project/probe/src/one.cpp"
check "a source changed" version_is_head 5

echo 'int probe_value(); // changed' >"$project/probe/include/probe.h"
check "a header changed" grep -q 'main.cpp' "$folder/out.txt"

echo 'set_property(TARGET probe_version PROPERTY PROBE_MARK yes)' >>"$project/probe/CMakeLists.txt"
check "a CMake file changed" configured

echo 'int probe_test();' >"$project/probe/tests/probe_test.cpp"
echo 'zeran_glob(probe_tests FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/tests PATTERNS *.cpp RECURSE EXCLUDE "/tests/data/")
add_library(probe_tests OBJECT ${probe_tests})' >>"$project/probe/CMakeLists.txt"
mkdir -p "$project/probe/tests/data"
build
echo 'int probe_fixture();' >"$project/probe/tests/data/fixture.cpp"
check "a file in a folder left out configures nothing" eval '! configured && lists_not fixture.cpp'

git_in add -A
git_in commit -m two
check "a commit" version_is_head 5
git_in commit --amend -m "two again"
check "a commit amended" version_is_head 5
git_in checkout -b other
git_in commit --allow-empty -m three
check "a commit on a new branch" version_is_head 5
git_in checkout main
check "another branch checked out" version_is_head 5
git_in reset --soft HEAD~1
check "the branch moved back, the index kept" version_is_head 5
git_in commit -m "two once more"
check "a commit of the index kept" version_is_head 5
git_in checkout --detach other
check "a detached commit" version_is_head 5
git_in checkout main
git_in pack-refs --all
check "the branches packed" version_is_head 5
git_in update-ref refs/heads/main other
check "the branch moved by its ref alone" version_is_head 5

rm -rf "$project/.git" "$build"
cmake -S "$project" -B "$build" -G Ninja -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/bin" >/dev/null
check "outside a git checkout" printed "2.3 (unknown) 5"

[ "$failures" -eq 0 ] || { echo "$failures cases failed"; exit 1; }
echo "every change was seen, and a build after it found nothing to do"
