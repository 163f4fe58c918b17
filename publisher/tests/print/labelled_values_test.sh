#!/usr/bin/env bash
# Every value of the printed module types in its labelled place: jobs of
# modules in the shapes real data uses (make_labelled_job.py: parts lists,
# the chart, products; make_records_job.py: schedules, wiring, the common
# repositories, material sets and production data) and, when the
# sample's folder is there, the four publications of the issue-4.1 "Bike"
# sample are published by scripts/run.sh over programs already built, and
# each PDF is checked by labelled_values_check.py against
# labelled_values.tsv.
#   labelled_values_test.sh BUILD_FOLDER SAMPLE_FOLDER
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1
here=$(cd "$(dirname "$0")" && pwd)
build=$1
sample=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"
status=0
publish() {  # JOB NAME: publishes the job and checks its PDF
  local job=$1 name=$2 code=0
  echo "== $name"
  ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry \
    bash "$here/../../../scripts/run.sh" "$job" >"$job/out.txt" 2>&1 || code=$?
  if [ "$code" -ne 0 ]; then
    echo "run.sh ended with $code"
    tail -20 "$job/out.txt"
    status=1
    return
  fi
  local pdf
  pdf=$(sed -n 's/^PDF: //p' "$job/out.txt")
  [ -f "$pdf" ] || { echo "no PDF"; status=1; return; }
  python3 "$here/labelled_values_check.py" "$here/labelled_values.tsv" "$here/../../README.md" \
    "$here/../../config/css/pub_en.xsl" "$pdf" "$job/Input" || status=1
}
python3 "$here/make_labelled_job.py" "$folder/generated"
publish "$folder/generated" "generated modules"
python3 "$here/make_records_job.py" "$folder/records"
publish "$folder/records" "generated records"
if [ -d "$sample" ]; then
  for pm in "$sample"/PMC-*.XML; do
    name=$(basename "$pm")
    job=$folder/job-${name%%_*}
    bash "$here/make_bike_job.sh" "$sample" "$name" "$job" >/dev/null
    publish "$job" "$name"
  done
else
  echo "the Bike sample is not in $sample: only the generated modules checked"
fi
exit $status
