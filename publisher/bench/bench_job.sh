# Sourced by the run benches (root set to the project's folder first): the
# job folder of one publication and the stand-in build folders whose
# pressel-run runs under a command of the bench.
#   PRESSEL_AB_SAMPLE  the sample folder (default ../shared/data/bike41)
#   PRESSEL_AB_PM      the publication module of the job (default the Bike's main one)

# Sets sample, pm and folder (a new temporary folder, removed at the end
# unless the first argument is not empty, then named) and makes the job in
# $folder/job and an empty registry in $folder/registry.
bench_job() {
  sample=$(cd "${PRESSEL_AB_SAMPLE:-$root/../shared/data/bike41}" && pwd)
  pm=${PRESSEL_AB_PM:-PMC-S1000DBIKE-C3002-EPWG1-00_000-01_EN-US.XML}
  folder=$(mktemp -d)
  if [ -n "${1:-}" ]; then echo "folder: $folder"; else trap 'rm -rf "$folder"' EXIT; fi
  mkdir -p "$folder/registry"
  bash "$root/publisher/tests/print/make_bike_job.sh" "$sample" "$pm" "$folder/job" >/dev/null
}

# A build folder DIR whose pressel-run runs the one of the build REAL under
# the command PREFIX... (the database's creation runs as it is).
stand_in_build() {
  local dir=$1 real=$2 prefix
  shift 2
  printf -v prefix '%q ' "$@"
  mkdir -p "$dir/bin"
  ln -sf "$real/bin/pressel-sgml2xml" "$dir/bin/pressel-sgml2xml"
  {
    echo '#!/usr/bin/env bash'
    echo "for a in \"\$@\"; do [ \"\$a\" = --create-database ] && exec \"$real/bin/pressel-run\" \"\$@\"; done"
    echo "exec $prefix\"$real/bin/pressel-run\" \"\$@\""
  } >"$dir/bin/pressel-run"
  chmod +x "$dir/bin/pressel-run"
}

# Runs the job with the build folder BUILT on the first CORES cores (UsedCores
# as many) by the run command RUN_SH, its console stamped into STAMPED by
# step_times.py (with the further arguments); on a failure the console's end
# is shown and the bench ends.
stamped_run() {
  local built=$1 cores=$2 stamped=$3 run_sh=$4
  shift 4
  ZERAN_RUN_BUILT=$built ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores ZERAN_REGISTRY_DIR=$folder/registry \
    taskset -c "0-$((cores - 1))" bash "$run_sh" "$folder/job" 2>&1 |
    python3 "$root/publisher/bench/step_times.py" stamp "$stamped" "$@" ||
    { cut -f2- "$stamped" | tail -20; exit 1; }
}

# The machine's cores and load, for the bench's first line.
machine_load() { echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"; }
