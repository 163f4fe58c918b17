#!/usr/bin/env python3
"""Reads the XML schemas (XSD) and DTDs of a schema folder and lists the
elements whose content allows text, with their content models, so that a
generator can place each of them in a module that the schema accepts.

    schema_text_elements.py SCHEMA_FILE... [--root content]

prints, per file, the text-holding elements reachable from the root (the
document element, or --root) and the path to each; an open schema (its root
takes any content) is named as such and lists nothing.

An element holds text when its type is mixed, has simple content (text with
attributes) or is a simple type; a DTD element when its model names #PCDATA.
Includes and redefines are followed below the file's folder, imports of
local files too.
"""
import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

XS = "{http://www.w3.org/2001/XMLSchema}"


class Particle:
    """A piece of a content model: "element" (name), "sequence", "choice",
    "all" (children) or "any", with its occurrence bounds (max None:
    unbounded)."""

    def __init__(self, kind, low=1, high=1, name=None, children=None):
        self.kind = kind
        self.low = low
        self.high = high
        self.name = name
        self.children = children or []

    def names(self):
        if self.kind == "element":
            yield self.name
        for child in self.children:
            yield from child.names()


class Declaration:
    """An element: whether it holds text, its content model and its required
    attributes as (name, enumeration or None, is an ID)."""

    def __init__(self, name):
        self.name = name
        self.text = False
        self.mixed = False  # text beside child elements
        self.simple_type = None  # the type of text-only content
        self.model = None
        self.attributes = []
        self.open = False  # takes any content

    def children(self):
        return set(self.model.names()) if self.model else set()


def occurs(node):
    low = int(node.get("minOccurs", "1"))
    high = node.get("maxOccurs", "1")
    return low, None if high == "unbounded" else int(high)


class XsdReader:
    """The declarations of one schema and the files it includes."""

    def __init__(self):
        self.elements = {}  # global element name -> xs:element node
        self.types = {}  # complex and simple types by name
        self.groups = {}
        self.attribute_groups = {}
        self.referenced = set()  # element names other declarations refer to
        self.read = set()

    def load(self, path):
        path = os.path.abspath(path)
        if path in self.read or not os.path.isfile(path):
            return
        self.read.add(path)
        root = ET.parse(path).getroot()
        folder = os.path.dirname(path)
        for node in root:
            if node.tag in (XS + "include", XS + "redefine", XS + "import"):
                location = node.get("schemaLocation")
                if location and "://" not in location:
                    self.load(os.path.join(folder, location))
                if node.tag == XS + "redefine":
                    self.collect(node)
        self.collect(root)

    def collect(self, parent):
        self.referenced.update(self.local(n.get("ref")) for n in parent.iter(XS + "element") if n.get("ref"))
        for node in parent:
            name = node.get("name")
            if not name:
                continue
            if node.tag == XS + "element":
                self.elements[name] = node
            elif node.tag in (XS + "complexType", XS + "simpleType"):
                self.types[name] = node
            elif node.tag == XS + "group":
                self.groups[name] = node
            elif node.tag == XS + "attributeGroup":
                self.attribute_groups[name] = node

    @staticmethod
    def local(qname):
        return qname.split(":")[-1] if qname else qname

    def declare(self, node, table):
        """The declaration of an element node (global or local) into table."""
        name = node.get("name")
        if name in table:
            return
        decl = Declaration(name)
        table[name] = decl
        type_name = self.local(node.get("type"))
        complex_node = node.find(XS + "complexType")
        if complex_node is None and node.find(XS + "simpleType") is not None:
            decl.text = True
            decl.simple_type = self.base_type(node.find(XS + "simpleType"))
        elif complex_node is None and type_name:
            type_node = self.types.get(type_name)
            if type_node is None or type_node.tag == XS + "simpleType":
                decl.text = True  # a built-in or simple type
                decl.simple_type = type_name if type_node is None else self.base_type(type_node)
            else:
                complex_node = type_node
        elif complex_node is None:
            decl.text = decl.mixed = True  # no type: anyType, which is mixed
        if complex_node is not None:
            self.read_complex(complex_node, decl, table)

    def base_type(self, simple, depth=0):
        """The built-in type a simple type derives from."""
        restriction = simple.find(XS + "restriction")
        base = self.local(restriction.get("base")) if restriction is not None else "string"
        inner = self.types.get(base)
        if inner is not None and inner.tag == XS + "simpleType" and depth < 20:
            return self.base_type(inner, depth + 1)
        return base

    def read_complex(self, node, decl, table):
        if node.get("mixed") == "true":
            decl.text = decl.mixed = True
        content = node.find(XS + "simpleContent")
        if content is not None:
            decl.text = True
            for derivation in content:
                base = self.local(derivation.get("base"))
                inner = self.types.get(base)
                decl.simple_type = self.base_type(inner) if inner is not None and inner.tag == XS + "simpleType" \
                    else base
                self.read_attributes(derivation, decl)
            return
        content = node.find(XS + "complexContent")
        holder = node
        if content is not None:
            if content.get("mixed") == "true":
                decl.text = decl.mixed = True
            derivation = content[0]
            base = self.types.get(self.local(derivation.get("base")))
            if derivation.tag == XS + "extension" and base is not None and base is not node:
                base_decl = Declaration(decl.name)
                self.read_complex(base, base_decl, table)
                decl.text = decl.text or base_decl.text
                decl.mixed = decl.mixed or base_decl.mixed
                decl.attributes.extend(base_decl.attributes)
                own = self.model(derivation, table)
                models = [m for m in (base_decl.model, own) if m]
                decl.model = models[0] if len(models) == 1 else (Particle("sequence", children=models) if models else None)
                self.read_attributes(derivation, decl)
                return
            holder = derivation
        decl.model = self.model(holder, table)
        self.read_attributes(holder, decl)
        if decl.model and decl.model.kind == "any" or any(c.kind == "any" for c in (decl.model.children if decl.model else [])):
            decl.open = True

    def model(self, holder, table):
        for node in holder:
            if node.tag in (XS + "sequence", XS + "choice", XS + "all", XS + "group"):
                return self.particle(node, table)
        return None

    def particle(self, node, table):
        low, high = occurs(node)
        tag = node.tag[len(XS):]
        if tag == "element":
            ref = self.local(node.get("ref"))
            if ref:
                target = self.elements.get(ref)
                if target is not None:
                    self.declare(target, table)
                return Particle("element", low, high, name=ref)
            self.declare(node, table)
            return Particle("element", low, high, name=node.get("name"))
        if tag == "group":
            group = self.groups.get(self.local(node.get("ref")))
            inner = [self.particle(c, table) for c in group if c.tag != XS + "annotation"] if group is not None else []
            return Particle("sequence", low, high, children=inner)
        if tag == "any":
            return Particle("any", low, high)
        children = [self.particle(c, table) for c in node
                    if c.tag in (XS + "element", XS + "sequence", XS + "choice", XS + "group", XS + "any")]
        return Particle(tag, low, high, children=children)

    def read_attributes(self, holder, decl):
        for node in holder:
            if node.tag == XS + "attributeGroup":
                group = self.attribute_groups.get(self.local(node.get("ref")))
                if group is not None:
                    self.read_attributes(group, decl)
            elif node.tag == XS + "attribute":
                ref = self.local(node.get("ref"))
                name = node.get("name") or ref
                if node.get("use") != "required" or name is None or ":" in (node.get("ref") or ""):
                    continue
                values = [e.get("value") for e in node.iter(XS + "enumeration")]
                patterns = [e.get("value") for e in node.iter(XS + "pattern")]
                type_name = self.local(node.get("type"))
                simple = self.types.get(type_name)
                if not values and simple is not None:
                    values = [e.get("value") for e in simple.iter(XS + "enumeration")]
                    patterns += [e.get("value") for e in simple.iter(XS + "pattern")]
                if not values and patterns:
                    values = [sample_of_pattern(patterns[0])]
                fixed = node.get("fixed") or node.get("default")
                decl.attributes.append((name, [fixed] if fixed else values or None, type_name == "ID"))

    def declarations(self, root):
        table = {}
        node = self.elements.get(root)
        if node is not None:
            self.declare(node, table)
        return table


def sample_of_pattern(pattern):
    """A short value that the XML Schema pattern matches: the first
    character of each class and the first branch of each group, each
    repeated as often as its quantifier demands at least (once for * and
    ?, so that the value is not empty)."""
    out, pos = [], 0

    def atom():
        nonlocal pos
        c = pattern[pos]
        if c == "[":
            end = pattern.index("]", pos + 1)
            body = pattern[pos + 1:end].lstrip("^")
            pos = end + 1
            return body[1] if body.startswith("\\") and len(body) > 1 else body[0]
        if c == "(":
            depth, start = 1, pos + 1
            pos += 1
            while depth:
                depth += {"(": 1, ")": -1}.get(pattern[pos], 0)
                pos += 1
            inner = pattern[start:pos - 1]
            branch, level = [], 0
            for ch in inner:
                level += {"(": 1, ")": -1}.get(ch, 0)
                if ch == "|" and level == 0:
                    break
                branch.append(ch)
            return sample_of_pattern("".join(branch))
        if c == "\\":
            pos += 2
            return {"d": "0", "s": " ", "w": "a"}.get(pattern[pos - 1], pattern[pos - 1])
        pos += 1
        return "a" if c == "." else c

    while pos < len(pattern):
        piece = atom()
        count = 1
        if pos < len(pattern) and pattern[pos] == "{":
            end = pattern.index("}", pos)
            count = max(int(pattern[pos + 1:end].split(",")[0] or "1"), 1)
            pos = end + 1
        elif pos < len(pattern) and pattern[pos] in "*+?":
            pos += 1
        out.append(piece * count)
    return "".join(out)


def read_dtd(path):
    """Element declarations of a DTD file: name -> (holds text, child names,
    content model text), parameter entities expanded."""
    text = open(path, encoding="utf-8", errors="replace").read()
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    entities = dict(re.findall(r'<!ENTITY\s+%\s+([\w.-]+)\s+"([^"]*)"', text))
    for _ in range(20):
        expanded = re.sub(r"%([\w.-]+);", lambda m: entities.get(m.group(1), ""), text)
        if expanded == text:
            break
        text = expanded
    table = {}
    for name, model in re.findall(r"<!ELEMENT\s+([\w.:-]+)\s+(?:[-O]\s+[-O]\s+)?(\(.*?\)[*+?]?|ANY|EMPTY|CDATA|RCDATA)\s*>",
                                  text, flags=re.S):
        decl = Declaration(name)
        decl.text = "#PCDATA" in model or model in ("ANY", "CDATA", "RCDATA")
        decl.mixed = decl.text and model.startswith("(") and "|" in model
        decl.open = model == "ANY"
        names = [n for n in re.findall(r"[\w.:-]+", model) if n not in ("PCDATA",)]
        decl.model = Particle("choice", 0, None, children=[Particle("element", 0, None, name=n) for n in names])
        table[name] = decl
    return table


def read_schema(path, root=None):
    """The declarations reachable from the document element of a schema
    file (the first global element of an XSD, else of the files it
    includes, or the given root)."""
    if path.lower().endswith(".dtd"):
        return read_dtd(path)
    reader = XsdReader()
    reader.load(path)
    if root is None:
        tree = ET.parse(path).getroot()
        first = tree.find(XS + "element")
        # A file that only includes others: the first element they declare
        # that no other refers to.
        root = first.get("name") if first is not None else next(
            (n for n in reader.elements if n not in reader.referenced), None)
    if root is None:
        return {}
    return reader.declarations(root)


def paths(table, start):
    """The shortest path of element names from start to each reachable
    element."""
    found = {start: [start]}
    queue = [start]
    while queue:
        name = queue.pop(0)
        decl = table.get(name)
        if decl is None:
            continue
        for child in sorted(decl.children()):
            if child not in found:
                found[child] = found[name] + [child]
                queue.append(child)
    return found


def text_elements(table, start):
    """The text-holding elements reachable from start with their paths; None
    for an open schema (the start takes any content)."""
    decl = table.get(start)
    if decl is None or decl.open:
        return None
    return {name: path for name, path in paths(table, start).items() if table.get(name) and table[name].text}


def text_contexts(table, start):
    """Each text-holding element below start in each parent that allows it,
    as "parent/element" with the shortest path through that parent; None
    for an open schema."""
    decl = table.get(start)
    if decl is None or decl.open:
        return None
    reach = paths(table, start)
    found = {}
    for parent in sorted(reach):
        for child in sorted(table[parent].children() if parent in table else ()):
            if table.get(child) and table[child].text:
                found["%s/%s" % (parent, child)] = reach[parent] + [child]
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("files", nargs="+")
    parser.add_argument("--root", default=None, help="the element to start from (default: the document element)")
    options = parser.parse_args(argv)
    for path in options.files:
        table = read_schema(path)
        start = options.root or next(iter(table), None)
        found = text_elements(table, start) if start in table else None
        if found is None:
            print("%s: open (no content model below %s)" % (path, start))
            continue
        for name in sorted(found):
            print("%s: %s" % (path, "/".join(found[name])))


if __name__ == "__main__":
    main(sys.argv[1:])
