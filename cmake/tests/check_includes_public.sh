#!/usr/bin/env bash
# scripts/check-includes.py on small trees: a header of include/<lib>/ passes
# when another library (its sources, tests or programs) includes it, directly
# or through a public header that is so used, and fails when only its own
# library does; the client's include/ is left out. Each case names what must
# follow. Exits 1 on the first case that fails.
#   bash cmake/tests/check_includes_public.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# A tree of two libraries, lower/ (the one checked) and upper/, and the client.
tree() {
  rm -rf "$folder/tree"
  mkdir -p "$folder/tree/scripts"
  for lib in lower upper Client; do
    mkdir -p "$folder/tree/$lib/src" "$folder/tree/$lib/tests"
    echo "zeran_library(X)" >"$folder/tree/$lib/CMakeLists.txt"
  done
  mkdir -p "$folder/tree/lower/include/low" "$folder/tree/Client/include/quillon/base"
  echo '#pragma once' >"$folder/tree/lower/include/low/face.h"
  echo '#pragma once' >"$folder/tree/Client/include/quillon/base/own.h"
  echo '#include "low/face.h"' >"$folder/tree/upper/src/user.cpp"
}

# write <file> <text>: a file of the tree.
write() {
  mkdir -p "$(dirname "$folder/tree/$1")"
  printf '%s\n' "$2" >"$folder/tree/$1"
}

# expect <case> <pass|fail> [text the output must hold]
expect() {
  local name=$1 want=$2 text=${3:-} out rc=0
  out=$(python3 "$root/scripts/check-includes.py" "$folder/tree" 2>&1) || rc=$?
  if [[ $want == pass && $rc -ne 0 ]] || [[ $want == fail && $rc -eq 0 ]]; then
    echo "FAIL: $name: exit $rc"
    echo "$out"
    exit 1
  fi
  if [[ -n $text && $out != *"$text"* ]]; then
    echo "FAIL: $name: no \"$text\" in"
    echo "$out"
    exit 1
  fi
  echo "ok: $name"
}

tree
expect "a header another library's source includes is public" pass

tree
write lower/include/low/inner.h '#pragma once'
write lower/src/inner.cpp '#include "low/inner.h"'
write lower/tests/inner_test.cpp '#include "low/inner.h"'
expect "a header only its own sources and tests include fails" fail \
  "lower/include/low/inner.h: no other library includes it"

tree
write lower/include/low/inner.h '#pragma once'
write lower/include/low/face.h '#include "low/inner.h"'
expect "a header a used public header includes is public" pass

tree
write lower/include/low/inner.h '#pragma once'
write lower/include/low/face.h '#include "inner.h"'
expect "also when named by its bare name from beside it" pass

tree
write lower/include/low/inner.h '#pragma once'
write upper/tests/inner_test.cpp '#include "low/inner.h"'
expect "another library's test counts as outside" pass

tree
write lower/include/low/inner.h '#pragma once'
write upper/src/low/inner.h '#pragma once'
write upper/src/own.cpp '#include "low/inner.h"'
expect "a header of the includer's own of that name is no use of it" fail \
  "lower/include/low/inner.h"

tree
write lower/include/low/inner.h '#pragma once'
write lower/src/inner.cpp '#include "low/inner.h"'
write lower/src/moved/inner.h '#pragma once'
rm "$folder/tree/lower/include/low/inner.h"
write lower/src/inner.cpp '#include "moved/inner.h"'
expect "a private header beside its sources passes" pass

tree
expect "the client's headers, used by no other folder, are left out" pass
