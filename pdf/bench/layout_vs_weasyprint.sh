#!/bin/bash
# Lays a generated document of layout_bench.cpp out with Folivo (Release
# Folivo_bench given as the first argument) and with weasyprint on the same
# HTML and CSS, and prints pages per second of both and their ratio. The
# second argument picks the document: "document" (default) or "tables"
# (whose headers and footers weasyprint gets as @page margin boxes).
# Installs Debian's weasyprint when it is missing.
set -euo pipefail
bench=${1:?usage: layout_vs_weasyprint.sh path/to/Folivo_bench [document|tables]}
kind=${2:-document}
if [ "$kind" = tables ]; then
  filter=BM_FolivoLayoutTables ref_html=tables_ref.html ref_css=tables_page.css
else
  filter=BM_FolivoLayoutDocument ref_html=doc.html ref_css=page.css
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if ! command -v weasyprint >/dev/null; then
  apt-get install -y weasyprint >/dev/null
fi
ZERAN_FOLIVO_BENCH_DIR=$dir "$bench" --benchmark_filter=$filter --benchmark_format=json \
  >"$dir/folivo.json"
ours=$(python3 -c "import json,sys; b=json.load(open(sys.argv[1]))['benchmarks'][0]; print(b['pages_per_s'], int(b['pages']))" "$dir/folivo.json")
start=$(date +%s.%N)
# The page box of Folivo's A4 text area, which weasyprint takes from @page.
echo '@page{size:595pt 842pt;margin:50pt 30pt 40pt 30pt}' >"$dir/page.css"
weasyprint -s "$dir/$ref_css" "$dir/$ref_html" "$dir/weasy.pdf" 2>/dev/null
end=$(date +%s.%N)
ref_pages=$(pdfinfo "$dir/weasy.pdf" | awk '/^Pages:/{print $2}')
python3 - "$ours" "$ref_pages" "$start" "$end" <<'PY'
import sys
ours_rate, ours_pages = map(float, sys.argv[1].split())
ref_pages, start, end = float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
ref_rate = ref_pages / (end - start)
print(f"Folivo: {ours_pages:.0f} pages, {ours_rate:.1f} pages/s")
print(f"weasyprint: {ref_pages:.0f} pages, {ref_rate:.1f} pages/s")
print(f"ratio: {ours_rate / ref_rate:.1f}x")
PY
