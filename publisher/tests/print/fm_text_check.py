#!/usr/bin/env python3
"""Compares the authored text of modules with their FrameMaker XML files.

    fm_text_check.py FM_FOLDER INPUT_FOLDER MODULE...

Each module (a file of INPUT_FOLDER) gives the texts of its content, cut at
every element, as pdf_text_check.py collects them; a text that is not in the
text of the module's FrameMaker XML (FM_FOLDER, the module's name with
".fxml") is missing. The FrameMaker XML must also keep the module's
structure: as many steps as the module has steps, a figure with a
title for each figure, a table for each table with a title, a requirement
for each group of required persons, support equipment, supplies and spares;
and the texts of the module's status section (its copyright) are no body
text. Prints one line per fault, then the totals; exit code 1 on any fault.
"""
import os
import sys
import unicodedata
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdf_text_check import compact, flat, segments  # noqa: E402


# The steps of procedures and fault isolations of both generations.
STEPS = ("proceduralStep", "isolationStep", "isolationProcedureEnd", "step1", "step2", "step3", "step4", "step5")


def normal(text):
    return unicodedata.normalize("NFKC", flat(text))


def fm_text(root):
    return normal(" ".join(root.itertext()))


def count(root, tag, test=lambda e: True):
    return sum(1 for e in root.iter(tag) if test(e))


def main():
    folder, inputs, modules = sys.argv[1], sys.argv[2], sys.argv[3:]
    total = missing = faults = 0
    for name in modules:
        module = ET.parse(os.path.join(inputs, name)).getroot()
        fm_path = os.path.join(folder, os.path.splitext(name)[0] + ".fxml")
        with open(fm_path, encoding="utf-8") as f:
            fm_source = f.read()
        fm = ET.fromstring(fm_source[fm_source.index("?>") + 2:])
        text = fm_text(fm)
        text_compact = compact(text)
        content = module.find("content")
        # The display texts of the applicability the content refers to.
        displays = {}
        for applic in module.iter("applic"):
            display = applic.find("displayText")
            if applic.get("id") and display is not None:
                displays[applic.get("id")] = normal(" ".join(display.itertext()))
        for group in content.findall("referencedApplicGroup"):
            content.remove(group)
        texts = []
        segments(content, texts)
        texts = [normal(t) for t in texts if any(c.isalnum() for c in t)]
        lost = [t for t in texts if t not in text and compact(t) not in text_compact]
        total += len(texts)
        missing += len(lost)
        if lost:
            print("%s: %d of %d texts missing" % (name, len(lost), len(texts)))
            for t in lost:
                print("    " + t)
        # The structure the print pages give the content.
        expected = [
            ("steps", sum(count(content, t) for t in STEPS), count(fm, "Step")),
            ("figures with titles", count(content, "figure"),
             count(fm, "Figure", lambda e: e.find("Title") is not None and normal("".join(e.find("Title").itertext())))),
            ("tables with titles", count(content, "table", lambda e: e.find("title") is not None),
             count(fm, "Table", lambda e: e.find("Title") is not None)),
            ("requirements", sum(count(content, t) for t in ("reqPersons", "reqSupportEquips", "reqSupplies", "reqSpares")),
             count(fm, "Requirement", lambda e: e.get("type") in ("persons", "reqSupportEquips", "reqSupplies", "reqSpares"))),
            ("references with labels", sum(count(content, t) for t in ("internalRef", "dmRef", "pmRef", "externalPubRef")),
             count(fm, "XRef", lambda e: normal("".join(e.itertext())) != "")),
        ]
        for label, want, have in expected:
            if want != have:
                print("%s: %d %s in the module, %d in the FrameMaker XML" % (name, want, label, have))
                faults += 1
        wanted = {displays.get(e.get("applicRefId")) for e in content.iter() if e.get("applicRefId")} - {None, ""}
        unshown = [t for t in wanted if t not in text]
        if unshown:
            print("%s: %d applicability texts missing, first: %s" % (name, len(unshown), unshown[0]))
            faults += 1
        status = module.find("identAndStatusSection/dmStatus")
        copyright_texts = []
        for restrictions in ([] if status is None else status.iter("dataRestrictions")):
            segments(restrictions, copyright_texts)
        shown = [t for t in (normal(c) for c in copyright_texts) if len(t) > 20 and t in text]
        if shown:
            print("%s: %d texts of the status section in the body, first: %s" % (name, len(shown), shown[0]))
            faults += 1
    print("%d modules, %d texts, %d missing, %d structure faults" % (len(modules), total, missing, faults))
    return 1 if missing or faults else 0


if __name__ == "__main__":
    sys.exit(main())
