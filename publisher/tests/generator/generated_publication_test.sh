#!/usr/bin/env bash
# A generated publication (make_generated_job.py) published by scripts/run.sh
# with the default configuration over programs already built: the run ends
# with exit code 0 and no critical or major message, and pdf_text_check.py
# finds at most MAX_MISSING percent of the authored texts missing from the
# PDF (it lists them, with the command that writes the same job again).
#   generated_publication_test.sh BUILD_FOLDER SCRIPTS MAX_MISSING [FONTS]
# SCRIPTS: the scripts of the texts (latin,greek,...); FONTS "embedded": every
# font of the PDF must be embedded. ZERAN_GEN_SEED sets the seed (default
# 1), ZERAN_GEN_MODULES the count of modules (default 300).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
scripts=$2
max_missing=$3
fonts=${4:-}
seed=${ZERAN_GEN_SEED:-1}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"
job=$folder/job
python3 "$here/make_generated_job.py" "$job" --seed "$seed" --modules "${ZERAN_GEN_MODULES:-300}" \
  --scripts "$scripts"
echo "seed $seed, scripts $scripts"
code=0
ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry \
  bash "$here/../../../scripts/run.sh" "$job" >"$job/out.txt" 2>&1 || code=$?
tail -1 "$job/out.txt"
if [ "$code" -ne 0 ]; then
  echo "run.sh ended with $code"
  tail -20 "$job/out.txt"
  cat "$job/Generated.txt"
  exit 1
fi
status=0
tail -1 "$job/out.txt" | grep -q '^Messages: Critical 0, Major 0, ' || { echo "critical or major messages"; status=1; }
pdf=$(sed -n 's/^PDF: //p' "$job/out.txt")
[ -f "$pdf" ] || { echo "no PDF"; cat "$job/Generated.txt"; exit 1; }
echo "pages: $(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
check=(python3 "$here/../print/pdf_text_check.py" --max-missing "$max_missing")
[ "$fonts" = embedded ] && check+=(--embedded-fonts)
"${check[@]}" "$pdf" "$job/Input" "$(cd "$job/Input" && ls PMC-*)" || status=1
exit $status
