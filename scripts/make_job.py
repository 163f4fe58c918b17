#!/usr/bin/env python3
"""Makes a release job of a folder of S1000D files as a user has them.

    make_job.py FOLDER JOB [--pm FILE]

The files of FOLDER (not its subfolders) are copied into JOB/Input/, and
JOB/PubInfo.xml names the publication module that is the main table of
contents, the model identification code that its code gives and its title as
the model's description, with PDF and packages. The publication module is the
one FILE names (a file of FOLDER), else the only publication module there (a
file whose name starts with "PMC-" and ends with ".xml", in any case). JOB is
made anew, so that no file of an earlier job stays in its input.

Prints the model identification code. Exit code 2, with the reason on
standard error, when FOLDER holds no publication module or several and none
was named, or when the one named is missing or no publication module.
"""
import argparse
import os
import shutil
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr


def fail(text):
    print("make_job.py: " + text, file=sys.stderr)
    sys.exit(2)


def publication_modules(folder):
    return sorted(name for name in os.listdir(folder)
                  if name.upper().startswith("PMC-") and name.lower().endswith(".xml")
                  and os.path.isfile(os.path.join(folder, name)))


def local(tag):
    return tag.rsplit("}", 1)[-1]


def model_and_title(path):
    """The model identification code of the module's code and its title."""
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError) as error:
        fail("the publication module %s cannot be read: %s" % (path, error))
    if local(root.tag) != "pm":
        fail("%s is no publication module (its root element is <%s>)" % (path, local(root.tag)))
    model = ""
    title = ""
    for element in root.iter():
        name = local(element.tag)
        if name == "pmCode" and not model:
            model = element.get("modelIdentCode", "")
        elif name == "pmTitle" and not title:
            title = " ".join("".join(element.itertext()).split())
    if not model:
        fail("the publication module %s has no pmCode with a modelIdentCode" % path)
    return model, title


def main():
    parser = argparse.ArgumentParser(description="Makes a release job of a folder of S1000D files.")
    parser.add_argument("folder")
    parser.add_argument("job")
    parser.add_argument("--pm", help="the publication module that is the main table of contents")
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    if not os.path.isdir(folder):
        fail("%s is no folder" % folder)
    candidates = publication_modules(folder)
    if args.pm:
        name = os.path.basename(args.pm)
        if not os.path.isfile(os.path.join(folder, name)):
            fail("%s holds no file %s" % (folder, name))
    elif len(candidates) == 1:
        name = candidates[0]
    elif not candidates:
        fail("%s holds no publication module (PMC-*.xml)" % folder)
    else:
        fail("%s holds %d publication modules; name the main one with --pm: %s"
             % (folder, len(candidates), ", ".join(candidates)))
    model, title = model_and_title(os.path.join(folder, name))

    job = os.path.abspath(args.job)
    if os.path.commonpath([job, folder]) in (job, folder):
        fail("the job %s and the folder %s must not hold one another" % (job, folder))
    shutil.rmtree(job, ignore_errors=True)
    inputs = os.path.join(job, "Input")
    os.makedirs(inputs)
    for entry in sorted(os.listdir(folder)):
        source = os.path.join(folder, entry)
        if os.path.isfile(source):
            shutil.copyfile(source, os.path.join(inputs, entry))
    with open(os.path.join(job, "PubInfo.xml"), "w", encoding="utf-8") as info:
        info.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                   '<publish type="release" version="1.0.0.0">\n'
                   '  <pubFolder>Input</pubFolder>\n'
                   '  <TOCStructFlag>TOC</TOCStructFlag>\n'
                   '  <mainToc>%s</mainToc>\n'
                   '  <CreatePackages>yes</CreatePackages>\n'
                   '  <CreatePDF>yes</CreatePDF>\n'
                   '  <model modelic=%s desc=%s respMail="docs@example.org" restricted="0"/>\n'
                   '</publish>\n' % (name.replace("&", "&amp;").replace("<", "&lt;"),
                                     quoteattr(model), quoteattr(title or model)))
    print(model)


if __name__ == "__main__":
    main()
