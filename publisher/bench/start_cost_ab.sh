#!/usr/bin/env bash
# The cost of starting pressel-run, with a reference build against a build:
# "pressel-run --version" returns at the top of main, so its whole time is the
# dynamic linker's (loading and relocating the libraries), the libraries'
# constructors and the process's end. Alternating runs of both; the minimum,
# first quartile and median of their task-clock and page faults (perf stat),
# and once per build the libraries loaded and the dynamic linker's own count
# of its relocations and its fewest cycles in 9 starts (LD_DEBUG=statistics).
#   bash publisher/bench/start_cost_ab.sh REFERENCE_BUILD [BUILD]
#   REFERENCE_BUILD, BUILD  builds with bin/pressel-run (BUILD defaults to build-release)
#   PRESSEL_START_RUNS      runs of each build (default 100)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
reference=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build-release}" && pwd)
runs=${PRESSEL_START_RUNS:-100}
command -v perf >/dev/null || { echo "start_cost_ab.sh: perf is missing (apt-get install linux-perf)" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

echo "reference $reference, build $build; machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for side in ref new; do
  program=$reference/bin/pressel-run
  [ "$side" = new ] && program=$build/bin/pressel-run
  libraries=$(ldd "$program" | grep -c '=>' || true)
  stats=$(for i in 1 2 3 4 5 6 7 8 9; do LD_DEBUG=statistics "$program" --version 2>&1 >/dev/null; done |
    awk '/total startup time/ { c = $(NF - 1); if (cycles == "" || c < cycles) cycles = c }
         /final number of relocations:/ { relocations = $NF }
         END { printf "%s relocations, at least %s cycles in 9 starts", relocations, cycles }')
  echo "$side: $libraries libraries; dynamic linker: $stats"
done
for i in $(seq "$runs"); do
  for side in ref new; do
    program=$reference/bin/pressel-run
    [ "$side" = new ] && program=$build/bin/pressel-run
    perf stat -x, -e task-clock,page-faults "$program" --version 2>&1 >/dev/null |
      awk -F, '$3 == "task-clock" { clock = $1 } $3 == "page-faults" { faults = $1 } END { print clock, faults }' \
        >>"$folder/$side.rows"
  done
done
python3 - "$folder/ref.rows" "$folder/new.rows" <<'PY'
import statistics, sys
def read(path):
    return [list(map(float, line.split())) for line in open(path) if line.strip()]
ref, new = read(sys.argv[1]), read(sys.argv[2])
print("%d runs each (reference -> build): min, first quartile, median" % len(ref))
for k, name in enumerate(["task-clock ms", "page faults"]):
    def figures(rows):
        values = sorted(r[k] for r in rows)
        return values[0], values[len(values) // 4], statistics.median(values)
    a, b = figures(ref), figures(new)
    print("  %-14s %s -> %s  (median %.2fx)" % (name, " / ".join("%.2f" % v for v in a),
                                                " / ".join("%.2f" % v for v in b), b[2] / a[2] if a[2] else float("nan")))
PY
