#!/usr/bin/env bash
# The four publications of the issue-4.1 "Bike" sample published by
# scripts/run.sh from the sample's folder as it is (`run.sh --pm PM FOLDER`,
# which makes the job) with the default configuration over programs already
# built:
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
  output=$folder/out-${name%%_*}.txt
  echo "== $name"
  code=0
  ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry \
    bash "$here/../../../scripts/run.sh" --pm "$name" "$sample" >"$output" 2>&1 || code=$?
  tail -1 "$output"
  if [ "$code" -ne 0 ]; then
    echo "run.sh ended with $code"
    tail -20 "$output"
    status=1
    continue
  fi
  job=$(sed -n 's/^Job: //p' "$output")
  [ -f "$job/PubInfo.xml" ] || { echo "no job named"; status=1; continue; }
  tail -1 "$output" | grep -q '^Messages: Critical 0, Major 0, ' || { echo "critical or major messages"; status=1; }
  pdf=$(sed -n 's/^PDF: //p' "$output")
  [ -f "$pdf" ] || { echo "no PDF"; status=1; continue; }
  echo "pages: $(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
  python3 "$here/pdf_text_check.py" --max-missing 1 "$pdf" "$job/Input" "$name" || status=1
done
exit $status
