#!/usr/bin/env python3
"""Writes a release job of issue-4.1 modules for the print edition.

    make_print_job.py JOB_FOLDER [--copies N] [--cgm K]

JOB_FOLDER gets PubInfo.xml and Input/ with a publication module, one module
per content kind (title page, list of effective modules, description with
three levels, lists, admonitions, a long table with spans and figures of a
CGM, a PNG and a TIFF; a procedure with every requirement group; fault
isolation; crew drill; parts data) and the graphics. --copies N adds N
further descriptions (for the benchmark), the first K of them with a CGM
figure each.
"""
import argparse
import os
import struct
import zlib

MODEL = "PRNT"
HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE dmodule [\n<!NOTATION cgm SYSTEM "cgm">\n'
        '<!NOTATION png SYSTEM "png">\n<!NOTATION tiff SYSTEM "tiff">\n{entities}]>\n')
ROOT = ('<dmodule xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'xsi:noNamespaceSchemaLocation="http://www.s1000d.org/S1000D_4-1/xml_schema_flat/{schema}.xsd">\n')


def dm_code(info, variant="A", sub="0", assy="00"):
    return dict(systemCode="00", subSystemCode=sub, subSubSystemCode="0", assyCode=assy, infoCode=info,
                infoCodeVariant=variant)


def code_attrs(c):
    return ('modelIdentCode="%s" systemDiffCode="A" systemCode="%s" subSystemCode="%s" subSubSystemCode="%s" '
            'assyCode="%s" disassyCode="00" disassyCodeVariant="A" infoCode="%s" infoCodeVariant="%s" '
            'itemLocationCode="D"' % (MODEL, c["systemCode"], c["subSystemCode"], c["subSubSystemCode"],
                                      c["assyCode"], c["infoCode"], c["infoCodeVariant"]))


def dmc_text(c):
    return "%s-A-%s-%s%s-%s-00A-%s%s-D" % (MODEL, c["systemCode"], c["subSystemCode"], c["subSubSystemCode"],
                                           c["assyCode"], c["infoCode"], c["infoCodeVariant"])


def file_name(c):
    return "DMC-%s_001-00_EN-US.xml" % dmc_text(c)


def dm_ref(c, tech, info, issued=False):
    # With issued, the reference names the issue, language and date of the module.
    issue = ('<issueInfo issueNumber="001" inWork="00"/><language languageIsoCode="en" countryIsoCode="US"/>'
             if issued else '')
    date = '<issueDate year="2026" month="12" day="01"/>' if issued else ''
    return ('<dmRef><dmRefIdent><dmCode %s/>%s</dmRefIdent><dmRefAddressItems><dmTitle><techName>%s</techName>'
            '<infoName>%s</infoName></dmTitle>%s</dmRefAddressItems></dmRef>' % (code_attrs(c), issue, tech, info, date))


def status_section(c, tech, info, applic="All versions"):
    return ('<identAndStatusSection><dmAddress><dmIdent><dmCode %s/><language languageIsoCode="en" '
            'countryIsoCode="US"/><issueInfo issueNumber="001" inWork="00"/></dmIdent><dmAddressItems>'
            '<issueDate year="2026" month="12" day="01"/><dmTitle><techName>%s</techName><infoName>%s</infoName>'
            '</dmTitle></dmAddressItems></dmAddress><dmStatus issueType="new"><security securityClassification="01"/>'
            '<dataRestrictions><restrictionInfo><copyright><copyrightPara>Copyright text of the identification '
            'section</copyrightPara></copyright></restrictionInfo></dataRestrictions>'
            '<responsiblePartnerCompany enterpriseCode="00000"><enterpriseName>Print Works</enterpriseName>'
            '</responsiblePartnerCompany><originator enterpriseCode="00000"/><applic><displayText>'
            '<simplePara>%s</simplePara></displayText></applic><qualityAssurance><unverified/></qualityAssurance>'
            '</dmStatus></identAndStatusSection>\n' % (code_attrs(c), tech, info, applic))


def module(c, schema, tech, info, content, graphics=()):
    entities = "".join('<!ENTITY %s SYSTEM "%s" NDATA %s>\n' % (g.rsplit(".", 1)[0], g,
                                                               {"cgm": "cgm", "png": "png", "tif": "tiff"}[g[-3:]])
                       for g in graphics)
    return (HEAD.format(entities=entities) + ROOT.format(schema=schema) + status_section(c, tech, info) +
            "<content>" + content + "</content>\n</dmodule>\n")


def icn(number, ext):
    return "ICN-%s-A-000000-A-00000-%05d-A-01-1.%s" % (MODEL, number, ext)


def cgm_picture(seed):
    # A clear-text metafile: a frame, a cross and a few boxes, one hotspot.
    body = "LINE 0 0 100 0 100 60 0 60 0 0; LINE 0 0 100 60; LINE 0 60 100 0; "
    for i in range(4):
        x = 10 + 20 * i + seed % 5
        body += "RECT %d 10 %d %d; " % (x, x + 12, 20 + 5 * i)
    body += ("BEGAPS 'h1' 'grobject' stlist; APSATTR 'name' \"14 1 'HS1'\"; "
             "APSATTR 'region' \"11 1 1 16 4 10 10 22 20\"; BEGAPSBODY; ENDAPS; ")
    return ("BEGMF 'm%d'; MFVERSION 1; BEGPIC 'p'; VDCEXT 0 0 100 60; BEGPICBODY; %sENDPIC; ENDMF;" %
            (seed, body)).encode()


def png_picture(width, height):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes((x * 255 // width, y * 255 // height, 160)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def tiff_picture(width, height):
    # Baseline TIFF, 8-bit grey, uncompressed, one strip.
    pixels = bytes(((x // 8 + y // 8) % 2) * 200 + 30 for y in range(height) for x in range(width))
    entries = [(256, 4, width), (257, 4, height), (258, 3, 8), (259, 3, 1), (262, 3, 1), (273, 4, 8),
               (277, 3, 1), (278, 4, height), (279, 4, len(pixels))]
    pad = len(pixels) % 2
    ifd = struct.pack("<H", len(entries))
    for tag, kind, value in entries:
        ifd += struct.pack("<HHI", tag, kind, 1) + (struct.pack("<HH", value, 0) if kind == 3 else
                                                      struct.pack("<I", value))
    ifd += struct.pack("<I", 0)
    return b"II" + struct.pack("<HI", 42, 8 + len(pixels) + pad) + pixels + b"\0" * pad + ifd


DESC = dm_code("040")
PROC = dm_code("520")
FAULT = dm_code("421")
CREW = dm_code("131")
IPD = dm_code("941")
TITLE = dm_code("001")
LOEDM = dm_code("00S")
TECH = "Print unit"


def description():
    rows = "".join('<row><entry>%d</entry><entry>Check point %d</entry><entry>%d.%d mm</entry><entry>OK</entry>'
                   '</row>' % (i, i, i, i % 10) for i in range(3, 70))
    table = ('<table id="tab-0001" frame="all" colsep="1" rowsep="1"><title>Check values</title>'
             '<tgroup cols="4"><colspec colname="c1" colwidth="1*"/><colspec colname="c2" colwidth="3*"/>'
             '<colspec colname="c3" colwidth="2*"/><colspec colname="c4" colwidth="1*"/>'
             '<thead><row><entry>Item</entry><entry>Check</entry><entry>Value</entry><entry>Result</entry></row>'
             '</thead><tbody><row><entry morerows="1">1</entry><entry namest="c2" nameend="c3">Spanned check'
             '</entry><entry>OK</entry></row><row><entry>Second row</entry><entry>2.0 mm</entry><entry>OK</entry>'
             '</row>' + rows + '</tbody></tgroup></table>')
    content = (
        '<description>'
        '<levelledPara id="par-0001"><title>General</title>'
        '<para>The print unit holds a plate, a cover and a <emphasis>frame</emphasis>. Refer to '
        '<internalRef internalRefId="fig-0002" internalRefTargetType="irtt01"/> and '
        '<internalRef internalRefId="tab-0001" internalRefTargetType="irtt02"/>.</para>'
        '<warning><warningAndCautionPara>Disconnect the power before you open the cover.</warningAndCautionPara>'
        '</warning>'
        '<caution><warningAndCautionPara>Do not bend the plate.</warningAndCautionPara></caution>'
        '<note><notePara>The cover is light.</notePara></note>'
        '<levelledPara id="par-0002"><title>Parts of the unit</title>'
        '<para changeMark="1" changeType="modify" reasonForUpdateRefIds="rfu-1">A changed paragraph about the '
        'parts.</para>'
        '<para><randomList><listItem><para>Plate</para></listItem><listItem><para>Cover</para></listItem>'
        '</randomList></para>'
        '<para><sequentialList><listItem><para>Open the cover</para></listItem><listItem><para>Lift the plate'
        '</para></listItem></sequentialList></para>'
        '<definitionList><definitionListItem><listItemTerm>Plate</listItemTerm><listItemDefinition><para>The flat '
        'part</para></listItemDefinition></definitionListItem></definitionList>'
        '<levelledPara id="par-0003"><title>The plate</title><para>Third level text, see '
        '<internalRef internalRefId="par-0002" internalRefTargetType="irtt07"/> and the procedure '
        + dm_ref(PROC, TECH, "Remove procedure") +
        ' and <externalPubRef><externalPubRefIdent><externalPubCode>EXT-001</externalPubCode>'
        '<externalPubTitle>Workshop handbook</externalPubTitle></externalPubRefIdent></externalPubRef>.</para>'
        '</levelledPara></levelledPara>'
        '<figure id="fig-0001"><title>Print unit</title>'
        '<graphic infoEntityIdent="%s"><hotspot applicationStructureIdent="h1" applicationStructureName="HS1" hotspotTitle="Plate" id="hot-1"/>'
        '</graphic></figure>'
        '<figure id="fig-0002"><title>Cover</title><graphic infoEntityIdent="%s"/>'
        '<graphic infoEntityIdent="%s"/></figure>'
        '</levelledPara>'
        '<levelledPara id="par-0004"><title>Values</title>%s</levelledPara>'
        '</description>') % (icn(1, "cgm")[:-4], icn(2, "png")[:-4], icn(3, "tif")[:-4], table)
    return module(DESC, "descript", TECH, "Description", content, (icn(1, "cgm"), icn(2, "png"), icn(3, "tif")))


def procedure():
    content = (
        '<procedure><preliminaryRqmts>'
        '<reqCondGroup><reqCondNoRef><reqCond>The unit is switched off</reqCond></reqCondNoRef></reqCondGroup>'
        '<reqPersons><personnel numRequired="1"><personCategory personCategoryCode="Mechanic"/>'
        '<estimatedTime unitOfMeasure="h">0.5</estimatedTime></personnel></reqPersons>'
        '<reqSupportEquips><supportEquipDescrGroup><supportEquipDescr id="seq-0001"><name>Screwdriver</name>'
        '<identNumber><manufacturerCode>00000</manufacturerCode><partAndSerialNumber><partNumber>SD-2</partNumber>'
        '</partAndSerialNumber></identNumber><reqQuantity>1</reqQuantity></supportEquipDescr>'
        '</supportEquipDescrGroup></reqSupportEquips>'
        '<reqSupplies><supplyDescrGroup><supplyDescr id="sup-0001"><name>Cleaning cloth</name><identNumber>'
        '<manufacturerCode>00000</manufacturerCode><partAndSerialNumber><partNumber>CL-100</partNumber>'
        '</partAndSerialNumber></identNumber><reqQuantity>1</reqQuantity></supplyDescr></supplyDescrGroup>'
        '</reqSupplies>'
        '<reqSpares><noSpares/></reqSpares>'
        '<reqSafety><safetyRqmts><warning><warningAndCautionPara>Wear gloves.</warningAndCautionPara></warning>'
        '</safetyRqmts></reqSafety></preliminaryRqmts>'
        '<mainProcedure><proceduralStep id="stp-0001"><para>Loosen the four screws of the cover.</para>'
        '<proceduralStep id="stp-0002"><para>Hold the cover.</para></proceduralStep></proceduralStep>'
        '<proceduralStep id="stp-0003"><para>Remove the cover, see <internalRef internalRefId="stp-0001" '
        'internalRefTargetType="irtt08"/>.</para></proceduralStep></mainProcedure>'
        '<closeRqmts><reqCondGroup><reqCondNoRef><reqCond>Cover installed</reqCond></reqCondNoRef></reqCondGroup>'
        '</closeRqmts></procedure>')
    return module(PROC, "proced", TECH, "Remove procedure", content)


def fault():
    content = (
        '<faultIsolation><faultIsolationProcedure><fault faultCode="PRNT0001"><faultDescr><descr>The lamp does '
        'not light</descr></faultDescr></fault><isolationProcedure><isolationMainProcedure>'
        '<isolationStep id="ist-0001"><action>Check the fuse.</action><isolationStepQuestion>Is the fuse good?'
        '</isolationStepQuestion><isolationStepAnswer><yesNoAnswer><yesAnswer nextActionRefId="ist-0002"/>'
        '<noAnswer nextActionRefId="ipe-0001"/></yesNoAnswer></isolationStepAnswer></isolationStep>'
        '<isolationStep id="ist-0002"><action>Check the lamp.</action><isolationStepQuestion>Is the lamp good?'
        '</isolationStepQuestion><isolationStepAnswer><yesNoAnswer><yesAnswer nextActionRefId="ipe-0001"/>'
        '<noAnswer nextActionRefId="ipe-0001"/></yesNoAnswer></isolationStepAnswer></isolationStep>'
        '<isolationProcedureEnd id="ipe-0001"><action>Replace the part found faulty.</action>'
        '</isolationProcedureEnd></isolationMainProcedure></isolationProcedure></faultIsolationProcedure>'
        '</faultIsolation>')
    return module(FAULT, "fault", TECH, "Fault isolation", content)


def crew():
    content = (
        '<crew><crewRefCard><title>Before start</title><crewDrill><crewDrillStep><challengeAndResponse>'
        '<challenge><para>Battery</para></challenge><response><para>ON</para></response></challengeAndResponse>'
        '</crewDrillStep><crewDrillStep><para>Check the lamps.</para></crewDrillStep></crewDrill></crewRefCard>'
        '</crew>')
    return module(CREW, "crew", TECH, "Crew drill", content)


def parts():
    items = [("001", "SU-1000", "Print unit", "1"), ("002", "SC-0004", "Screw", "4"), ("003", "PL-0007", "Plate",
                                                                                         "1")]
    csns = "".join(
        '<catalogSeqNumber figureNumber="01" item="%s" indenture="1" id="csn-%s"><itemSeqNumber '
        'itemSeqNumberValue="00A"><quantityPerNextHigherAssy>%s</quantityPerNextHigherAssy><partRef '
        'manufacturerCodeValue="00000" partNumberValue="%s"/><partSegment><itemIdentData><descrForPart>%s'
        '</descrForPart></itemIdentData></partSegment><partLocationSegment><notIllustrated>-</notIllustrated>'
        '</partLocationSegment></itemSeqNumber></catalogSeqNumber>' % (item, item, qty, number, text)
        for item, number, text, qty in items)
    content = ('<illustratedPartsCatalog><figure id="fig-0001"><title>Print unit</title><graphic '
               'infoEntityIdent="%s"/></figure>%s</illustratedPartsCatalog>') % (icn(4, "cgm")[:-4], csns)
    return module(IPD, "ipd", TECH, "Illustrated parts data", content, (icn(4, "cgm"),))


def title_page():
    content = (
        '<frontMatter><frontMatterTitlePage><productIntroName><name>Print unit</name></productIntroName>'
        '<pmTitle>Print unit manual</pmTitle><pmCode modelIdentCode="%s" pmIssuer="00000" pmNumber="00001" '
        'pmVolume="00"/><issueInfo issueNumber="001" inWork="00"/><issueDate year="2026" month="12" day="01"/>'
        '<security securityClassification="01"/><responsiblePartnerCompany enterpriseCode="00000">'
        '<enterpriseName>Print Works</enterpriseName></responsiblePartnerCompany>'
        '</frontMatterTitlePage></frontMatter>') % MODEL
    return module(TITLE, "frontmatter", "Print unit manual", "Title page", content)


def effective_list(entries):
    rows = "".join('<frontMatterDmEntry issueType="new">%s</frontMatterDmEntry>' % dm_ref(c, t, i, True)
                   for c, t, i in entries)
    content = ('<frontMatter><frontMatterList frontMatterType="fm02"><frontMatterSubList>%s</frontMatterSubList>'
               '</frontMatterList></frontMatter>') % rows
    return module(LOEDM, "frontmatter", "Print unit manual", "List of effective data modules", content)


def copy_description(n, with_cgm):
    c = dm_code("040", variant="B", sub=str(1 + n // 100), assy="%02d" % (n % 100))
    figure = ('<figure id="fig-0001"><title>View %d</title><graphic infoEntityIdent="%s"/></figure>' %
              (n, icn(100 + n, "cgm")[:-4])) if with_cgm else ""
    paras = "".join('<para>Paragraph %d of copy %d: the unit is checked and cleaned as the list says.</para>' %
                    (k, n) for k in range(8))
    content = ('<description><levelledPara id="par-0001"><title>Copy %d</title>%s<note><notePara>Note %d'
               '</notePara></note>%s</levelledPara></description>') % (n, paras, n, figure)
    return c, module(c, "descript", "Copy unit %d" % n, "Description", content,
                     (icn(100 + n, "cgm"),) if with_cgm else ())


def publication(groups):
    entries = "".join('<pmEntry><pmEntryTitle>%s</pmEntryTitle>%s</pmEntry>' %
                      (title, "".join(dm_ref(c, t, i) for c, t, i in refs)) for title, refs in groups)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<pm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xsi:noNamespaceSchemaLocation="http://www.s1000d.org/S1000D_4-1/xml_schema_flat/pm.xsd">\n'
            '<identAndStatusSection><pmAddress><pmIdent><pmCode modelIdentCode="%s" pmIssuer="00000" '
            'pmNumber="00001" pmVolume="00"/><language languageIsoCode="en" countryIsoCode="US"/><issueInfo '
            'issueNumber="001" inWork="00"/></pmIdent><pmAddressItems><issueDate year="2026" month="12" day="01"/>'
            '<pmTitle>Print unit manual</pmTitle></pmAddressItems></pmAddress><pmStatus issueType="new"><security '
            'securityClassification="01"/><responsiblePartnerCompany enterpriseCode="00000"/><applic><displayText>'
            '<simplePara>All</simplePara></displayText></applic><qualityAssurance><unverified/></qualityAssurance>'
            '</pmStatus></identAndStatusSection>\n<content>%s</content>\n</pm>\n') % (MODEL, entries)


def put_file(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def write_pub_info(job, main_toc):
    """PubInfo.xml of a release job with the PDF edition only."""
    with open(os.path.join(job, "PubInfo.xml"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<publish type="release" version="1.0.0.0">\n'
                '  <pubFolder>Input</pubFolder>\n  <TOCStructFlag>TOC</TOCStructFlag>\n'
                '  <mainToc>%s</mainToc>\n'
                '  <CreatePackages>no</CreatePackages>\n  <CreatePDF>yes</CreatePDF>\n'
                '  <model modelic="%s" desc="Print model" respMail="docs@example.org" restricted="0"/>\n'
                '</publish>\n' % (main_toc, MODEL))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("job")
    parser.add_argument("--copies", type=int, default=0)
    parser.add_argument("--cgm", type=int, default=0)
    args = parser.parse_args()
    inp = os.path.join(args.job, "Input")
    os.makedirs(inp, exist_ok=True)

    def put(name, data):
        put_file(inp, name, data)

    kinds = [(DESC, TECH, "Description", description()), (PROC, TECH, "Remove procedure", procedure()),
             (FAULT, TECH, "Fault isolation", fault()), (CREW, TECH, "Crew drill", crew()),
             (IPD, TECH, "Illustrated parts data", parts())]
    copies = [copy_description(n, n < args.cgm) for n in range(args.copies)]
    effective = [(TITLE, "Print unit manual", "Title page"), (LOEDM, "Print unit manual",
                                                             "List of effective data modules")]
    effective += [(c, t, i) for c, t, i, _ in kinds] + [(c, "Copy unit %d" % n, "Description")
                                                         for n, (c, _) in enumerate(copies)]
    put(file_name(TITLE), title_page())
    put(file_name(LOEDM), effective_list(effective))
    for c, _, _, text in kinds:
        put(file_name(c), text)
    for c, text in copies:
        put(file_name(c), text)
    put(icn(1, "cgm"), cgm_picture(1))
    put(icn(2, "png"), png_picture(120, 60))
    put(icn(3, "tif"), tiff_picture(64, 48))
    put(icn(4, "cgm"), cgm_picture(4))
    for n in range(min(args.cgm, args.copies)):
        put(icn(100 + n, "cgm"), cgm_picture(100 + n))
    groups = [("Front matter", effective[:2]), ("Description and operation", [effective[2]]),
              ("Maintenance", [(c, t, i) for c, t, i, _ in kinds[1:]])]
    if copies:
        groups.append(("Copies", effective[len(kinds) + 2:]))
    put("PMC-%s-00000-00001-00_001-00_EN-US.xml" % MODEL, publication(groups))
    write_pub_info(args.job, "PMC-%s-00000-00001-00_001-00_EN-US.xml" % MODEL)

if __name__ == "__main__":
    main()
