#!/usr/bin/env bash
# Where the wall time of one publishing run goes: the run of a job folder (by
# default the Bike sample's main publication from ../shared/data/bike41)
# pinned by taskset to the first N cores (UsedCores N as well), with the
# scheduler switches of the machine recorded by perf; run_timeline.py then
# prints per step its wall time, its CPU time and the mean number of the
# run's threads at work, and the threads at work per slice of time. perf's
# own cost lengthens the run; the shares are what it shows.
#   bash publisher/bench/run_timeline.sh [BUILD]
#   BUILD                  a Release build with pressel-run and pressel-sgml2xml
#                          (default build-release)
#   PRESSEL_TIMELINE_CORES the cores of the run (default: all)
#   PRESSEL_TIMELINE_SLICE the slice in ms (default 10)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                          module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
sample=$(cd "${PRESSEL_AB_SAMPLE:-$root/../shared/data/bike41}" && pwd)
pm=${PRESSEL_AB_PM:-PMC-S1000DBIKE-C3002-EPWG1-00_000-01_EN-US.XML}
cores=${PRESSEL_TIMELINE_CORES:-$(nproc)}
command -v perf >/dev/null || { echo "run_timeline.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/registry" "$folder/bin"
bash "$root/publisher/tests/print/make_bike_job.sh" "$sample" "$pm" "$folder/job" >/dev/null
# A stand-in build folder whose pressel-run is recorded (the database's
# creation runs unrecorded).
ln -s "$build/bin/pressel-sgml2xml" "$folder/bin/pressel-sgml2xml"
cat >"$folder/bin/pressel-run" <<WRAP
#!/usr/bin/env bash
for a in "\$@"; do [ "\$a" = --create-database ] && exec "$build/bin/pressel-run" "\$@"; done
exec perf record -q -a -e sched:sched_switch --clockid monotonic -o "$folder/sched.data" -- "$build/bin/pressel-run" "\$@"
WRAP
chmod +x "$folder/bin/pressel-run"
echo "job: $pm; build $build; $cores cores; machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
ZERAN_RUN_BUILT=$folder ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores ZERAN_REGISTRY_DIR=$folder/registry \
  taskset -c "0-$((cores - 1))" bash "$root/scripts/run.sh" "$folder/job" 2>&1 |
  python3 "$root/publisher/bench/step_times.py" stamp "$folder/stamped.txt" --absolute ||
  { cut -f2- "$folder/stamped.txt" | tail -20; exit 1; }
python3 "$root/publisher/bench/run_timeline.py" "$folder/sched.data" "$folder/stamped.txt" "${PRESSEL_TIMELINE_SLICE:-10}"
