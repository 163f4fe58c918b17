#!/usr/bin/env python3
"""Checks the print pages of a job made by make_records_job.py.

    records_check.py PDF INPUT_FOLDER EXPECT_JSON NAMES_FILE WORDS_SHEET

The run's words in the expectations ("$wName" for the first word of a
column head, "{wName}" in a text) are those of WORDS_SHEET; so are the labels
of fields ("{f:name}", from its table of field names) and the meanings of
codes ("{c:attribute.code}", from its table of code meanings). A cell given
with such a word stands for the first word of the text.

- Rows: each expected table row is found by its first value; every other
  value stands in the row (from its top to 40 points below) and in the
  column of its head (pdftotext -bbox: from the head's left edge to the next
  head's left edge, on the nearest head line above the row); a row's
  "columns" (a head's index per cell) puts several values in one column.
- Texts: each list of texts stands in the page text in its order (white
  space as single blanks).
- Absent: none of these words prints.
- Names: no element or attribute name of NAMES_FILE prints as a word of its
  own unless a text or attribute value of the input modules or a word of the
  run's language (the texts of WORDS_SHEET, such as "Detected item", with
  its field names and code meanings) or a meaning that the configuration's
  business rules give a code holds that word; no identifier (id attribute)
  of the input modules prints.

Prints one line per failure; the exit code is 1 when there is one.
"""
import glob
import html
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


def pdf_words(pdf):
    """Per page the words as (x, y, text), in reading order."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, check=True).stdout.decode("utf-8")
    pages = []
    for page in re.split(r"<page ", out)[1:]:
        words = []
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>', page):
            words.append((float(m.group(1)), float(m.group(2)), html.unescape(m.group(3))))
        pages.append(words)
    return pages


def head_columns(words, heads, row_y):
    """The left edges of the heads on the nearest line above row_y holding them all in order."""
    best = None
    for x0, y0, text in words:
        if text != heads[0] or y0 >= row_y:
            continue
        line = sorted((x, t) for x, y, t in words if abs(y - y0) < 2)
        edges, at = [], 0
        for head in heads:
            found = next((i for i in range(at, len(line)) if line[i][1] == head), None)
            if found is None:
                break
            edges.append(line[found][0])
            at = found + 1
        if len(edges) == len(heads) and (best is None or y0 > best[0]):
            best = (y0, edges)
    return best[1] if best else None


def check_row(pages, row):
    """None when a row of the first value holds every value in its column; else the first failure."""
    cells = row["cells"]
    failure = "%s %s: no row" % (row["what"], cells[0])
    for words in pages:
        for x0, y0, text in words:
            if text != cells[0]:
                continue
            edges = head_columns(words, row["heads"], y0)
            if edges is None:
                continue
            bounds = [(edges[i] - 2, edges[i + 1] - 2 if i + 1 < len(edges) else 1e9) for i in range(len(edges))]
            if not bounds[0][0] <= x0 < bounds[0][1]:
                continue
            # Each cell in the column of its head, or of the head its "columns" entry names.
            columns = row.get("columns", list(range(len(cells))))
            missing = [value for i, value in enumerate(cells) if i > 0 and value is not None and not any(
                t == value and bounds[columns[i]][0] <= x < bounds[columns[i]][1] and y0 - 2 <= y <= y0 + 40
                for x, y, t in words)]
            # A column with no value stays empty on the row's first line.
            filled = [i for i, value in enumerate(cells) if value is None and any(
                bounds[columns[i]][0] <= x < bounds[columns[i]][1] and abs(y - y0) < 2 for x, y, t in words)]
            if not missing and not filled:
                return None
            failure = "%s %s: not in their columns: %s%s" % (row["what"], cells[0], missing,
                                                            " (a column to be empty holds text)" if filled else "")
    return failure


def flat(text):
    return re.sub(r"\s+", " ", text).strip()


def main():
    pdf, folder, expect_file, names_file, words_sheet = sys.argv[1:6]
    with open(words_sheet, encoding="utf-8") as f:
        sheet = f.read()
    run_words = dict(re.findall(r"<xsl:variable name=\"(w[A-Za-z]+)\" select=\"'([^']*)'\"", sheet))
    with open(expect_file, encoding="utf-8") as f:
        expect = json.load(f)
    # The table of field names is a concat() of pieces.
    fields = re.search(r'<xsl:variable name="wFieldNames" select="concat\((.*?)\)"/>', sheet, re.S).group(1)
    tables = {"f": "".join(re.findall(r"'([^']*)'", fields)), "c": run_words["wCodeMeanings"]}

    def word(match):
        if match.group(1):
            return run_words[match.group(1)]
        found = re.search(r"\|%s=([^|]*)\|" % re.escape(match.group(3)), tables[match.group(2)])
        if not found:
            raise KeyError("no word for %s" % match.group(0))
        return found.group(1)

    def local(text):
        return re.sub(r"\{(?:(w[A-Za-z]+)|([fc]):([A-Za-z.]+[A-Za-z0-9]*))\}", word, text)

    for row in expect["rows"]:
        row["heads"] = [run_words[h[1:]].split()[0] if h.startswith("$w") else h for h in row["heads"]]
        row["cells"] = [local(c).split()[0] if c is not None and "{" in c else c for c in row["cells"]]
    expect["texts"] = [[local(t) for t in pieces] for pieces in expect["texts"]]
    expect["absent"] = [local(t) for t in expect["absent"]]
    failures = []
    pages = pdf_words(pdf)
    for row in expect["rows"]:
        failure = check_row(pages, row)
        if failure:
            failures.append(failure)
    text = flat(subprocess.run(["pdftotext", pdf, "-"], capture_output=True, check=True).stdout.decode("utf-8"))
    for pieces in expect["texts"]:
        at = 0
        for piece in pieces:
            found = text.find(flat(piece), at)
            if found < 0:
                failures.append("text not in order: %r of %r" % (piece, pieces[0]))
                break
            at = found + len(flat(piece))
    words = set(re.findall(r"[A-Za-z][A-Za-z0-9_.\-]*[A-Za-z0-9]|[A-Za-z]", text))
    for word in expect["absent"]:
        if word in words:
            failures.append("printed, but only for machines: %s" % word)
    # What the sources hold as text or attribute values, word by word; their identifiers.
    source_words, ids = set(), set()
    for name in glob.glob(os.path.join(folder, "*.xml")):
        for element in ET.parse(name).getroot().iter():
            for value in [element.text or "", element.tail or ""] + list(element.attrib.values()):
                source_words.update(re.findall(r"[A-Za-z0-9_\-]+", value))
            if "id" in element.attrib:
                ids.add(element.attrib["id"])
    for value in list(run_words.values()) + list(tables.values()):
        source_words.update(re.findall(r"[A-Za-z0-9_\-]+", value))
    # The meanings the configuration's business rules give to codes.
    for name in glob.glob(os.path.join(os.path.dirname(words_sheet), "..", "DTDs", "BREX", "*.XML")):
        with open(name, encoding="utf-8") as f:
            for value in re.findall(r"<objectValue[^>]*>([^<]*)</objectValue>", f.read()):
                source_words.update(re.findall(r"[A-Za-z0-9_\-]+", value))
    with open(names_file, encoding="utf-8") as f:
        names = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    for word in sorted(set(re.findall(r"[A-Za-z][A-Za-z0-9]*", text)) & names - source_words):
        failures.append("a schema name printed as text: %s" % word)
    for ident in sorted(ids & words):
        failures.append("an identifier printed as text: %s" % ident)
    for failure in failures:
        print(failure)
    print("%d rows, %d texts, %d failures" % (len(expect["rows"]), len(expect["texts"]), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
