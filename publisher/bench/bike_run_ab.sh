#!/usr/bin/env bash
# The run time of one publication of a job folder (by default the Bike
# sample's main publication from ../shared/data/bike41) with a reference
# build against a build, in alternating runs pinned by taskset to the first N
# cores (UsedCores N as well): the medians of the publishing program's own
# wall time (ZERAN_RUN_TIME, which holds the start of perf and GNU time as
# well), of the program's time alone (perf's elapsed time, from its exec to
# its exit), of its CPU time (task-clock), its system time,
# context switches and page faults (perf stat; its futex and mprotect calls
# where tracepoints may be read: 0 elsewhere), of its peak resident memory
# (GNU time), and the ratios build / reference; with several core counts,
# each build's speed-up from the first count to the others.
# Each build runs with its own scripts/run.sh and configuration (the source
# folder its CMakeCache.txt names) in a fresh installation folder.
#   bash publisher/bench/bike_run_ab.sh REFERENCE_BUILD [BUILD]
#   REFERENCE_BUILD, BUILD  Release builds with pressel-run and pressel-sgml2xml
#                           (BUILD defaults to build-release)
#   PRESSEL_AB_CORES   the core counts, one pinned series each (default "8 15")
#   PRESSEL_AB_RUNS    runs of each build per core count (default 5)
#   PRESSEL_AB_SAMPLE  the sample folder (default ../shared/data/bike41)
#   PRESSEL_AB_PM      the publication module of the job (default the Bike's main one)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
reference=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build-release}" && pwd)
runs=${PRESSEL_AB_RUNS:-5}
command -v perf >/dev/null || { echo "bike_run_ab.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bike_run_ab.sh: GNU time is missing (apt-get install time)" >&2; exit 2; }
source "$root/publisher/bench/bench_job.sh"
bench_job "${PRESSEL_AB_KEEP:-}"

# The futex and mprotect calls are counted too where tracepoints may be read
# (as root or with a low kernel.perf_event_paranoid).
events=task-clock,context-switches,cpu-migrations,page-faults
calls=syscalls:sys_enter_futex,syscalls:sys_enter_mprotect
perf stat -e "$calls" -o /dev/null true 2>/dev/null && events=$events,$calls

# A stand-in build folder per build whose pressel-run counts the publishing
# run with perf stat (the database's creation runs uncounted).
for side in ref new; do
  real=$reference
  [ "$side" = new ] && real=$build
  stand_in_build "$folder/$side" "$real" perf stat --no-big-num -o "$folder/$side.stat" -e "$events" \
    /usr/bin/time -f %M -o "$folder/$side.rss"
  source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$real/CMakeCache.txt")
  echo "$source_dir" >"$folder/$side.source"
done

echo "job: $pm; reference $reference, build $build; $(machine_load)"
for cores in ${PRESSEL_AB_CORES:-8 15}; do
  : >"$folder/ref.rows"
  : >"$folder/new.rows"
  for i in $(seq "$runs"); do
    for side in ref new; do
      rm -rf "$folder/run" "$folder/job/Log.xml"
      source_dir=$(cat "$folder/$side.source")
      ZERAN_RUN_BUILT=$folder/$side ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores \
        ZERAN_REGISTRY_DIR=$folder/registry ZERAN_RUN_TIME=$folder/own.txt \
        taskset -c "0-$((cores - 1))" bash "$source_dir/scripts/run.sh" "$folder/job" >"$folder/out.txt" 2>&1 ||
        { tail -20 "$folder/out.txt"; exit 1; }
      # own wall s, program s, task-clock ms, context switches, page faults, user s, system s, futex, mprotect, peak MB
      awk -v own="$(cat "$folder/own.txt")" -v rss="$(tail -1 "$folder/$side.rss")" '
        $2 == "msec" && $3 == "task-clock" { clock = $1 } $2 == "context-switches" { cs = $1 }
        $2 == "page-faults" { pf = $1 } $2 == "seconds" && $3 == "user" { user = $1 } $2 == "seconds" && $3 == "sys" { sys = $1 }
        $2 == "seconds" && $3 == "time" && $4 == "elapsed" { elapsed = $1 }
        $2 == "syscalls:sys_enter_futex" { futex = $1 } $2 == "syscalls:sys_enter_mprotect" { mprotect = $1 }
        END { printf "%s %.3f %.0f %d %d %.2f %.2f %d %d %.1f\n", own, elapsed, clock, cs, pf, user, sys, futex, mprotect, rss / 1024 }' \
        "$folder/$side.stat" >>"$folder/$side.rows"
    done
    echo "  cores $cores run $i: reference $(tail -1 "$folder/ref.rows"), build $(tail -1 "$folder/new.rows") (own s, program s, task-clock ms, switches, faults, user s, sys s, futex, mprotect, peak MB)"
  done
  python3 - "$folder/ref.rows" "$folder/new.rows" "$cores" "$folder/speed.rows" <<'PY'
import statistics, sys
def read(path):
    return [list(map(float, line.split())) for line in open(path) if line.strip()]
ref, new = read(sys.argv[1]), read(sys.argv[2])
# The program's median time per core count, for the speed-up over the first.
with open(sys.argv[4], "a") as speed:
    speed.write("%s %f %f\n" % (sys.argv[3], statistics.median(r[1] for r in ref), statistics.median(r[1] for r in new)))
names = ["own wall s", "program s", "task-clock ms", "context switches", "page faults", "user s", "system s", "futex calls",
         "mprotect calls", "peak MB"]
print("cores %s, medians of %d (reference -> build, ratio):" % (sys.argv[3], len(ref)))
for k, name in enumerate(names):
    a = statistics.median(r[k] for r in ref)
    b = statistics.median(r[k] for r in new)
    print("  %-17s %10.2f -> %10.2f  %.2fx" % (name, a, b, b / a if a else float("nan")))
PY
done
# The speed-up of each build from the first core count to the others, by the
# program's own time.
python3 - "$folder/speed.rows" <<'PY'
import sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
first = rows[0]
for row in rows[1:]:
    print("cores %s -> %s, the program's time: reference %.2fx, build %.2fx" %
          (first[0], row[0], float(first[1]) / float(row[1]), float(first[2]) / float(row[2])))
PY
