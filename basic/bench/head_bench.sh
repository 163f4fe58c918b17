#!/bin/bash
# Head analysis of 10,000 generated module files against reading their first
# 4 KiB with head -c. Usage: head_bench.sh <build folder>
set -euo pipefail
build=${1:-build}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
body = "<para>" + "Filler text of the module content. " * 500 + "</para>\n"
for i in range(10000):
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- module %d -->\n'
            '<!DOCTYPE dmodule [\n<!ENTITY fig%d SYSTEM "ICN-%05d.cgm" NDATA cgm>\n'
            '<!NOTATION cgm SYSTEM "cgm">\n]>\n'
            '<dmodule xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xsi:noNamespaceSchemaLocation="http://www.s1000d.org/S1000D_4-1/xml_schema_flat/descript.xsd">\n') % (i, i, i)
    with open("%s/DMC-%05d.XML" % (d, i), "w") as f:
        f.write(head + "<content>" + body * 4 + "</content></dmodule>\n")
PY
sync
for round in 1 2; do  # the first round warms the page cache
  TIMEFORMAT="head -c 4096 (one process per file): %R s"
  time (for f in "$dir"/*; do head -c 4096 "$f"; done > /dev/null)
  TIMEFORMAT="head -c 4096 (one process for all files): %R s"
  time (find "$dir" -type f -print0 | xargs -0 head -q -c 4096 > /dev/null)
  ZERAN_HEAD_BENCH_DIR="$dir" "$build/bin/Fundel_bench" --benchmark_filter=BM_HeadAnalyzer
done
