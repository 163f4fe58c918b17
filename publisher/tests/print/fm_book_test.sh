#!/usr/bin/env bash
# FrameMaker books of own-format contents lists, published with the default
# configuration and its module style sheet (css/fm.xsl) over programs
# already built: one over a generated publication (make_generated_job.py,
# modules of every printed type of both schema generations), one over
# modules of the issue-4.1 "Bike" sample (procedures, a schedule, a parts
# list; left out when the sample's folder is absent). Each run ends with exit
# code 0 and no critical or major message, the book names every module, and
# each module's FrameMaker XML holds every text of the module in its
# structure (fm_text_check.py).
#   fm_book_test.sh BUILD_FOLDER CONFIG_FOLDER SAMPLE_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
config=$2
sample=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/registry"
status=0

# The book of the model's modules (file names in the input folder) in one chapter.
publish_book() {
  local name=$1 model=$2 input=$3
  shift 3
  local inst=$folder/book-$name
  echo "== $name: $# modules"
  cp -r "$config" "$inst"
  mkdir -p "$inst/input" "$inst/fmjob/Toc"
  cp "$input"/* "$inst/input/"
  cat >"$inst/fmjob/PubInfo.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<publish type="fm" version="1.0.0.0">
  <pubFolderDoc>../input</pubFolderDoc>
  <pubFolderImg>../input</pubFolderImg>
  <pubFolderToc>Toc</pubFolderToc>
  <TOCStructFlag>TOC</TOCStructFlag>
  <mainToc>BOOK.xml</mainToc>
  <TransStyleSheet>css/fm.xsl</TransStyleSheet>
  <OutPath>FMOut</OutPath>
</publish>
XML
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<TocStruct language="en">'
    echo "  <TocVar Name=\"Title\" Value=\"$name\"/>"
    echo "  <TocVar Name=\"Modelic\" Value=\"$model\"/>"
    echo '  <TocVar Name="Issuer" Value="00000"/>'
    echo '  <TocVar Name="Number" Value="00001"/>'
    echo '  <TocVar Name="IssNo" Value="001"/>'
    echo '  <Item Type="256"><Name>Modules</Name>'
    for module in "$@"; do
      echo "    <Item Type=\"0\"><Name>${module%.*}</Name><Attach>$module</Attach></Item>"
    done
    echo '  </Item>'
    echo '</TocStruct>'
  } >"$inst/fmjob/Toc/BOOK.xml"
  if ! ZERAN_REGISTRY_DIR=$folder/registry "$build/bin/pressel-run" --lang en --config "$inst" "$inst/fmjob" \
    >"$inst/out.txt" 2>&1; then
    tail -20 "$inst/out.txt"
    status=1
    return
  fi
  tail -1 "$inst/out.txt"
  tail -1 "$inst/out.txt" | grep -q '^Messages: Critical 0, Major 0, ' || { echo "critical or major messages"; status=1; }
  local out=$inst/fmjob/FMOut module
  for module in "$@"; do
    grep -q "${module%.*}" "$out/Publisher_TOC.book" || { echo "the book does not name $module"; status=1; }
  done
  python3 "$here/fm_text_check.py" "$out" "$inst/input" "$@" || status=1
}

python3 "$here/../generator/make_generated_job.py" "$folder/generated" --seed 1 --modules 60 --scripts latin >/dev/null
mapfile -t generated < <(cd "$folder/generated/Input" && ls DMC-*)
model=${generated[0]#DMC-}
publish_book generated "${model%%-*}" "$folder/generated/Input" "${generated[@]}"
if [ -d "$sample" ]; then
  publish_book bike S1000DBIKE "$sample" \
    DMC-S1000DBIKE-AAA-DA2-10-00-00AA-520A-A_008-00_EN-US.XML \
    DMC-S1000DBIKE-AAA-DA2-10-00-00AA-720A-A_008-00_EN-US.XML \
    DMC-S1000DBIKE-AAA-D00-00-00-00AA-258A-A_008-00_EN-US.XML \
    DMC-S1000DBIKE-AAA-D05-10-00-00AA-000A-A_008-00_EN-US.XML \
    DMC-S1000DBIKE-AAA-D00-00-00-01AA-941A-D_007-00_EN-US.XML
else
  echo "the Bike sample is not in $sample: its book is left out"
fi
exit $status
