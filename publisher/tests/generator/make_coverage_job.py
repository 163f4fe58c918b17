#!/usr/bin/env python3
"""Writes a release job in which every text-holding element of the printed
module types' schemas stands with a text of its own.

    make_coverage_job.py SCHEMA_FOLDER JOB_FOLDER [--issues 4.0,4.1,4.2]

SCHEMA_FOLDER holds a folder per issue (S1000D_4-0, S1000D_4-1, ...) with
the schemas of the module types (descript.xsd, proced.xsd, ...), as the
engine's schema catalogue does. For each issue and printed type whose schema
declares a content model, schema_text_elements.py lists the elements that
hold text below `content`, in each parent that allows them; the modules of
that type hold each of them in each such parent on the shortest path the
schema allows, with the required elements and
attributes around it, and the element's text is a word found nowhere else
("ZQ" and a number; a number for a numeric simple type). JOB_FOLDER gets
PubInfo.xml, Input/ (the modules and the publication module citing them)
and Coverage.txt: one line per element and parent, "issue schema
parent/element text path P E" (P, E: 1 when the parent, the element has
mixed content); the texts are numbered in the order the modules hold them.
Schemas that are open (any content) are named in Open.txt and give no
module.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "print"))
from make_print_job import put_file, write_pub_info  # noqa: E402

import make_generated_job as generated  # noqa: E402
import schema_text_elements as schemas  # noqa: E402

# The printed types by schema, as the generator names them.
KINDS = {"descript": "descript", "proced": "proced", "fault": "fault", "ipd": "ipd", "crew": "crew",
         "schedul": "schedul", "wrngdata": "wrngdata", "frontmatter": "frontmatter", "container": "container"}
NUMERIC = {"decimal", "integer", "int", "long", "short", "double", "float", "nonNegativeInteger",
           "positiveInteger", "unsignedInt", "unsignedShort", "unsignedLong", "byte"}
# The modules one schema may take before the elements still left are given up.
MAX_ROUNDS = 8


class Instance:
    """Writes elements of one schema: minimal ones, and ones that lead to
    the targets of a trie of paths."""

    def __init__(self, table, serial):
        self.table = table
        self.serial = serial
        self.costs = {}

    def cost(self, name, depth=0):
        """The count of elements of the smallest valid instance."""
        if name in self.costs:
            return self.costs[name]
        if depth > 40:
            return 10 ** 6
        self.costs[name] = 10 ** 6  # a cycle is expensive
        decl = self.table.get(name)
        value = 1 + (self.particle_cost(decl.model, depth) if decl and decl.model else 0)
        self.costs[name] = value
        return value

    def particle_cost(self, particle, depth):
        if particle.kind == "element":
            return particle.low * self.cost(particle.name, depth + 1)
        if particle.kind == "any" or particle.low == 0:
            return 0
        if particle.kind == "choice":
            return particle.low * min((self.particle_cost(c, depth) if c.low else 0) if c.kind != "element" else
                                      max(c.low, 1) * self.cost(c.name, depth + 1) for c in particle.children) \
                if particle.children else 0
        return particle.low * sum(self.particle_cost(c, depth) for c in particle.children)

    def attributes(self, decl):
        parts = []
        for name, values, is_id in decl.attributes:
            if is_id:
                self.serial[0] += 1
                value = "cov-%05d" % self.serial[0]
            else:
                value = values[0] if values else "a1"
            parts.append(' %s="%s"' % (name, value))
        return "".join(parts)

    def text(self, name):
        self.serial[0] += 1
        decl = self.table.get(name)
        if decl is not None and decl.simple_type in NUMERIC:
            return str(90000 + self.serial[0])
        return "ZQ%05d" % self.serial[0]

    def element(self, name, trie, placed):
        """The element with the paths of trie below it; the targets written
        go to placed (name -> text)."""
        decl = self.table.get(name)
        if decl is None:
            return "<%s/>" % name
        body = ""
        if trie is not None and trie.get("target"):
            text = self.text(name)
            placed[trie["target"]] = text
            body = text + (" " if decl.mixed else "")
        elif decl.text and decl.model is None and not decl.mixed:
            body = "1" if decl.simple_type in NUMERIC else "x"
        forced = dict(trie["children"]) if trie else {}
        if decl.model is not None:
            # Blanks between the parts of mixed content, so that each text stays a word.
            body += (" " if decl.mixed else "").join(self.fill(decl.model, forced, placed))
        return "<%s%s>%s</%s>" % (name, self.attributes(decl), body, name)

    def fill(self, particle, forced, placed):
        """The parts of a particle: every forced child it can hold, else its
        minimum."""
        if particle.kind == "element":
            trie = forced.pop(particle.name, None)
            count = max(particle.low, 1 if trie else 0)
            return [self.element(particle.name, trie if n == 0 else None, placed) for n in range(count)]
        if particle.kind == "any":
            return []
        out = []
        rounds = 0
        while True:
            before = len(forced)
            if particle.kind == "choice":
                options = [c for c in particle.children if any(n in forced for n in c.names())]
                if options:
                    for option in (options if particle.high != 1 else options[:1]):
                        out.extend(self.fill(option, forced, placed))
                elif rounds < particle.low and particle.children:
                    cheapest = min(particle.children, key=lambda c: self.particle_cost(c, 0) if c.low else
                                   self.particle_cost(schemas.Particle(c.kind, 1, 1, c.name, c.children), 0))
                    out.extend(self.fill(schemas.Particle(cheapest.kind, max(cheapest.low, 1), cheapest.high,
                                                          cheapest.name, cheapest.children), forced, placed))
            else:
                for child in particle.children:
                    out.extend(self.fill(child, forced, placed))
            rounds += 1
            again = particle.high != 1 and len(forced) < before and any(n in forced for n in particle.names())
            if (rounds >= max(particle.low, 1) and not again) or rounds > 50:
                return out


def trie_of(paths):
    root = {"children": {}, "target": None}
    for target, path in paths:
        node = root
        for name in path[1:]:
            node = node["children"].setdefault(name, {"children": {}, "target": None})
        node["target"] = target
    return root


def schema_folder(folder, issue):
    return os.path.join(folder, "S1000D_%s" % issue.replace(".", "-"))


def modules_of(table, serial):
    """The content elements of the modules that place every text element of
    the schema, and the texts placed: (contents, {element: text})."""
    found = schemas.text_contexts(table, "content")
    if found is None:
        return None, {}
    left = dict(found)
    contents, texts = [], {}
    for _ in range(MAX_ROUNDS):
        if not left:
            break
        placed = {}
        writer = Instance(table, serial)
        xml = writer.element("content", trie_of([(n, p) for n, p in sorted(left.items())]), placed)
        if not placed:
            break
        contents.append(xml)
        texts.update(placed)
        for name in placed:
            left.pop(name, None)
    return contents, texts


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("schemas")
    parser.add_argument("job")
    parser.add_argument("--issues", type=generated.listed(generated.ISSUES), default=list(generated.ISSUES))
    options = parser.parse_args(argv)
    inp = os.path.join(options.job, "Input")
    os.makedirs(inp, exist_ok=True)
    language = "en-US"
    serial = [0]
    planned, coverage, open_schemas, never = [], [], [], []
    for issue in options.issues:
        for schema, kind in KINDS.items():
            path = os.path.join(schema_folder(options.schemas, issue), schema + ".xsd")
            if not os.path.isfile(path):
                continue
            table = schemas.read_schema(path)
            contents, texts = modules_of(table, serial)
            if contents is None:
                open_schemas.append(path)
                continue
            found = schemas.text_contexts(table, "content")
            never.extend("%s %s %s" % (issue, schema, n) for n in sorted(set(found) - set(texts)))
            for content in contents:
                item = generated.Planned(len(planned), kind, issue)
                planned.append(item)
                title = generated.TYPES[kind][2]
                text = ('<?xml version="1.0" encoding="UTF-8"?>\n<dmodule xmlns:xsi="http://www.w3.org/2001/'
                        'XMLSchema-instance" xmlns:xlink="http://www.w3.org/1999/xlink" '
                        'xsi:noNamespaceSchemaLocation="%s">\n%s%s\n</dmodule>\n' % (
                            generated.schema_url(issue, schema), generated.status_section(item, language, title),
                            content))
                put_file(inp, generated.module_file(item.code, language), text)
            def mixed(element):
                return "1" if table.get(element) is not None and table[element].mixed else "0"
            coverage.extend("%s %s %s %s %s %s %s" % (issue, schema, name, texts[name], "/".join(found[name]),
                                                      mixed(found[name][-2]), mixed(found[name][-1]))
                            for name in sorted(texts))
    with open(os.path.join(options.job, "Coverage.txt"), "w") as f:
        f.write("".join(line + "\n" for line in coverage))
    with open(os.path.join(options.job, "Open.txt"), "w") as f:
        f.write("".join(line + "\n" for line in open_schemas))
    with open(os.path.join(options.job, "Never.txt"), "w") as f:
        f.write("".join(line + "\n" for line in never))
    if planned:
        pm = generated.publication_file(language)
        put_file(inp, pm, generated.publication(planned, options.issues[0], language, "Element coverage"))
        write_pub_info(options.job, pm)


if __name__ == "__main__":
    main(sys.argv[1:])
