#!/usr/bin/env bash
# Where the CPU of the steps of one publishing run goes: the run of a job
# folder (by default the Bike sample's main publication from
# ../shared/data/bike41) pinned by taskset to the first N cores (UsedCores N
# as well), sampled by perf record (CPU clock, monotonic time stamps) with
# its console stamped; step_profile.py then prints, for each step whose name
# holds one of the words given, its samples in ms of CPU by library and its
# hottest functions. Compare a run on 1 core with one on all to see what a
# step's CPU grows by with the cores.
#   bash publisher/bench/step_profile.sh [BUILD] [WORD...]
#   BUILD                  a Release build with pressel-run and pressel-sgml2xml
#                          (default build-release)
#   WORD                   parts of step names (default: every step)
#   PRESSEL_PROFILE_CORES  the cores of the run (default: all)
#   PRESSEL_PROFILE_TOP    functions listed per step (default 15)
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                          module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
[ $# -gt 0 ] && shift
sample=$(cd "${PRESSEL_AB_SAMPLE:-$root/../shared/data/bike41}" && pwd)
pm=${PRESSEL_AB_PM:-PMC-S1000DBIKE-C3002-EPWG1-00_000-01_EN-US.XML}
cores=${PRESSEL_PROFILE_CORES:-$(nproc)}
command -v perf >/dev/null || { echo "step_profile.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
folder=$(mktemp -d)
[ -n "${PRESSEL_PROFILE_KEEP:-}" ] && echo "folder: $folder" || trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/registry" "$folder/bin"
bash "$root/publisher/tests/print/make_bike_job.sh" "$sample" "$pm" "$folder/job" >/dev/null
# A stand-in build folder whose pressel-run is sampled (the database's
# creation runs unsampled).
ln -s "$build/bin/pressel-sgml2xml" "$folder/bin/pressel-sgml2xml"
cat >"$folder/bin/pressel-run" <<WRAP
#!/usr/bin/env bash
for a in "\$@"; do [ "\$a" = --create-database ] && exec "$build/bin/pressel-run" "\$@"; done
exec perf record -q -F 4999 -e cpu-clock --clockid monotonic -o "$folder/cpu.data" -- "$build/bin/pressel-run" "\$@"
WRAP
chmod +x "$folder/bin/pressel-run"
echo "job: $pm; build $build; $cores cores; machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
ZERAN_RUN_BUILT=$folder ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores ZERAN_REGISTRY_DIR=$folder/registry \
  taskset -c "0-$((cores - 1))" bash "$root/scripts/run.sh" "$folder/job" 2>&1 |
  python3 "$root/publisher/bench/step_times.py" stamp "$folder/stamped.txt" --absolute ||
  { cut -f2- "$folder/stamped.txt" | tail -20; exit 1; }
perf script -i "$folder/cpu.data" -F time,ip,sym,dso 2>/dev/null >"$folder/samples.txt"
python3 "$root/publisher/bench/step_profile.py" "$folder/samples.txt" "$folder/stamped.txt" 4999 \
  "${PRESSEL_PROFILE_TOP:-15}" "$@"
