#!/usr/bin/env bash
# Two runs of scripts/run.sh started at once on one installation, TRIES
# times over programs already built: each time one publishes and the other
# is refused before it changes anything (exit code 3, naming the run that
# holds the installation), or both publish one after the other; never does
# a run fail otherwise, and the installation ends with a published sample.
#   run_script_two_runs_test.sh BUILD_FOLDER [TRIES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tries=${2:-20}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"
export ZERAN_RUN_BUILT=$1 ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry ZERAN_RUN_CORES=2
refused=0
for try in $(seq "$tries"); do
  bash "$here/../../../scripts/run.sh" >"$folder/a.txt" 2>&1 & a=$!
  bash "$here/../../../scripts/run.sh" >"$folder/b.txt" 2>&1 & b=$!
  sa=0 sb=0
  wait "$a" || sa=$?
  wait "$b" || sb=$?
  for side in "a $sa" "b $sb"; do
    set -- $side
    case $2 in
      0) tail -1 "$folder/$1.txt" | grep -q '^Messages: Critical 0, Major 0, ' ||
           { echo "try $try: run $1 ended with 0 but not as a clean publication"; cat "$folder/$1.txt"; exit 1; } ;;
      3) grep -q 'another run holds the installation .*(process [0-9]*, job ' "$folder/$1.txt" ||
           { echo "try $try: run $1 was refused without naming the holder"; cat "$folder/$1.txt"; exit 1; }
         refused=$((refused + 1)) ;;
      *) echo "try $try: run $1 ended with $2"; cat "$folder/$1.txt"; exit 1 ;;
    esac
  done
  [ "$sa" -eq 0 ] || [ "$sb" -eq 0 ] || { echo "try $try: neither run published"; exit 1; }
done
echo "$tries tries: every time one run published; $refused refused while the other held the installation"
