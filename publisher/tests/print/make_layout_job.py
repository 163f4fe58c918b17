#!/usr/bin/env python3
"""Writes a release job whose modules hold what the print pages lose when
it does not fit or when valid data is laid out in a way the sheets did not
expect, one module per case.

    make_layout_job.py JOB_FOLDER

JOB_FOLDER gets PubInfo.xml and Input/ with a publication module whose
content is one untitled entry citing: a procedure whose figure is three
pages tall, with steps after it; tables whose columns have no width or
proportional and absolute widths; figures with their captions spread over
the pages; lists with titles, verbatim text and consecutive inline
elements; a container module and its two alternatives; a module declaring
a notation of its own for a 3D model; an issue 4.0.1 module; an issue 4.0
module citing the 4.0 default BREX; enough further modules that the index
runs over a page.
"""
import argparse
import os

from make_content_job import publication
from make_print_job import MODEL, cgm_picture, dm_code, dm_ref, file_name, icn, png_picture, put_file, \
    status_section, write_pub_info

TALL = dm_code("520", variant="A", assy="02")
TALL_BLOCKS = dm_code("040", variant="J", assy="02")
TABLES = dm_code("040", variant="A", assy="02")
CAPTIONS = dm_code("040", variant="B", assy="02")
ELEMENTS = dm_code("040", variant="C", assy="02")
CONTAINER = dm_code("00W", variant="A", assy="02")
ALTERNATIVES = (dm_code("040", variant="D", assy="02"), dm_code("040", variant="E", assy="02"))
NOTATION = dm_code("040", variant="F", assy="02")
ISSUE401 = dm_code("040", variant="G", assy="02")
BREX40 = dm_code("040", variant="H", assy="02")
FILLERS = tuple(dm_code("041", variant=chr(ord("A") + i // 10), sub=str(i % 10), assy="02") for i in range(60))
TECH = "Layout unit"
TALL_PICTURE = 20
TALL_RASTER = 27
CAPTION_PICTURES = tuple(range(21, 27))
MODEL_FILE = "ICN-%s-A-000000-A-00000-00030-A-01-1.stp" % MODEL
DEFAULT_BREX_40 = ('<brexDmRef><dmRef><dmRefIdent><dmCode modelIdentCode="S1000D" systemDiffCode="A" '
                   'systemCode="04" subSystemCode="1" subSubSystemCode="0" assyCode="0301" disassyCode="00" '
                   'disassyCodeVariant="A" infoCode="022" infoCodeVariant="A" itemLocationCode="D"/>'
                   '</dmRefIdent></dmRef></brexDmRef>')

NOTATIONS = '<!NOTATION cgm SYSTEM "cgm">\n<!NOTATION png SYSTEM "png">\n'


def module(c, schema, info, content, entities="", notations=NOTATIONS, issue="4-1", brex=""):
    status = status_section(c, TECH, info)
    if brex:
        status = status.replace("<qualityAssurance>", brex + "<qualityAssurance>", 1)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE dmodule [\n%s%s]>\n'
            '<dmodule xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" '
            'xsi:noNamespaceSchemaLocation="http://www.s1000d.org/S1000D_%s/xml_schema_flat/%s.xsd">\n'
            '%s<content>%s</content>\n</dmodule>\n') % (notations, entities, issue, schema, status, content)


def entity(file):
    return '<!ENTITY %s SYSTEM "%s" NDATA %s>\n' % (file.rsplit(".", 1)[0], file, file.rsplit(".", 1)[1])


def tall_cgm(seed):
    # Three times as tall as wide at the frame's width: about three pages.
    return cgm_picture(seed).replace(b"VDCEXT 0 0 100 60", b"VDCEXT 0 0 100 450").replace(
        b"LINE 0 0 100 0 100 60 0 60 0 0; LINE 0 0 100 60; LINE 0 60 100 0;",
        b"LINE 0 0 100 0 100 450 0 450 0 0; LINE 0 0 100 450; LINE 0 450 100 0;")


def no_requirements():
    return ('<preliminaryRqmts><reqCondGroup><noConds/></reqCondGroup><reqSupportEquips><noSupportEquips/>'
            '</reqSupportEquips><reqSupplies><noSupplies/></reqSupplies><reqSpares><noSpares/></reqSpares>'
            '<reqSafety><noSafety/></reqSafety></preliminaryRqmts>')


def tall():
    graphic = icn(TALL_PICTURE, "cgm")
    content = ('<procedure>' + no_requirements() + '<mainProcedure>'
               '<proceduralStep id="stp-0001"><para>Look at the tall frame.</para>'
               '<figure id="fig-0001"><title>Tall frame</title><graphic infoEntityIdent="%s"/></figure>'
               '</proceduralStep><proceduralStep id="stp-0002"><para>Fit the tall frame.</para></proceduralStep>'
               '<proceduralStep id="stp-0003"><para>Check the tall frame.</para></proceduralStep>'
               '</mainProcedure><closeRqmts><reqCondGroup><noConds/></reqCondGroup></closeRqmts></procedure>'
               % graphic[:-4])
    return module(TALL, "proced", "Tall figure", content, entity(graphic))


def tall_blocks():
    # A raster figure, a note and a table row each taller than a page.
    lines = "".join("<para>Line %d of the long note.</para>" % (i + 1) for i in range(90))
    cell = "".join("<para>Line %d of the long cell.</para>" % (i + 1) for i in range(90))
    content = ('<description><levelledPara><title>Tall blocks</title><para>Before the blocks.</para>'
               '<figure id="fig-0001"><title>Tall raster</title><graphic infoEntityIdent="%s"/></figure>'
               '<note><notePara>Start of the long note.</notePara></note>'
               '<para>Between the blocks.<note>%s</note></para>'
               '<table id="tab-0001" frame="all"><title>Tall row</title><tgroup cols="2"><colspec colname="c1"/>'
               '<colspec colname="c2"/><tbody><row><entry><para>Short cell</para></entry><entry>%s</entry></row>'
               '<row><entry><para>Next row</para></entry><entry><para>after the tall one</para></entry></row>'
               '</tbody></tgroup></table><para>After the blocks.</para></levelledPara></description>'
               % (icn(TALL_RASTER, "png")[:-4], lines.replace("para>", "notePara>"), cell))
    return module(TALL_BLOCKS, "descript", "Tall blocks", content, entity(icn(TALL_RASTER, "png")))


# Cell words of the tables: column by column, each word only once in the job.
WIDTHLESS_ROWS = (("Frame", "Bracketassembly", "Counterbalancing", "Tensioningscrewdriver"),
                  ("Saddle", "Seatpostclamp", "Handlebarstem", "Sprocket"))
MIXED_ROWS = (("Wheelhub", "Spokenipple", "Rimtape", "Valvecap"),)
MIXED_WIDTHS = ("2*", "", "30mm", "1*")
# Columns whose share is too small for their longest word.
NARROW_ROWS = (("Derailleur", "Chainring", "Freewheel", "Spacer words of a wide column"),)
NARROW_WIDTHS = ("", "", "", "30*")
TABLES_ROWS = (WIDTHLESS_ROWS, MIXED_ROWS, NARROW_ROWS)


def cals_table(ident, title, widths, rows):
    specs = "".join('<colspec colname="c%d"%s/>' % (i + 1, ' colwidth="%s"' % w if w else "")
                    for i, w in enumerate(widths))
    body = "".join("<row>%s</row>" % "".join("<entry><para>%s</para></entry>" % cell for cell in row)
                   for row in rows)
    return ('<table id="%s" frame="all"><title>%s</title><tgroup cols="%d">%s<tbody>%s</tbody></tgroup></table>'
            % (ident, title, len(widths), specs, body))


def tables():
    content = ('<description><levelledPara><title>Columns</title><para>Three tables.</para>'
               + cals_table("tab-0001", "Columns without widths", ("",) * 4, WIDTHLESS_ROWS)
               + cals_table("tab-0002", "Columns of every width", MIXED_WIDTHS, MIXED_ROWS)
               + cals_table("tab-0003", "Columns of small shares", NARROW_WIDTHS, NARROW_ROWS)
               + '</levelledPara></description>')
    return module(TABLES, "descript", "Table columns", content)


def captions():
    # Paragraphs of growing length between figures: some figure meets a page foot.
    parts = []
    for i, number in enumerate(CAPTION_PICTURES):
        parts.append("<para>%s</para>" % " ".join(["Text before figure %d." % (i + 1)] * (12 + 9 * i)))
        parts.append('<figure id="fig-%04d"><title>Captioned picture %d</title><graphic infoEntityIdent="%s"/>'
                     '</figure>' % (i + 1, i + 1, icn(number, "png")[:-4]))
    content = '<description><levelledPara><title>Figures</title>%s</levelledPara></description>' % "".join(parts)
    return module(CAPTIONS, "descript", "Captions", content,
                  "".join(entity(icn(n, "png")) for n in CAPTION_PICTURES))


VERBATIM = "first line\n  indented  twice\nlast line"


def elements():
    content = (
        '<description><levelledPara><title>Elements</title>'
        '<para><randomList><title>Random list title</title><listItem><para>random item</para></listItem>'
        '</randomList></para>'
        '<para><sequentialList><title>Sequential list title</title><listItem><para>sequential item</para>'
        '</listItem></sequentialList></para>'
        '<definitionList><title>Definition list title</title><definitionListHeader><termTitle>Term heading'
        '</termTitle><definitionTitle>Definition heading</definitionTitle></definitionListHeader>'
        '<definitionListItem><listItemTerm>Spoke</listItemTerm><listItemDefinition><para>A thin rod.</para>'
        '</listItemDefinition></definitionListItem></definitionList>'
        '<para>Code:<verbatimText verbatimStyle="vs11">%s</verbatimText></para>'
        '<para>The <emphasis>(low pressure)</emphasis> <acronym><acronymTerm>HPS1</acronymTerm>'
        '<acronymDefinition id="acr-0001">high pressure sensor</acronymDefinition></acronym> '
        '<emphasis>valve</emphasis> <emphasis emphasisType="em02">closes</emphasis>.</para>'
        '</levelledPara></description>') % VERBATIM
    return module(ELEMENTS, "descript", "Elements", content)


def alternative(c, text):
    return module(c, "descript", "Alternative",
                  '<description><levelledPara><title>Variant</title><para>%s</para></levelledPara></description>'
                  % text)


def container():
    refs = "".join(dm_ref(c, TECH, "Alternative") for c in ALTERNATIVES)
    return module(CONTAINER, "container", "Container", "<container><refs>%s</refs></container>" % refs)


def notation():
    content = ('<description><levelledPara><title>Model</title><para>The part as a model.</para>'
               '<figure id="fig-0001"><title>Part model</title><graphic infoEntityIdent="%s"/></figure>'
               '<para>Text after the model.</para></levelledPara></description>') % MODEL_FILE[:-4]
    return module(NOTATION, "descript", "Own notation", content, entity(MODEL_FILE),
                  NOTATIONS + '<!NOTATION stp SYSTEM "stp">\n')


def plain(c, info, text, issue="4-1", brex=""):
    return module(c, "descript", info, '<description><levelledPara><title>%s</title><para>%s</para></levelledPara>'
                  '</description>' % (info, text), issue=issue, brex=brex)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("job")
    args = parser.parse_args()
    inp = os.path.join(args.job, "Input")
    os.makedirs(inp, exist_ok=True)

    def put(name, data):
        put_file(inp, name, data)

    cases = [(TALL, tall()), (TALL_BLOCKS, tall_blocks()), (TABLES, tables()), (CAPTIONS, captions()), (ELEMENTS, elements()),
             (CONTAINER, container()), (NOTATION, notation()),
             (ISSUE401, plain(ISSUE401, "Issue 401", "Text of an issue 4.0.1 module.", "4-0-1")),
             (BREX40, plain(BREX40, "Issue 40", "Text of a module citing the default rules.", "4-0",
                            DEFAULT_BREX_40))]
    cases += [(c, plain(c, "Filler %d" % (i + 1), "Filler text %d." % (i + 1))) for i, c in enumerate(FILLERS)]
    for c, text in cases:
        put(file_name(c), text)
    for i, c in enumerate(ALTERNATIVES):
        put(file_name(c), alternative(c, "Text of alternative %d." % (i + 1)))
    put(icn(TALL_PICTURE, "cgm"), tall_cgm(TALL_PICTURE))
    put(icn(TALL_RASTER, "png"), png_picture(40, 900))
    for n in CAPTION_PICTURES:
        put(icn(n, "png"), png_picture(60, 40))
    put(MODEL_FILE, "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n")
    refs = "".join(dm_ref(c, TECH, "Case") for c, _ in cases)
    pm = "PMC-%s-00000-00003-00_001-00_EN-US.xml" % MODEL
    put(pm, publication(refs, "00003", "Layout unit manual", None))
    write_pub_info(args.job, pm)


if __name__ == "__main__":
    main()
