#!/usr/bin/env bash
# The release run from end to end over a generated publication: 200 modules
# (every second one a description with a CGM figure of its own, the others
# procedures) in one publication module, published by scripts/run.sh first
# with one used core, then with every core of the machine. For each run it
# prints the wall time, the time of each step as the console shows it (the
# step lines stamped as they arrive) and as Log.xml dates it (whole
# seconds), then the ratio of the two runs. Each run starts from a fresh
# installation folder (database, output) and a fresh copy of the job.
#   bash publisher/bench/release_run_bench.sh
#   ZERAN_BENCH_MODULES  modules in the publication (default 200)
#   ZERAN_BENCH_FOLDER   where job and runs go (default: build-release/release-bench)
#   ZERAN_RUN_BUILT      a build folder whose programs are used as they are
#                        (default: run.sh builds build-release/)
#   ZERAN_BENCH_REFERENCE  a second build folder (the programs before a
#                        change): its one-core run is compared with this
#                        build's, files byte for byte, PDFs page by page by
#                        pdftotext and by the count of each drawing operator,
#                        packages by the names and sizes of their entries
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
modules=${ZERAN_BENCH_MODULES:-200}
bench=${ZERAN_BENCH_FOLDER:-$root/build-release/release-bench}
cores_all=$(nproc)
if [ -z "${ZERAN_RUN_BUILT:-}" ]; then
  # Built once here; the runs below use the programs as they are.
  ZERAN_RUN_FOLDER="$bench/build-run" bash scripts/run.sh >/dev/null
  export ZERAN_RUN_BUILT=$root/build-release
fi
rm -rf "$bench/job"
mkdir -p "$bench"
python3 - "$root/publisher/host/sample/release/job" "$bench/job" "$modules" <<'PY'
import os, re, shutil, sys
sample, job, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
shutil.copytree(sample, job)
inp = os.path.join(job, "Input")
description = open(os.path.join(inp, "DMC-SAMPLE-A-00-00-00-00A-040A-D_001-00_EN-US.xml")).read()
procedure = open(os.path.join(inp, "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US.xml")).read()
cgm = os.path.join(inp, "ICN-SAMPLE-A-000000-A-00000-00001-A-01-1.cgm")
pm_path = os.path.join(inp, "PMC-SAMPLE-00000-00001-00_001-00_EN-US.xml")
pm = open(pm_path).read()
filler = "".join("<para>Paragraph %d of the generated module: the sample unit holds one plate and one cover, "
                 "fastened with four screws that are loosened in turn.</para>\n" % i for i in range(30))
refs = []
for n in range(count):
    assy, disassy = "%02d" % (1 + n // 100), "%02d" % (n % 100)
    if n % 2 == 0:
        icn = "ICN-SAMPLE-A-000000-A-00000-%05d-A-01-1" % (100 + n // 2)
        shutil.copyfile(cgm, os.path.join(inp, icn + ".cgm"))
        text, info, name = description.replace("ICN-SAMPLE-A-000000-A-00000-00001-A-01-1", icn), "040", "Description"
        text = text.replace("</levelledPara>", filler + "</levelledPara>")
    else:
        text, info, name = procedure, "520", "Remove procedure"
        text = text.replace("</mainProcedure>", "<proceduralStep>" + filler + "</proceduralStep></mainProcedure>")
    text = text.replace('assyCode="00" disassyCode="00"', 'assyCode="%s" disassyCode="%s"' % (assy, disassy), 1)
    text = text.replace("<techName>Sample unit</techName>", "<techName>Sample unit %d</techName>" % n, 1)
    file = "DMC-SAMPLE-A-00-00-%s-%sA-%sA-D_001-00_EN-US.xml" % (assy, disassy, info)
    open(os.path.join(inp, file), "w").write(text)
    refs.append('<dmRef><dmRefIdent><dmCode modelIdentCode="SAMPLE" systemDiffCode="A" systemCode="00" '
                'subSystemCode="0" subSubSystemCode="0" assyCode="%s" disassyCode="%s" disassyCodeVariant="A" '
                'infoCode="%s" infoCodeVariant="A" itemLocationCode="D"/></dmRefIdent><dmRefAddressItems><dmTitle>'
                '<techName>Sample unit %d</techName><infoName>%s</infoName></dmTitle></dmRefAddressItems></dmRef>\n'
                % (assy, disassy, info, n, name))
entries = "".join("<pmEntry><pmEntryTitle>Chapter %d</pmEntryTitle>\n%s</pmEntry>\n" % (c + 1, "".join(refs[c * 20:c * 20 + 20]))
                  for c in range((len(refs) + 19) // 20))
pm = pm.replace("</content>", entries + "</content>")
open(pm_path, "w").write(pm)
PY

# One run: the console's lines stamped with the seconds since the start.
run_once() {
  local cores=$1 folder=$bench/run-$1
  rm -rf "$folder" "$bench/job-$cores"
  cp -r "$bench/job" "$bench/job-$cores"
  local start end
  start=$(date +%s.%N)
  ZERAN_RUN_FOLDER=$folder ZERAN_RUN_CORES=$cores bash scripts/run.sh "$bench/job-$cores" 2>&1 |
    python3 -c '
import sys, time
t0 = time.monotonic()
for line in sys.stdin:
    print("%8.3f %s" % (time.monotonic() - t0, line), end="")' > "$bench/console-$cores.txt" || true
  end=$(date +%s.%N)
  python3 - "$bench/console-$cores.txt" "$bench/job-$cores/Log.xml" "$cores" "$start" "$end" <<'PY'
import re, sys, datetime
console, log, cores, start, end = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
print("== %s used cores: %.2f s wall of run.sh (database creation and viewer stand-in included)" % (cores, end - start))
steps = []
for line in open(console, encoding="utf-8", errors="replace"):
    m = re.match(r"\s*([\d.]+) #+ (.*?) #+\s*$", line)
    if m: steps.append((float(m.group(1)), m.group(2)))
    m = re.match(r"\s*([\d.]+) >>> TIME START", line)
    if m: first = float(m.group(1))
    m = re.match(r"\s*([\d.]+) >>> TIME END", line)
    if m: steps.append((float(m.group(1)), None))
text = open(log, encoding="utf-8", errors="replace").read()
dates = [(datetime.datetime.strptime(d, "%m/%d/%Y %I:%M:%S %p"), n) for d, n in re.findall(r"<step date='([^']*)' name='([^']*)'", text)]
publishing = steps[-1][0] - first
print("   pressel-run from TIME START to TIME END: %.3f s" % publishing)
open(console.replace("console-", "publishing-"), "w").write("%f\n" % publishing)
print("   %-60s %9s %9s" % ("step", "console s", "Log.xml s"))
for i, (t, name) in enumerate(steps):
    if name is None: break
    span = steps[i + 1][0] - t if i + 1 < len(steps) else 0.0
    logspan = ""
    if i < len(dates):
        nxt = dates[i + 1][0] if i + 1 < len(dates) else None
        logspan = "%d" % (nxt - dates[i][0]).total_seconds() if nxt else ""
    print("   %-60s %9.3f %9s" % (name[:60], span, logspan))
for line in open(console, encoding="utf-8", errors="replace"):
    text = line.strip().split(" ", 1)[-1]
    if text.startswith(("Messages:", "PDF:")): print("  ", text)
PY
}

echo "load: $(uptime)"
run_once 1
run_once "$cores_all"
echo "load: $(uptime)"
python3 -c "
one, many = float(open('$bench/publishing-1.txt').read()), float(open('$bench/publishing-$cores_all.txt').read())
print('pressel-run, 1 core against $cores_all cores: %.2fx (goal >= %.1fx)' % (one / many, 0.6 * $cores_all))"
if [ -n "${ZERAN_BENCH_REFERENCE:-}" ]; then
  rm -rf "$bench/run-1-new"
  mv "$bench/run-1" "$bench/run-1-new"
  ZERAN_RUN_BUILT=$(cd "$ZERAN_BENCH_REFERENCE" && pwd) run_once 1 >/dev/null
  python3 - "$bench/run-1" "$bench/run-1-new" <<'PY'
import collections, os, re, subprocess, sys
old, new = (os.path.join(sys.argv[i], "PubOut") for i in (1, 2))
def files(top):
    return sorted(os.path.relpath(os.path.join(d, f), top) for d, _, fs in os.walk(top) for f in fs)
def pages(pdf):
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, check=True).stdout
    return text.split(b"\f")
def operators(pdf):
    plain = subprocess.run(["qpdf", "--qdf", "--object-streams=disable", pdf, "-"], capture_output=True).stdout
    counts = collections.Counter()
    for body in re.findall(rb"stream\r?\n(.*?)endstream", plain, re.S):
        counts.update(re.findall(rb"(?<![/\w])(re|f\*?|S|s|B\*?|b\*?|n|W\*?|Tj|TJ|Td|TD|Tm|Tf|cm|Do|l|m|c|v|y|h|q|Q|"
                                 rb"rg|RG|g|G|w|BT|ET)(?=[\s\[(<]|$)", body))
    return counts
names, same = files(old), 0
if names != files(new): print("the output folders hold different files")
for name in names:
    a, b = os.path.join(old, name), os.path.join(new, name)
    if not os.path.exists(b): continue
    if open(a, "rb").read() == open(b, "rb").read():
        same += 1
    elif name.endswith(".pdf"):
        equal = pages(a) == pages(b) and operators(a) == operators(b)
        print("%s: %s (%d pages)" % (name, "same pages and operators" if equal else "DIFFERENT CONTENT", len(pages(a)) - 1))
    elif name.endswith(".zip"):  # entries carry their time; the names and sizes count
        import zipfile
        entries = [sorted((i.filename, i.file_size) for i in zipfile.ZipFile(f).infolist()) for f in (a, b)]
        print("%s: %s" % (name, "same entries and sizes" if entries[0] == entries[1] else "DIFFERENT ENTRIES"))
    else:
        print("%s: DIFFERENT BYTES" % name)
print("one-core run against the reference build: %d of %d files byte for byte equal" % (same, len(names)))
PY
fi
