#!/usr/bin/env python3
"""Writes a release job of modules in the shapes real issue-4.1 data uses,
for labelled_values_check.py.

    make_labelled_job.py JOB_FOLDER

JOB_FOLDER gets PubInfo.xml and Input/ with a publication module citing:

- a parts list whose items name their part only by reference (part number
  and maker) to a parts repository module of the publication, one item
  with its own description, one whose part the repository lacks; two
  figures whose callouts are hotspot elements named with leading zeros
  ("002") and hotspots only the CGM holds ("1", "000"), items in the CGM of
  the other figure only, items in no figure, an item the data marks not
  illustrated;
- the parts repository;
- a schedule with a maintenance allocation chart: groups with their number,
  item and skill level, one qualifier per function with its time at each
  level, references to the chart's tools and remarks lists;
- a products cross-reference table with the applicability and condition
  cross-reference tables that name its properties and conditions, and
  (in Input/, not cited) the applicability table of another product that
  names the same identifiers otherwise.
"""
import argparse
import os

from make_content_job import publication
from make_print_job import dm_code, dm_ref, file_name, icn, module, put_file, write_pub_info
from make_records_job import BREX

TECH = "Labelled unit"
PARTS = dm_code("941", variant="A", assy="03")
REPOSITORY = dm_code("00G", variant="A", assy="03")
SCHEDULE = dm_code("000", variant="A", assy="03")
PRODUCTS = dm_code("00P", variant="A", assy="03")
ATTRIBUTES = dm_code("00W", variant="A", assy="03")
CONDITIONS = dm_code("00Q", variant="A", assy="03")
OTHER_ATTRIBUTES = dm_code("00W", variant="A", assy="02")
MAKER = "KZ321"


def cgm_with_hotspots(names):
    """A clear-text metafile with a hotspot (application structure) of each name."""
    body = "LINE 0 0 100 0 100 60 0 60 0 0; "
    for i, name in enumerate(names):
        x = 5 + 12 * i
        body += ("BEGAPS 'hot%d' 'grobject' stlist; APSATTR 'name' \"14 1 '%s'\"; "
                 "APSATTR 'region' \"11 1 1 16 4 %d 10 %d 20\"; BEGAPSBODY; ENDAPS; " % (i, name, x, x + 8))
    return ("BEGMF 'labelled'; MFVERSION 1; BEGPIC 'p'; VDCEXT 0 0 100 60; BEGPICBODY; %sENDPIC; ENDMF;" %
            body).encode()


# (figure number, item, part number, own description, not illustrated in the data)
ITEMS = [("01", "000", "LV-1000", None, False),   # the CGM of figure 1 names it "000"
         ("01", "001", "LV-1001", "Frame, own text", False),  # the CGM names it "1"
         ("01", "002", "LV-1002", None, False),   # a hotspot element names it "002"
         ("01", "003", "LV-1003", None, False),   # a hotspot element names it "003"
         ("01", "004", "LV-1004", None, False),   # in no figure
         ("01", "005", "LV-1005", None, True),    # the data says so
         ("01", "007", "LV-1007", None, False),   # "7" is only in figure 2's CGM
         ("01", "008", "LV-1404", None, False),   # the repository lacks its part
         ("02", "007", "LV-2007", None, False)]   # "7" in figure 2's CGM
REPOSITORY_PARTS = {"LV-1000": ("Lamp unit", "EA", "1"), "LV-1001": ("Frame", "EA", "0"),
                    "LV-1002": ("Lamp housing", "EA", "0"), "LV-1003": ("Reflector cup", "PR", "0"),
                    "LV-1004": ("Gasket ring", "EA", "1"), "LV-1005": ("Contact spring", "EA", "0"),
                    "LV-1007": ("Lens cover", "EA", "0"), "LV-2007": ("Switch knob", "EA", "0")}


def parts():
    figures = ('<figure id="fig-01"><title>Lamp unit</title><graphic infoEntityIdent="%s">'
               '<hotspot id="hs-002" applicationStructureIdent="hot-a" applicationStructureName="002"/>'
               '<hotspot id="hs-003" applicationStructureIdent="hot-b" applicationStructureName="003"/>'
               '</graphic></figure><figure id="fig-02"><title>Lamp switch</title><graphic infoEntityIdent="%s"/>'
               '</figure>' % (icn(301, "cgm")[:-4], icn(302, "cgm")[:-4]))
    items = ""
    for indenture, (figure, item, part, own, nil) in enumerate(ITEMS):
        segment = ('<partSegment><itemIdentData><descrForPart>%s</descrForPart></itemIdentData></partSegment>' % own
                   if own else "")
        location = '<partLocationSegment>%s</partLocationSegment>' % ('<notIllustrated>-</notIllustrated>' if nil
                                                                      else "")
        items += ('<catalogSeqNumber indenture="%d" systemCode="00" subSystemCode="0" subSubSystemCode="0" '
                  'assyCode="03" figureNumber="%s" item="%s"><itemSeqNumber itemSeqNumberValue="00A">'
                  '<reasonForSelection reasonForSelectionValue="1"/><quantityPerNextHigherAssy>%d'
                  '</quantityPerNextHigherAssy><partRef manufacturerCodeValue="%s" partNumberValue="%s"/>%s%s'
                  '<locationRcmdSegment><locationRcmd><service>UKA</service><sourceMaintRecoverability>PAF%02d'
                  '</sourceMaintRecoverability></locationRcmd></locationRcmdSegment></itemSeqNumber>'
                  '</catalogSeqNumber>' % (1 + min(indenture, 2), figure, item, indenture + 1, MAKER, part, segment,
                                           location, indenture))
    return module(PARTS, "ipd", TECH, "Illustrated parts data",
                  '<illustratedPartsCatalog>%s<initialProvisioningProject initialProvisioningProjectNumber="LV1"/>%s'
                  '</illustratedPartsCatalog>' % (figures, items), graphics=(icn(301, "cgm"), icn(302, "cgm")))


def repository():
    specs = ""
    for number, (name, unit, storage) in sorted(REPOSITORY_PARTS.items()):
        specs += ('<partSpec><partIdent manufacturerCodeValue="%s" partNumberValue="%s"/><itemIdentData>'
                  '<descrForPart>%s</descrForPart></itemIdentData><techData><unitOfIssue>%s</unitOfIssue>'
                  '<specialStorage>%s</specialStorage></techData></partSpec>' % (MAKER, number, name, unit, storage))
    return module(REPOSITORY, "comrep", TECH, "Parts repository",
                  '<commonRepository><partRepository>%s</partRepository></commonRepository>' % specs)


# (group, item, skill level, [(function, {level: time}, [tool ids], [remark ids])])
CHART = [("01", "Front wheel", "sk01", [("Inspect", {"ml01": "0.1"}, ["tl-1"], ["rm-a"]),
                                         ("Replace", {"ml02": "0.4", "ml03": "2.5"}, ["tl-1", "tl-2"], [])]),
         ("02", "Rear hub", "sk02", [("Service", {"ml03": "1.7"}, ["tl-2"], ["rm-a", "rm-b"])])]
TOOLS = [("tl-1", "1", "ml01", "Spoke wrench"), ("tl-2", "2", "ml03", "Hub press")]
REMARKS = [("rm-a", "A", "Check the tyre pressure after the task."), ("rm-b", "B", "Grease the bearings with G-12.")]


def schedule():
    groups = ""
    for group, item, skill, functions in CHART:
        qualifiers = ""
        for function, levels, tools, remarks in functions:
            qualifiers += ('<maintQualifier><maintFunction function="%s"/><maintLevelGroup>%s</maintLevelGroup>'
                           '%s%s</maintQualifier>' % (
                               function, "".join('<maintLevel maintLevelCode="%s">%s</maintLevel>' % (code, time)
                                                 for code, time in sorted(levels.items())),
                               '<toolsRefs>%s</toolsRefs>' % "".join('<internalRef internalRefId="%s"/>' % t
                                                                      for t in tools) if tools else "",
                               '<remarksRefs>%s</remarksRefs>' % "".join('<internalRef internalRefId="%s"/>' % r
                                                                          for r in remarks) if remarks else ""))
        groups += ('<maintAllocationGroup skillLevelCode="%s"><groupNumber>%s</groupNumber><componentAssy><name>%s'
                   '</name></componentAssy>%s</maintAllocationGroup>' % (skill, group, item, qualifiers))
    tools = "".join('<toolsListGroup id="%s"><toolsListCode>%s</toolsListCode><maintLevelCode>%s</maintLevelCode>'
                    '<name>%s</name></toolsListGroup>' % t for t in TOOLS)
    remarks = "".join('<remarkCode id="%s">%s</remarkCode><remarks><simplePara>%s</simplePara></remarks>' % r
                      for r in REMARKS)
    # Under the default business rules of issue 4.1, which name the skill levels.
    return module(SCHEDULE, "schedul", TECH, "Maintenance allocation",
                  '<maintPlanning><maintAllocation>%s<toolsList>%s</toolsList><remarksList>%s</remarksList>'
                  '</maintAllocation></maintPlanning>' % (groups, tools, remarks)).replace(
                      "<qualityAssurance>", BREX + "<qualityAssurance>", 1)


PROPERTIES = [("serialno", "Serial number", "prodattr"), ("model", "Model", "prodattr"),
              ("versrank", "Version rank", "prodattr"), ("SB-L01", "Service bulletin L01 - Lamp guard", "condition")]
PRODUCT_VALUES = [("LV-0001", "Lamp trekker", "1", "Pre"), ("LV-0002", "Lamp storm", "2", "Post")]


def products():
    rows = "".join('<product>%s</product>' % "".join(
        '<assign applicPropertyIdent="%s" applicPropertyType="%s" applicPropertyValue="%s"/>' % (ident, kind, value)
        for (ident, _, kind), value in zip(PROPERTIES, values)) for values in PRODUCT_VALUES)
    return module(PRODUCTS, "prdcrossreftable", TECH, "Products", '<productCrossRefTable>%s</productCrossRefTable>' % rows)


def attributes(named=True):
    """The applicability table naming the products table and the condition table; without named, one of
    another product (its own names for the same identifiers) that names neither."""
    listed = "".join('<productAttribute id="%s"><name>%s%s</name><descr>The %s</descr></productAttribute>' %
                     (ident, "" if named else "Other ", name, name.lower())
                     for ident, name, kind in PROPERTIES if kind == "prodattr")
    refs = ('<condCrossRefTableRef>%s</condCrossRefTableRef><productCrossRefTableRef>%s</productCrossRefTableRef>' %
            (dm_ref(CONDITIONS, TECH, "Condition cross-reference"), dm_ref(PRODUCTS, TECH, "Products"))
            if named else "")
    return module(ATTRIBUTES if named else OTHER_ATTRIBUTES, "appliccrossreftable", TECH,
                  "Applicability cross-reference", '<applicCrossRefTable><productAttributeList>%s</productAttributeList>'
                  '%s</applicCrossRefTable>' % (listed, refs))


def conditions():
    listed = "".join('<cond id="%s" condTypeRefId="sb"><name>%s</name><descr>The %s</descr></cond>' %
                     (ident, name, name.lower()) for ident, name, kind in PROPERTIES if kind == "condition")
    return module(CONDITIONS, "condcrossreftable", TECH, "Condition cross-reference",
                  '<condCrossRefTable><condTypeList><condType id="sb"><name>Service bulletin</name><descr>Bulletins'
                  '</descr><enumeration applicPropertyValues="Pre|Post"/></condType></condTypeList><condList>%s'
                  '</condList></condCrossRefTable>' % listed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("job")
    args = parser.parse_args()
    inp = os.path.join(args.job, "Input")
    os.makedirs(inp, exist_ok=True)
    cited = [(PARTS, "Illustrated parts data", parts()), (REPOSITORY, "Parts repository", repository()),
             (SCHEDULE, "Maintenance allocation", schedule()), (PRODUCTS, "Products", products()),
             (ATTRIBUTES, "Applicability cross-reference", attributes()),
             (CONDITIONS, "Condition cross-reference", conditions())]
    for code, _, text in cited:
        put_file(inp, file_name(code), text)
    put_file(inp, file_name(OTHER_ATTRIBUTES), attributes(named=False))
    put_file(inp, icn(301, "cgm"), cgm_with_hotspots(["1", "000"]))
    put_file(inp, icn(302, "cgm"), cgm_with_hotspots(["7"]))
    name = "PMC-PRNT-00000-00004-00_001-00_EN-US.xml"
    put_file(inp, name, publication("".join(dm_ref(code, TECH, info) for code, info, _ in cited), number="00004",
                                    title="Labelled unit manual"))
    write_pub_info(args.job, name)


if __name__ == "__main__":
    main()
