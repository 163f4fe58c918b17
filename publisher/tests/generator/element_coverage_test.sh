#!/usr/bin/env bash
# Every text-holding element of the printed module types' schemas reaches the
# PDF: for each schema folder (a folder per issue, as the engine's schema
# catalogue has), make_coverage_job.py writes modules that hold each such
# element with a text of its own; each module is validated against its
# schema (xmllint), the job is published by scripts/run.sh with the default
# configuration over programs already built, and every element's text must
# stand in the PDF as a word of its own, the texts of an element's mixed
# content in their order. An element the schemas allow but no module could hold,
# or whose text is missing, fails the test and is named. Open schemas (any
# content) give no elements and are named.
#   element_coverage_test.sh BUILD_FOLDER SCHEMA_FOLDER...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
status=0
checked=0
n=0
for schemas in "$@"; do
  n=$((n + 1))
  job=$folder/job$n
  python3 "$here/make_coverage_job.py" "$schemas" "$job"
  if [ -s "$job/Open.txt" ]; then
    echo "$schemas: $(wc -l <"$job/Open.txt") open schemas (any content), no elements to derive from them"
  fi
  if [ -s "$job/Never.txt" ]; then
    echo "$schemas: elements no generated module holds:"
    cat "$job/Never.txt"
    status=1
  fi
  [ -s "$job/Coverage.txt" ] || continue
  checked=$((checked + $(wc -l <"$job/Coverage.txt")))
  # Each module against the schema its location names.
  for module in "$job"/Input/DMC-*.xml; do
    schema=$(sed -n 's|.*xsi:noNamespaceSchemaLocation="http://www.s1000d.org/\([^/]*\)/xml_schema_flat/\([^"]*\)".*|\1/\2|p' "$module")
    xmllint --noout --schema "$schemas/$schema" "$module" 2>"$folder/lint.txt" ||
      { echo "not valid: $(basename "$module")"; head -5 "$folder/lint.txt"; status=1; }
  done
  mkdir -p "$folder/registry$n"
  code=0
  ZERAN_RUN_BUILT=$build ZERAN_RUN_FOLDER=$folder/run$n ZERAN_REGISTRY_DIR=$folder/registry$n \
    bash "$here/../../../scripts/run.sh" "$job" >"$job/out.txt" 2>&1 || code=$?
  tail -1 "$job/out.txt"
  [ "$code" -eq 0 ] || { echo "run.sh ended with $code"; tail -20 "$job/out.txt"; status=1; }
  pdf=$(sed -n 's/^PDF: //p' "$job/out.txt")
  [ -f "$pdf" ] || { echo "no PDF"; status=1; continue; }
  # Words broken with a hyphen at a line's end are joined again.
  pdftotext "$pdf" - | sed -e ':a' -e '/-$/{N;s/-\n//;ba' -e '}' | tr -s ' \n\t' ' ' >"$folder/text.txt"
  while read -r issue schema element text place; do
    # A word of its own: the texts of two elements must not run together.
    grep -qwF "$text" "$folder/text.txt" || { echo "$issue $schema: the text of $element ($text) is not printed"; status=1; }
  done <"$job/Coverage.txt"
  # The texts of one element's mixed content in the order the module holds
  # them: its own text, then the texts of its children (one element stands
  # for each path, so texts with one parent path are siblings). Fields of
  # element-only content may print in the order of a record's labels.
  python3 - "$folder/text.txt" "$job/Coverage.txt" <<'CHECK' || status=1
import re
import sys
text = open(sys.argv[1], encoding="utf-8").read()
groups = {}
for line in open(sys.argv[2]):
    issue, schema, element, word, path, parent_mixed, own_mixed = line.split()
    match = re.search(r"(?<!\w)%s(?!\w)" % re.escape(word), text)
    if not match:
        continue
    entry = (int(re.sub(r"\D", "", word)) % 90000, match.start(), "%s %s %s (%s)" % (issue, schema, element, word))
    names = path.split("/")
    keys = [(issue, schema) + tuple(names[:-1])] if parent_mixed == "1" else []
    keys += [(issue, schema) + tuple(names)] if own_mixed == "1" else []
    for key in keys:
        groups.setdefault(key, []).append(entry)
late = 0
for entries in groups.values():
    entries.sort()
    for a, b in zip(entries, entries[1:]):
        if b[1] < a[1]:
            print("out of order: %s printed before %s" % (b[2], a[2]))
            late += 1
sys.exit(1 if late else 0)
CHECK
done
echo "$checked elements checked"
[ "$checked" -gt 0 ] || { echo "no schema declares a content model"; exit 77; }
exit $status
