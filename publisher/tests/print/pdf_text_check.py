#!/usr/bin/env python3
"""Compares the authored text of a publication's modules with its PDF.

    pdf_text_check.py PDF INPUT_FOLDER PUBLICATION_MODULE [--max-missing PERCENT]
                      [--embedded-fonts]

Every module the publication module cites (dmRef in its content and in the
content of the publication modules it cites, found in INPUT_FOLDER by its
code, with its identification extension where it has one) gives the texts of its content, cut at every element: a text that is
not in the PDF's text (pdftotext of the page bodies, without the running
header and footer, white space as single blanks, hyphens left out) is
missing. Both sides are compared in Unicode's compatibility form, and a
text is also found when it is in the PDF with line breaks inside it (the
blanks left out on both sides: lines of Chinese or Japanese break between
any two characters), or when it is in one column of the page (pdftotext's
word boxes: the lines of the cells of a table row side by side, which the
plain text interleaves, taken apart at wide gaps and put together by their
left edge, within a text block and down the page where pdftotext cuts one
cell into blocks). pdftotext's own marks of right-to-left lines (the
directional embeddings around their runs) are left out; the words inside
them are in their reading order. The word boxes hold a line's characters
as drawn: where the PDF has right-to-left letters, every line is read back
into its reading order both as a line of a left-to-right paragraph (its
right-to-left runs turned) and as one of a right-to-left paragraph (the
whole turned, the other scripts' runs in it kept left to right, brackets
outside them as written, a list's label at its left a piece apart), and a
text is also found without the punctuation that takes the direction of the
text around it (brackets, full stops, commas, colons, question marks). Modules of the
types printed as placeholders by design are left out, and so are modules
whose issue deletes them and modules
that are not well-formed (the run prints a placeholder for them), and so are the
applicability definitions, which print where content refers to them.

Prints one line per module with missing texts and the texts themselves (a
text that is in the PDF with "?" for its letters outside Windows-1252 is
marked so), then the totals; with a Generated.txt beside INPUT_FOLDER (the
command that wrote a generated job) a failure ends with that command, so
that it can be repeated. The exit code is 1 when more than PERCENT
(default 0) of the texts are missing, or, with --embedded-fonts, when
pdffonts lists a font that is not embedded.
"""
import argparse
import html
import os
import re
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET

# Content types printed as placeholders by design.
PLACEHOLDER_TYPES = {"brex", "brdoc", "process", "sb", "appliccrossreftable", "condcrossreftable", "wiringfields"}
# Children of content that are no module type.
NOT_TYPES = {"refs", "referencedApplicGroup", "warningsAndCautions", "warningsAndCautionsRef"}
# The body of an A4 page in points: below the running header, above the footer.
BODY = ["-x", "0", "-y", "34", "-W", "595", "-H", "772"]


def flat(text):
    """White space as single blanks, without hyphens: a line may break after a
    hyphen, and pdftotext joins the word's parts without it."""
    return re.sub(r"\s+", " ", re.sub(r"-\s*", "", text)).strip()


WORD = re.compile(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>')


# Letters of the right-to-left scripts (Hebrew, Arabic, Syriac, Thaana, N'Ko,
# their presentation forms) and the characters that go with the letters and
# digits around them in a line's reading order.
RIGHT_TO_LEFT_LETTER = "[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufeff]"
RIGHT_TO_LEFT = re.compile(RIGHT_TO_LEFT_LETTER)
OTHER_LETTER = r"(?:(?!%s)[^\W_])" % RIGHT_TO_LEFT_LETTER
LEFT_TO_RIGHT_RUN = re.compile(r"%s(?:(?:(?!%s).)*%s)?" % (OTHER_LETTER, RIGHT_TO_LEFT_LETTER, OTHER_LETTER))
RIGHT_TO_LEFT_RUN = re.compile(r"%s(?:(?:(?!%s).)*%s)?" % (RIGHT_TO_LEFT_LETTER, OTHER_LETTER, RIGHT_TO_LEFT_LETTER))
# Punctuation that takes the direction of the text around it.
NEUTRAL = re.compile(r"[()\[\]{}<>.,:;!?\u060c\u061b\u061f]")
MIRRORED = str.maketrans("()[]{}<>", ")(][}{><")


def reading_order(visual, right_to_left_line=True):
    """The text of a piece of a line in reading order, from its characters
    left to right as drawn (pdftotext's word boxes). In a right-to-left line the whole is reversed, then each run of
    other letters and digits (with what stands between them) back to its own
    order, and the brackets outside such runs, drawn mirrored, as they were
    written; in a left-to-right line each right-to-left run is reversed."""
    if not right_to_left_line:
        return RIGHT_TO_LEFT_RUN.sub(lambda run: run.group()[::-1].translate(MIRRORED), visual)
    reversed_text = visual[::-1]
    out, end = [], 0
    for run in LEFT_TO_RIGHT_RUN.finditer(reversed_text):
        out.append(reversed_text[end:run.start()].translate(MIRRORED))
        out.append(run.group()[::-1])
        end = run.end()
    out.append(reversed_text[end:].translate(MIRRORED))
    return "".join(out)


# A list's or a step's label at the left of a line.
LABEL = re.compile(r"\d+(\.\d+)*\.|[a-zA-Z]\.|\(\w+\)|[\u2022\u2013\u2014\u25aa\u25e6\u25cf-]")


def line_pieces(line, top, bottom, right_to_left_line, gap):
    """The pieces of one line of pdftotext's word boxes inside the page body,
    cut where the gap between two words is wider than gap times the word's
    height: (left, right, top, bottom, text) each, in its reading order as a line
    of a right-to-left paragraph or as one of a left-to-right paragraph (in
    a right-to-left one, a label at the line's left, such as a list's
    number, is a piece of its own)."""
    pieces = []
    for x0, y0, x1, y1, word in WORD.findall(line):
        x0, y0, x1, y1 = float(x0), float(y0), float(x1), float(y1)
        if y0 < top or y1 > bottom:
            continue
        label = right_to_left_line and len(pieces) == 1 and LABEL.fullmatch(pieces[0][4])
        if pieces and not label and x0 - pieces[-1][1] <= gap * (y1 - y0):
            last = pieces[-1]
            pieces[-1] = [last[0], x1, min(last[2], y0), max(last[3], y1), last[4] + " " + html.unescape(word)]
        else:
            pieces.append([x0, x1, y0, y1, html.unescape(word)])
    return [(x0, x1, y0, y1, reading_order(text, right_to_left_line)
            if right_to_left_line or RIGHT_TO_LEFT.search(text) else text)
            for x0, x1, y0, y1, text in pieces]


# The edges a column's lines line up at: the left one, and the right one,
# where right-to-left lines start (the index of the edge in a piece).
SIDES = (0, 1)
# The gaps, in word heights, that part two cells of a row: a wide one, and
# a narrow one for a line that ends at its cell's right edge beside the
# next cell's text (a little over a blank).
GAPS = (0.4, 0.25)


def column_texts(pdf, right_to_left_lines):
    """The text of the page bodies by columns, read two ways from
    pdftotext's word boxes (lines cut into pieces at wide gaps: the lines of
    the cells of a table row side by side, which the plain text
    interleaves):
    - per text block, the pieces that start at one left edge, or end at one
      right edge, (within 2 points) joined in their order;
    - per page, the pieces that start at one left edge (or end at one right
      edge) and follow each other
      down the page without a gap (from half a line over the last piece, where
      a taller face overlaps it, to a third of a line below it)
      joined: a cell's text that pdftotext cuts into two blocks where a
      line is taller than the others (a sub- or superscript, a face of
      another script), with the block of the next cell between them."""
    layout = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], capture_output=True, check=True).stdout.decode(
        "utf-8", "replace")
    top, bottom = float(BODY[3]), float(BODY[3]) + float(BODY[7])
    texts = []
    for page, gap in ((page, gap) for page in re.findall(r"<page [^>]*>(.*?)</page>", layout, re.S) for gap in GAPS):
        page_pieces = []
        for block in re.findall(r"<block [^>]*>(.*?)</block>", page, re.S):
            for side in SIDES:
                columns = {}  # edge: its pieces
                for line in re.findall(r"<line [^>]*>(.*?)</line>", block, re.S):
                    for piece in line_pieces(line, top, bottom, right_to_left_lines, gap):
                        if side == 0:
                            page_pieces.append(piece)
                        edge = next((e for e in columns if abs(e - piece[side]) <= 2), piece[side])
                        columns.setdefault(edge, []).append(piece[4])
                texts.extend(" ".join(parts) for parts in columns.values())
        for side in SIDES:
            chains = []  # [edge, bottom of the last piece, its pieces]
            for piece in sorted(page_pieces, key=lambda p: (p[2], p[side])):
                edge, y0, y1, text = piece[side], piece[2], piece[3], piece[4]
                chain = next((c for c in chains if abs(c[0] - edge) <= 2 and -(y1 - y0) / 2 <= y0 - c[1] <= (y1 - y0) / 3),
                             None)
                if chain is None:
                    chains.append([edge, y1, [text]])
                else:
                    chain[1] = y1
                    chain[2].append(text)
            texts.extend(" ".join(chain[2]) for chain in chains)
    return "\n".join(texts)


# What pdftotext adds to the page's text that is no character shown: soft
# hyphens, and the directional embeddings and marks around the runs of a
# right-to-left line (its words stay in their reading order inside them).
NOT_SHOWN = re.compile("[\u00ad\u200e\u200f\u202a-\u202e\u2066-\u2069]")


def shown(text):
    return NOT_SHOWN.sub("", text)


def compact(text):
    return re.sub(r"\s+", "", text)


def as_single_byte(text):
    """The text as a printer that knows only Windows-1252 prints it."""
    return text.encode("cp1252", "replace").decode("cp1252")


def not_embedded(pdf):
    """The fonts pdffonts lists as not embedded."""
    lines = subprocess.run(["pdffonts", pdf], capture_output=True, check=True).stdout.decode(
        "utf-8", "replace").splitlines()[2:]
    # From the right: generation, object number, uni, sub, emb; the name first.
    return sorted({line.split()[0] for line in lines if line.split()[-5] != "yes"})


def segments(element, out):
    if element.text and flat(element.text):
        out.append(flat(element.text))
    for child in element:
        segments(child, out)
        if child.tail and flat(child.tail):
            out.append(flat(child.tail))


def module_code(ident):
    """The file name's code of a dmRefIdent: DMC-... or DME-PRODUCER-CODE-..."""
    a = ident.find("dmCode").attrib
    code = "%s-%s-%s-%s%s-%s-%s%s-%s%s-%s" % (
        a["modelIdentCode"], a["systemDiffCode"], a["systemCode"], a["subSystemCode"], a["subSubSystemCode"],
        a["assyCode"], a["disassyCode"], a["disassyCodeVariant"], a["infoCode"], a["infoCodeVariant"],
        a["itemLocationCode"])
    if a.get("learnCode"):
        code += "-" + a["learnCode"] + a.get("learnEventCode", "")
    extension = ident.find("identExtension")
    if extension is not None:
        return "DME-%s-%s-%s" % (extension.get("extensionProducer"), extension.get("extensionCode"), code)
    return "DMC-" + code


def pm_code(element):
    if element is None:
        return ""
    a = element.attrib
    return "PMC-%s-%s-%s-%s" % (a.get("modelIdentCode"), a.get("pmIssuer"), a.get("pmNumber"), a.get("pmVolume"))


def cited_modules(folder, publication, modules=None, unknown=None, seen=None):
    """The modules the publication module cites, those of the publication
    modules it cites included, in their order."""
    if modules is None:
        modules, unknown, seen = [], [], set()
    seen.add(publication)
    files = sorted(os.listdir(folder))
    content = ET.parse(os.path.join(folder, publication)).getroot().find("content")
    for ref in content.iter():
        if ref.tag == "dmRefIdent":
            code = module_code(ref)
        elif ref.tag == "pmRefIdent":
            # A publication module by the code it holds, as the run finds it.
            code = pm_code(ref.find("pmCode"))
            found = [f for f in files if f.upper().startswith("PMC-") and pm_code(
                ET.parse(os.path.join(folder, f)).getroot().find("identAndStatusSection/pmAddress/pmIdent/pmCode")) == code]
            if not found:
                unknown.append(code)
            elif found[-1] not in seen:
                cited_modules(folder, found[-1], modules, unknown, seen)
            continue
        else:
            continue
        found = [f for f in files if f.upper().startswith(code.upper() + "_")]
        if not found:
            unknown.append(code)
        elif found[-1] not in modules:
            modules.append(found[-1])
    return modules, unknown


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pdf")
    parser.add_argument("folder")
    parser.add_argument("publication")
    parser.add_argument("--max-missing", type=float, default=0.0)
    parser.add_argument("--embedded-fonts", action="store_true")
    args = parser.parse_args()
    text = subprocess.run(["pdftotext"] + BODY + [args.pdf, "-"], capture_output=True, check=True).stdout
    pdf = flat(unicodedata.normalize("NFKC", shown(text.decode("utf-8", "replace"))))
    pdf_compact = compact(pdf)
    # A line's direction is not in the word boxes: with right-to-left
    # letters, its lines are read both ways.
    readings = (False, True) if RIGHT_TO_LEFT.search(pdf) else (False,)
    columns = compact(unicodedata.normalize("NFKC", flat(shown("\n".join(
        column_texts(args.pdf, reading) for reading in readings)))))
    # Where a line's direction is a guess, so is the side of the neutral
    # punctuation between runs of two directions: a text is also found
    # without it.
    columns_unpunctuated = NEUTRAL.sub("", columns) if len(readings) > 1 else None
    modules, unknown = cited_modules(args.folder, args.publication)
    total = missing = questioned = 0
    for name in modules:
        try:
            root = ET.parse(os.path.join(args.folder, name)).getroot()
        except ET.ParseError as error:
            # The run prints a placeholder page for a module it cannot read.
            print("%s: not well-formed (%s), left out" % (name, error))
            continue
        status = root.find("identAndStatusSection/dmStatus")
        if status is not None and status.get("issueType") == "deleted":
            continue  # a placeholder page says its issue deletes it
        content = root.find("content")
        if content is None:
            continue
        kinds = [child.tag for child in content if child.tag not in NOT_TYPES]
        if kinds and kinds[0].lower() in PLACEHOLDER_TYPES:
            continue
        for group in content.findall("referencedApplicGroup"):
            content.remove(group)
        texts = []
        segments(content, texts)
        texts = [unicodedata.normalize("NFKC", t) for t in texts if re.search(r"\w", t)]
        lost = [t for t in texts if t not in pdf and compact(t) not in pdf_compact and compact(t) not in columns and not (
            columns_unpunctuated is not None and NEUTRAL.sub("", compact(t)) in columns_unpunctuated)]
        total += len(texts)
        missing += len(lost)
        if lost:
            print("%s (%s): %d of %d texts missing" % (name, kinds[0] if kinds else "?", len(lost), len(texts)))
            for t in lost:
                single = as_single_byte(t)
                if single != t and compact(single) in pdf_compact:
                    questioned += 1
                    print("    " + t + "    [printed with ? for letters: " + single + "]")
                else:
                    print("    " + t)
    for code in unknown:
        print("not in the input: " + code)
    share = 100.0 * missing / total if total else 0.0
    print("%d modules, %d texts, %d missing (%.2f %%), %d of them printed with ?" % (
        len(modules), total, missing, share, questioned))
    status = 1 if share > args.max_missing else 0
    if args.embedded_fonts:
        fonts = not_embedded(args.pdf)
        if fonts:
            print("fonts not embedded: " + ", ".join(fonts))
            status = 1
    repeat = os.path.join(args.folder, "..", "Generated.txt")
    if status and os.path.exists(repeat):
        with open(repeat, encoding="utf-8") as f:
            print("to repeat: " + f.read().strip())
    return status


if __name__ == "__main__":
    sys.exit(main())
