#!/usr/bin/env bash
# The outputs of a speed-up against those of the build before it: a
# publication generated from the release sample (200 modules, every second
# one a description with a CGM figure of its own, the others procedures, in
# chapters of 20), published by scripts/run.sh on one core (an order of
# pages and objects that does not depend on the workers) with each build, compared file by file: byte for
# byte, a PDF that differs page by page by pdftotext and by the count of
# each drawing operator, a package that differs (its entries carry their
# time, their encryption header is random) by the names, sizes and CRCs of
# its entries (a PDF's ID holds its date: by name and size; the run's Log.xml
# by name).
#   bash publisher/bench/release_output_compare.sh REFERENCE_BUILD [BUILD]
#   REFERENCE_BUILD, BUILD  Release builds with pressel-run and pressel-sgml2xml
#                           (BUILD defaults to build-release)
#   PRESSEL_BENCH_MODULES   modules of the publication (default 200)
#   PRESSEL_COMPARE_CORES   the cores of both runs (default 1)
#   PRESSEL_COMPARE_JOB     a job folder of your own published in place of the
#                           generated publication (copied first)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
reference=$(cd "$1" && pwd)
build=$(cd "${2:-$root/build-release}" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if [ -n "${PRESSEL_COMPARE_JOB:-}" ]; then
  cp -r "$PRESSEL_COMPARE_JOB" "$folder/job"
  rm -f "$folder/job/Log.xml"
else
python3 - "$root/publisher/host/sample/release/job" "$folder/job" "${PRESSEL_BENCH_MODULES:-200}" <<'PY'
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
fi

mkdir "$folder/registry"
for side in reference build; do
  rm -rf "$folder/job-$side" && cp -r "$folder/job" "$folder/job-$side"
  ZERAN_RUN_BUILT=${!side} ZERAN_RUN_FOLDER=$folder/run-$side ZERAN_RUN_CORES=${PRESSEL_COMPARE_CORES:-1} ZERAN_REGISTRY_DIR=$folder/registry \
    bash "$root/scripts/run.sh" "$folder/job-$side" >"$folder/out-$side.txt" 2>&1 || { cat "$folder/out-$side.txt"; exit 1; }
done
python3 - "$folder/run-reference/PubOut" "$folder/run-build/PubOut" <<'PY'
import collections, os, re, subprocess, sys, zipfile
old, new = sys.argv[1], sys.argv[2]
def files(top):
    return sorted(os.path.relpath(os.path.join(d, f), top) for d, _, fs in os.walk(top) for f in fs)
def pages(pdf):
    return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, check=True).stdout.split(b"\f")
def operators(pdf):
    plain = subprocess.run(["qpdf", "--qdf", "--object-streams=disable", pdf, "-"], capture_output=True).stdout
    counts = collections.Counter()
    for body in re.findall(rb"stream\r?\n(.*?)endstream", plain, re.S):
        counts.update(re.findall(rb"(?<![/\w])(re|f\*?|S|s|B\*?|b\*?|n|W\*?|Tj|TJ|Td|TD|Tm|Tf|cm|Do|l|m|c|v|y|h|q|Q|"
                                 rb"rg|RG|g|G|w|BT|ET)(?=[\s\[(<]|$)", body))
    return counts
names, same, faults = files(old), 0, 0
if names != files(new):
    print("the two runs wrote different files")
    faults += 1
for name in names:
    a, b = os.path.join(old, name), os.path.join(new, name)
    if not os.path.exists(b): continue
    if open(a, "rb").read() == open(b, "rb").read():
        same += 1
        continue
    if name.endswith(".pdf"):
        equal = pages(a) == pages(b) and operators(a) == operators(b)
        print("%s: %s (%d pages)" % (name, "same page texts and operators" if equal else "DIFFERENT CONTENT", len(pages(a)) - 1))
    elif name.endswith(".zip"):
        # The run's own log travels along: its dates make its size no measure.
        def entry(i):
            if i.filename.endswith("Log.xml"): return (i.filename, 0, 0)
            return (i.filename, i.file_size, 0 if i.filename.endswith(".pdf") else i.CRC)
        entries = [sorted(entry(i) for i in zipfile.ZipFile(f).infolist()) for f in (a, b)]
        equal = entries[0] == entries[1]
        print("%s: %s" % (name, "same entries, sizes and CRCs" if equal else "DIFFERENT ENTRIES"))
        for entry in sorted(set(entries[0]) ^ set(entries[1])):
            print("   %s %s (%d bytes, CRC %08x)" % ("-" if entry in entries[0] else "+", entry[0], entry[1], entry[2]))
    else:
        equal = False
        print("%s: DIFFERENT BYTES" % name)
    faults += not equal
print("%d of %d files byte for byte equal, %d different in content" % (same, len(names), faults))
sys.exit(1 if faults else 0)
PY
