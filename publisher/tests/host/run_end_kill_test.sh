#!/usr/bin/env bash
# A run of scripts/run.sh killed at each step of its end (after the line of
# the step, a seeded delay later), over programs already built: once the
# next run has settled the output at its start, the output folder serves the
# version the database holds last (the text of that version's module), no
# folder set aside or staged is left, no package of a version the database
# does not hold, and no copy of a compaction beside the database. A last run
# publishes cleanly.
#   run_end_kill_test.sh BUILD_FOLDER [SEED]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$here/../../../scripts/run.sh
seed=${2:-1}
RANDOM=$seed
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"
export ZERAN_RUN_BUILT=$1 ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry
module=DMC-SAMPLE-A-00-00-00-00A-040A-D_001-00_EN-US.xml
out=$folder/run/PubOut/SAMPLE-00000-00001-00_en-US
fail() { echo "seed $seed, $1"; [ -z "${2:-}" ] || tail -30 "$2"; exit 1; }
version() {
  python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT coalesce(max(Version), 0) FROM PubVersion").fetchone()[0])' \
    "$folder/run/PubDB.sqlite"
}
# A job whose module says which run made it.
job() {
  rm -rf "$folder/job"
  cp -r "$here/../../host/sample/release/job" "$folder/job"
  sed -i "0,/<para>/s//<para>Made by $1. /" "$folder/job/Input/$module"
}
# Starts run.sh on the job and kills its publishing program a delay (in
# milliseconds) after it wrote the line given (kill_after_line.py); false
# when the run ended first.
run_killed_after() {
  python3 "$here/kill_after_line.py" "$1" "$2" "$3" pressel-run -- bash "$script" "$folder/job"
}

job "run 0"
bash "$script" "$folder/job" >"$folder/first.txt" 2>&1 || fail "the first run failed" "$folder/first.txt"
served="run 0"
held=$(version)
try=0
for step in "Create publication packages..." "Copy data..." "Copy publication packages..." \
            "Activate directories..." "Activate the publication in database..." "Commit database..." \
            "Integrate publication" "Remove unused data..."; do
  for round in 1 2; do
    try=$((try + 1))
    # At once at the step's start, then somewhere within it.
    delay=0
    [ "$round" -eq 1 ] || delay=$((RANDOM % 8))
    job "run $try"
    run_killed_after "$step" "$delay" "$folder/killed.txt" || fail "the run ended before '$step'" "$folder/killed.txt"
    # The next run settles the output before anything else, and is killed
    # once it collects its input.
    job "settling run $try"
    run_killed_after "Collect input data..." 0 "$folder/settle.txt" ||
      fail "the settling run after '$step' +${delay} ms ended before it collected its input" "$folder/settle.txt"
    now=$(version); [ -z "${KILL_TEST_TRACE:-}" ] || { echo "$step +$delay: version $now"; grep -E "^(##|--)" "$folder/killed.txt" | tail -2; }
    if [ "$now" -gt "$held" ]; then served="run $try"; held=$now; fi
    grep -q "Made by $served\\." "$out/Release/XML/$module" ||
      fail "after '$step' +${delay} ms the output serves $(grep -o 'Made by [^.]*' "$out/Release/XML/$module" || echo nothing), the database holds version $held of $served" "$folder/settle.txt"
    for left in "$out/Release_rem" "$out/Release_" "$out/ActivationJournal.txt"; do
      [ ! -e "$left" ] || fail "after '$step' +${delay} ms $(basename "$left") is left" "$folder/settle.txt"
    done
    for package in "$out"/Packages/*.zip; do
      number=$(basename "$package" .zip); number=${number##*_}
      [ "$number" -le "$held" ] || fail "after '$step' +${delay} ms $(basename "$package") is left, the database holds version $held"
    done
    copies=$(find "$folder/run" -maxdepth 1 -name 'PubDB.sq*_.mdb' | wc -l)
    [ "$copies" -eq 0 ] || fail "after '$step' +${delay} ms $copies compaction copies are left"
  done
done
job "the last run"
bash "$script" "$folder/job" >"$folder/last.txt" 2>&1 || fail "the last run failed" "$folder/last.txt"
tail -1 "$folder/last.txt" | grep -q '^Messages: Critical 0, Major 0, ' || fail "the last run wrote critical or major messages" "$folder/last.txt"
grep -q "Made by the last run\\." "$out/Release/XML/$module" || fail "the last run's module is not served"
echo "seed $seed: $try runs killed at the end's steps; each time the output agreed with version $held's database once settled"
