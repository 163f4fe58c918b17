#!/usr/bin/env python3
"""The print sheets of one configuration folder against those of another:
every module of the folders given is transformed by xsltproc with each
sheet named (the run's parameters set to fixed texts) from both folders and
the results compared byte for byte; prints the modules that differ and each
side's time of the transformations themselves (xsltproc --timing, the
sheet's compile and the module's parse apart), summed per folder.

    sheet_output_compare.py OLD_CSS NEW_CSS [--sheets pub_en.xsl,...] [--jobs N] FOLDER...

OLD_CSS, NEW_CSS  folders of the sheets (publisher/config/css of two trees)
FOLDER            folders of modules (*.xml, *.XML): a job's Input/ folder, or
                  better a copy of the XML/ subfolder of a run's work folder
                  (taken before the run's end removes it), whose modules hold
                  the run's links and numbers as the transformation sees them
Exit code 1 when a result differs or a transformation fails on one side only.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

PARAMS = ["VXParamMIDescr", "Model", "VXParamPubCode", "PUB-00000-00001-00", "VXParamPubTitle", "Publication",
          "VXParamSecurity", ""]
APPLYING = re.compile(rb"Applying stylesheet took (\d+) ms")


def transform(sheet, module):
    """The result's bytes (None on a failure) and the ms of applying the sheet."""
    command = ["xsltproc", "--timing", "--nonet"]
    for name, value in zip(PARAMS[::2], PARAMS[1::2]):
        command += ["--stringparam", name, value]
    done = subprocess.run(command + [sheet, module], capture_output=True)
    applying = APPLYING.search(done.stderr)
    return (done.stdout if done.returncode == 0 else None), int(applying.group(1)) if applying else 0


def compare(old_css, new_css, sheet, module):
    old, old_ms = transform(os.path.join(old_css, sheet), module)
    new, new_ms = transform(os.path.join(new_css, sheet), module)
    return module, old == new, old is None, old_ms, new_ms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old_css")
    parser.add_argument("new_css")
    parser.add_argument("folders", nargs="+")
    parser.add_argument("--sheets", default="pub_en.xsl,pub_de.xsl")
    parser.add_argument("--jobs", type=int, default=3)
    args = parser.parse_args()
    modules = sorted(os.path.join(folder, name) for folder in args.folders for name in os.listdir(folder)
                     if name.lower().endswith(".xml"))
    failed = False
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for sheet in args.sheets.split(","):
            differ, totals = [], {}
            for module, same, both_failed, old_ms, new_ms in pool.map(
                    lambda module: compare(args.old_css, args.new_css, sheet, module), modules):
                folder = os.path.dirname(module)
                old_sum, new_sum = totals.get(folder, (0, 0))
                totals[folder] = (old_sum + old_ms, new_sum + new_ms)
                if not same:
                    differ.append(module)
                elif both_failed:
                    print(f"{sheet}: {module}: fails on both sides")
            for folder, (old_ms, new_ms) in totals.items():
                print(f"{sheet}: {folder}: applying {old_ms} ms -> {new_ms} ms")
            for module in differ:
                print(f"{sheet}: DIFFERS {module}")
            print(f"{sheet}: {len(modules) - len(differ)} of {len(modules)} results equal")
            failed = failed or bool(differ)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
