#!/usr/bin/env bash
# The four publications of the issue-4.1 "Bike" sample published by
# scripts/run.sh over programs already built: every message of the ids that
# log_truth_check.py knows is true of the file it names, once per fact.
# Skipped (exit 77) when the sample's folder is absent.
#   bike_messages_test.sh BUILD_FOLDER SAMPLE_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
sample=$2
if [ ! -d "$sample" ]; then
  echo "skipped: the Bike sample is not in $sample"
  exit 77
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"
status=0
for pm in "$sample"/PMC-*.XML; do
  name=$(basename "$pm")
  job=$folder/job-${name%%_*}
  bash "$here/make_bike_job.sh" "$sample" "$name" "$job" >/dev/null
  echo "== $name"
  ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry \
    bash "$here/../../../scripts/run.sh" "$job" >"$job/out.txt" 2>&1 || true
  if [ ! -f "$job/Log.xml" ]; then
    echo "no Log.xml"
    tail -20 "$job/out.txt"
    status=1
    continue
  fi
  python3 "$here/log_truth_check.py" "$job/Log.xml" "$job/Input" || status=1
done
exit $status
