#!/usr/bin/env bash
# scripts/run.sh's publishing step over programs already built (the build
# folder given): the sample publishes with exit code 0 and the last lines
# name a PDF and a package that exist; a folder of S1000D files publishes as
# a job made in the installation, with its publication module found or named
# by --pm; the installation keeps the packages of the newest ZERAN_RUN_KEEP
# versions; options it does not know are refused.
#   run_script_test.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$here/../../../scripts/run.sh
sample=$here/../../host/sample/release/job
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"
export ZERAN_RUN_BUILT=$1 ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry
fail() { echo "$1"; [ -z "${2:-}" ] || cat "$2"; exit 1; }
published() {  # OUTPUT: the last lines say a clean publication whose PDF and package exist
  local pdf package
  pdf=$(sed -n 's/^PDF: //p' "$1")
  package=$(sed -n 's/^Package: //p' "$1")
  [ -f "$pdf" ] || fail "no PDF named" "$1"
  [ -f "$package" ] || fail "no package named" "$1"
  tail -1 "$1" | grep -q '^Messages: Critical 0, Major 0, ' || fail "the counts come last" "$1"
  if command -v qpdf >/dev/null; then qpdf --check "$pdf" >/dev/null; fi
}

bash "$script" >"$folder/out.txt" 2>&1 || fail "run.sh failed" "$folder/out.txt"
tail -4 "$folder/out.txt"
published "$folder/out.txt"
echo "run.sh publishes the sample"

# A folder of S1000D files as a user has it: no PubInfo.xml.
files="$folder/my files"
mkdir "$files"
find "$sample/Input" -maxdepth 1 -type f -exec cp {} "$files/" \;
bash "$script" "$files" >"$folder/files.txt" 2>&1 || fail "run.sh on a folder of files failed" "$folder/files.txt"
published "$folder/files.txt"
grep -qx "Job: $folder/run/jobs/my files" "$folder/files.txt" || fail "the job made is not named" "$folder/files.txt"
[ -f "$folder/run/jobs/my files/Log.xml" ] || fail "no Log.xml in the job made"
[ ! -e "$files/Log.xml" ] && [ ! -e "$files/PubInfo.xml" ] || fail "the folder given was written to"
pm=$(cd "$files" && ls PMC-*.xml)
cp "$files/$pm" "$files/PMC-SECOND-00000-00001-00_001-00_EN-US.xml"
code=0
bash "$script" "$files" >"$folder/two.txt" 2>&1 || code=$?
[ "$code" -eq 2 ] && grep -q "name the main one with --pm" "$folder/two.txt" ||
  fail "two publication modules without --pm: exit $code" "$folder/two.txt"
bash "$script" --pm "$pm" "$files" >"$folder/pm.txt" 2>&1 || fail "run.sh --pm failed" "$folder/pm.txt"
published "$folder/pm.txt"
echo "run.sh publishes a folder of S1000D files"

# The packages of the newest versions only.
ZERAN_RUN_KEEP=1 bash "$script" >"$folder/keep.txt" 2>&1 || fail "run.sh with ZERAN_RUN_KEEP=1 failed" "$folder/keep.txt"
packages=$(dirname "$(sed -n 's/^Package: //p' "$folder/keep.txt")")
newest=$(sed -n 's/^Package: .*_Full_\([0-9]*\)\.zip$/\1/p' "$folder/keep.txt")
left=$(cd "$packages" && ls | sed -n 's/.*_\(Full\|Delta\)_\([0-9]*\)\.zip$/\2/p' | sort -u | tr '\n' ' ')
[ "$newest" -ge 2 ] && [ "$left" = "$newest " ] || fail "versions left: $left, newest $newest" "$folder/keep.txt"
echo "run.sh keeps the packages of the newest version"

# Options and folders it cannot take change nothing and say why.
while IFS='|' read -r args expected; do
  code=0
  eval "bash \"\$script\" $args" >"$folder/bad.txt" 2>&1 || code=$?
  [ "$code" -eq 2 ] && grep -q -e "$expected" "$folder/bad.txt" || fail "run.sh $args: exit $code" "$folder/bad.txt"
done <<CASES
--bogus|unknown option --bogus
--pm|--pm needs a file name
--pm "$pm"|--pm needs the folder of S1000D files
--pm "$pm" "$folder/run/sample"|--pm is for a folder of S1000D files
"$folder/none"|is no folder
"$folder/registry"|holds neither PubInfo.xml nor a publication module
--pm PMC-NONE.xml "\$files"|holds no file PMC-NONE.xml
CASES
echo "run.sh refuses what it cannot take"
