#!/usr/bin/env bash
# scripts/run.sh's publishing step over programs already built (the build
# folder given): the sample publishes with exit code 0 and the last lines
# name a PDF and a package that exist.
#   run_script_test.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"
export ZERAN_RUN_BUILT=$1 ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry
bash "$here/../../../scripts/run.sh" >"$folder/out.txt" 2>&1 || { cat "$folder/out.txt"; echo "run.sh failed"; exit 1; }
tail -4 "$folder/out.txt"
pdf=$(sed -n 's/^PDF: //p' "$folder/out.txt")
package=$(sed -n 's/^Package: //p' "$folder/out.txt")
[ -f "$pdf" ] || { echo "no PDF named"; exit 1; }
[ -f "$package" ] || { echo "no package named"; exit 1; }
tail -1 "$folder/out.txt" | grep -q '^Messages: Critical 0, Major 0, ' || { echo "the counts come last"; exit 1; }
if command -v qpdf >/dev/null; then qpdf --check "$pdf" >/dev/null; fi
echo "run.sh publishes the sample"
