#!/usr/bin/env bash
# The publishing program against the open S1000D chain (flatten the
# publication module, transform to formatting objects with the S1000D XSL
# style sheets, render with a formatting-objects processor) on one
# publication, in alternating runs: the medians of wall time and peak memory
# and the ratios of the table the performance work is measured by. Builds
# nothing: the programs come from a Release build (pressel-run and
# pressel-sgml2xml) and the chain's tools from the environment; when one of
# them is missing the bench says which and exits 0 without measuring.
#   bash publisher/bench/bike_vs_chain.sh [BUILD]
#   BUILD               a Release build folder (default build-release)
#   CHAIN_FLATTEN       the flattening program (default: s1kd-flatten on PATH)
#   CHAIN_FO_XSL        the S1000D style sheet that makes formatting objects
#                       of a flattened publication (a file of the S1000D XSL
#                       style sheets; DocBook XSL must be where it imports it)
#   CHAIN_XSLTPROC      the XSLT processor (default: xsltproc on PATH)
#   CHAIN_FOP           the formatting-objects processor (default: fop on PATH)
#   CHAIN_RUNS          runs of each side and series (default 5)
#   CHAIN_SAMPLE        the sample folder (default ../shared/data/bike41)
#   CHAIN_PM            the publication module (default the Bike's main one)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
sample=$(cd "${CHAIN_SAMPLE:-$root/../shared/data/bike41}" && pwd)
pm=${CHAIN_PM:-PMC-S1000DBIKE-C3002-EPWG1-00_000-01_EN-US.XML}
runs=${CHAIN_RUNS:-5}

flatten=${CHAIN_FLATTEN:-$(command -v s1kd-flatten || true)}
xsltproc=${CHAIN_XSLTPROC:-$(command -v xsltproc || true)}
fop=${CHAIN_FOP:-$(command -v fop || true)}
fo_xsl=${CHAIN_FO_XSL:-}
missing=()
[ -x "$flatten" ] || missing+=("the flattening program (CHAIN_FLATTEN, s1kd-flatten)")
[ -f "$fo_xsl" ] || missing+=("the S1000D XSL style sheet (CHAIN_FO_XSL)")
[ -x "$xsltproc" ] || missing+=("the XSLT processor (CHAIN_XSLTPROC, xsltproc)")
[ -x "$fop" ] || missing+=("the formatting-objects processor (CHAIN_FOP, fop)")
[ -x "$build/bin/pressel-run" ] || missing+=("pressel-run in $build/bin (a Release build)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "bike_vs_chain.sh: skipped, missing:"
  printf '  %s\n' "${missing[@]}"
  exit 0
fi

folder=$(mktemp -d)
[ -n "${CHAIN_KEEP:-}" ] && echo "folder: $folder" || trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/registry"
bash "$root/publisher/tests/print/make_bike_job.sh" "$sample" "$pm" "$folder/job" >/dev/null
all=$(nproc)

# One measured command: wall seconds and peak resident KiB on one line.
measure() {
  local out=$1
  shift
  local started
  started=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$folder/peak.txt" "$@" >"$folder/out.txt" 2>&1 ||
    { tail -20 "$folder/out.txt" >&2; exit 1; }
  awk -v a="$started" -v b="$(date +%s.%N)" -v m="$(tail -1 "$folder/peak.txt")" \
    'BEGIN { printf "%.3f %d\n", b - a, m }' >>"$out"
}

ours() {  # cores, series file, whole ("run" = the whole run command)
  local cores=$1 rows=$2 whole=${3:-}
  rm -rf "$folder/run" "$folder/job/Log.xml"
  if [ "$whole" = run ]; then
    ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry \
      measure "$rows" taskset -c "0-$((cores - 1))" bash "$root/scripts/run.sh" "$folder/job"
  else
    # The database and the viewer stand-in are made outside the measurement.
    ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry \
      ZERAN_RUN_CORES=$cores ZERAN_RUN_TIME=$folder/own.txt \
      taskset -c "0-$((cores - 1))" bash "$root/scripts/run.sh" "$folder/job" >"$folder/out.txt" 2>&1 ||
      { tail -20 "$folder/out.txt" >&2; exit 1; }
    echo "$(cat "$folder/own.txt") 0" >>"$rows"
  fi
}

chain() {  # cores, series file
  local cores=$1 rows=$2
  rm -f "$folder/flat.xml" "$folder/book.fo" "$folder/book.pdf"
  measure "$rows" taskset -c "0-$((cores - 1))" bash -c '
    cd "$1/job/Input" && "$2" "$3" >"$1/flat.xml" &&
    "$4" -o "$1/book.fo" "$5" "$1/flat.xml" && "$6" -fo "$1/book.fo" -pdf "$1/book.pdf"' \
    _ "$folder" "$flatten" "$pm" "$xsltproc" "$fo_xsl" "$fop"
}

# Peak memory of our program alone: one run under /usr/bin/time with the
# installation made beforehand.
ours_peak() {
  rm -rf "$folder/run" "$folder/job/Log.xml"
  ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run ZERAN_REGISTRY_DIR=$folder/registry \
    ZERAN_RUN_CORES=$all /usr/bin/time -f '%M' -o "$folder/peak-ours.txt" \
    bash "$root/scripts/run.sh" "$folder/job" >/dev/null 2>&1
  tail -1 "$folder/peak-ours.txt"
}

echo "job: $pm; build $build; machine: $all cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for series in shipped all one run; do
  : >"$folder/ours-$series.rows"
done
: >"$folder/chain.rows"
# The shipped configuration's cores: its UsedCores, else every core.
shipped=$(sed -n 's|.*<UsedCores>\([0-9]*\)</UsedCores>.*|\1|p' "$root/publisher/config/publish.xml" | head -1)
shipped=${shipped:-$all}
for i in $(seq "$runs"); do
  chain "$all" "$folder/chain.rows"
  ours "$shipped" "$folder/ours-shipped.rows"
  ours "$all" "$folder/ours-all.rows"
  ours 1 "$folder/ours-one.rows"
  ours "$all" "$folder/ours-run.rows" run
  echo "  run $i: chain $(tail -1 "$folder/chain.rows" | cut -d' ' -f1) s, ours shipped" \
    "$(cut -d' ' -f1 <"$folder/ours-shipped.rows" | tail -1) s, all cores $(tail -1 "$folder/ours-all.rows" | cut -d' ' -f1) s," \
    "1 core $(tail -1 "$folder/ours-one.rows" | cut -d' ' -f1) s, run.sh $(tail -1 "$folder/ours-run.rows" | cut -d' ' -f1) s"
done
peak=$(ours_peak)
python3 - "$folder" "$peak" "$shipped" "$all" <<'PY'
import statistics, sys
folder, peak, shipped, cores = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
def column(name, k=0):
    return statistics.median(float(line.split()[k]) for line in open("%s/%s.rows" % (folder, name)) if line.strip())
chain, chain_peak = column("chain"), column("chain", 1)
rows = [
    ("own time, shipped configuration (%s cores) / chain" % shipped, column("ours-shipped") / chain, "<= 0.08"),
    ("own time, every core (%s) / chain" % cores, column("ours-all") / chain, "<= 0.06"),
    ("1 core / %s cores (speed-up)" % cores, column("ours-one") / column("ours-all"), ">= 4"),
    ("whole run.sh / chain", column("ours-run") / chain, "<= 0.2"),
    ("set-up of run.sh, s", column("ours-run") - column("ours-all"), "<= 0.2"),
    ("own time on 1 core, s", column("ours-one"), "<= 1.1"),
    ("peak memory / chain", peak / chain_peak if chain_peak else float("nan"), "<= 0.3"),
]
print("medians: chain %.2f s (%.0f MiB peak), ours every core %.2f s (%.0f MiB peak)" %
      (chain, chain_peak / 1024, column("ours-all"), peak / 1024))
for name, value, goal in rows:
    print("  %-52s %8.3f   goal %s" % (name, value, goal))
PY
