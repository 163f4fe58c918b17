#!/usr/bin/env bash
# Where the CPU of one step of a publishing run goes: the run of a job
# folder (by default the Bike sample's main publication from
# ../shared/data/bike41) pinned by taskset to the first N cores, recorded by
# perf with call graphs (DWARF) and CLOCK_MONOTONIC; then perf report of the
# samples between the step's line and the next step or substep line, for
# each step whose line matches.
#   bash publisher/bench/step_profile.sh [BUILD] STEP_REGEX...
#   BUILD                 a Release build with pressel-run and pressel-sgml2xml
#                         (default build-release)
#   STEP_REGEX            an extended regular expression of a step's text,
#                         e.g. "Compact database"
#   PRESSEL_PROFILE_CORES the cores of the run (default 1)
#   PRESSEL_PROFILE_REPORT perf report's options (default: own time by symbol,
#                         "--no-children --sort sym -g none")
#   PRESSEL_PROFILE_LINES the lines of each report (default 40)
#   PRESSEL_PROFILE_KEEP  a folder that keeps perf.data and the stamped console
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                         module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-release
if [ $# -gt 1 ] && [ -d "$1" ]; then
  build=$1
  shift
fi
build=$(cd "$build" && pwd)
[ $# -gt 0 ] || { sed -n '2,20p' "$0" >&2; exit 2; }
sample=$(cd "${PRESSEL_AB_SAMPLE:-$root/../shared/data/bike41}" && pwd)
pm=${PRESSEL_AB_PM:-PMC-S1000DBIKE-C3002-EPWG1-00_000-01_EN-US.XML}
cores=${PRESSEL_PROFILE_CORES:-1}
command -v perf >/dev/null || { echo "step_profile.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
keep=${PRESSEL_PROFILE_KEEP:-$folder/keep}
mkdir -p "$folder/registry" "$folder/bin" "$keep"
bash "$root/publisher/tests/print/make_bike_job.sh" "$sample" "$pm" "$folder/job" >/dev/null
# A stand-in build folder whose pressel-run is recorded (the database's
# creation runs unrecorded).
ln -s "$build/bin/pressel-sgml2xml" "$folder/bin/pressel-sgml2xml"
cat >"$folder/bin/pressel-run" <<WRAP
#!/usr/bin/env bash
for a in "\$@"; do [ "\$a" = --create-database ] && exec "$build/bin/pressel-run" "\$@"; done
exec perf record -q -F 10000 --call-graph dwarf,32768 --clockid monotonic -o "$keep/perf.data" -- "$build/bin/pressel-run" "\$@"
WRAP
chmod +x "$folder/bin/pressel-run"
echo "job: $pm; build $build; $cores cores; machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
ZERAN_RUN_BUILT=$folder ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores ZERAN_REGISTRY_DIR=$folder/registry \
  taskset -c "0-$((cores - 1))" bash "$root/scripts/run.sh" "$folder/job" 2>&1 |
  python3 "$root/publisher/bench/step_times.py" stamp "$keep/stamped.txt" --absolute ||
  { cut -f2- "$keep/stamped.txt" | tail -20; exit 1; }
read -r -a options <<<"${PRESSEL_PROFILE_REPORT:---no-children --sort sym -g none}"
for pattern in "$@"; do
  # The step's window: from its line to the next step or substep line.
  window=$(awk -F'\t' -v pattern="$pattern" '
    $2 ~ /^(##########|----------) / { if (start != "") { print start "," $1; exit } if ($2 ~ pattern) start = $1 }' \
    "$keep/stamped.txt")
  [ -n "$window" ] || { echo "no step matches: $pattern"; continue; }
  awk -v w="$window" -v p="$pattern" 'BEGIN { split(w, t, ","); printf "== %s: %.1f ms\n", p, (t[2] - t[1]) * 1000 }'
  perf report -i "$keep/perf.data" --time "$window" "${options[@]}" 2>/dev/null | grep -v -e '^#' -e '^$' |
    head -"${PRESSEL_PROFILE_LINES:-40}"
done
