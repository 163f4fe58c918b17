#!/usr/bin/env bash
# The four publications of the issue-4.1 "Bike" sample published by
# scripts/run.sh from the sample's folder as it is (`run.sh --pm PM FOLDER`,
# which makes the job) with the default configuration over programs already
# built:
# each run ends with exit code 0 and no critical or major message, and at
# most 1 % of the authored texts of the cited modules is missing from the PDF
# (pdf_text_check.py, which lists the missing ones), and what the data says
# of its parts stands beside them (the table below: texts in their order,
# close together). Skipped (exit 77) when the sample's folder is absent.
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
  job=$(sed -n 's/^Job: //p' "$output")
  # The messages that good data used to draw falsely: each true of the file
  # it names, once per fact.
  [ ! -f "$job/Log.xml" ] || python3 "$here/log_truth_check.py" "$job/Log.xml" "$job/Input" || status=1
  if [ "$code" -ne 0 ]; then
    echo "run.sh ended with $code"
    tail -20 "$output"
    status=1
    continue
  fi
  [ -f "$job/PubInfo.xml" ] || { echo "no job named"; status=1; continue; }
  tail -1 "$output" | grep -q '^Messages: Critical 0, Major 0, ' || { echo "critical or major messages"; status=1; }
  pdf=$(sed -n 's/^PDF: //p' "$output")
  [ -f "$pdf" ] || { echo "no PDF"; status=1; continue; }
  echo "pages: $(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
  python3 "$here/pdf_text_check.py" --max-missing 1 "$pdf" "$job/Input" "$name" || status=1
  pdftotext -layout "$pdf" "$job/pub.txt"
  python3 - "$job/pub.txt" "$name" <<'PY' || status=1
import re
import sys

# Per publication: texts that stand in this order, each within 300
# characters of the one before.
CLOSE = {
    "PMC-S1000DBIKE-C3002-EPWG1-00_000-01_EN-US.XML": [
        # the persons and a supply of one model each
        ["Chemical technician,", "Bike cleaner", "Applicable to: Mountain bicycle Brook trekker Mk9",
         "Operator, Intermediate, Bike", "Applicable to: Mountain bicycle Mountain storm Mk1", "Support equipment"],
        ["Detergent B KZ666 BSK-TLST-001-15", "Applicable to: Mountain bicycle Brook trekker Mk9", "Spares"],
        # required technical information for some models
        ["Required technical information", "Applicable to: Mountain bicycle and (Mountain storm Mk1 or Brook trekker Mk9)",
         "DMC-S1000DBIKE-AAA-DA0-30-00-00AA-520A-A"],
        # a knowledge check's feedback after its question and answer options
        ["handlebar / headset", "frame / handlebar", "Feedback on the answers", "The stem attaches the",
         'The answer "headset / fork" is incorrect. Try again!'],
    ],
    "PMC-S1000DLIGHTING-C3002-EPWG1-00_000-01_EN-US.XML": [
        # the safety conditions cite the repository's warnings and cautions
        ["Safety conditions", "WARNING", "Make sure that the bulb is cool before you replace it.", "CAUTION",
         "Do not touch the glass of the bulb."],
    ],
}
text = re.sub(r"\s+", " ", open(sys.argv[1], encoding="utf-8").read())
failed = False
for pieces in CLOSE.get(sys.argv[2], []):
    at, found = 0, None
    while True:
        start = text.find(pieces[0], at)
        if start < 0:
            break
        end, ok = start + len(pieces[0]), True
        for piece in pieces[1:]:
            next_at = text.find(piece, end)
            if next_at < 0 or next_at - end > 300:
                ok = False
                break
            end = next_at + len(piece)
        if ok:
            found = start
            break
        at = start + 1
    if found is None:
        print("not close together in this order: %s" % " | ".join(pieces))
        failed = True
sys.exit(1 if failed else 0)
PY
done
exit $status
