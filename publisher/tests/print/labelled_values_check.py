#!/usr/bin/env python3
"""Checks that every value of the printed modules stands in its row under its label.

    labelled_values_check.py TABLE README WORDS_SHEET PDF INPUT_FOLDER

TABLE (labelled_values.tsv) says, per module type, which values the print
edition writes and where: each row names the type (an element below
`content`), the instances (a path from it, one table row or record each),
the value (a path from the instance), the label (a word of WORDS_SHEET, such
as wPartNumber, or a text in quotes) and the place:

- key: the value that starts the instance's row, in the column under the
  label (a table row reaches down to the next text in that column);
- column: the value in the instance's row, in the column under the label;
- labelled: "Label: value" in the instance's row;
- flag: the label stands in the row exactly when the value is true;
- text: the value on the module's pages (a caption, a title);
- exempt: not printed; the last column names why, in words that
  publisher/README.md (README) writes for the values only machines read.

Paths are those of ElementTree with "../" to climb and "@name" at the end
for an attribute; "a | b" takes the first alternative that gives a value;
"=name(argument)" is one of the derived values of DERIVED below (a coded
attribute's meaning is read from the business rules the module names, in
the configuration's BREX folder beside README or in INPUT_FOLDER).

The modules checked are those of INPUT_FOLDER whose code the pages of PDF
print in their foot line ("DMC-... | Issue ..."). For each instance every value is looked up
on the module's pages (pdftotext -bbox); then every attribute and text of
the module's type element that no row of the table names is a failure ("not
in the table"). Prints one line per failure; the exit code is 1 when there
is one.
"""
import csv
import glob
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

from records_check import pdf_words

XLINK = "{http://www.w3.org/1999/xlink}"


def flat(text):
    return re.sub(r"\s+", " ", text or "").strip()


# --- The table ---------------------------------------------------------------

def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.rstrip("\n").split("\t")
            if len(cells) < 5:
                raise SystemExit("%s:%d: fewer than five columns" % (path, number))
            cells += [""] * (6 - len(cells))
            rows.append(dict(type=cells[0], instances=cells[1], value=cells[2], label=cells[3], place=cells[4],
                             why=cells[5], line=number))
    return rows


def label_text(label, words):
    if label.startswith("'") or label.startswith('"'):
        return label[1:-1]
    if label in ("", "-"):
        return ""
    if "#" in label:
        # The n-th column of one name ("wContact#2": the second "Contact").
        base, n = label.rsplit("#", 1)
        return "%s#%s" % (label_text(base, words), n)
    if label.startswith("f:"):
        return table_word(FIELD_NAMES, label[2:]) or name_as_words(label[2:])
    return words.get(label, label)


def name_as_words(name):
    """A field without a word of the run as the sheets name it: "startupDuration" as "Startup duration"."""
    text = re.sub(r"[:_-]", " ", re.sub(r"([A-Z])", lambda m: " " + m.group(1).lower(), name))
    return text[:1].upper() + text[1:]


def table_word(table, name):
    """The word a "|name=word|" table of the run gives name; None without one."""
    found = re.search(r"\|%s=([^|]*)\|" % re.escape(name), table)
    return found.group(1) if found else None


# --- The modules -------------------------------------------------------------

class Module:
    def __init__(self, path, folder):
        self.path = path
        self.folder = folder
        self.root = ET.parse(path).getroot()
        self.parent = {child: parent for parent in self.root.iter() for child in parent}
        code = self.root.find("identAndStatusSection/dmAddress/dmIdent/dmCode")
        self.code = None
        if code is not None:
            a = code.attrib
            self.code = "DMC-%s-%s-%s-%s%s-%s-%s%s-%s%s-%s" % (
                a.get("modelIdentCode"), a.get("systemDiffCode"), a.get("systemCode"), a.get("subSystemCode"),
                a.get("subSubSystemCode"), a.get("assyCode"), a.get("disassyCode"), a.get("disassyCodeVariant"),
                a.get("infoCode"), a.get("infoCodeVariant"), a.get("itemLocationCode"))
        self.content = self.root.find("content")


def select(module, node, path):
    """(values, covered): the texts a path gives from node and the (element, attribute or None) they are."""
    path = path.strip()
    while path.startswith("../"):
        node = module.parent.get(node)
        path = path[3:]
        if node is None:
            return [], []
    attr = None
    if path.startswith("@"):
        attr, path = path[1:], "."
    elif "/@" in path:
        path, attr = path.rsplit("/@", 1)
    elif path == "..":
        node, path = module.parent.get(node), "."
        if node is None:
            return [], []
    attr = attr.replace("xlink:", XLINK) if attr else attr
    values, covered = [], []
    for element in node.findall(path) if path not in ("", ".") else [node]:
        if attr:
            if attr in element.attrib:
                values.append(flat(element.attrib[attr]))
                covered.append((element, attr))
        else:
            text = flat("".join(element.itertext()))
            values.append(text)
            covered.extend((e, None) for e in element.iter())
    return [v for v in values if v], covered


def evaluate(module, modules, node, spec):
    """The values of a value spec (its first alternative with values) and the nodes all alternatives name."""
    chosen, covered_all = [], []
    for alternative in spec.split(" | "):
        alternative = alternative.strip()
        if alternative.startswith("="):
            name, argument = re.match(r"=(\w[\w-]*)\((.*)\)$", alternative).groups()
            values, covered = DERIVED[name](module, modules, node, argument)
        else:
            values, covered = select(module, node, alternative)
        covered_all.extend(covered)
        chosen = chosen or values
    return chosen, covered_all


# --- Derived values ----------------------------------------------------------

def part_spec(modules, number, maker):
    for other in modules:
        for spec in other.root.iter("partSpec"):
            ident = spec.find("partIdent")
            if ident is not None and ident.get("partNumberValue") == number and \
                    ident.get("manufacturerCodeValue") == maker:
                return other, spec
    return None, None


def derived_part(module, modules, node, argument):
    """A value of the parts repository's `partSpec` entry of the item's part (partRef)."""
    ref = node.find("partRef")
    if ref is None:
        return [], []
    other, spec = part_spec(modules, ref.get("partNumberValue"), ref.get("manufacturerCodeValue"))
    if spec is None:
        return [], []
    values, _ = select(other, spec, argument)
    return values, []


def callout(text):
    """An item number, callout or hotspot name as one compares them: blanks and leading zeros gone."""
    text = flat(text).upper()
    stripped = text.lstrip("0")
    return stripped if stripped else ("0" if text else "")


def cgm_hotspot_names(path):
    """The names of the hotspots (application structures) of a CGM, binary or clear text."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return set()
    if data.lstrip()[:5].upper() == b"BEGMF":
        text = data.decode("latin-1")
        return set(re.findall(r"APSATTR\s+'name'\s+\"\s*14\s+1\s+'([^']*)'", text, re.I))
    names, i, in_aps = set(), 0, False
    while i + 2 <= len(data):
        head = struct.unpack(">H", data[i:i + 2])[0]
        i += 2
        cls, eid, length = head >> 12, (head >> 5) & 0x7F, head & 0x1F
        if length == 31:
            body = b""
            while i + 2 <= len(data):
                part = struct.unpack(">H", data[i:i + 2])[0]
                i += 2
                size = part & 0x7FFF
                body += data[i:i + size]
                i += size + (size & 1)
                if not part >> 15:
                    break
        else:
            body = data[i:i + length]
            i += length + (length & 1)
        if cls == 0 and eid == 21:
            in_aps = True
        elif cls == 9 and eid == 1 and in_aps and body:
            size = body[0]
            if body[1:1 + size] == b"name":
                # The data record: a long string, its type, count and the string itself.
                m = re.search(rb"\x00\x01(.)(.*)$", body[1 + size:], re.S)
                if m:
                    names.add(m.group(2)[:m.group(1)[0]].decode("latin-1"))
    return names


def figure_hotspots(module, figure):
    """The hotspot names of a figure: its hotspot elements and its graphics' own hotspots."""
    names = {callout(h.get("applicationStructureName", "")) for h in figure.iter("hotspot")}
    for graphic in figure.iter("graphic"):
        ident = graphic.get("infoEntityIdent", "")
        for name in glob.glob(os.path.join(module.folder, ident + ".*")):
            names.update(callout(n) for n in cgm_hotspot_names(name) if name.lower().endswith(".cgm"))
    return names


def derived_not_illustrated(module, modules, node, argument):
    """True where the data says so or no figure of the item's figure number carries its callout."""
    own = node.findall("partLocationSegment/notIllustrated")
    if own:
        return ["yes"], [(e, None) for e in own]
    csn = module.parent.get(node)
    figures = module.content.findall(".//figure")
    number = callout(csn.get("figureNumber", "")) if csn is not None else ""
    chosen = figures
    if number.isdigit() and 1 <= int(number) <= len(figures):
        chosen = [figures[int(number) - 1]]
    item = callout(csn.get("item", "")) if csn is not None else ""
    if any(item in figure_hotspots(module, f) for f in chosen):
        return [], []
    return ["yes"], []


def derived_ref(module, modules, node, argument):
    """The values a reference names: "REFS_PATH -> TARGET_PATH -> VALUE_PATH" (internal references by id)."""
    refs_path, target_path, value_path = [p.strip() for p in argument.split("->")]
    ids, covered = select(module, node, refs_path)
    values = []
    for ident in " ".join(ids).split():
        for target in module.content.iterfind(target_path):
            if target.get("id") == ident:
                values.extend(select(module, target, value_path)[0])
    return values, covered


def derived_join(module, modules, node, argument):
    """The values of the paths written together without blanks ("01" "A" as "01A")."""
    text, covered = "", []
    for path in argument.split():
        values, nodes = select(module, node, path)
        text += "".join(values)
        covered.extend(nodes)
    return ([text] if text else []), covered


def derived_words(module, modules, node, argument):
    """Groups of paths ("a b; c d") as words of one text, each group's values written together ("01 000")."""
    texts, covered = [], []
    for group in argument.split(";"):
        values, nodes = derived_join(module, modules, node, group)
        texts += values
        covered.extend(nodes)
    return ([" ".join(texts)] if texts else []), covered


def derived_dashes(module, modules, node, argument):
    """The indenture printed as dashes before a description: "- -" for the third level."""
    values, covered = select(module, node, argument)
    depth = int(values[0]) - 1 if values and values[0].isdigit() else 0
    return ([" ".join(["-"] * depth)] if depth > 0 else []), covered


def derived_if_several(module, modules, node, argument):
    """The value where the instance has siblings of its name (an item sequence number of several)."""
    values, covered = select(module, node, argument)
    parent = module.parent.get(node)
    several = parent is not None and len(parent.findall(node.tag)) > 1
    return (values if several else []), covered


def derived_level_name(module, modules, node, argument):
    """A maintenance level as the chart heads it without business rules: "Level 2" for ml02."""
    values, covered = select(module, node, argument)
    names = []
    for code in values:
        number = code[2:] if code.lower().startswith("ml") else ""
        names.append("%s %s" % (WORDS["wLevel"], int(number) if number.isdigit() else code))
    return names, covered


def derived_next(module, modules, node, argument):
    """The text of the element right after the instance when it has this name (a remark after its code)."""
    parent = module.parent.get(node)
    siblings = list(parent) if parent is not None else []
    at = siblings.index(node) if node in siblings else -1
    if 0 <= at < len(siblings) - 1 and siblings[at + 1].tag == argument:
        return select(module, siblings[at + 1], ".")
    return [], []


def code_of(element):
    """The code a dmCode element names, as a module's own ("DMC-...")."""
    if element is None:
        return None
    a = element.attrib
    return "DMC-%s-%s-%s-%s%s-%s-%s%s-%s%s-%s" % tuple(a.get(n) for n in (
        "modelIdentCode", "systemDiffCode", "systemCode", "subSystemCode", "subSubSystemCode", "assyCode",
        "disassyCode", "disassyCodeVariant", "infoCode", "infoCodeVariant", "itemLocationCode"))


def derived_applic_name(module, modules, node, argument):
    """The name a property or condition has in the applicability cross-reference table that names the
    module (and the condition table that one names); else in any of them; else its identifier."""
    idents, covered = select(module, node, argument)
    acts = [m for m in modules if m.content is not None and m.content.find("applicCrossRefTable") is not None]
    own = [m for m in acts if code_of(m.content.find("applicCrossRefTable/productCrossRefTableRef/dmRef/dmRefIdent/"
                                                     "dmCode")) == module.code]
    cct_codes = {code_of(m.content.find("applicCrossRefTable/condCrossRefTableRef/dmRef/dmRefIdent/dmCode"))
                 for m in own}
    ccts = [m for m in modules if m.content is not None and m.content.find("condCrossRefTable") is not None]
    chosen = (own or acts) + ([m for m in ccts if m.code in cct_codes] or ccts)
    names = []
    for ident in idents:
        found = [flat("".join(e.find("name").itertext())) for m in chosen for kind in ("productAttribute", "cond")
                 for e in m.content.iter(kind) if e.get("id") == ident and e.find("name") is not None]
        names.append(found[0] if found else ident)
    return names, covered


BREX_FOLDERS = []


def brex_meanings(module):
    """The meanings the business rules the module names give coded attributes: {(attribute, code): meaning};
    those of the rules a project's rules build on (their own BREX reference) where theirs give none."""
    meanings, seen = {}, set()
    code = code_of(module.root.find("identAndStatusSection/dmStatus/brexDmRef/dmRef/dmRefIdent/dmCode"))
    while code is not None and code not in seen:
        seen.add(code)
        names = [n for folder in BREX_FOLDERS + [module.folder] for n in glob.glob(os.path.join(folder, code + "_*"))]
        code = None
        for name in names[:1]:
            try:
                root = ET.parse(name).getroot()
            except ET.ParseError:
                continue
            for rule in (e for e in root.iter() if e.find("objectPath") is not None):
                path = rule.find("objectPath")
                attr = re.search(r"@(\w+)\s*$", path.text or "") if path is not None else None
                for value in rule.iter("objectValue") if attr else []:
                    if flat(value.text) and value.get("valueForm", "single") == "single":
                        meanings.setdefault((attr.group(1), value.get("valueAllowed")), flat(value.text))
            code = code_of(root.find("identAndStatusSection/dmStatus/brexDmRef/dmRef/dmRefIdent/dmCode"))
    return meanings


def derived_meaning(module, modules, node, argument):
    """A coded attribute as the page prints it: the meaning its business rules give, else the code."""
    values, covered = select(module, node, argument)
    meanings = brex_meanings(module)
    names = [attr for element, attr in covered]
    return [meanings.get((name, value)) or table_word(CODE_MEANINGS, "%s.%s" % (name, value)) or value
            for name, value in zip(names, values)], covered


def derived_own_text(module, modules, node, argument):
    """The text of the elements themselves, without that of the elements inside them."""
    values, covered = [], []
    for element in node.findall(argument):
        text = flat(element.text)
        if text:
            values.append(text)
            covered.append((element, None))
    return values, covered


def derived_system_code(module, modules, node, argument):
    """A system code as a module code writes it: "AAA D00-00-00" (the system, its subsystem and
    sub-subsystem, the assembly), as far as the element gives it."""
    values, covered = [], []
    for element in node.findall(argument):
        a = element.attrib
        text = flat("%s %s" % (a.get("systemDiffCode", ""), a.get("systemCode", "")))
        if "subSystemCode" in a:
            text += "-" + a["subSystemCode"] + a.get("subSubSystemCode", "")
        if "assyCode" in a:
            text += "-" + a["assyCode"]
        values.append(text)
        covered += [(element, n) for n in ("systemDiffCode", "systemCode", "subSystemCode", "subSubSystemCode",
                                           "assyCode") if n in a]
    return values, covered


def derived_dm_code(module, modules, node, argument):
    """The code a module reference names, as the page writes it ("DMC-...")."""
    elements = node.findall(argument)
    return [code_of(e) for e in elements], [(e, n) for e in elements for n in e.attrib]


def derived_flag(module, modules, node, argument):
    """A flag attribute: true ("yes") where it is set (1, yes, true); the attribute named either way."""
    values, covered = select(module, node, argument)
    return (["yes"] if any(v.lower() in ("1", "yes", "true") for v in values) else []), covered


def derived_functional_item(module, modules, node, argument):
    """The name the run's repositories give a functional item by its number."""
    numbers, covered = select(module, node, argument)
    names = []
    for number in numbers:
        for other in modules:
            for spec in other.root.iter("functionalItemSpec"):
                ident = spec.find("functionalItemIdent")
                if ident is not None and ident.get("functionalItemNumber") == number and spec.find("name") is not None:
                    names.append(flat("".join(spec.find("name").itertext())))
                    break
            else:
                continue
            break
    return names, covered


def derived_tool(module, modules, node, argument):
    """The name the run's tool repositories give a tool by its number: its short name, else its description."""
    numbers, covered = select(module, node, argument)
    names = []
    for number in numbers:
        for other in modules:
            spec = next((s for s in other.root.iter("toolSpec") if s.find("toolIdent") is not None and
                         s.find("toolIdent").get("toolNumber") == number), None)
            if spec is None:
                continue
            name = next((flat("".join(e.itertext())) for e in (spec.find("itemIdentData/shortName"),
                                                                  spec.find("itemIdentData/descrForPart"))
                         if e is not None and flat("".join(e.itertext()))), None)
            if name:
                names.append(name)
            break
    return names, covered


def derived_unit(module, modules, node, argument):
    """A unit of measure as a reader writes it: "degF" as "\u00b0F", others as they are."""
    values, covered = select(module, node, argument)
    return [("\u00b0" + v[3:]) if v.startswith("deg") and len(v) == 4 else v for v in values], covered


TOLERANCE_SIGNS = {"plusorminus": "\u00b1", "plus": "+", "minus": "\u2212"}


def derived_tolerance(module, modules, node, argument):
    """A tolerance as the page writes it, its sign before its value: "\u00b11"."""
    values, covered = [], []
    for element in node.findall(argument):
        if element.get("toleranceValue"):
            values.append(TOLERANCE_SIGNS.get(element.get("toleranceType"), "") + flat(element.get("toleranceValue")))
            covered += [(element, "toleranceValue"), (element, "toleranceType")]
    return values, covered


DERIVED = {"part": derived_part, "notIllustrated": derived_not_illustrated, "ref": derived_ref, "join": derived_join, "words": derived_words,
           "dashes": derived_dashes, "ifSeveral": derived_if_several, "levelName": derived_level_name, "next": derived_next,
           "applicName": derived_applic_name, "meaning": derived_meaning, "ownText": derived_own_text,
           "tolerance": derived_tolerance,
           "systemCode": derived_system_code, "dmCode": derived_dm_code, "flag": derived_flag,
           "functionalItem": derived_functional_item, "unit": derived_unit, "tool": derived_tool}
WORDS = {}
FIELD_NAMES = ""
CODE_MEANINGS = ""


# --- The pages ---------------------------------------------------------------

def tokens(text):
    return [t for t in flat(text).split(" ") if t]


def bare(token):
    return token.rstrip(";,.").rstrip(":").strip("()")


def sequence_end(words, wanted, slack=3):
    """The index of the last word of the first place where the tokens stand in the words in this order,
    each within slack foreign words of the last; None where they do not."""
    wanted = [bare(t) for t in wanted]
    texts = [bare(t) for _, _, t in words]
    for start in range(len(texts)):
        if texts[start] != wanted[0]:
            continue
        at, ok = start, True
        for token in wanted[1:]:
            found = next((i for i in range(at + 1, min(len(texts), at + 2 + slack)) if texts[i] == token), None)
            if found is None:
                ok = False
                break
            at = found
        if ok:
            return at
    return None


def holds_sequence(words, wanted, slack=3):
    """Whether the tokens stand in the words in this order, each within slack foreign words of the last."""
    return sequence_end(words, wanted, slack) is not None


def unhyphenated(words):
    """The words of a column with a word broken at its line's end ("Non-" "Safety") joined again."""
    joined = []
    for word in words:
        if joined and len(joined[-1][2]) > 1 and joined[-1][2].endswith("-") and word[1] > joined[-1][1] + 2:
            joined[-1] = (joined[-1][0], joined[-1][1], joined[-1][2] + word[2])
        else:
            joined.append(word)
    return joined


def holds_either(words, wanted, slack=3):
    """Whether the words hold the tokens as they stand or with their broken words joined again
    (a contact "G1-" ends in a hyphen of its own)."""
    return holds_sequence(words, wanted, slack) or holds_sequence(unhyphenated(words), wanted, slack)


def head_bounds(words, heads, row_y):
    """Per head its column (left, right) on the nearest line above row_y that holds every head, in any
    order; heads of the same first word ("Level 1", "Level 3") are told apart by their whole text."""
    def order(head):
        return int(head.rsplit("#", 1)[1]) if "#" in head and head.rsplit("#", 1)[1].isdigit() else 1

    def text(head):
        return head.rsplit("#", 1)[0] if "#" in head else head
    heads = sorted(heads, key=order)
    firsts = [tokens(text(h))[0] for h in heads]
    best = None
    for y0 in sorted({y for x, y, t in words if t == firsts[0] and y < row_y}, reverse=True):
        line = sorted((x, bare(t)) for x, y, t in words if abs(y - y0) < 2)
        edges, used = {}, set()
        for head in heads:
            wanted = [bare(t) for t in tokens(text(head))]
            whole = firsts.count(wanted[0]) > 1
            at = next((i for i in range(len(line)) if i not in used and line[i][1] == wanted[0] and
                       (not whole or [t for _, t in line[i:i + len(wanted)]] == wanted)), None)
            if at is None:
                break
            used.add(at)
            edges[head] = line[at][0]
        if len(edges) == len(heads):
            best = edges
            break
    if best is None:
        return None
    xs = sorted(best.values())
    return {head: (x - 2, (xs[xs.index(x) + 1] - 2) if xs.index(x) + 1 < len(xs) else 1e9) for head, x in best.items()}


class Instance:
    """One instance's expected values, looked up on the module's pages."""

    def __init__(self, what, heads, key, values, starts=()):
        self.what, self.heads, self.key, self.values = what, heads, key, values
        # The first words of the type's keys: where another row may start.
        self.starts = {bare(t) for t in starts}

    def check(self, pages):
        """None when some occurrence of the key holds every value in its place; else the first failure."""
        key_head, key_value = self.key
        failure = "%s %r: no row under %r" % (self.what, key_value, key_head)
        key_tokens = tokens(key_value)
        for number, words in enumerate(pages):
            for index, (x0, y0, text) in enumerate(words):
                if bare(text) != bare(key_tokens[0]):
                    continue
                bounds = head_bounds(words, self.heads, y0 - 1)
                if bounds is None:
                    continue
                left, right = bounds[key_head]
                if not left <= x0 < right:
                    continue
                # The key may wrap over the cell's next lines ("Distribution module" "(VV1)").
                cell = unhyphenated(sorted((w for w in words if left <= w[0] < right and y0 - 2 <= w[1] <= y0 + 40),
                                           key=lambda w: (round(w[1]), w[0])))
                end = sequence_end(cell, key_tokens, 0)
                if end is None:
                    continue
                key_bottom = cell[end][1] + 2
                ends = self.row_ends(words, left, right, key_bottom)
                bottom = min(ends) - 1 if ends else 1e9
                row = sorted((w for w in words if y0 - 2 <= w[1] < bottom), key=lambda w: (round(w[1]), w[0]))
                if not ends and number + 1 < len(pages):
                    row += self.continued(pages[number + 1], left, right)
                missing = []
                for place, head, value, expected in self.values:
                    if place == "column":
                        l, r = bounds[head]
                        ok = holds_either([w for w in row if l <= w[0] < r], tokens(value), 0)
                    elif place == "labelled":
                        # In the row, or within one column of it (a value wrapped below its label).
                        wanted = tokens(head) + tokens(value)
                        # A field of several parts ("Source: MRB D6-1234 (My Publication), January 2007")
                        # holds the value a few words after its label.
                        ok = holds_sequence(row, wanted) or any(
                            holds_either([w for w in row if l <= w[0] < r], wanted, 8)
                            for l, r in bounds.values())
                    else:  # flag
                        ok = holds_sequence(row, tokens(head), 0) == expected
                    if not ok:
                        missing.append(("%s %r" % (head, value)) if place != "flag" else
                                       ("%r %s" % (head, "missing" if expected else "printed, but not true")))
                if not missing:
                    return None
                failure = "%s %r: not in their places: %s" % (self.what, key_value, "; ".join(missing))
        return failure


    def row_ends(self, words, left, right, top):
        """Where rows below top start: the lines of the key column whose first word is a key's first
        word, and the head lines. A row reaches down to the first of them; its key column may go on
        (an applicability, a harness) as the other columns do."""
        column = [w for w in words if left <= w[0] < right and w[1] > top]
        firsts = {bare(tokens(h.rsplit("#", 1)[0])[0]) for h in self.heads}
        return [y for x, y, t in column if (bare(t) in self.starts and x == min(
            cx for cx, cy, _ in column if abs(cy - y) < 2)) or firsts <= {
                bare(wt) for wx, wy, wt in words if abs(wy - y) < 2}]

    def continued(self, words, left, right):
        """A row's rest on the next page: below the table's repeated head line, above the next row's start
        (nothing where the page does not repeat the head line)."""
        heads = [(y, t) for x, y, t in words if t == tokens(self.heads[0])[0]]
        head_y = next((y for y, t in sorted(heads) if head_bounds(words, self.heads, y + 1) is not None), None)
        if head_y is None:
            return []
        ends = self.row_ends(words, left, right, head_y + 2)
        bottom = min(ends) - 1 if ends else 1e9
        # Page coordinates below the first page's: the rest reads after the row's first part.
        return sorted(((x, y + 1e4, t) for x, y, t in words if head_y + 2 < y < bottom), key=lambda w: (round(w[1]), w[0]))


# --- The check ---------------------------------------------------------------

def main():
    table_file, readme, words_sheet, pdf, folder = sys.argv[1:6]
    with open(words_sheet, encoding="utf-8") as f:
        words = dict(re.findall(r"<xsl:variable name=\"(w[A-Za-z]+)\" select=\"'([^']*)'\"", f.read()))
    WORDS.update(words)
    global FIELD_NAMES, CODE_MEANINGS
    with open(words_sheet, encoding="utf-8") as f:
        sheet = f.read()
    fields = re.search(r'<xsl:variable name="wFieldNames" select="concat\((.*?)\)"/>', sheet, re.S)
    FIELD_NAMES = "".join(re.findall(r"'([^']*)'", fields.group(1))) if fields else ""
    CODE_MEANINGS = words.get("wCodeMeanings", "")
    with open(readme, encoding="utf-8") as f:
        readme_text = flat(f.read())
    BREX_FOLDERS.append(os.path.join(os.path.dirname(os.path.abspath(readme)), "config", "DTDs", "BREX"))
    table = read_table(table_file)
    failures = []
    for row in table:
        if row["place"] not in ("key", "column", "labelled", "flag", "text", "exempt"):
            failures.append("table line %d: unknown place %r" % (row["line"], row["place"]))
        if row["place"] == "exempt" and (not row["why"] or flat(row["why"]) not in readme_text):
            failures.append("table line %d: the reason %r is not written in %s" % (row["line"], row["why"], readme))
    pages = pdf_words(pdf)
    # A module's pages end with its code, "|" and its issue (a list of modules names codes too).
    page_codes = [{p[i][2] for i in range(len(p) - 1) if p[i + 1][2] == "|"} for p in pages]
    names = sorted(glob.glob(os.path.join(folder, "*.xml")) + glob.glob(os.path.join(folder, "*.XML")))
    modules = []
    for name in names:
        try:
            modules.append(Module(name, folder))
        except ET.ParseError:
            continue
    types = sorted({r["type"] for r in table if r["type"] != "*"})
    checked = {t: 0 for t in types}
    instances = 0
    for module in modules:
        if module.code is None or module.content is None:
            continue
        own_pages = [p for p, codes in zip(pages, page_codes) if module.code in codes]
        if not own_pages:
            continue
        for type_name in types:
            for element in module.content.iter(type_name):
                checked[type_name] += 1
                instances += check_type(module, modules, element, type_name, table, words, own_pages, failures, types)
    for type_name, count in checked.items():
        print("%s: %d printed" % (type_name, count))
    for failure in failures:
        print(failure)
    print("%d instances, %d failures" % (instances, len(failures)))
    return 1 if failures else 0


def row_label(module, modules, node, row, words, covered=None):
    """The label of a row: a word of the run, a quoted text, or "=name(argument)" derived per instance
    (whose nodes, such as a property's identifier, the label prints)."""
    if row["label"].startswith("="):
        values, nodes = evaluate(module, modules, node, row["label"])
        if covered is not None:
            covered.update((id(e), a) for e, a in nodes)
        return values[0] if values else ""
    return label_text(row["label"], words)


def check_type(module, modules, element, type_name, table, words, pages, failures, types):
    rows = [r for r in table if r["type"] in (type_name, "*")]
    covered = set()
    count = 0
    label = os.path.basename(module.path)
    # The first words that start a row: those of the keys.
    starts = set()
    for r in rows:
        if r["type"] == type_name and r["place"] == "key":
            for node in [element] if r["instances"] in ("", ".") else element.findall(r["instances"]):
                starts.update(tokens(v)[0] for v in evaluate(module, modules, node, r["value"])[0] if tokens(v))
    for spec in sorted({r["instances"] for r in rows if r["type"] == type_name}):
        spec_rows = [r for r in rows if r["type"] == type_name and r["instances"] == spec]
        keys = [r for r in spec_rows if r["place"] == "key"]
        found = [element] if spec in ("", ".") else element.findall(spec)
        # The column heads in the order the table names them, over all instances.
        heads = []
        for node in found:
            for r in spec_rows:
                if r["place"] not in ("key", "column") or not evaluate(module, modules, node, r["value"])[0]:
                    continue
                head = row_label(module, modules, node, r, words)
                if head and head not in heads:
                    heads.append(head)
        for node in found:
            values = []
            key = None
            for r in spec_rows:
                got, nodes = evaluate(module, modules, node, r["value"])
                covered.update((id(e), a) for e, a in nodes)
                if r["place"] == "exempt":
                    # An element left out is left out with its attributes.
                    covered.update((id(e), a) for e, attr in nodes if attr is None for a in e.attrib)
                    continue
                head = row_label(module, modules, node, r, words, covered)
                if r["place"] == "key":
                    # Several key rows: alternatives, the first with a value.
                    key = key or ((head, " ".join(got)) if got else None)
                elif r["place"] == "flag":
                    values.append(("flag", head, "", bool(got)))
                else:
                    values.extend((r["place"], head, v, True) for v in got)
            for _, head, value, _ in [v for v in values if v[0] == "text"]:
                if not any(holds_sequence(words_of_page, tokens(value), 0) for words_of_page in pages):
                    failures.append("%s: %s: %r not on the module's pages" % (label, type_name, value))
            values = [v for v in values if v[0] != "text"]
            if key is None and keys:
                failures.append("%s: %s %s: no key value (%s)" % (label, type_name, spec, keys[0]["value"]))
                continue
            count += 1
            if key is None:
                # Not in a table: each labelled value stands after its label on the module's pages.
                for place, head, value, _ in values:
                    lines = [sorted(p, key=lambda w: (round(w[1]), w[0])) for p in pages]
                    if place == "labelled" and not any(holds_either(p, tokens(head) + tokens(value))
                                                       for p in lines):
                        failures.append("%s: %s: %r not after its label %r" % (label, type_name, value, head))
                continue
            failure = Instance("%s: %s" % (label, type_name), heads, key, values, starts).check(pages)
            if failure:
                failures.append(failure)
    # Every value of the type's element is named by the table; an element of
    # another type inside it is that type's.
    star = [r for r in rows if r["type"] == "*"]
    nodes = list(walk(element, set(types) - {type_name}))
    for node in nodes:
        for r in star:
            if r["instances"] in (".", "") or node in element.findall(r["instances"]):
                covered.update((id(e), a) for e, a in evaluate(module, modules, node, r["value"])[1])
    left = {}
    for node in nodes:
        items = [(a, v) for a, v in node.attrib.items()]
        if flat(node.text):
            items.append((None, node.text))
        for attr, value in items:
            if (id(node), attr) in covered:
                continue
            path = signature(module, element, node) + ("/@" + attr.replace(XLINK, "xlink:") if attr else "")
            left.setdefault(path, flat(value))
    for path, value in sorted(left.items()):
        failures.append("%s: %s: not in the table: %s (%r)" % (label, type_name, path, value[:40]))
    return count


def walk(element, others):
    yield element
    for child in element:
        if child.tag not in others:
            yield from walk(child, others)


def signature(module, top, node):
    names = []
    while node is not None and node is not top:
        names.append(node.tag)
        node = module.parent.get(node)
    return "/".join([top.tag] + names[::-1])


if __name__ == "__main__":
    sys.exit(main())
