#!/usr/bin/env bash
# The start of a publishing run, with a reference build against a build: in
# alternating runs of a job folder (by default the Bike sample's main
# publication from ../shared/data/bike41), pinned by taskset to the first N
# cores (UsedCores N as well), the milliseconds from the program's exec to
# its first step line ("before the first step": the dynamic linker, the
# libraries' constructors, the run's set-up), of each step and substep up to
# the first one named by PRESSEL_START_UNTIL, and of the whole span from the
# exec to there; medians, and the ratios build / reference. The times are
# those at which the console's lines arrive (step_times.py).
#   bash publisher/bench/run_start_ab.sh REFERENCE_BUILD [BUILD]
#   REFERENCE_BUILD, BUILD  Release builds with pressel-run and pressel-sgml2xml
#                           (BUILD defaults to build-release)
#   PRESSEL_START_CORES  the core counts, one series each (default "1 15")
#   PRESSEL_START_RUNS   runs of each build per core count (default 9)
#   PRESSEL_START_UNTIL  the step line the span ends at (default "Parse BREX modules")
#   PRESSEL_AB_SAMPLE, PRESSEL_AB_PM  the sample folder and its publication
#                        module, as bike_run_ab.sh takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
reference=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build-release}" && pwd)
sample=$(cd "${PRESSEL_AB_SAMPLE:-$root/../shared/data/bike41}" && pwd)
pm=${PRESSEL_AB_PM:-PMC-S1000DBIKE-C3002-EPWG1-00_000-01_EN-US.XML}
runs=${PRESSEL_START_RUNS:-9}
until=${PRESSEL_START_UNTIL:-Parse BREX modules}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/registry"
bash "$root/publisher/tests/print/make_bike_job.sh" "$sample" "$pm" "$folder/job" >/dev/null

# A stand-in build folder per build whose pressel-run writes a line of its
# own just before the exec (the database's creation runs as it is).
for side in ref new; do
  real=$reference
  [ "$side" = new ] && real=$build
  mkdir -p "$folder/$side/bin"
  ln -s "$real/bin/pressel-sgml2xml" "$folder/$side/bin/pressel-sgml2xml"
  cat >"$folder/$side/bin/pressel-run" <<WRAP
#!/usr/bin/env bash
for a in "\$@"; do [ "\$a" = --create-database ] && exec "$real/bin/pressel-run" "\$@"; done
echo "exec of pressel-run"
exec "$real/bin/pressel-run" "\$@"
WRAP
  chmod +x "$folder/$side/bin/pressel-run"
done

echo "job: $pm; reference $reference, build $build; machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for cores in ${PRESSEL_START_CORES:-1 15}; do
  : >"$folder/ref.rows"
  : >"$folder/new.rows"
  for i in $(seq "$runs"); do
    for side in ref new; do
      rm -rf "$folder/run" "$folder/job/Log.xml"
      ZERAN_RUN_BUILT=$folder/$side ZERAN_RUN_FOLDER=$folder/run ZERAN_RUN_CORES=$cores \
        ZERAN_REGISTRY_DIR=$folder/registry taskset -c "0-$((cores - 1))" bash "$root/scripts/run.sh" "$folder/job" 2>&1 |
        python3 "$root/publisher/bench/step_times.py" stamp "$folder/stamped.txt" ||
        { cut -f2- "$folder/stamped.txt" | tail -20; exit 1; }
      # One row per run: name<TAB>ms pairs from the exec up to the end line.
      python3 - "$folder/stamped.txt" "$until" >>"$folder/$side.rows" <<'PY'
import re, sys
step = re.compile(r"^(#{10}|-{10}) (.*?)\s*[#-]*$")
marks = []
for row in open(sys.argv[1], encoding="utf-8"):
    at, _, text = row.rstrip("\n").partition("\t")
    if text == "exec of pressel-run":
        marks = [(float(at), "(before the first step)")]
        continue
    found = step.match(text)
    if marks and found:
        marks.append((float(at), found.group(2)))
        if found.group(2).startswith(sys.argv[2]):
            break
cells = ["%s\t%.2f" % (marks[k][1], (marks[k + 1][0] - marks[k][0]) * 1000) for k in range(len(marks) - 1)]
cells.append("(exec to %s)\t%.2f" % (sys.argv[2], (marks[-1][0] - marks[0][0]) * 1000))
print("\t".join(cells))
PY
    done
  done
  python3 - "$folder/ref.rows" "$folder/new.rows" "$cores" <<'PY'
import statistics, sys
def read(path):
    rows = []
    for line in open(path, encoding="utf-8"):
        cells = line.rstrip("\n").split("\t")
        rows.append({cells[k]: float(cells[k + 1]) for k in range(0, len(cells) - 1, 2)})
    return rows
ref, new = read(sys.argv[1]), read(sys.argv[2])
names = [name for name in ref[0]]
print("cores %s, medians of %d runs in ms (reference -> build, ratio):" % (sys.argv[3], len(ref)))
for name in names:
    a = statistics.median(r.get(name, 0.0) for r in ref)
    b = statistics.median(r.get(name, 0.0) for r in new)
    print("  %7.2f -> %7.2f  %5.2fx  %s" % (a, b, b / a if a else float("nan"), name[:70]))
PY
done
