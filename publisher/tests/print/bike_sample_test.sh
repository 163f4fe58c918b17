#!/usr/bin/env bash
# The four publications of the issue-4.1 "Bike" sample published by
# scripts/run.sh with the default configuration over programs already built:
# each run ends with exit code 0 and no critical or major message, and at
# most 1 % of the authored texts of the cited modules is missing from the PDF
# (pdf_text_check.py, which lists the missing ones). Skipped (exit 77) when
# the sample's folder is absent.
#   bike_sample_test.sh BUILD_FOLDER SAMPLE_FOLDER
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
  model=$(bash "$here/make_bike_job.sh" "$sample" "$name" "$job")
  echo "== $name (model $model)"
  code=0
  ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry \
    bash "$here/../../../scripts/run.sh" "$job" >"$job/out.txt" 2>&1 || code=$?
  tail -1 "$job/out.txt"
  # The messages that good data used to draw falsely: each true of the file
  # it names, once per fact.
  python3 "$here/log_truth_check.py" "$job/Log.xml" "$job/Input" || status=1
  if [ "$code" -ne 0 ]; then
    echo "run.sh ended with $code"
    tail -20 "$job/out.txt"
    status=1
    continue
  fi
  tail -1 "$job/out.txt" | grep -q '^Messages: Critical 0, Major 0, ' || { echo "critical or major messages"; status=1; }
  pdf=$(sed -n 's/^PDF: //p' "$job/out.txt")
  [ -f "$pdf" ] || { echo "no PDF"; status=1; continue; }
  echo "pages: $(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
  python3 "$here/pdf_text_check.py" --max-missing 1 "$pdf" "$job/Input" "$name" || status=1
done
exit $status
