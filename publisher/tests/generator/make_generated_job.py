#!/usr/bin/env python3
"""Writes a release job of randomly built data modules, the same for the
same options.

    make_generated_job.py JOB_FOLDER [--seed N] [--modules N]
        [--issues 4.0,4.1,4.2] [--types descript,proced,...]
        [--scripts latin,greek,...] [--figure-size MIN:MAX] [--language ll-CC]

JOB_FOLDER gets PubInfo.xml, Generated.txt (the command line that writes the
same job again) and Input/ with the modules, their graphics and the
publication module citing them all. Each module is of one of the printed
types (descriptive, procedural, fault isolation or reporting, illustrated
parts data, crew, maintenance schedule, wiring data, front matter, container)
and of one of the issues asked for, built from the elements its schema
allows: levelled paragraphs and steps to a random depth, lists with and
without titles, tables with and without column widths, figures with one or
two graphics (PNG, SVG or CGM, sides between MIN and MAX millimetres),
warnings, cautions and notes, verbatim text (from issue 4.1 on), and runs of
inline elements and references. Every text is a sentence of one of the
scripts asked for (script_texts.py).
"""
import argparse
import os
import random
import shlex
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "print"))
from make_print_job import MODEL, code_attrs, dm_code, dmc_text, put_file, write_pub_info  # noqa: E402

import script_texts  # noqa: E402
import sized_graphics  # noqa: E402

ISSUES = ("4.0", "4.1", "4.2")
# Schema, information code and title of each type.
TYPES = {
    "descript": ("descript", "040", "Description"),
    "proced": ("proced", "520", "Procedure"),
    "fault": ("fault", "421", "Fault isolation"),
    "ipd": ("ipd", "941", "Illustrated parts data"),
    "crew": ("crew", "131", "Crew drill"),
    "schedul": ("schedul", "000", "Maintenance schedule"),
    "wrngdata": ("wrngdata", "051", "Wiring data"),
    "frontmatter": ("frontmatter", "001", "Title page"),
    "frontmatterlist": ("frontmatter", "00S", "List of effective data modules"),
    "container": ("container", "00A", "Container"),
}
# The default BREX module of each issue.
BREX_CODES = {"4.0": "D", "4.1": "E", "4.2": "F"}
TECH = "Generated unit"


def schema_url(issue, schema):
    return "http://www.s1000d.org/S1000D_%s/xml_schema_flat/%s.xsd" % (issue.replace(".", "-"), schema)


def language_attrs(language):
    lang, country = language.split("-")
    return 'languageIsoCode="%s" countryIsoCode="%s"' % (lang.lower(), country.upper())


def module_file(code, language):
    return "DMC-%s_001-00_%s.xml" % (dmc_text(code), language.upper())


class Planned:
    """A module of the job before it is written: its code, type and issue."""

    def __init__(self, number, kind, issue):
        self.number = number
        self.kind = kind
        self.issue = issue
        self.code = dm_code(TYPES[kind][1], variant="A", sub=str(number // 100), assy="%02d" % (number % 100))
        self.members = []  # of a container: its modules, cited by it alone
        self.contained = False
        self.reporting = False  # a fault module: reporting, else isolation


class Builder:
    """The content of one module; ids, graphics and reference targets are
    collected while it is built."""

    def __init__(self, rnd, options, planned, everything):
        self.rnd = rnd
        self.options = options
        self.planned = planned
        self.everything = everything
        self.serial = 0
        self.targets = []  # (id, internalRefTargetType)
        self.graphics = []  # file names
        self.pending_refs = 0

    # Texts and inline runs.
    def script(self):
        return self.rnd.choice(self.options.scripts)

    def sentence(self, low=3, high=12):
        return escape(script_texts.sentence(self.rnd, self.script(), low, high))

    def title(self, low=1, high=6):
        return self.short(low, high)

    def short(self, low=1, high=3):
        return escape(script_texts.words(self.rnd, self.script(), self.rnd.randint(low, high)))

    def ident(self, prefix):
        self.serial += 1
        return "%s-%04d" % (prefix, self.serial)

    def inline(self):
        """A sentence with a run of inline elements and references in it."""
        parts = [self.sentence()]
        for _ in range(self.rnd.randint(0, 4)):
            kind = self.rnd.choice(("emphasis", "emphasis", "sub", "super", "internal", "dm", "external",
                                    "verbatim"))
            if kind == "emphasis":
                parts.append('<emphasis emphasisType="em0%d">%s</emphasis>' % (self.rnd.randint(1, 2), self.short()))
            elif kind == "sub":
                parts.append("<subScript>%s</subScript>" % self.short())
            elif kind == "super":
                parts.append("<superScript>%s</superScript>" % self.short())
            elif kind == "internal":
                # Resolved once the module's targets are known.
                self.pending_refs += 1
                parts.append("\0INTERNALREF\0")
            elif kind == "dm":
                # No reference to the module itself nor to wiring data, none
                # from a container's module to a container.
                others = [p for p in self.everything if p is not self.planned and p.kind != "wrngdata" and
                          not (self.planned.contained and p.kind == "container")]
                if others:
                    parts.append(dm_ref(self.rnd.choice(others), self.options.language))
            elif kind == "external":
                parts.append('<externalPubRef><externalPubRefIdent><externalPubCode>EXT-%03d</externalPubCode>'
                             '<externalPubTitle>%s</externalPubTitle></externalPubRefIdent></externalPubRef>'
                             % (self.rnd.randint(1, 999), self.short()))
            elif self.planned.issue != "4.0":
                parts.append('<verbatimText verbatimStyle="vs11">%s</verbatimText>' % self.short())
            parts.append(self.sentence(1, 6))
        return " ".join(parts)

    def resolve(self, text):
        while "\0INTERNALREF\0" in text:
            if self.targets:
                ident, kind = self.rnd.choice(self.targets)
                ref = '<internalRef internalRefId="%s" internalRefTargetType="%s"/>' % (ident, kind)
            else:
                ref = ""
            text = text.replace("\0INTERNALREF\0", ref, 1)
        return text

    # Blocks.
    def para(self):
        return "<para>%s</para>" % self.inline()

    def list_block(self):
        kind = self.rnd.choice(("randomList", "sequentialList"))
        title = "<title>%s</title>" % self.title() if self.rnd.random() < 0.5 else ""
        items = "".join("<listItem><para>%s</para></listItem>" % self.inline()
                        for _ in range(self.rnd.randint(1, 5)))
        return "<para>%s<%s>%s%s</%s></para>" % (self.title(), kind, title, items, kind)

    def definition_list(self):
        items = "".join('<definitionListItem><listItemTerm>%s</listItemTerm><listItemDefinition><para>%s</para>'
                        '</listItemDefinition></definitionListItem>' % (self.short(), self.inline())
                        for _ in range(self.rnd.randint(1, 4)))
        return "<para>%s<definitionList>%s</definitionList></para>" % (self.title(), items)

    def note(self):
        return "<note><notePara>%s</notePara></note>" % self.inline()

    def admonition(self, kind):
        return "<%s><warningAndCautionPara>%s</warningAndCautionPara></%s>" % (kind, self.sentence(), kind)

    def graphic(self):
        low, high = self.options.figure_size
        width, height = self.rnd.randint(low, high), self.rnd.randint(low, high)
        ext = self.rnd.choice(("png", "svg", "cgm"))
        # The module's system code in the ICN, a number of its own for each graphic.
        code = self.planned.code
        name = "ICN-%s-A-%s%s%s%s-A-00000-%05d-A-01-1" % (MODEL, code["systemCode"], code["subSystemCode"],
                                                         code["subSubSystemCode"], code["assyCode"],
                                                         self.planned.number * 50 + len(self.graphics) + 1)
        self.graphics.append((name + "." + ext, width, height))
        return '<graphic infoEntityIdent="%s"/>' % name

    def figure(self):
        ident = self.ident("fig")
        self.targets.append((ident, "irtt01"))
        graphics = "".join(self.graphic() for _ in range(self.rnd.randint(1, 2)))
        return '<figure id="%s"><title>%s</title>%s</figure>' % (ident, self.title(), graphics)

    def table(self):
        ident = self.ident("tab")
        self.targets.append((ident, "irtt02"))
        cols = self.rnd.randint(1, 6)
        widths = self.rnd.random() < 0.5
        colspecs = "".join('<colspec colname="c%d"%s/>' % (
            i + 1, ' colwidth="%d*"' % self.rnd.randint(1, 4) if widths else "") for i in range(cols))

        def row():
            cells = []
            for i in range(cols):
                cells.append('<entry colname="c%d">%s</entry>' % (
                    i + 1, self.para() if self.rnd.random() < 0.3 else self.sentence(1, 5)))
            return "<row>%s</row>" % "".join(cells)
        head = "<thead>%s</thead>" % row() if self.rnd.random() < 0.6 else ""
        body = "".join(row() for _ in range(self.rnd.randint(1, 8)))
        # Only a table with a title has an id and is a target.
        title = "<title>%s</title>" % self.title() if self.rnd.random() < 0.7 else ""
        if not title:
            self.targets.pop()
        return ('<table%s frame="all">%s<tgroup cols="%d">%s%s<tbody>%s</tbody></tgroup></table>' %
                (' id="%s"' % ident if title else "", title, cols, colspecs, head, body))

    def block(self):
        choice = self.rnd.random()
        if choice < 0.40:
            return self.para()
        if choice < 0.52:
            return self.list_block()
        if choice < 0.57:
            return self.definition_list()
        if choice < 0.67:
            return self.note()
        if choice < 0.82:
            return self.figure()
        return self.table()

    def warnings(self):
        """Warnings before cautions, as the schemas order them."""
        kinds = sorted(self.rnd.choice(("warning", "caution")) for _ in range(self.rnd.choice((0, 0, 0, 1, 2))))
        return "".join(self.admonition(kind) for kind in reversed(kinds))

    # Content by type.
    def levelled_para(self, depth):
        ident = self.ident("par")
        self.targets.append((ident, "irtt07"))
        title = "<title>%s</title>" % self.title() if depth == 0 or self.rnd.random() < 0.8 else ""
        blocks = "".join(self.block() for _ in range(self.rnd.randint(1, 4)))
        children = "".join(self.levelled_para(depth + 1) for _ in range(self.rnd.randint(0, 2) if depth < 3 else 0))
        return '<levelledPara id="%s">%s%s%s%s</levelledPara>' % (ident, title, self.warnings(), blocks, children)

    def descript(self):
        return "<description>%s</description>" % "".join(self.levelled_para(0) for _ in range(self.rnd.randint(1, 3)))

    def step(self, depth):
        ident = self.ident("stp")
        self.targets.append((ident, "irtt08"))
        body = self.warnings() + ("" if self.rnd.random() < 0.8 else self.note()) + self.para()
        if self.rnd.random() < 0.3:
            body += self.rnd.choice((self.figure, self.table, self.list_block, self.para))()
        children = "".join(self.step(depth + 1) for _ in range(self.rnd.randint(0, 3) if depth < 2 else 0))
        return '<proceduralStep id="%s">%s%s</proceduralStep>' % (ident, body, children)

    def conditions(self):
        if self.rnd.random() < 0.5:
            return "<reqCondGroup><noConds/></reqCondGroup>"
        return "<reqCondGroup>%s</reqCondGroup>" % "".join(
            "<reqCondNoRef><reqCond>%s</reqCond></reqCondNoRef>" % self.sentence(2, 8)
            for _ in range(self.rnd.randint(1, 3)))

    def proced(self):
        safety = ("<reqSafety><safetyRqmts>%s</safetyRqmts></reqSafety>" % self.admonition("warning")
                  if self.rnd.random() < 0.4 else "<reqSafety><noSafety/></reqSafety>")
        steps = "".join(self.step(0) for _ in range(self.rnd.randint(1, 6)))
        return ("<procedure><preliminaryRqmts>%s<reqSupportEquips><noSupportEquips/></reqSupportEquips>"
                "<reqSupplies><noSupplies/></reqSupplies><reqSpares><noSpares/></reqSpares>%s</preliminaryRqmts>"
                "<mainProcedure>%s</mainProcedure><closeRqmts>%s</closeRqmts></procedure>" % (
                    self.conditions(), safety, steps, self.conditions()))

    def fault(self):
        code = "%s%04d" % (MODEL, self.rnd.randint(0, 9999))
        if self.planned.reporting:
            return ('<faultReporting><detectedFault id="%s" faultCode="%s"><faultDescr><descr>%s</descr></faultDescr>'
                    '<detectionInfo detectionType="Major"><detectedLruItem><lru><name>%s</name></lru>'
                    '</detectedLruItem></detectionInfo><remarks><simplePara>%s</simplePara></remarks>'
                    '</detectedFault></faultReporting>' % (self.ident("flt"), code, self.sentence(), self.short(),
                                                           self.sentence()))
        count = self.rnd.randint(1, 5)
        end = self.ident("ipe")
        steps = []
        for n in range(count):
            ident = "ist-%04d" % (n + 1)
            following = "ist-%04d" % (n + 2) if n + 1 < count else end
            steps.append('<isolationStep id="%s"><action>%s</action><isolationStepQuestion>%s'
                         '</isolationStepQuestion><isolationStepAnswer><yesNoAnswer><yesAnswer nextActionRefId="%s"/>'
                         '<noAnswer nextActionRefId="%s"/></yesNoAnswer></isolationStepAnswer></isolationStep>' % (
                             ident, self.sentence(), self.title(), following, end))
        return ('<faultIsolation><faultIsolationProcedure><fault faultCode="%s"><faultDescr><descr>%s</descr>'
                '</faultDescr></fault><isolationProcedure><isolationMainProcedure>%s<isolationProcedureEnd id="%s">'
                '<action>%s</action></isolationProcedureEnd></isolationMainProcedure></isolationProcedure>'
                '</faultIsolationProcedure></faultIsolation>' % (code, self.sentence(), "".join(steps), end,
                                                                 self.sentence()))

    def ipd(self):
        figure = self.figure()
        items = []
        code = self.planned.code
        # The catalogue sequence numbers of the module's own figure number.
        place = 'systemCode="%s" subSystemCode="%s" subSubSystemCode="%s" assyCode="%s" figureNumber="%02d"' % (
            code["systemCode"], code["subSystemCode"], code["subSubSystemCode"], code["assyCode"],
            self.planned.number % 100)
        for n in range(self.rnd.randint(1, 8)):
            items.append(
                '<catalogSeqNumber %s item="%03d" indenture="%d" id="csn-%03d"><itemSeqNumber '
                'itemSeqNumberValue="00A"><quantityPerNextHigherAssy>%d</quantityPerNextHigherAssy><partRef '
                'manufacturerCodeValue="00000" partNumberValue="PN-%04d"/><partSegment><itemIdentData>'
                '<descrForPart>%s</descrForPart></itemIdentData></partSegment><partLocationSegment>'
                '<notIllustrated>-</notIllustrated></partLocationSegment></itemSeqNumber></catalogSeqNumber>' % (
                    place, n + 1, 1 + (n > 0), n + 1, self.rnd.randint(1, 9), self.rnd.randint(0, 9999), self.short()))
        return "<illustratedPartsCatalog>%s%s</illustratedPartsCatalog>" % (figure, "".join(items))

    def crew(self):
        steps = []
        for _ in range(self.rnd.randint(1, 6)):
            if self.rnd.random() < 0.6:
                steps.append('<crewDrillStep><challengeAndResponse><challenge><para>%s</para></challenge><response>'
                             '<para>%s</para></response></challengeAndResponse></crewDrillStep>' % (
                                 self.short(), self.short()))
            else:
                steps.append("<crewDrillStep>%s</crewDrillStep>" % self.para())
        return "<crew><crewRefCard><title>%s</title><crewDrill>%s</crewDrill></crewRefCard></crew>" % (
            self.title(), "".join(steps))

    def schedul(self):
        tasks = "".join(
            '<taskDefinition taskIdent="%03d" taskCode="taskcd04"><task><taskDescr><simplePara>%s</simplePara>'
            '</taskDescr></task><limit limitTypeValue="po"><threshold thresholdUnitOfMeasure="th06"><thresholdValue>'
            '%d</thresholdValue></threshold></limit></taskDefinition>' % (n + 1, self.sentence(), self.rnd.randint(1, 900))
            for n in range(self.rnd.randint(1, 5)))
        return "<maintPlanning>%s</maintPlanning>" % tasks

    def wrngdata(self):
        equips = "".join('<electricalEquip><functionalItemRef functionalItemNumber="E%d"/><equipName>%s</equipName>'
                         '</electricalEquip>' % (n + 1, self.short()) for n in range(self.rnd.randint(1, 4)))
        wires = "".join('<wire><wireIdent><circuitIdent>C%d</circuitIdent><wireNumber>W%03d</wireNumber></wireIdent>'
                        '</wire>' % (n + 1, n + 1) for n in range(self.rnd.randint(1, 4)))
        return ("<wiringData><electricalEquipGroup>%s</electricalEquipGroup><wireGroup>%s</wireGroup></wiringData>" %
                (equips, wires))

    def frontmatter(self):
        return ('<frontMatter><frontMatterTitlePage><productIntroName><name>%s</name></productIntroName>'
                '<pmTitle>%s</pmTitle><pmCode modelIdentCode="%s" pmIssuer="00000" pmNumber="00009" pmVolume="00"/>'
                '<issueInfo issueNumber="001" inWork="00"/><issueDate year="2026" month="12" day="01"/>'
                '<security securityClassification="01"/><responsiblePartnerCompany enterpriseCode="00000">'
                '<enterpriseName>Generated Works</enterpriseName></responsiblePartnerCompany>'
                '</frontMatterTitlePage></frontMatter>' % (self.short(), self.sentence(2, 5), MODEL))

    def frontmatterlist(self):
        rows = "".join('<frontMatterDmEntry issueType="new">%s</frontMatterDmEntry>' % dm_ref(p, self.options.language)
                       for p in self.everything)
        return ('<frontMatter><frontMatterList frontMatterType="fm02"><frontMatterSubList>%s</frontMatterSubList>'
                '</frontMatterList></frontMatter>' % rows)

    def container(self):
        return "<container><refs>%s</refs></container>" % "".join(
            dm_ref(p, self.options.language) for p in self.planned.members)

    def content(self):
        return self.resolve(getattr(self, self.planned.kind)())


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def dm_ref(planned, language):
    schema, _, info = TYPES[planned.kind]
    return ('<dmRef><dmRefIdent><dmCode %s/><language %s/></dmRefIdent><dmRefAddressItems><dmTitle><techName>%s'
            '</techName><infoName>%s</infoName></dmTitle></dmRefAddressItems></dmRef>' % (
                code_attrs(planned.code), language_attrs(language), TECH, info))


def status_section(planned, language, title):
    brex = BREX_CODES[planned.issue]
    return ('<identAndStatusSection><dmAddress><dmIdent><dmCode %s/><language %s/><issueInfo issueNumber="001" '
            'inWork="00"/></dmIdent><dmAddressItems><issueDate year="2026" month="12" day="01"/><dmTitle><techName>'
            '%s</techName><infoName>%s</infoName></dmTitle></dmAddressItems></dmAddress><dmStatus issueType="new">'
            '<security securityClassification="01"/><responsiblePartnerCompany enterpriseCode="00000">'
            '<enterpriseName>Generated Works</enterpriseName></responsiblePartnerCompany><originator '
            'enterpriseCode="00000"/><applic><displayText><simplePara>All</simplePara></displayText></applic>'
            '<brexDmRef><dmRef><dmRefIdent><dmCode modelIdentCode="S1000D" systemDiffCode="%s" systemCode="04" '
            'subSystemCode="1" subSubSystemCode="0" assyCode="0301" disassyCode="00" disassyCodeVariant="A" '
            'infoCode="022" infoCodeVariant="A" itemLocationCode="D"/></dmRefIdent></dmRef></brexDmRef>'
            '<qualityAssurance><unverified/></qualityAssurance></dmStatus></identAndStatusSection>\n' % (
                code_attrs(planned.code), language_attrs(language), TECH, title, brex))


def module_text(planned, builder, language):
    schema, _, title = TYPES[planned.kind]
    content = builder.content()
    notations = "".join('<!NOTATION %s SYSTEM "%s">\n' % (n, n) for n in sorted(sized_graphics.NOTATIONS.values()))
    entities = "".join('<!ENTITY %s SYSTEM "%s" NDATA %s>\n' % (name.rsplit(".", 1)[0], name,
                                                               sized_graphics.NOTATIONS[name.rsplit(".", 1)[1]])
                       for name, _, _ in builder.graphics)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE dmodule [\n%s%s]>\n'
            '<dmodule xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'xsi:noNamespaceSchemaLocation="%s">\n%s<content>%s</content>\n</dmodule>\n' % (
                notations, entities, schema_url(planned.issue, schema), status_section(planned, language, title),
                content))


def publication(planned, issue, language, title):
    groups = []
    for kind in TYPES:
        refs = "".join(dm_ref(p, language) for p in planned if p.kind == kind)
        if refs:
            groups.append("<pmEntry><pmEntryTitle>%s</pmEntryTitle>%s</pmEntry>" % (TYPES[kind][2], refs))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<pm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xsi:noNamespaceSchemaLocation="%s">\n<identAndStatusSection><pmAddress><pmIdent><pmCode '
            'modelIdentCode="%s" pmIssuer="00000" pmNumber="00009" pmVolume="00"/><language %s/><issueInfo '
            'issueNumber="001" inWork="00"/></pmIdent><pmAddressItems><issueDate year="2026" month="12" day="01"/>'
            '<pmTitle>%s</pmTitle></pmAddressItems></pmAddress><pmStatus issueType="new"><security '
            'securityClassification="01"/><responsiblePartnerCompany enterpriseCode="00000"/><applic><displayText>'
            '<simplePara>All</simplePara></displayText></applic><qualityAssurance><unverified/></qualityAssurance>'
            '</pmStatus></identAndStatusSection>\n<content>%s</content>\n</pm>\n') % (
                schema_url(issue, "pm"), MODEL, language_attrs(language), title, "".join(groups))


def publication_file(language):
    return "PMC-%s-00000-00009-00_001-00_%s.xml" % (MODEL, language.upper())


def plan(rnd, options):
    """The modules of the job: the front matter (a title page and the list of
    effective modules) and one of each other type asked for first, then
    types at random."""
    kinds = list(options.types)
    if "frontmatter" in kinds:
        kinds.insert(kinds.index("frontmatter") + 1, "frontmatterlist")
    others = [k for k in options.types if k != "frontmatter"]
    while len(kinds) < options.modules and others:
        kinds.append(rnd.choice(others))
    kinds = kinds[:max(options.modules, 1)]
    planned = [Planned(n, kind, rnd.choice(options.issues)) for n, kind in enumerate(kinds)]
    for item in planned:
        item.reporting = rnd.random() < 0.3
    # A container's modules are of one type, no container, and cited by it
    # alone; they come on top of the count.
    for item in [p for p in planned if p.kind == "container"]:
        kind = rnd.choice([k for k in options.types if k not in ("container", "frontmatter")] or ["descript"])
        for _ in range(rnd.randint(2, 3)):
            member = Planned(len(planned), kind, item.issue)
            member.contained = True
            member.reporting = item.reporting
            item.members.append(member)
            planned.append(member)
    return planned


def figure_size(text):
    low, high = (int(v) for v in text.split(":"))
    if not 1 <= low <= high:
        raise argparse.ArgumentTypeError("figure size MIN:MAX in millimetres, 1 <= MIN <= MAX")
    return low, high


def listed(known):
    def parse(text):
        names = [s.strip() for s in text.split(",") if s.strip()]
        unknown = [s for s in names if s not in known]
        if unknown or not names:
            raise argparse.ArgumentTypeError("unknown %s (known: %s)" % (",".join(unknown), ",".join(known)))
        return names
    return parse


def arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("job")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--modules", type=int, default=20)
    parser.add_argument("--issues", type=listed(ISSUES), default=list(ISSUES))
    printed = tuple(k for k in TYPES if k != "frontmatterlist")
    parser.add_argument("--types", type=listed(printed), default=list(printed))
    parser.add_argument("--scripts", type=listed(script_texts.SCRIPTS), default=["latin"])
    parser.add_argument("--figure-size", type=figure_size, default=(20, 600),
                        help="sides of the graphics in millimetres, MIN:MAX")
    parser.add_argument("--language", default="en-US", help="language and country of the modules, ll-CC")
    return parser.parse_args(argv)


def main(argv):
    options = arguments(argv)
    rnd = random.Random(options.seed)
    inp = os.path.join(options.job, "Input")
    os.makedirs(inp, exist_ok=True)
    planned = plan(rnd, options)
    cited = [p for p in planned if not p.contained]
    for item in planned:
        builder = Builder(rnd, options, item, cited)
        put_file(inp, module_file(item.code, options.language), module_text(item, builder, options.language))
        for name, width, height in builder.graphics:
            ext = name.rsplit(".", 1)[1]
            put_file(inp, name, sized_graphics.WRITERS[ext](width, height, rnd.randint(0, 255)))
    pm = publication_file(options.language)
    issue = "4.1" if "4.1" in options.issues else options.issues[0]
    put_file(inp, pm, publication(cited, issue, options.language, escape(
        script_texts.sentence(rnd, options.scripts[0], 2, 4))))
    write_pub_info(options.job, pm)
    with open(os.path.join(options.job, "Generated.txt"), "w") as f:
        f.write("python3 %s %s\n" % (shlex.quote(os.path.abspath(__file__)), shlex.join(argv)))


if __name__ == "__main__":
    main(sys.argv[1:])
