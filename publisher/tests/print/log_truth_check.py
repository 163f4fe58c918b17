#!/usr/bin/env python3
"""Checks that the messages of a run's Log.xml that good data used to draw
falsely are true of the input files they name, once per fact.

    log_truth_check.py LOG_XML INPUT_FOLDER

Each message of the ids below must name its file (in its text or in the
title of the module block it stands in; the operating environment is the
run's own) and must be true of that file in the issue the file is written
in; the same message about the same file twice is a failure too. Prints the
count per message id and one line per failure; exit code 1 on a failure.
"""
import collections
import html
import os
import re
import sys

IDS = {"36390", "36545", "36108", "36109", "36121", "36185", "36195", "36141", "36597", "36605", "36581", "36430",
       "36469", "36833", "36637", "36854"}
SHEETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "config", "css")
DEFAULT_BREX = re.compile(r"S1000D-[A-Z]-04-10-0301-00A-022A-D", re.I)
FILE_NAME = re.compile(r"'((?:DMC|PMC|DME|BREX)-[^']+?\.xml)'", re.I)


def entries(log):
    """(id, type, text, block title) of every entry, in order."""
    stack = []
    token = re.compile(r"<(file|block|substep|step)\b[^>]*?(?:name|title)='([^']*)'[^>]*>|</(file|block|substep|step)>|"
                       r"<entry type='([^']*)' id='(\d+)'>(.*?)</entry>", re.S)
    for m in token.finditer(log):
        if m.group(1):
            stack.append(html.unescape(m.group(2)))
        elif m.group(3):
            if stack:
                stack.pop()
        else:
            yield m.group(5), m.group(4), html.unescape(m.group(6)), (stack[-1] if stack else "")


class Input:
    def __init__(self, folder):
        self.folder = folder
        self.names = {n.upper(): n for n in os.listdir(folder)}

    def text(self, name):
        real = self.names.get(os.path.basename(name).upper())
        if real is None:
            return None
        with open(os.path.join(self.folder, real), encoding="utf-8", errors="replace") as f:
            return f.read()

    def has_issue(self, code, issue):
        """Whether a module file of the code in that issue (any in-work state) is in the input."""
        prefix = "DMC-%s_%s-" % (code.upper(), issue)
        return any(n.startswith(prefix) for n in self.names)

    def has_code(self, code):
        """Whether a module file of the data module code is in the input."""
        prefix = "DMC-" + code.upper() + "_"
        return any(n.startswith(prefix) or n == "DMC-" + code.upper() + ".XML" for n in self.names)


def templated_names():
    """The element names a template of the print sheets matches by name (its pattern's last step)."""
    names = set()
    for sheet in os.listdir(SHEETS):
        if sheet.endswith(".xsl"):
            with open(os.path.join(SHEETS, sheet), encoding="utf-8") as f:
                for pattern in re.findall(r'<xsl:template\s+match="([^"]*)"', f.read()):
                    for alternative in pattern.split("|"):
                        step = re.sub(r"\[[^\]]*\]", "", alternative).strip().split("/")[-1]
                        if re.fullmatch(r"[A-Za-z][\w.-]*", step):
                            names.add(step)
    return names


def issue_major(text):
    m = re.search(r"S1000D_(\d)", text or "")
    return int(m.group(1)) if m else 0


def is_cage_icn(name):
    parts = name.upper().split("-")
    return (len(parts) == 5 and parts[0] == "ICN" and re.fullmatch(r"[A-Z0-9]{5}", parts[1]) is not None
            and re.fullmatch(r"[A-Z0-9]{5,10}", parts[2]) is not None and re.fullmatch(r"\d{3}", parts[3]) is not None
            and re.fullmatch(r"\d{2}", parts[4]) is not None)


TEMPLATED = templated_names()


def check(log_path, folder):
    with open(log_path, encoding="utf-8", errors="replace") as f:
        log = f.read()
    data = Input(folder)
    failures, counts, seen = [], collections.Counter(), collections.Counter()

    def fail(mid, text, why):
        failures.append(f"{mid}: {why}: {text[:200]}")

    for mid, kind, text, block in entries(log):
        if mid not in IDS or kind in ("Debug", "Init"):
            continue
        counts[mid] += 1
        named = FILE_NAME.findall(text) or FILE_NAME.findall(block)
        module = named[0] if named else ""
        seen[(mid, text, module)] += 1
        if seen[(mid, text, module)] == 2:
            fail(mid, text, "written more than once for " + (module or "the run"))
        if mid == "36833":
            if "???" in text:
                fail(mid, text, "no operating environment is known")
            continue
        if not module:
            fail(mid, text, "names no file")
            continue
        source = data.text(module) if mid != "36141" else None
        major = issue_major(source)
        if mid == "36390":
            m = re.search(r"<dmStatus[^>]*issueType=\"([^\"]*)\"", source or "") or \
                re.search(r"<issno[^>]*type=\"([^\"]*)\"", source or "")
            number = re.search(r"<issueInfo[^>]*issueNumber=\"(\d+)\"|<issno[^>]*issno=\"(\d+)\"", source or "")
            value = int(next(g for g in number.groups() if g)) if number else 0
            if not m or m.group(1) != "new" or value <= 1:
                fail(mid, text, f"{module} is '{m.group(1) if m else '?'}', issue {value}")
        elif mid == "36545":
            icn = re.search(r"ICN '([^']*)'", text).group(1)
            if icn.count("-") == 9 or (major >= 4 and is_cage_icn(icn)):
                fail(mid, text, "a valid ICN of the module's issue")
        elif mid == "36108":
            if major >= 4:
                fail(mid, text, "issue 4 has no such attribute")
        elif mid == "36109":
            m = re.search(r"XREFID '([^']*)': wrong type '([^']*)'", text)
            if major >= 4:
                stated = re.search(r"<internalRef\b[^>]*internalRefId=\"" + re.escape(m.group(1)) +
                                   r"\"[^>]*internalRefTargetType=\"" + re.escape(m.group(2)) + "\"", source or "") or \
                         re.search(r"<internalRef\b[^>]*internalRefTargetType=\"" + re.escape(m.group(2)) +
                                   r"\"[^>]*internalRefId=\"" + re.escape(m.group(1)) + "\"", source or "")
                if not stated:
                    fail(mid, text, "the reference states no such type")
        elif mid == "36121":
            fail(mid, text, "a callout shown at several places is normal")
        elif mid == "36185":
            code = re.search(r"module '([^']*)'", text).group(1).split("_")[1]
            if data.has_code(code):
                fail(mid, text, f"{code} is in the input")
        elif mid == "36195":
            code = re.search(r"input data: '([^']*)'", text).group(1)
            if data.has_code(code):
                fail(mid, text, f"{code} is in the input")
        elif mid == "36141":
            m = re.search(r"type '([^']*)' is not supported \('([^']*)'\)", text)
            own = data.text(m.group(2))
            schema = re.search(r"noNamespaceSchemaLocation=\"[^\"]*/([A-Za-z]+)\.xsd\"", own or "")
            if own is None or schema is None or schema.group(1).upper() != m.group(1).upper():
                fail(mid, text, "the file is not of that type")
            if sum(n for (i, t, f), n in seen.items() if i == mid and m.group(2) in t) > 1:
                fail(mid, text, "told more than once for the file")
        elif mid == "36597":
            fail(mid, text, "a project's rules may list S1000D's values")
        elif mid in ("36605", "36581"):
            sources = re.findall(r"\(see ([^)]*)\)", text)
            if sources and all(DEFAULT_BREX.search(s) for s in sources):
                fail(mid, text, "the default rules the system ships")
        elif mid == "36430":
            key = re.search(r"BREX '([^']*)'", text).group(1)
            code = key.split("_")[1] if "_" in key else key
            if data.has_code(code):
                fail(mid, text, f"{code} is in the input")
            if sum(n for (i, t, f), n in seen.items() if i == mid and t == text) > 1:
                fail(mid, text, "told more than once for the module")
        elif mid == "36637":
            # A reference to an issue the input lacks, served by another issue of the module the input holds.
            cited, used = re.findall(r"'?\*_([^' ]+)_(\d+)_[a-z*]+'?", text)[:2]
            if data.has_issue(cited[0], cited[1]) or not data.has_issue(used[0], used[1]) or cited[0] != used[0]:
                fail(mid, text, "the cited issue is in the input or the one used is not")
        elif mid == "36854":
            element = re.search(r"no template for '([^']*)'", text).group(1)
            if element in TEMPLATED:
                fail(mid, text, f"the print sheets have a template for {element}")
            elif f"<{element}" not in (source or ""):
                fail(mid, text, f"{module} holds no {element}")
        elif mid == "36469":
            if "TOC ('<empty>')" in text or "TOC ('')" in text:
                fail(mid, text, "the publication gives no information name")
    for mid in sorted(counts):
        print(f"{mid}: {counts[mid]}")
    for line in failures:
        print("FAILED " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(check(sys.argv[1], sys.argv[2]))
