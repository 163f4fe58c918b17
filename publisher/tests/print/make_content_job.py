#!/usr/bin/env python3
"""Writes a release job whose modules hold the content the print pages must
not lose, one module per case.

    make_content_job.py JOB_FOLDER

JOB_FOLDER gets PubInfo.xml and Input/ with a publication module citing:
steps whose paragraph holds lists, steps that open with a caution and a
figure or with a figure, one with sub-steps only after it, notes and attention lists in steps and list items, references inside
a paragraph with a list; definition lists, captions, figure and table titles,
table entries of several paragraphs; references to required items, hotspots,
functional items, controls and circuit breakers and references with the
author's text; two steps of the same text for two models; a module and its
variant with an identification extension, the base module's display in a
caption group per model; a schedule, a fault report and a
products cross-reference table; an element no print template knows;
what the data says of its parts: applicability written into the content and
referred to from required persons, items, production data, warnings,
cautions, table rows and references; safety requirements citing the
module's warnings and cautions (from a repository module from issue 4.1
on); support equipment and supplies without their groups, with notes; a
required condition with its module, a module reference directly in the
closing requirements; references to publications; multimedia objects in a
step and a paragraph; a title page whose restrictions hold mixed content.

    make_content_job.py JOB_FOLDER [--issue 4-0|4-1|4-2]

--issue writes every module and the publication in that issue's schemas.
"""
import argparse
import os

from make_print_job import HEAD, MODEL, ROOT, cgm_picture, dm_code, dm_ref, file_name, icn, png_picture, put_file, \
    status_section, write_pub_info

STEPS = dm_code("520", variant="A", assy="01")
BLOCKS = dm_code("040", variant="A", assy="01")
REFS = dm_code("520", variant="B", assy="01")
APPLIC = dm_code("520", variant="C", assy="01")
CREW = dm_code("131", variant="A", assy="01")
SCHEDULE = dm_code("000", variant="A", assy="01")
REPORT = dm_code("412", variant="A", assy="01")
PRODUCTS = dm_code("00P", variant="A", assy="01")
UNKNOWN = dm_code("040", variant="B", assy="01")
BY_MODEL = dm_code("520", variant="D", assy="01")
OUTSIDE = dm_code("720", variant="A", assy="09")  # cited with blank titles, in no job
BY_MODEL_DESCR = dm_code("040", variant="C", assy="01")
REPOSITORY = dm_code("00X", variant="A", assy="01")
FRONT = dm_code("001", variant="A", assy="01")
MULTIMEDIA = "ICN-%s-A-000000-A-00000-00040-A-01-1.swf" % MODEL
# A multimedia object that is a picture, 37 by 23 pixels.
MULTIMEDIA_PICTURE = "ICN-%s-A-000000-A-00000-00041-A-01-1.png" % MODEL
EXTENSION = ('<identExtension extensionProducer="EXT01" extensionCode="VAR01"/>')
TECH = "Content unit"


def module(c, schema, info, content, graphics=(), extension=""):
    entities = "".join('<!ENTITY %s SYSTEM "%s" NDATA cgm>\n' % (g.rsplit(".", 1)[0], g) for g in graphics)
    status = status_section(c, TECH, info)
    if extension:
        status = status.replace("<dmIdent>", "<dmIdent>" + extension, 1)
    return (HEAD.format(entities=entities) + ROOT.format(schema=schema) + status +
            "<content>" + content + "</content>\n</dmodule>\n")


def figure(ident, title, number, hotspots=""):
    return ('<figure id="%s"><title>%s</title><graphic id="%s-gra" infoEntityIdent="%s">%s</graphic></figure>' %
            (ident, title, ident, icn(number, "cgm")[:-4], hotspots))


def steps():
    content = (
        '<procedure><preliminaryRqmts><reqCondGroup><noConds/></reqCondGroup><reqSupportEquips><noSupportEquips/>'
        '</reqSupportEquips><reqSupplies><noSupplies/></reqSupplies><reqSpares><noSpares/></reqSpares><reqSafety>'
        '<noSafety/></reqSafety></preliminaryRqmts><mainProcedure>'
        '<proceduralStep id="stp-0001"><para>Clean these parts (refer to <internalRef internalRefId="fig-0001" '
        'internalRefTargetType="irtt01"/>) before you start:<randomList><listItem><para>the outer plate</para>'
        '</listItem><listItem><para>the inner plate</para><note><notePara>The inner plate has sharp edges.'
        '</notePara></note></listItem></randomList>and then dry them.</para>'
        + figure("fig-0001", "Plates to clean", 10) + '<para>Put the plates on the bench.</para></proceduralStep>'
        '<proceduralStep id="stp-0002"><caution><warningAndCautionPara>The cover is fragile.'
        '</warningAndCautionPara><attentionRandomList><attentionRandomListItem><attentionListItemPara>Hold it with '
        'both hands.</attentionListItemPara></attentionRandomListItem></attentionRandomList></caution>'
        + figure("fig-0002", "Cover position", 11) + '<para>Lift the cover slowly.</para>'
        '<proceduralStep id="stp-0003"><para>Turn the cover:<sequentialList><listItem><para>a quarter turn left'
        '</para></listItem><listItem><para>a quarter turn right</para></listItem></sequentialList></para>'
        '</proceduralStep></proceduralStep>'
        '<proceduralStep id="stp-0004"><note><notePara>Keep the screws.</notePara></note><para>Remove the four '
        'screws.</para><warning><warningAndCautionPara>The spring is under load.</warningAndCautionPara></warning>'
        '</proceduralStep><proceduralStep id="stp-0005">' + figure("fig-0003", "New cover", 14) +
        '<para>Fit the new cover.</para></proceduralStep><proceduralStep id="stp-0006">' +
        figure("fig-0004", "Cover screws", 15) + '<proceduralStep id="stp-0007"><para>Fit the four screws.</para>'
        '</proceduralStep><proceduralStep id="stp-0008"><para>Tighten the screws.</para></proceduralStep>'
        '</proceduralStep></mainProcedure><closeRqmts><reqCondGroup><noConds/></reqCondGroup></closeRqmts>'
        '</procedure>')
    return module(STEPS, "proced", "Steps with lists", content,
                  (icn(10, "cgm"), icn(11, "cgm"), icn(14, "cgm"), icn(15, "cgm")))


def blocks():
    content = (
        '<description><levelledPara><title>Terms</title>'
        '<definitionList><definitionListItem><listItemTerm>Plate</listItemTerm><listItemDefinition><para>The flat '
        'part that holds the print.</para><para>It is made of steel.</para></listItemDefinition>'
        '</definitionListItem><definitionListItem><listItemTerm>Cover</listItemTerm><listItemDefinition><para>The '
        'part on top.</para></listItemDefinition></definitionListItem></definitionList>'
        '<para>The display shows <captionGroup cols="2"><colspec colname="c1"/><colspec colname="c2"/>'
        '<captionBody><captionRow><captionEntry colname="c1"><caption><captionLine>SPEED</captionLine></caption>'
        '</captionEntry><captionEntry colname="c2"><caption><captionLine>0 mph</captionLine></caption>'
        '</captionEntry></captionRow></captionBody></captionGroup> and the lamp <caption><captionLine>READY'
        '</captionLine></caption>.</para>'
        + figure("fig-0001", "The display", 12) +
        '<table id="tab-0001" frame="all"><title>Values of the plate</title><tgroup cols="2"><colspec colname="c1"/>'
        '<colspec colname="c2"/><thead><row><entry>Check</entry><entry>Result</entry></row></thead><tbody><row>'
        '<entry><para>Flatness</para><para>Measured at three points</para></entry><entry><para>0.1 mm</para>'
        '<note><notePara>Measure at room temperature.</notePara></note></entry></row></tbody></tgroup></table>'
        '</levelledPara></description>')
    return module(BLOCKS, "descript", "Blocks and captions", content, (icn(12, "cgm"),))


def references():
    content = (
        '<procedure><preliminaryRqmts><reqCondGroup><noConds/></reqCondGroup>'
        '<reqSupportEquips><supportEquipDescrGroup><supportEquipDescr id="seq-0001"><name>Sponge</name>'
        '<identNumber><manufacturerCode>KZ666</manufacturerCode><partAndSerialNumber><partNumber>SP-1'
        '</partNumber></partAndSerialNumber></identNumber><reqQuantity>1</reqQuantity></supportEquipDescr>'
        '</supportEquipDescrGroup></reqSupportEquips>'
        '<reqSupplies><supplyDescrGroup><supplyDescr id="sup-0001"><name>Detergent A</name><identNumber>'
        '<manufacturerCode>KZ222</manufacturerCode><partAndSerialNumber><partNumber>DT-1</partNumber>'
        '</partAndSerialNumber></identNumber><reqQuantity>1</reqQuantity></supplyDescr></supplyDescrGroup>'
        '</reqSupplies>'
        '<reqSpares><spareDescrGroup><spareDescr id="spa-0001"><name>Gasket</name><identNumber><manufacturerCode>'
        'KZ333</manufacturerCode><partAndSerialNumber><partNumber>GK-1</partNumber></partAndSerialNumber>'
        '</identNumber><reqQuantity>2</reqQuantity></spareDescr></spareDescrGroup></reqSpares>'
        '<reqSafety><noSafety/></reqSafety></preliminaryRqmts><mainProcedure>'
        '<proceduralStep id="stp-0001"><para>Soak the <internalRef internalRefId="seq-0001" '
        'internalRefTargetType="irtt05"/> into <internalRef internalRefId="sup-0001" internalRefTargetType="irtt04"/>'
        ' and water, then install the <internalRef internalRefId="spa-0001" internalRefTargetType="irtt06"/>.'
        '</para></proceduralStep>'
        '<proceduralStep id="stp-0002"><para>Loosen <internalRef internalRefId="fig-0001" '
        'internalRefTargetType="irtt01">the two shifters</internalRef> at the lever (<internalRef '
        'internalRefId="hot-0002" internalRefTargetType="irtt11"/>).</para>'
        + figure("fig-0001", "Shifters", 13, '<hotspot id="hot-0002" applicationStructureIdent="h2" '
                 'applicationStructureName="2" hotspotTitle="LEFT SHIFTER"/>') +
        '</proceduralStep>'
        '<proceduralStep id="stp-0003"><para>The <controlIndicatorRef controlIndicatorNumber="ci-0004"/> are at '
        'the bottom of the seat tube; the <functionalItemRef functionalItemNumber="ELO-Box"/> is under the '
        'saddle and the <circuitBreakerRef circuitBreakerNumber="CB-12"/> is in the box.</para></proceduralStep>'
        '</mainProcedure><closeRqmts><reqCondGroup><noConds/></reqCondGroup></closeRqmts></procedure>')
    return module(REFS, "proced", "References", content, (icn(13, "cgm"),))


def referenced_applic():
    applic = ''.join('<applic id="%s"><displayText><simplePara>%s</simplePara></displayText><assert '
                     'applicPropertyIdent="model" applicPropertyType="prodattr" applicPropertyValues="%s"/></applic>'
                     % (ident, text, value) for ident, text, value in
                     (("app-0001", "Model Alpha", "Alpha"), ("app-0002", "Model Beta", "Beta")))
    return '<referencedApplicGroup>' + applic + '</referencedApplicGroup>'


def caption_group(applic, rows):
    return ('<captionGroup cols="2" applicRefId="%s"><colspec colname="c1"/><colspec colname="c2"/><captionBody>%s'
            '</captionBody></captionGroup>' % (applic, "".join(
                '<captionRow><captionEntry colname="c1"><caption><captionLine>%s</captionLine></caption></captionEntry>'
                '<captionEntry colname="c2"><caption><captionLine>%s</captionLine></caption></captionEntry>'
                '</captionRow>' % row for row in rows)))


def applicability():
    content = (
        referenced_applic() + '<procedure><preliminaryRqmts><reqCondGroup>'
        '<noConds/></reqCondGroup><reqSupportEquips><noSupportEquips/></reqSupportEquips><reqSupplies>'
        '<noSupplies/></reqSupplies><reqSpares><noSpares/></reqSpares><reqSafety><noSafety/></reqSafety>'
        '</preliminaryRqmts><mainProcedure>'
        '<proceduralStep id="stp-0001" applicRefId="app-0001"><para>Wash the unit.</para></proceduralStep>'
        '<proceduralStep id="stp-0002" applicRefId="app-0002"><para>Wash the unit.</para></proceduralStep>'
        '</mainProcedure><closeRqmts><reqCondGroup><noConds/></reqCondGroup></closeRqmts></procedure>')
    return module(APPLIC, "proced", "Applicability", content)


def crew(text, extension=""):
    # The base module's display differs by model: one caption group each.
    display = "" if extension else (
        '<crewDrillStep><challengeAndResponse><challenge><para>Computer display</para></challenge><response><para>'
        + caption_group("app-0001", (("ALTITUDE", "0 m"), ("SPEED", "0 km/h")))
        + caption_group("app-0002", (("SPEED", "0 km/h"),)) + '</para></response></challengeAndResponse>'
        '</crewDrillStep>')
    content = (('' if extension else referenced_applic()) +
               '<crew><crewRefCard><title>Before start</title><crewDrill><crewDrillStep><challengeAndResponse>'
               '<challenge><para>Display</para></challenge><response><para>%s</para></response>'
               '</challengeAndResponse></crewDrillStep>%s</crewDrill></crewRefCard></crew>') % (text, display)
    return module(CREW, "crew", "Crew drill", content, extension=extension)


def schedule():
    content = (
        '<maintPlanning><taskDefinition taskIdent="001" taskCode="taskcd04"><task><taskDescr><simplePara>To do the '
        'daily check</simplePara></taskDescr></task><limit limitTypeValue="po"><threshold '
        'thresholdUnitOfMeasure="th06"><thresholdValue>25</thresholdValue><tolerance toleranceType="plusorminus" '
        'toleranceValue="2"/></threshold></limit></taskDefinition>'
        '<timeLimitInfo timeLimitIdent="002"><equipGroup><equip><name>Print head</name><identNumber>'
        '<manufacturerCode>KZ555</manufacturerCode><partAndSerialNumber><partNumber>PH-001</partNumber>'
        '</partAndSerialNumber></identNumber></equip></equipGroup><reqQuantity unitOfMeasure="EA">1</reqQuantity>'
        '<timeLimit><limitType limitUnitType="lt07"><threshold thresholdUnitOfMeasure="th06"><thresholdValue>500'
        '</thresholdValue></threshold></limitType></timeLimit></timeLimitInfo></maintPlanning>')
    return module(SCHEDULE, "schedul", "Time limits", content)


def report():
    content = (
        '<faultReporting><detectedFault id="flt-0001" faultCode="PRNT0002"><faultDescr><descr>The print is pale'
        '</descr></faultDescr><detectionInfo detectionType="Major"><detectedLruItem><lru><name>Toner unit</name>'
        '</lru></detectedLruItem></detectionInfo><remarks><simplePara>Check the toner level first</simplePara>'
        '</remarks></detectedFault></faultReporting>')
    return module(REPORT, "fault", "Fault report", content)


def products():
    rows = "".join('<product><assign applicPropertyIdent="serialno" applicPropertyType="prodattr" '
                   'applicPropertyValue="%s"/><assign applicPropertyIdent="model" applicPropertyType="prodattr" '
                   'applicPropertyValue="%s"/></product>' % (serial, model)
                   for serial, model in (("SN-0001", "Alpha"), ("SN-0002", "Beta")))
    return module(PRODUCTS, "prdcrossreftable", "Products", "<productCrossRefTable>%s</productCrossRefTable>" % rows)


def unknown():
    content = ('<description><levelledPara><title>Unknown content</title><para>Known text.</para>'
               '<mysteryBlock><mysteryLine>Text of an element without a template</mysteryLine></mysteryBlock>'
               '</levelledPara></description>')
    return module(UNKNOWN, "descript", "Unknown element", content)


def inline_applic(text, value):
    # Applicability written into the element it is for, as its first child.
    return ('<applic><displayText><simplePara>%s</simplePara></displayText><assert applicPropertyIdent="model" '
            'applicPropertyType="prodattr" applicPropertyValues="%s"/></applic>' % (text, value))


def required_item(kind, ident, name, part, applic="", extra=""):
    return ('<%s id="%s"%s><name>%s</name><identNumber><manufacturerCode>KZ777</manufacturerCode>'
            '<partAndSerialNumber><partNumber>%s</partNumber></partAndSerialNumber></identNumber><reqQuantity>1'
            '</reqQuantity>%s</%s>' % (kind, ident, ' applicRefId="%s"' % applic if applic else "", name, part,
                                        extra, kind))


def pm_ref(number, title):
    return ('<pmRef><pmRefIdent><pmCode modelIdentCode="%s" pmIssuer="00000" pmNumber="%s" pmVolume="00"/>'
            '<issueInfo issueNumber="002" inWork="00"/><language languageIsoCode="en" countryIsoCode="US"/>'
            '</pmRefIdent><pmRefAddressItems><pmTitle>%s</pmTitle><issueDate year="2026" month="11" day="01"/>'
            '</pmRefAddressItems></pmRef>' % (MODEL, number, title))


def multimedia(title, file=MULTIMEDIA, ident="mmd-0001"):
    return ('<multimedia id="%s"><title>%s</title><multimediaObject infoEntityIdent="%s" '
            'multimediaType="3D"/></multimedia>' % (ident, title, file[:-4]))


def with_multimedia(text):
    # The module's head declares the objects' notation and entities.
    return text.replace("]>\n", '<!NOTATION swf SYSTEM "swf">\n<!ENTITY %s SYSTEM "%s" NDATA swf>\n'
                        '<!ENTITY %s SYSTEM "%s" NDATA png>\n]>\n' % (MULTIMEDIA[:-4], MULTIMEDIA,
                                                                     MULTIMEDIA_PICTURE[:-4], MULTIMEDIA_PICTURE), 1)


# The warnings and cautions that the safety requirements cite: in the module
# (issue 4.0), else referred to in the repository module that the
# publication cites, whose
# warningSpec and cautionSpec entries have identifiers of their own.
SAFETY = (("warning", "wrn-0001", "W-EYES", "Wear eye protection."),
          ("caution", "cau-0001", "C-LENS", "Do not scratch the lens."))


def safety_store(issue):
    if issue == "4-0":
        return "<warningsAndCautions>%s</warningsAndCautions>" % "".join(
            '<%s id="%s"><warningAndCautionPara>%s</warningAndCautionPara></%s>' % (kind, ident, text, kind)
            for kind, ident, _, text in SAFETY)
    return "<warningsAndCautionsRef>%s</warningsAndCautionsRef>" % "".join(
        '<%sRef id="%s" %sIdentNumber="%s"/>' % (kind, ident, kind, number) for kind, ident, number, _ in SAFETY)


def repository():
    specs = "".join('<%sRepository><%sSpec><%sIdent %sIdentNumber="%s" id="spec-%s"/><warningAndCautionPara>%s'
                    '</warningAndCautionPara></%sSpec></%sRepository>' % ((kind,) * 4 + (number, number, text) +
                                                                          (kind,) * 2)
                    for kind, _, number, text in SAFETY)
    return module(REPOSITORY, "comrep", "Warnings and cautions", "<commonRepository>%s</commonRepository>" % specs)


def by_model(issue):
    """A procedure whose requirements, warnings and steps are each for one model."""
    persons = "".join('<reqPersons applicRefId="%s"><person man="%s"><personCategory personCategoryCode="Operator"/>'
                      '<trade>%s rider</trade></person></reqPersons>' % (applic, man, model)
                      for applic, man, model in (("app-0001", "A", "Alpha"), ("app-0002", "B", "Beta")))
    content = (
        safety_store(issue) + referenced_applic() +
        '<refs>' + dm_ref(BLOCKS, TECH, "Blocks and captions").replace("<dmRef>", '<dmRef applicRefId="app-0001">', 1)
        + pm_ref("00009", "Print unit catalogue") + dm_ref(OUTSIDE, "", "") + '</refs>'
        '<procedure><preliminaryRqmts><productionMaintData applicRefId="app-0002"><workAreaLocationGroup>'
        '<workLocation><workArea>on the bench</workArea></workLocation></workAreaLocationGroup></productionMaintData>'
        '<reqCondGroup><reqCondDm><reqCond>Rear cover removed</reqCond>' + dm_ref(STEPS, TECH, "Steps with lists") +
        '</reqCondDm></reqCondGroup>' + persons +
        '<reqTechInfoGroup><reqTechInfo>' + pm_ref("00008", "Print unit wiring") + '</reqTechInfo></reqTechInfoGroup>'
        '<reqSupportEquips>' + required_item("supportEquipDescr", "seq-0001", "Lens wrench", "LW-1", "app-0001",
                                             '<note><notePara>Use the small end.</notePara></note>') +
        '</reqSupportEquips><reqSupplies>' + required_item("supplyDescr", "sup-0001", "Lens cleaner", "LC-1",
                                                            "app-0002") +
        required_item("supplyDescr", "sup-0002", "Soft cloth", "SC-1") + '</reqSupplies>'
        '<reqSpares><spareDescrGroup>' + required_item("spareDescr", "spa-0001", "Lens seal", "LS-1", "app-0001") +
        '</spareDescrGroup></reqSpares>'
        '<reqSafety><safetyRqmts warningRefs="wrn-0001" cautionRefs="cau-0001"/></reqSafety></preliminaryRqmts>'
        '<mainProcedure><proceduralStep id="stp-0001">' + inline_applic("Model Gamma only", "Gamma") +
        '<para>Open the lens cover.</para></proceduralStep>'
        '<proceduralStep id="stp-0002"><warning applicRefId="app-0001"><warningAndCautionPara>The lamp of the Alpha '
        'is hot.</warningAndCautionPara></warning><para>Remove the lamp.</para></proceduralStep>'
        '<proceduralStep id="stp-0003"><para>Watch the film of the lens.</para>' + multimedia("Lens film") +
        '</proceduralStep><proceduralStep id="stp-0004"><note><notePara>Keep the film for the next check.'
        '</notePara></note></proceduralStep></mainProcedure>'
        '<closeRqmts><reqCondGroup><reqCondNoRef><reqCond>Lens cover closed</reqCond></reqCondNoRef></reqCondGroup>'
        + dm_ref(STEPS, TECH, "Steps with lists") + '</closeRqmts></procedure>')
    return with_multimedia(module(BY_MODEL, "proced", "Requirements by model", content))


def by_model_description():
    rows = "".join('<row%s><entry><para>%s</para></entry><entry><para>%s</para></entry></row>' % (
        ' applicRefId="%s"' % applic if applic else "", model, size)
        for applic, model, size in (("", "Alpha", "40 mm"), ("app-0002", "Beta", "52 mm")))
    content = (
        referenced_applic() + '<description><levelledPara id="par-0001">' +
        inline_applic("Model Gamma only", "Gamma") + '<title>Lens of the Gamma</title><para>The Gamma has a glass '
        'lens.</para><figure id="fig-0001">' + inline_applic("Model Delta only", "Delta") + '<title>Lens view</title>'
        '<graphic infoEntityIdent="%s"/></figure>' % icn(16, "cgm")[:-4] + multimedia("Lens model") +
        multimedia("Lens photo", MULTIMEDIA_PICTURE, "mmd-0002") +
        '<table id="tab-0001" frame="all"><title>Lens sizes</title><tgroup cols="2"><colspec colname="c1"/>'
        '<colspec colname="c2"/><tbody>' + rows + '</tbody></tgroup></table>'
        '<note applicRefId="app-0001"><notePara>Only the Alpha lens is coated.</notePara></note>'
        '</levelledPara></description>')
    return with_multimedia(module(BY_MODEL_DESCR, "descript", "Lens by model", content, (icn(16, "cgm"),)))


def front():
    # Every element of the restrictions that holds text beside child elements.
    mixed = (("dataDistribution", "Distribute to", "every", "workshop."),
             ("dataHandling", "Handle with", "care", "always."),
             ("dataDestruction", "Destroy by", "shredding", "only."),
             ("dataDisclosure", "Disclose to", "partners", "only."))
    text = lambda name, lead, marked, tail: "<%s>%s <emphasis>%s</emphasis> %s</%s>" % (name, lead, marked, tail,
                                                                                         name)
    content = (
        '<frontMatter><frontMatterTitlePage><productIntroName><name>Content unit</name></productIntroName>'
        '<pmTitle>Content unit manual</pmTitle><pmCode modelIdentCode="%s" pmIssuer="00000" pmNumber="00002" '
        'pmVolume="00"/><issueInfo issueNumber="001" inWork="00"/><issueDate year="2026" month="12" day="01"/>'
        '<security securityClassification="01"/><dataRestrictions><restrictionInstructions>%s<exportControl>'
        '<exportRegistrationStmt><simplePara>Export is <emphasis>free</emphasis> of limits.</simplePara>'
        '</exportRegistrationStmt></exportControl>%s</restrictionInstructions><restrictionInfo><copyright>'
        '<copyrightPara><emphasis>Copyright (C) 2026</emphasis> by each of the following makers:<randomList>'
        '<listItem><para>Print Works.</para></listItem><listItem><para>Content Works.</para></listItem></randomList>'
        '</copyrightPara><copyrightPara><randomList><listItem><para>No warranty is given.</para></listItem>'
        '</randomList></copyrightPara></copyright>%s%s</restrictionInfo></dataRestrictions>'
        '<responsiblePartnerCompany enterpriseCode="00000"><enterpriseName>Print Works</enterpriseName>'
        '</responsiblePartnerCompany></frontMatterTitlePage></frontMatter>') % (
            MODEL, text(*mixed[0]), "".join(text(*m) for m in mixed[1:]),
            text("policyStatement", "Use as", "agreed", "here."), text("dataConds", "Conditions", "apply", "here."))
    return module(FRONT, "frontmatter", "Title page", content)


def extension_ref():
    return dm_ref(CREW, TECH, "Crew drill").replace("<dmRefIdent>", "<dmRefIdent>" + EXTENSION, 1)


def publication(refs, number="00002", title="Content unit manual", entry_title="Cases"):
    # entry_title None: the content is one entry without a title.
    entry = "<pmEntry>%s%s</pmEntry>" % ("<pmEntryTitle>%s</pmEntryTitle>" % entry_title if entry_title else "", refs)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<pm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xsi:noNamespaceSchemaLocation="http://www.s1000d.org/S1000D_4-1/xml_schema_flat/pm.xsd">\n'
            '<identAndStatusSection><pmAddress><pmIdent><pmCode modelIdentCode="%s" pmIssuer="00000" '
            'pmNumber="%s" pmVolume="00"/><language languageIsoCode="en" countryIsoCode="US"/><issueInfo '
            'issueNumber="001" inWork="00"/></pmIdent><pmAddressItems><issueDate year="2026" month="12" day="01"/>'
            '<pmTitle>%s</pmTitle></pmAddressItems></pmAddress><pmStatus issueType="new"><security '
            'securityClassification="01"/><responsiblePartnerCompany enterpriseCode="00000"/><applic><displayText>'
            '<simplePara>All</simplePara></displayText></applic><qualityAssurance><unverified/></qualityAssurance>'
            '</pmStatus></identAndStatusSection>\n<content>%s</content>\n</pm>\n') % (MODEL, number, title, entry)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("job")
    parser.add_argument("--issue", choices=("4-0", "4-1", "4-2"), default="4-1")
    args = parser.parse_args()
    inp = os.path.join(args.job, "Input")
    os.makedirs(inp, exist_ok=True)

    def put(name, data):
        if isinstance(data, str):
            data = data.replace("/S1000D_4-1/", "/S1000D_%s/" % args.issue)
        put_file(inp, name, data)

    cases = [(FRONT, front()), (STEPS, steps()), (BLOCKS, blocks()), (REFS, references()),
             (APPLIC, applicability()), (CREW, crew("Speed shown")), (SCHEDULE, schedule()), (REPORT, report()),
             (PRODUCTS, products()), (UNKNOWN, unknown()), (BY_MODEL, by_model(args.issue)),
             (BY_MODEL_DESCR, by_model_description())]
    for c, text in cases:
        put(file_name(c), text)
    put("DME-EXT01-VAR01-" + file_name(CREW)[4:], crew("Altitude shown", EXTENSION))
    if args.issue != "4-0":
        cases.append((REPOSITORY, repository()))
        put(file_name(REPOSITORY), repository())
    put(MULTIMEDIA, b"FWS\x0a" + bytes(16))
    put(MULTIMEDIA_PICTURE, png_picture(37, 23))
    for number in (10, 11, 12, 13, 14, 15, 16):
        put(icn(number, "cgm"), cgm_picture(number))
    refs = "".join(dm_ref(c, TECH, "Case") for c, _ in cases) + extension_ref()
    pm = "PMC-%s-00000-00002-00_001-00_EN-US.xml" % MODEL
    put(pm, publication(refs))
    write_pub_info(args.job, pm)

if __name__ == "__main__":
    main()
