#!/usr/bin/env python3
"""Writes a release job of issue-4.1 files into a folder: a publication
module naming modules of every schema name of the default configuration's
catalogue (in turn, as many as asked), the other files of the issue that
are no data modules (comment, data dispatch note, module list, ICN
metadata), and CGM and PNG figures, copies of the sample's graphics under
new names.
    make_job.py FOLDER [--modules N] [--cgm N] [--png N] [--lines N] [--paras N]
--lines adds that many polylines to each CGM figure, --paras gives each
module that many paragraphs more: the load of a real publication."""
import argparse
import os
import random
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "..", "host", "sample", "release", "job", "Input")
SCHEMA = "http://www.s1000d.org/S1000D_4-1/xml_schema_flat/%s.xsd"
PARA = "<para>Text of the module.</para>"
# The content of a module of each schema name.
CONTENT = {
    "descript": "<description><levelledPara><title>General</title>%(para)s%(figure)s</levelledPara></description>",
    "proced": "<procedure><preliminaryRqmts><reqCondGroup><noConds/></reqCondGroup><reqSupportEquips><noSupportEquips/>"
              "</reqSupportEquips><reqSupplies><noSupplies/></reqSupplies><reqSpares><noSpares/></reqSpares><reqSafety>"
              "<noSafety/></reqSafety></preliminaryRqmts><mainProcedure><proceduralStep>%(para)s%(figure)s</proceduralStep>"
              "</mainProcedure><closeRqmts><reqCondGroup><noConds/></reqCondGroup></closeRqmts></procedure>",
    "fault": "<faultIsolation><faultIsolationProcedure><fault faultCode='F0001'/><faultDescr><descr>A fault</descr>"
             "</faultDescr><isolationProcedure><isolationMainProcedure><isolationStep id='ist-0001'>%(para)s"
             "<isolationProcedureEnd/></isolationStep></isolationMainProcedure></isolationProcedure>"
             "</faultIsolationProcedure></faultIsolation>",
    "crew": "<crew><crewRefCard><title>Card</title><crewDrill><crewDrillStep><challengeAndResponse><challenge>%(para)s"
            "</challenge><response>%(para)s</response></challengeAndResponse></crewDrillStep></crewDrill></crewRefCard></crew>",
    "ipd": "<illustratedPartsCatalog>%(figure)s<catalogSeqNumber figureNumber='01' item='001' indenture='1'>"
           "<itemSeqNumber itemSeqNumberValue='00A'><quantityPerNextHigherAssy>1</quantityPerNextHigherAssy>"
           "<partRef manufacturerCodeValue='00000' partNumberValue='P-1'/></itemSeqNumber></catalogSeqNumber>"
           "</illustratedPartsCatalog>",
    "frontmatter": "<frontMatter><frontMatterTitlePage><pmTitle>Front matter</pmTitle><productIntroName><name>Unit</name>"
                   "</productIntroName><issueInfo issueNumber='001' inWork='00'/><issueDate year='2026' month='12' day='01'/>"
                   "</frontMatterTitlePage></frontMatter>",
    "learning": "<learning><learningContent><title>Lesson</title><learningSummary>%(para)s</learningSummary>"
                "</learningContent></learning>",
    "schedul": "<maintPlanning><taskDefinition taskIdent='T1'><task><taskTitle>Task</taskTitle></task></taskDefinition>"
               "</maintPlanning>",
    "appliccrossreftable": "<applicCrossRefTable><productAttributeList><productAttribute id='serialno'><name>Serial"
                           "</name><displayName>Serial number</displayName><descr>Serial</descr></productAttribute>"
                           "</productAttributeList></applicCrossRefTable>",
    "condcrossreftable": "<condCrossRefTable><condTypeList><condType id='ct1'><name>Mod</name><descr>Mod</descr>"
                         "<enumeration applicPropertyValues='pre|post'/></condType></condTypeList></condCrossRefTable>",
    "prdcrossreftable": "<productCrossRefTable><product id='prd1'><assign applicPropertyIdent='serialno' "
                        "applicPropertyType='prodattr' applicPropertyValue='1'/></product></productCrossRefTable>",
    "brex": "<brex><contextRules><structureObjectRuleGroup><structureObjectRule><objectPath allowedObjectFlag='2'>"
            "//para</objectPath><objectUse>Paragraphs</objectUse></structureObjectRule></structureObjectRuleGroup>"
            "</contextRules></brex>",
    "checklist": "<checkList><checkListProcedure><checkListStep>%(para)s</checkListStep></checkListProcedure></checkList>",
    "comrep": "<commonRepository><cautionRepository><cautionSpec><cautionIdent cautionIdentNumber='C001'/>"
              "<warningAndCautionPara>Be careful.</warningAndCautionPara></cautionSpec></cautionRepository>"
              "</commonRepository>",
    "container": "<container><refs>%(ref)s</refs></container>",
    "process": "<process><dmSeq><dmNode>%(ref)s</dmNode></dmSeq></process>",
    "sb": "<sb><sbTopic><title>Bulletin</title>%(para)s</sbTopic></sb>",
    "scocontent": "<scoContent><trainingStep><title>Step</title>%(para)s</trainingStep></scoContent>",
    "techrep": "<techRepository><partRepository><partSpec><partIdent manufacturerCodeValue='00000' partNumberValue='P-1'/>"
               "<itemIdentData><descrForPart>Part</descrForPart></itemIdentData></partSpec></partRepository></techRepository>",
    "wrngdata": "<wiringData><wireGroup><wire><wireIdent wireNumber='W1'/></wire></wireGroup></wiringData>",
    "wrngflds": "<wiringFields><wiringFieldGroup><wiringField fieldName='wire' fieldType='wire'/></wiringFieldGroup>"
                "</wiringFields>",
    "update": "<update><updateRef>%(para)s</updateRef></update>",
}
INFO_CODES = {"descript": "040", "proced": "520", "fault": "421", "crew": "131", "ipd": "941", "frontmatter": "001",
              "learning": "958", "schedul": "200", "appliccrossreftable": "00W", "condcrossreftable": "00Y",
              "prdcrossreftable": "00X", "brex": "022", "checklist": "300", "comrep": "00Z", "container": "0A1",
              "process": "0A2", "sb": "0A3", "scocontent": "0A4", "techrep": "00V", "wrngdata": "051",
              "wrngflds": "00U", "update": "0A5"}


def dm_code(index, info_code):
    return ("modelIdentCode='GEN' systemDiffCode='A' systemCode='%02d' subSystemCode='%d' subSubSystemCode='0' "
            "assyCode='00' disassyCode='00' disassyCodeVariant='A' infoCode='%s' infoCodeVariant='A' "
            "itemLocationCode='A'") % (index // 10 % 100, index % 10, info_code)


def dm_file(index, info_code):
    return "DMC-GEN-A-%02d-%d0-00-00A-%sA-A_001-00_EN-US.xml" % (index // 10 % 100, index % 10, info_code)


def head(root, schema, ident, title):
    return ("<?xml version='1.0' encoding='UTF-8'?>\n%%(doctype)s<%s xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
            "xmlns:xlink='http://www.w3.org/1999/xlink' xsi:noNamespaceSchemaLocation='%s'>\n<identAndStatusSection>%s"
            "<issueDate year='2026' month='12' day='01'/>%s</identAndStatusSection>\n") % (root, SCHEMA % schema, ident, title)


def status():
    return ("<dmStatus issueType='new'><security securityClassification='01'/><responsiblePartnerCompany "
            "enterpriseCode='00000'/><originator enterpriseCode='00000'/><applic><displayText><simplePara>All"
            "</simplePara></displayText></applic><qualityAssurance><unverified/></qualityAssurance></dmStatus>")


def cgm_with_lines(source, lines, seed):
    """The binary CGM with the polylines added before its END PICTURE."""
    data = open(source, "rb").read()
    end = data.rindex(b"\x00\xa0\x00\x40")
    rng = random.Random(seed)
    extra = bytearray()
    for _ in range(lines):
        points = b"".join(rng.randrange(-8000, 8000).to_bytes(2, "big", signed=True) for _ in range(20))
        extra += ((4 << 12) | (1 << 5) | 31).to_bytes(2, "big") + len(points).to_bytes(2, "big") + points
    return data[:end] + bytes(extra) + data[end:]


def data_module(index, schema, graphic, target, paras=0):
    code = dm_code(index, INFO_CODES[schema])
    figure, doctype = "", ""
    if graphic:
        name, notation = graphic
        figure = "<figure><title>Figure %d</title><graphic infoEntityIdent='%s'/></figure>" % (index, name)
        doctype = ("<!DOCTYPE dmodule [\n<!NOTATION %s SYSTEM '%s'>\n<!ENTITY %s SYSTEM '%s.%s' NDATA %s>\n]>\n"
                   % (notation, notation, name, name, notation, notation))
    ref = "<dmRef><dmRefIdent><dmCode %s/></dmRefIdent></dmRef>" % target
    text = ("<?xml version='1.0' encoding='UTF-8'?>\n%s<dmodule xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
            "xmlns:xlink='http://www.w3.org/1999/xlink' xsi:noNamespaceSchemaLocation='%s'>\n<identAndStatusSection>"
            "<dmAddress><dmIdent><dmCode %s/><language languageIsoCode='en' countryIsoCode='US'/><issueInfo "
            "issueNumber='001' inWork='00'/></dmIdent><dmAddressItems><issueDate year='2026' month='12' day='01'/>"
            "<dmTitle><techName>Unit %d</techName><infoName>%s</infoName></dmTitle></dmAddressItems></dmAddress>%s"
            "</identAndStatusSection>\n<content>%s</content>\n</dmodule>\n") % (
        doctype, SCHEMA % schema, code, index, schema, status(),
        CONTENT[schema] % {"para": PARA + "<para>More text of the module, to fill its pages.</para>" * paras,
                           "figure": figure, "ref": ref})
    return text


def others():
    """The files of the issue that are no data modules, keyed by file name."""
    def ident(kind, attrs):
        return "<%sIdent><%sCode %s/><language languageIsoCode='en' countryIsoCode='US'/></%sIdent>" % (kind, kind, attrs, kind)
    xml = "<?xml version='1.0' encoding='UTF-8'?>\n<%s xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' " \
          "xsi:noNamespaceSchemaLocation='%s'><identAndStatusSection>%s</identAndStatusSection>%s</%s>\n"
    return {
        "COM-GEN-00000-2026-00001-Q.xml": xml % ("comment", SCHEMA % "comment", "<commentAddress>" + ident(
            "comment", "modelIdentCode='GEN' senderIdent='00000' yearOfDataIssue='2026' seqNumber='00001' "
            "commentType='q'") + "</commentAddress>", "<commentContent><simplePara>A question</simplePara></commentContent>", "comment"),
        "DDN-GEN-00000-00000-2026-00001.xml": xml % ("ddn", SCHEMA % "ddn", "<ddnAddress><ddnIdent><ddnCode "
            "modelIdentCode='GEN' senderIdent='00000' receiverIdent='00000' yearOfDataIssue='2026' seqNumber='00001'/>"
            "</ddnIdent></ddnAddress>", "<ddnContent/>", "ddn"),
        "DML-GEN-00000-C-2026-00001_001-00.xml": xml % ("dml", SCHEMA % "dml", "<dmlAddress><dmlIdent><dmlCode "
            "modelIdentCode='GEN' senderIdent='00000' dmlType='c' yearOfDataIssue='2026' seqNumber='00001'/><issueInfo "
            "issueNumber='001' inWork='00'/></dmlIdent></dmlAddress>", "<dmlContent/>", "dml"),
        "ICN-GEN-A-000000-A-00000-09999-A-01-1.xml": xml % ("icnMetadataFile", SCHEMA % "icnmetadata", "", "", "icnMetadataFile"),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--modules", type=int, default=len(CONTENT))
    parser.add_argument("--cgm", type=int, default=2)
    parser.add_argument("--png", type=int, default=1)
    parser.add_argument("--lines", type=int, default=0)
    parser.add_argument("--paras", type=int, default=0)
    args = parser.parse_args()
    inputs = os.path.join(args.folder, "Input")
    os.makedirs(inputs, exist_ok=True)
    graphics = [("ICN-GEN-A-000000-A-00000-%05d-A-01-1" % (i + 1), "cgm") for i in range(args.cgm)]
    graphics += [("ICN-GEN-A-000000-A-00000-%05d-A-01-1" % (args.cgm + i + 1), "png") for i in range(args.png)]
    for name, notation in graphics:
        source = "ICN-SAMPLE-A-000000-A-00000-00001-A-01-1.cgm" if notation == "cgm" else \
            "ICN-SAMPLE-A-000000-A-00000-00002-A-01-1.png"
        target = os.path.join(inputs, "%s.%s" % (name, notation))
        if notation == "cgm" and args.lines > 0:
            with open(target, "wb") as out:
                out.write(cgm_with_lines(os.path.join(SAMPLE, source), args.lines, name))
        else:
            shutil.copyfile(os.path.join(SAMPLE, source), target)
    schemas = sorted(CONTENT)
    figured = ["descript", "proced", "ipd"]
    entries, figure_modules = [], 0
    for index in range(args.modules):
        schema = schemas[index % len(schemas)]
        # The figures go to the modules that show them, one each, in turn.
        graphic = None
        if schema in figured and figure_modules < len(graphics):
            graphic = graphics[figure_modules]
            figure_modules += 1
        if index >= len(schemas) and figure_modules < len(graphics):
            schema = figured[index % len(figured)]
            graphic = graphics[figure_modules]
            figure_modules += 1
        info = INFO_CODES[schema]
        with open(os.path.join(inputs, dm_file(index, info)), "w") as out:
            # Containers and processes name the first description.
            out.write(data_module(index, schema, graphic, dm_code(schemas.index("descript"), INFO_CODES["descript"]),
                                  args.paras))
        # Business rules are no part of a table of contents.
        if schema != "brex":
            entries.append("<dmRef><dmRefIdent><dmCode %s/></dmRefIdent></dmRef>" % dm_code(index, info))
    for name, text in others().items():
        with open(os.path.join(inputs, name), "w") as out:
            out.write(text)
    pm = ("<?xml version='1.0' encoding='UTF-8'?>\n<pm xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
          "xsi:noNamespaceSchemaLocation='%s'>\n<identAndStatusSection><pmAddress><pmIdent><pmCode modelIdentCode='GEN' "
          "pmIssuer='00000' pmNumber='00001' pmVolume='00'/><language languageIsoCode='en' countryIsoCode='US'/>"
          "<issueInfo issueNumber='001' inWork='00'/></pmIdent><pmAddressItems><issueDate year='2026' month='12' "
          "day='01'/><pmTitle>Generated publication</pmTitle></pmAddressItems></pmAddress><pmStatus issueType='new'>"
          "<security securityClassification='01'/><responsiblePartnerCompany enterpriseCode='00000'/><applic>"
          "<displayText><simplePara>All</simplePara></displayText></applic><qualityAssurance><unverified/>"
          "</qualityAssurance></pmStatus></identAndStatusSection>\n<content><pmEntry><pmEntryTitle>Modules"
          "</pmEntryTitle>%s</pmEntry></content>\n</pm>\n") % (SCHEMA % "pm", "\n".join(entries))
    with open(os.path.join(inputs, "PMC-GEN-00000-00001-00_001-00_EN-US.xml"), "w") as out:
        out.write(pm)
    with open(os.path.join(args.folder, "PubInfo.xml"), "w") as out:
        out.write("<?xml version='1.0' encoding='UTF-8'?>\n<publish type='release' version='1.0.0.0'>\n"
                  "  <pubFolder>Input</pubFolder>\n  <TOCStructFlag>TOC</TOCStructFlag>\n"
                  "  <mainToc>PMC-GEN-00000-00001-00_001-00_EN-US.xml</mainToc>\n  <CreatePackages>yes</CreatePackages>\n"
                  "  <CreatePDF>yes</CreatePDF>\n  <model modelic='GEN' desc='Generated model' respMail='docs@example.org' "
                  "restricted='0'/>\n</publish>\n")


if __name__ == "__main__":
    main()
