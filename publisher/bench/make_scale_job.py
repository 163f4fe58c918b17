#!/usr/bin/env python3
"""Writes the release jobs of the scale bench (scale_bench.sh): a publication
of many modules, or one of a single large description, both with the
element mix of real data (the generator of publisher/tests/generator:
levelled paragraphs and steps, lists, tables, notes, warnings and cautions,
figures, inline runs and references) and with packages and print edition.

    make_scale_job.py JOB --modules N [--seed N]
    make_scale_job.py JOB --large-mb MB [--seed N]

--modules: N modules of every printed type in turn at random (the front
matter's list of effective modules cites them all), each with its own
graphics (PNG, SVG and CGM, sides of 20 to 200 mm). --large-mb: the
publication of one description of about MB megabytes, in levelled
paragraphs of paragraphs (about 100 bytes each, as a long module's
are), lists, notes and tables with a figure in every thousandth block.
"""
import argparse
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "generator"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "print"))
import make_generated_job as gen  # noqa: E402
import sized_graphics  # noqa: E402
from make_print_job import put_file, write_pub_info  # noqa: E402


def with_packages(job):
    """The PubInfo.xml of write_pub_info with the packages asked for too."""
    path = os.path.join(job, "PubInfo.xml")
    text = open(path).read().replace("<CreatePackages>no</CreatePackages>", "<CreatePackages>yes</CreatePackages>")
    open(path, "w").write(text)


def unique_codes(planned):
    """Codes that stay distinct past 1,000 modules: the thousands in the
    system code, the hundreds in the one-letter subsystem."""
    for item in planned:
        item.code["systemCode"] = "%02d" % (item.number // 1000)
        item.code["subSystemCode"] = str(item.number // 100 % 10)


class LargeBuilder(gen.Builder):
    """Blocks of a long description: runs of paragraphs, a figure only in
    every thousandth block."""

    def block(self):
        self.blocks = getattr(self, "blocks", 0) + 1
        if self.blocks % 1000 == 0:
            return self.figure()
        choice = self.rnd.random()
        if choice < 0.85:
            return "".join(self.para() for _ in range(self.rnd.randint(2, 8)))
        if choice < 0.93:
            return self.list_block()
        if choice < 0.98:
            return self.note()
        return self.table()

    def para(self):
        """A sentence, every fourth with a run of inline elements."""
        return "<para>%s</para>" % (self.inline() if self.rnd.random() < 0.25 else self.sentence(3, 10))

    def resolve(self, text):
        """The module's internal references, in one pass over its text."""
        pieces = text.split("\0INTERNALREF\0")
        out = [pieces[0]]
        for piece in pieces[1:]:
            ident, kind = self.rnd.choice(self.targets)
            out.append('<internalRef internalRefId="%s" internalRefTargetType="%s"/>' % (ident, kind))
            out.append(piece)
        return "".join(out)

    def descript(self):
        parts, size = [], 0
        while size < self.target:
            part = self.levelled_para(0)
            parts.append(part)
            size += len(part.encode())
        return "<description>%s</description>" % "".join(parts)


def write_modules(job, options, planned, cited, builder_class):
    inp = os.path.join(job, "Input")
    os.makedirs(inp, exist_ok=True)
    rnd = random.Random(options.seed)
    for item in planned:
        builder = builder_class(rnd, options, item, cited)
        builder.target = options.large_mb * 1000 * 1000
        put_file(inp, gen.module_file(item.code, options.language), gen.module_text(item, builder, options.language))
        for name, width, height in builder.graphics:
            put_file(inp, name, sized_graphics.WRITERS[name.rsplit(".", 1)[1]](width, height, rnd.randint(0, 255)))
    pm = gen.publication_file(options.language)
    put_file(inp, pm, gen.publication(cited, "4.1", options.language, "Scale bench publication"))
    write_pub_info(job, pm)
    with_packages(job)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("job")
    parser.add_argument("--modules", type=int, default=0)
    parser.add_argument("--large-mb", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if (args.modules > 0) == (args.large_mb > 0):
        parser.error("one of --modules N and --large-mb MB")
    options = gen.arguments([args.job, "--seed", str(args.seed), "--modules", str(max(args.modules, 1)),
                             "--issues", "4.1", "--figure-size", "20:200"])
    options.large_mb = args.large_mb
    rnd = random.Random(args.seed)
    if args.large_mb:
        planned = [gen.Planned(0, "descript", "4.1")]
        write_modules(args.job, options, planned, planned, LargeBuilder)
    else:
        planned = gen.plan(rnd, options)
        unique_codes(planned)
        write_modules(args.job, options, planned, [p for p in planned if not p.contained], gen.Builder)


if __name__ == "__main__":
    main()
