#!/usr/bin/env bash
# 200 binary CGMs converted to SVG files by Metafold against the office
# suite's CGM import with SVG export (one soffice run over the same files).
# Goal: Metafold converts at least 5x as many files per second.
#
#   cgm/bench/office_import.sh [release-build-folder]
#
# Installs libreoffice-draw-nogui, and libreoffice-impress-nogui, which holds
# the suite's CGM import filter, when they are missing (a reference for this
# benchmark only, not a dependency of the system), builds Metafold_bench in
# Release, writes the files to a temporary folder and removes it afterwards.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-release}
count=200
goal=5

for package in libreoffice-draw-nogui libreoffice-impress-nogui; do
  dpkg -s "$package" >/dev/null 2>&1 || apt-get install -y "$package"
done
for tool in soffice graph python3; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZERAN_SANITIZE=OFF
fi
cmake --build "$build" -j3 --target Metafold_bench
bench=$(find "$build" -name Metafold_bench -type f -perm -u+x | head -1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ours" "$work/office" "$work/profile"

# Two binary fixtures (the others hold elements the office suite's import
# refuses), then plots of varied data, titles and line modes (no axis labels:
# the import refuses those files too).
n=0
for fixture in "$root"/cgm/tests/data/{markers_v4,pair_binary}.cgm; do
  n=$((n + 1))
  cp "$fixture" "$work/ours/$(printf 'f%03d' "$n").cgm"
done
while [ "$n" -lt "$count" ]; do
  n=$((n + 1))
  awk -v k="$n" 'BEGIN { for (i = 0; i < 300; ++i) { x = i / 30.0; print x, sin(x * (1 + k % 7)) * (k % 5 + 1) + cos(x * k / 13.0) } }' \
    > "$work/data.txt"
  graph -T cgm -m $((n % 5)) -L "Plot $n" < "$work/data.txt" > "$work/ours/$(printf 'f%03d' "$n").cgm"
done
cp "$work"/ours/*.cgm "$work/office/"

# Metafold: files per second over repeated runs in one process.
json=$(METAFOLD_BENCH_CGM_DIR="$work/ours" "$bench" --benchmark_filter=BM_ConvertFolderToSvg \
  --benchmark_repetitions=3 --benchmark_format=json 2>/dev/null)
read -r ours failed < <(python3 -c '
import json, sys
runs = [b for b in json.loads(sys.stdin.read())["benchmarks"] if b.get("aggregate_name") == "median"]
print(runs[0]["items_per_second"], int(runs[0]["failed"]))' <<<"$json")
made=$(find "$work/ours" -name '*.svg' | wc -l)

# The office suite: a warm-up of its own profile on one file, then one run
# over the 200 files; a one-file run measures its start-up alone.
profile="-env:UserInstallation=file://$work/profile"
mkdir -p "$work/warm"
soffice "$profile" --headless --convert-to svg --outdir "$work/warm" "$work/office/f001.cgm" >/dev/null 2>&1
start=$(date +%s.%N)
soffice "$profile" --headless --convert-to svg --outdir "$work/warm" "$work/office/f001.cgm" >/dev/null 2>&1
one=$(echo "$(date +%s.%N) - $start" | bc -l)
start=$(date +%s.%N)
(cd "$work/office" && soffice "$profile" --headless --convert-to svg --outdir "$work/office" ./*.cgm >/dev/null 2>&1)
all=$(echo "$(date +%s.%N) - $start" | bc -l)
office_made=$(find "$work/office" -name '*.svg' | wc -l)
if [ "$office_made" -eq 0 ] || [ ! -s "$work/warm/f001.svg" ]; then
  echo "the office suite converted no file: no reference" >&2
  exit 1
fi
[ "$office_made" -eq "$count" ] || echo "warning: the office suite converted $office_made of $count files" >&2

python3 - "$count" "$ours" "$failed" "$made" "$all" "$one" "$office_made" "$goal" <<'PY'
import sys
count, ours, failed, made, all_s, one_s, office_made, goal = sys.argv[1:]
count, ours, all_s, one_s, goal = int(count), float(ours), float(all_s), float(one_s), float(goal)
office = count / all_s
office_warm = (count - 1) / max(all_s - one_s, 1e-9)
print(f"files: {count} binary CGMs")
print(f"Metafold: {ours:.1f} files/s ({made} SVG files, {failed} failed)")
print(f"office suite: {office:.1f} files/s in one run of {all_s:.2f} s ({office_made} SVG files);"
      f" {office_warm:.1f} files/s without its start-up of {one_s:.2f} s")
print(f"ratio: {ours / office:.1f}x (goal >= {goal:g}x: {'met' if ours / office >= goal else 'NOT met'});"
      f" {ours / office_warm:.1f}x against the office suite without start-up")
PY
