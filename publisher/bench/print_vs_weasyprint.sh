#!/usr/bin/env bash
# The print edition of a generated publication (200 modules, 100 CGM figures)
# with the default configuration, against weasyprint laying out the same page
# sources and style sheets in one document.
#   print_vs_weasyprint.sh [BUILD_FOLDER]   (default build-release; needs bin/pressel-run)
# Prints the seconds and pages per second of our PDF phase (from Log.xml) and
# of weasyprint, and their ratio.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
command -v weasyprint >/dev/null || { apt-get install -y weasyprint >/dev/null; }
work=$(mktemp -d)
viewer=""
trap 'kill $viewer 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r "$root/publisher/config/." "$work/"
python3 "$root/publisher/tests/print/make_print_job.py" "$work/job" --copies 193 --cgm 100
"$build/bin/pressel-run" --config "$work" --create-database >/dev/null
python3 "$root/scripts/viewer_standin.py" --port-file "$work/port" --config "$work" --job "$work/job" &
viewer=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
sed -i "s#<WebServer>[^<]*#<WebServer>127.0.0.1#; s#<WebPort>[^<]*#<WebPort>$(cat "$work/port")#" "$work/publish.xml"
# Our PDF phase: from the step line of the print edition to the next step
# line of the run's line protocol, each line stamped as it arrives.
ours=$(python3 - "$build/bin/pressel-run" "$work" <<'EOF'
import subprocess, sys, time
run = subprocess.Popen([sys.argv[1], "--steps", "--lang", "en", "--config", sys.argv[2], sys.argv[2] + "/job"],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
start = end = None
with open(sys.argv[2] + "/run.txt", "w") as log:
    for line in run.stdout:
        log.write(line)
        if line.startswith("STEP:"):
            if start is not None and end is None:
                end = time.monotonic()
            if "print edition" in line and start is None:
                start = time.monotonic()
if run.wait() != 0 or start is None:
    sys.exit("run failed or no print edition step; see run.txt")
print("%.3f" % ((end or time.monotonic()) - start))
EOF
)
state=$(ls -d "$work"/PubOut/*/Release)
pages=$(pdfinfo "$state/PDF/Pub_en.pdf" | awk '/^Pages:/ {print $2}')

# The page sources again, through the same sheet, into one document for weasyprint.
python3 - "$work" "$state" <<'EOF'
import glob, os, re, shutil, subprocess, sys
work, state = sys.argv[1], sys.argv[2]
out = os.path.join(work, "weasy")
os.makedirs(out)
for pattern in ("Images/*", "Images/SVG/*"):
    for f in glob.glob(os.path.join(state, pattern)):
        if os.path.isfile(f):
            dest = os.path.join(out, os.path.relpath(f, os.path.join(state, "Images")))
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            shutil.copy(f, dest)
for f in glob.glob(os.path.join(work, "job/Input/ICN-*")):
    shutil.copy(f, out)
bodies = []
names = [l.strip() for l in open(os.path.join(state, "PDF/PDFFileList.txt")) if l.strip()]
for name in names:
    if name == "IVZ.xml":
        text = open(os.path.join(state, "PDF/IVZ.xml"), encoding="iso-8859-1").read()
    else:
        text = subprocess.run(["xsltproc", "--stringparam", "VXParamMIDescr", "Print model",
                               os.path.join(work, "css/pub_en.xsl"), os.path.join(state, "XML", name)],
                              check=True, capture_output=True, text=True).stdout
    body = re.search(r"<body[^>]*>(.*)</body>", text, re.S).group(1)
    bodies.append('<div style="page-break-before: always">%s</div>' % body)
css = "".join(open(os.path.join(work, "css", n)).read() for n in ("IVZ.css", "Content.css", "Print.css"))
css += "headfoot { display: none } pagebreak { display: none }"
with open(os.path.join(out, "all.html"), "w") as f:
    f.write("<html><head><meta charset='utf-8'/><style>%s</style></head><body>%s</body></html>" % (css, "".join(bodies)))
EOF

t0=$(date +%s.%N)
weasyprint "$work/weasy/all.html" "$work/weasy/all.pdf" 2>"$work/weasy/log.txt" || { tail "$work/weasy/log.txt"; exit 1; }
t1=$(date +%s.%N)
theirs=$(python3 -c "print('%.3f' % ($t1 - $t0))")
wpages=$(pdfinfo "$work/weasy/all.pdf" | awk '/^Pages:/ {print $2}')
python3 - "$ours" "$pages" "$theirs" "$wpages" <<'EOF'
import sys
ours, pages, theirs, wpages = float(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
print("our PDF phase:  %8.3f s  %5d pages  %8.1f pages/s" % (ours, pages, pages / ours))
print("weasyprint:     %8.3f s  %5d pages  %8.1f pages/s" % (theirs, wpages, wpages / theirs))
print("time ratio weasyprint / ours: %.1f (goal >= 5)" % (theirs / ours))
EOF
