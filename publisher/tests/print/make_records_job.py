#!/usr/bin/env python3
"""Writes a release job of the structured module types, drawn from a seed,
and what their print pages must show.

    make_records_job.py JOB_FOLDER [--seed N] [--lang en|de]

JOB_FOLDER gets PubInfo.xml, Input/ with a publication module citing a
schedule (time limits, tasks with intervals, an inspection with its task
group, a maintenance allocation chart), a wire list, an equipment list and
a harness list, a repository of controls and indicators, functional items,
circuit breakers, zones and access points, a description referring to them
and listing its references without titles, a fault isolation whose steps
end in every way, fault records of the four kinds, parts data with figure
and item variants and generic part data (each item described in either
form), a knowledge check whose feedback refers to its answers beside the
other parts of a learning module, a repository of warnings and cautions,
tools of the parts repository that requirements name by reference alone,
and procedures with an empty and a full person
requirement, a time limit, a wire and a zone for one product only and
harnesses whose applicability a common repository of the run holds or not;
and expect.json for records_check.py: the table rows (column
heads and the value each column holds), the texts in their order and the
texts that must not print, with the run's words as "$wName" (a head: the
word's first word) and "{wName}" (in a text), so that one expectation
serves both languages. --lang de writes the modules in German.
"""
import argparse
import json
import os
import random

from make_content_job import publication
from make_print_job import HEAD, MODEL, ROOT, cgm_picture, dm_code, dm_ref, dmc_text, file_name, icn, put_file, \
    status_section, write_pub_info

SCHEDULE = dm_code("000", variant="A", assy="02")
WIRES = dm_code("057", variant="A", assy="02")
EQUIPMENT = dm_code("056", variant="A", assy="02")
HARNESSES = dm_code("058", variant="A", assy="02")
REPOSITORY = dm_code("00E", variant="A", assy="02")
DESCRIPTION = dm_code("040", variant="A", assy="02")
ISOLATION = dm_code("421", variant="A", assy="02")
REPORTS = dm_code("412", variant="A", assy="02")
PARTS = dm_code("941", variant="A", assy="02")
LEARNING = dm_code("043", variant="A", assy="02")
PERSONS = dm_code("520", variant="A", assy="02")
MATERIALS = dm_code("520", variant="C", assy="02")
PART_REPOSITORY = dm_code("00G", variant="A", assy="02")
AREAS = dm_code("0A1", variant="A", assy="02")
APPLICS = dm_code("0A2", variant="A", assy="02")
ADMONITIONS = dm_code("012", variant="A", assy="02")
NO_PERSONS = dm_code("520", variant="B", assy="02")
TECH = "Records unit"
# The default business rules of issue 4.1, which give the codes their meanings.
BREX = ('<brexDmRef><dmRef><dmRefIdent><dmCode modelIdentCode="S1000D" systemDiffCode="E" systemCode="04" '
        'subSystemCode="1" subSubSystemCode="0" assyCode="0301" disassyCode="00" disassyCodeVariant="A" '
        'infoCode="022" infoCodeVariant="A" itemLocationCode="D"/></dmRefIdent></dmRef></brexDmRef>')
WORDS = ("Amber Birch Cobalt Delta Ember Falcon Garnet Harbor Indigo Juniper Kestrel Lumen Marlin Nectar Onyx Pylon "
         "Quartz Raven Sable Tundra Umber Vortex Willow Xenon Yarrow Zephyr").split()
# Sections of the learning parts that usually come without a title.
UNTITLED_LEARNING_SECTIONS = ("lcJobTransfer", "lcMotives", "lcOrganizationalImpact", "lcOjt", "lcNonLmsItEnvironment",
                              "lcPerformanceSupport", "lcLearningPreferences", "lcSpecialFactors")
UNITS = (("th03", "Months"), ("th04", "Weeks"), ("th05", "Years"), ("th06", "Days"))


class Draw:
    """Random values that are unique words, so that each can be found alone."""

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.used = set()

    def word(self):
        while True:
            text = "%s%d" % (self.random.choice(WORDS), self.random.randint(10, 99))
            if text not in self.used:
                self.used.add(text)
                return text

    def number(self, low=100, high=9999):
        while True:
            text = str(self.random.randint(low, high))
            if text not in self.used:
                self.used.add(text)
                return text

    def count(self, low, high):
        return self.random.randint(low, high)


def module(c, schema, info, content, graphics=()):
    entities = "".join('<!ENTITY %s SYSTEM "%s" NDATA cgm>\n' % (g.rsplit(".", 1)[0], g) for g in graphics)
    status = status_section(c, TECH, info).replace("<qualityAssurance>", BREX + "<qualityAssurance>", 1)
    return (HEAD.format(entities=entities) + ROOT.format(schema=schema) + status + "<content>" + content +
            "</content>\n</dmodule>\n")


def no_rqmts(persons=""):
    return ('<preliminaryRqmts><reqCondGroup><noConds/></reqCondGroup>%s<reqSupportEquips><noSupportEquips/>'
            '</reqSupportEquips><reqSupplies><noSupplies/></reqSupplies><reqSpares><noSpares/></reqSpares><reqSafety>'
            '<noSafety/></reqSafety></preliminaryRqmts>' % persons)


def ident(name, part, maker):
    return ('<name>%s</name><identNumber><manufacturerCode>%s</manufacturerCode><partAndSerialNumber><partNumber>%s'
            '</partNumber></partAndSerialNumber></identNumber>' % (name, maker, part))


def applic_for(d, ident):
    """An applicability statement of the module (for its referencedApplicGroup) and its display text, a
    unique word, so that its "Applicable to:" line is found beside the one item that refers to it."""
    display = d.word()
    return ('<applic id="%s"><displayText><simplePara>%s</simplePara></displayText><assert applicPropertyIdent='
            '"model" applicPropertyType="prodattr" applicPropertyValues="%s"/></applic>' % (ident, display, display),
            display)


def applic_group(applics):
    return "<referencedApplicGroup>%s</referencedApplicGroup>" % applics


def schedule(d, expect):
    limits = tasks = ""
    # The first time limit is for one product only.
    applic, display = applic_for(d, "apl-limit")
    heads = ["$wNumberShort", "$wItem", "$wQuantity", "$wThreshold", "$wTolerance"]
    for _ in range(d.count(2, 5)):
        number, name, part, value, tolerance = d.number(), d.word(), d.word(), d.number(), d.number(1, 99)
        code, unit = d.random.choice(UNITS)
        refer = ' applicRefId="apl-limit"' if not limits else ""
        limits += ('<timeLimitInfo timeLimitIdent="%s"%s><equipGroup><equip>%s</equip></equipGroup><reqQuantity '
                   'unitOfMeasure="EA">2</reqQuantity><timeLimit><limitType limitUnitType="lt02"><threshold '
                   'thresholdUnitOfMeasure="%s"><thresholdValue>%s</thresholdValue><tolerance toleranceType="plusorminus" '
                   'toleranceValue="%s"/></threshold></limitType></timeLimit></timeLimitInfo>'
                   % (number, refer, ident(name, part, "KZ555"), code, value, tolerance))
        expect["rows"].append({"what": "time limit", "heads": heads, "cells": [number, name, "2", value,
                                                                               "\u00b1" + tolerance]})
        if refer:
            expect["rows"].append({"what": "time limit's applicability", "heads": heads[:2],
                                   "cells": [number, display]})
            expect["texts"].append(["{wApplicableTo} " + display, name])
        expect["texts"].append(["Hard time: %s %s" % (value, unit)])
    for _ in range(d.count(2, 4)):
        number, text, value = d.number(), d.word(), d.number()
        code, unit = d.random.choice(UNITS)
        tasks += ('<taskDefinition taskIdent="%s" taskCode="taskcd05"><task><taskDescr><simplePara>Lubricate the %s'
                  '</simplePara></taskDescr></task><limit limitTypeValue="po"><threshold thresholdUnitOfMeasure="%s">'
                  '<thresholdValue>%s</thresholdValue></threshold></limit></taskDefinition>' % (number, text, code, value))
        expect["rows"].append({"what": "task", "heads": ["$wNumberShort", "$wTask", "$wInterval", "$wTaskKind"],
                               "cells": [number, "Lubricate", value, "Lubrication"]})
        expect["texts"].append(["Lubricate the " + text, "{c:limitTypeValue.po}: %s %s" % (value, unit), "Lubrication (LUB)"])
    tasks += coded_tasks(d, expect)
    items = ""
    for _ in range(d.count(2, 4)):
        number, name = d.number(), d.word()
        items += ('<taskItem taskSeqNumber="%s" taskName="Inspect %s"><task><taskDescr><simplePara>Look at the %s'
                  '</simplePara></taskDescr></task></taskItem>' % (number, name, name))
        expect["rows"].append({"what": "inspection task", "heads": ["$wNumberShort", "$wTask", "$wDescription"],
                               "cells": [number, "Inspect", "Look"]})
    inspection = ('<inspectionDefinition><inspection><limit limitTypeValue="oc"><threshold thresholdUnitOfMeasure="th04">'
                  '<thresholdValue>3</thresholdValue></threshold><inspectionType inspectionTypeCategory="Pre"/></limit>'
                  '</inspection><taskGroup>%s</taskGroup></inspectionDefinition>' % items)
    # The chart: each function at one of the levels, with its time there.
    levels = sorted(d.random.sample(["ml01", "ml02", "ml03", "ml04", "ml05"], 3))
    allocation, groups = [], ""
    for _ in range(d.count(2, 3)):
        item = d.word()
        functions = ""
        for _ in range(d.count(1, 3)):
            name, hours = d.word(), "%d.%d" % (d.count(1, 9), d.count(1, 9))
            while hours in d.used:
                hours = "%d.%d" % (d.count(1, 9), d.count(1, 9))
            d.used.add(hours)
            level = d.random.randrange(len(levels))
            functions += ('<maintQualifier><maintFunction maintLevelCode="%s">%s<taskDuration unitOfMeasure="h">%s'
                          '</taskDuration></maintFunction></maintQualifier>' % (levels[level], name, hours))
            allocation.append({"cells": [item, name], "level": levels[level], "hours": hours})
        groups += '<maintAllocationGroup><componentName>%s</componentName>%s</maintAllocationGroup>' % (item, functions)
    # The chart's columns are the levels its functions name.
    used = sorted({row["level"] for row in allocation})
    for row in allocation:
        cells = row["cells"] + [None] * len(used)
        cells[2 + used.index(row["level"])] = row["hours"]
        expect["rows"].append({"what": "allocation", "heads": ["$wItem", "$wFunction"] + ["$wLevel"] * len(used),
                               "cells": cells})
    expect["texts"].append(["{wMaintAllocation}", "{wItem} {wFunction}"] +
                           ["{wLevel} %d" % int(level[2:]) for level in used])
    content = applic_group(applic) + '<maintPlanning>%s%s%s<maintAllocation>%s</maintAllocation></maintPlanning>' % (
        limits, tasks, inspection, groups)
    return module(SCHEDULE, "schedul", "Schedule", content)


def coded_tasks(d, expect):
    """Tasks as real schedules write them: coded limit kinds with conditions,
    a limit without a kind, a range with its tolerance, inspection types, the
    source with its approval, type and criticality, the supervisor level and
    a publication whose issue runs on from its date; every value labelled."""
    number, text, part, maker, cond, category, value, tolerance = (d.number(), d.word(), d.word(), d.word(), d.word(),
                                                                   d.word(), d.number(1, 99), d.number(1, 99))
    code, title, source = d.word(), d.word(), d.word()
    tasks = ('<taskDefinition taskIdent="%s" taskCode="taskcd04" worthinessLimit="recommended" reducedMaint="No">'
             '<task><taskDescr><simplePara>Check the %s</simplePara></taskDescr></task><rqmtSource sourceOfRqmt="%s" '
             'approval="ap01"><externalPubRef><externalPubRefIdent><externalPubCode>%s</externalPubCode><externalPubTitle>'
             '%s</externalPubTitle><externalPubIssueInfo>January 2007<externalPubIssue>Rev 1</externalPubIssue>'
             '</externalPubIssueInfo></externalPubRefIdent></externalPubRef><sourceType sourceTypeCode="stc51" '
             'sourceCriticality="sc55"/></rqmtSource><equipGroup><equip>%s</equip></equipGroup><supervisorLevel '
             'supervisorLevelCode="sl01"/><limit limitTypeValue="oc" limitCond="%s"><threshold thresholdUnitOfMeasure='
             '"th06" thresholdType="interval"><thresholdValue>%s</thresholdValue><tolerance toleranceType="plusorminus" '
             'toleranceValue="%s"/></threshold><inspectionType inspectionTypeCategory="%s"/></limit></taskDefinition>'
             % (number, text, source, code, title, ident(text, part, maker), cond, value, tolerance, category))
    expect["rows"].append({"what": "coded task", "heads": ["$wNumberShort", "$wTask", "$wInterval", "$wTaskKind"],
                           "cells": [number, "Check", value, "General"]})
    expect["texts"] += [["{c:limitTypeValue.oc}: %s Days \u00b1%s Days ({c:thresholdType.interval})" % (value, tolerance)],
                        ["{wCondition}: %s" % cond], ["{wInspectionType}: %s" % category],
                        ["{wPartNumber}: %s" % part], ["{wNcage}: %s" % maker],
                        ["{f:taskCode}: General visual inspection (GVI)"], ["{f:worthinessLimit}: recommended"],
                        ["{f:reducedMaint}: No"], ["{f:supervisorLevelCode}: Low"],
                        ["{wSource}: %s %s (%s), January 2007 Rev 1" % (source, code, title)],
                        ["{f:approval}: ap01"], ["{f:sourceTypeCode}: stc51"], ["{f:sourceCriticality}: sc55"]]
    # A limit without a kind: its condition, its threshold and its range from a value with a tolerance.
    number, text, cond, category, value, tolerance = (d.number(), d.word(), d.word(), d.word(), d.number(1, 99),
                                                      d.number(1, 99))
    tasks += ('<taskDefinition taskIdent="%s" worthinessLimit="recommended" reducedMaint="Yes"><task><taskDescr>'
              '<simplePara>Clean the %s</simplePara></taskDescr></task><limit limitCond="%s"><threshold '
              'thresholdUnitOfMeasure="th03"><thresholdValue>%s</thresholdValue></threshold><inspectionType '
              'inspectionTypeCategory="%s"/><limitRange><limitRangeFrom><threshold thresholdUnitOfMeasure="th03">'
              '<thresholdValue>%s</thresholdValue><tolerance toleranceType="plusorminus" toleranceValue="%s"/>'
              '</threshold></limitRangeFrom></limitRange></limit></taskDefinition>'
              % (number, text, cond, value, category, value, tolerance))
    expect["rows"].append({"what": "task without a limit kind", "heads": ["$wNumberShort", "$wTask", "$wInterval"],
                           "cells": [number, "Clean", value]})
    expect["texts"] += [["{wCondition}: %s" % cond], ["{wInspectionType}: %s" % category],
                        ["{f:limitRange}: {f:limitRangeFrom} %s Months \u00b1%s Months" % (value, tolerance)],
                        ["{f:reducedMaint}: Yes"]]
    return tasks


def repository(d, expect, items):
    """The repository module; items gets, per reference kind, (number, printed name) pairs."""
    controls = ""
    for key in range(1, d.count(2, 5) + 1):
        number, name, descr = "ci-%04d" % d.count(1000, 9999), d.word(), d.word()
        while number in d.used:
            number = "ci-%04d" % d.count(1000, 9999)
        d.used.add(number)
        controls += ('<controlIndicatorSpec controlIndicatorNumber="%s"><controlIndicatorKey>%d</controlIndicatorKey>'
                     '<controlIndicatorName>%s</controlIndicatorName><controlIndicatorDescr><controlIndicatorFunction>'
                     'Turn %s <inlineSignificantData significantParaDataType="psd10">slowly</inlineSignificantData>.'
                     '</controlIndicatorFunction></controlIndicatorDescr></controlIndicatorSpec>' % (number, key, name, descr))
        expect["texts"].append(["%s Turn %s slowly." % (name, descr)])
        items["controlIndicatorRef"].append((number, "%s (%d)" % (name, key)))
        expect["rows"].append({"what": "control", "heads": ["$wNumberShort", "$wFig", "$wKey", "$wName", "$wDescription"],
                               "cells": [number, "1", str(key), name, "Turn"]})
    content = ('<figure id="fig-0001"><title>Controls</title><graphic infoEntityIdent="%s"/></figure>'
               '<controlIndicatorRepository><controlIndicatorGroup><internalRef internalRefId="fig-0001" '
               'internalRefTargetType="irtt01"/>%s</controlIndicatorGroup></controlIndicatorRepository>'
               % (icn(30, "cgm")[:-4], controls))
    for repo, spec, ref, attr in (("functionalItemRepository", "functionalItemSpec", "functionalItemRef",
                                   "functionalItemNumber"),
                                  ("circuitBreakerRepository", "circuitBreakerSpec", "circuitBreakerRef",
                                   "circuitBreakerNumber"),
                                  ("accessPointRepository", "accessPointSpec", "accessPointRef", "accessPointNumber")):
        specs = ""
        for _ in range(d.count(2, 4)):
            number, name = "N" + d.number(), d.word()
            specs += '<%s><%s %s="%s"/><name>%s</name></%s>' % (spec, spec.replace("Spec", "Ident"), attr, number,
                                                               name, spec)
            items[ref].append((number, "%s (%s)" % (name, number)))
        content += "<%s>%s</%s>" % (repo, specs, repo)
    # The first zone is for one product only; its alternative says so, as real repositories write it.
    zones = ""
    applic, display = applic_for(d, "apl-zone")
    for _ in range(d.count(2, 3)):
        number = d.number(100, 999)
        refer = ' applicRefId="apl-zone"' if not zones else ""
        zones += ('<zoneSpec zoneType="majorzone"><zoneIdent zoneNumber="%s"/><zoneAlts><zone%s><itemDescr>Zone of the '
                  'frame</itemDescr></zone></zoneAlts></zoneSpec>' % (number, refer))
        items["zoneRef"].append((number, "{wZone} " + number))
        if refer:
            expect["rows"].append({"what": "zone's applicability", "heads": ["$wNumberShort", "$wName", "$wDescription"],
                                   "cells": [number, display, "Zone"]})
            expect["texts"].append(["{wApplicableTo} " + display])
    content += "<zoneRepository>%s</zoneRepository>" % zones
    return module(REPOSITORY, "comrep", "Repository", applic_group(applic) + "<commonRepository>%s</commonRepository>"
                  % content,
                  (icn(30, "cgm"),))


def part_repository(d, expect, items):
    """Parts and tools as repositories write them: the number and maker in
    attributes of the identification, the name in the item data, a supplier,
    a usage code and a storage flag; a tool's description repeated in its
    alternatives. items gets (number, maker, name) of each tool for the
    requirements that refer to it."""
    specs = tools = ""
    heads = ["$wPartNumber", "$wNcage", "$wName", "$wData"]
    for _ in range(d.count(2, 3)):
        part, maker, name, supplier = d.word(), "K%s" % d.number(1000, 9999), d.word(), "F%s" % d.number(1000, 9999)
        specs += ('<partSpec><partIdent partNumberValue="%s" manufacturerCodeValue="%s"/><itemIdentData><descrForPart>%s'
                  '</descrForPart></itemIdentData><procurementData><enterpriseRef enterpriseRefType="supplier" '
                  'manufacturerCodeValue="%s"/></procurementData><techData><partUsage partUsageCode="pu23"/>'
                  '<specialStorage>1</specialStorage></techData></partSpec>' % (part, maker, name, supplier))
        expect["rows"].append({"what": "repository part", "heads": heads, "cells": [part, maker, name, supplier]})
        expect["texts"] += [["{f:supplier}: %s" % supplier]]
    expect["texts"] += [["{f:partUsageCode}: Basic issue item"], ["{f:specialStorage}: 1"]]
    for i in range(d.count(2, 3)):
        number, maker, name, short = d.word(), "K%s" % d.number(1000, 9999), d.word(), d.word()
        # A tool with a short name goes by it; one without, by its description.
        short_name = "<shortName>%s</shortName>" % short if i % 2 == 0 else ""
        tools += ('<toolSpec><toolIdent toolNumber="%s" manufacturerCodeValue="%s"/><itemIdentData><descrForPart>%s'
                  '</descrForPart>%s</itemIdentData><procurementData/><techData><quantity>1'
                  '</quantity></techData><toolAlts><tool><itemDescr>%s</itemDescr></tool></toolAlts></toolSpec>'
                  % (number, maker, name, short_name, name))
        expect["rows"].append({"what": "repository tool", "heads": ["$wToolNumber", "$wNcage", "$wName", "$wData"],
                               "cells": [number, maker, name, "1"]})
        if short_name:
            expect["texts"].append([short])
        items["toolRef"].append((number, maker, short if short_name else name))
    content = "<commonRepository><partRepository>%s</partRepository><toolRepository>%s</toolRepository></commonRepository>" % (
        specs, tools)
    return module(PART_REPOSITORY, "comrep", "Parts repository", content)


def areas(d, expect):
    """Functional and physical areas of one name at three levels, told apart by their system codes."""
    system, name = "D%s" % d.number(10, 99), d.word()
    levels = [('systemCode="%s"' % system, system), ('systemCode="%s" subSystemCode="1"' % system, system + "-1"),
              ('systemCode="%s" subSystemCode="1" subSubSystemCode="0"' % system, system + "-10"),
              ('systemCode="%s" subSystemCode="1" subSubSystemCode="0" assyCode="00"' % system, system + "-10-00")]
    specs = ""
    for i, (attrs, code) in enumerate(levels):
        below = ('<functionalPhysicalAreaRefGroup><functionalPhysicalAreaRef systemDiffCode="A" %s/>'
                 '</functionalPhysicalAreaRefGroup>' % levels[i + 1][0]) if i + 1 < len(levels) else ""
        specs += ('<functionalPhysicalAreaSpec><functionalPhysicalAreaIdent systemDiffCode="A" %s/><shortName>%s - General'
                  '</shortName>%s</functionalPhysicalAreaSpec>' % (attrs, name, below))
        cells = [code, name] + ([levels[i + 1][1]] if below else [])
        expect["rows"].append({"what": "area", "heads": ["$wSystemCode", "$wName", "$wAreasBelow"][:len(cells)],
                               "cells": cells})
    return module(AREAS, "comrep", "Areas", "<commonRepository><functionalPhysicalAreaRepository>%s"
                  "</functionalPhysicalAreaRepository></commonRepository>" % specs)


def admonitions(d, expect):
    """Warnings and cautions of a repository, each under the identifier modules cite it by, with its text."""
    repositories = ""
    for kind, head in (("warning", "$wWarning"), ("caution", "$wCaution")):
        specs = ""
        for _ in range(2):
            ident, text = "%s-%s" % (kind[0].upper(), d.number()), d.word()
            specs += ('<%sSpec><%sIdent %sIdentNumber="%s"/><warningAndCautionPara>Keep the %s in place.'
                      '</warningAndCautionPara></%sSpec>' % (kind, kind, kind, ident, text, kind))
            expect["rows"].append({"what": kind, "heads": ["$wIdentifier", head], "cells": [ident, "Keep"]})
            expect["texts"].append([ident, "Keep the %s in place." % text])
        repositories += "<%sRepository>%s</%sRepository>" % (kind, specs, kind)
    return module(ADMONITIONS, "comrep", "Warnings and cautions", "<commonRepository>%s</commonRepository>" % repositories)


def applics(d, expect, items):
    """Applicabilities named by identifiers that map to the module's applicability statements; items gets
    (identifier, products) pairs for the modules that refer to them."""
    group, specs = "", ""
    for i in range(1, 3):
        ident, product = "app-%s" % d.number(), d.word()
        group += ('<applic id="apl-%04d"><displayText><simplePara>%s</simplePara></displayText></applic>' % (i, product))
        specs += ('<applicSpec applicMapRefId="apl-%04d"><applicSpecIdent applicIdentValue="%s"/></applicSpec>'
                  % (i, ident))
        expect["rows"].append({"what": "applicability", "heads": ["$wIdentifier", "$wProducts"], "cells": [ident, product]})
        items["applicRef"].append((ident, product))
    return module(APPLICS, "comrep", "Applicabilities", "<referencedApplicGroup>%s</referencedApplicGroup>"
                  "<commonRepository><applicRepository>%s</applicRepository></commonRepository>" % (group, specs))


def materials(d, expect, items):
    """A procedure whose tools and spares come as material sets with their
    items embedded, one for one product only and named by its set alone,
    and whose work areas name zones by attribute."""
    zone, zone_name, place = d.number(100, 999), d.word(), d.word()
    applic, display = applic_for(d, "apl-set")
    bare_set = d.word()
    tool_set, tool_name, tool_number = d.word(), d.word(), d.word()
    kit, kit_name = d.word(), d.word()
    heads = ["$wName", "$wNcage", "$wPartNumber", "$wQuantity"]
    # Tools named by their reference alone print the name the tool repository gives them.
    by_ref = ""
    for i, (number, maker, name) in enumerate(items["toolRef"]):
        by_ref += ('<supportEquipDescr><toolRef toolNumber="%s"%s/><reqQuantity unitOfMeasure="EA">%d</reqQuantity>'
                   '</supportEquipDescr>' % (number, ' manufacturerCodeValue="%s"' % maker if i % 2 else "", i + 2))
        expect["rows"].append({"what": "tool by its reference", "heads": heads,
                               "cells": [name, maker if i % 2 else None, number, str(i + 2)]})
    spares = ""
    for _ in range(2):
        name, maker, part = d.word(), "K%s" % d.number(1000, 9999), d.word()
        spares += ('<embeddedSpareDescr><name>%s</name><identNumber><manufacturerCode>%s</manufacturerCode>'
                   '<partAndSerialNumber><partNumber>%s</partNumber></partAndSerialNumber></identNumber><reqQuantity '
                   'unitOfMeasure="EA">1</reqQuantity></embeddedSpareDescr>' % (name, maker, part))
        expect["rows"].append({"what": "set spare", "heads": heads, "cells": [name, maker, part, "1"]})
    rqmts = ('<preliminaryRqmts><productionMaintData><workAreaLocationGroup><zoneRef zoneNumber="%s"><name>%s</name>'
             '</zoneRef><workLocation><workArea>%s</workArea></workLocation></workAreaLocationGroup>'
             '</productionMaintData><reqCondGroup><noConds/></reqCondGroup><reqSupportEquips><supportEquipDescrGroup>'
             '<supportEquipDescr><name>%s</name><materialSetRef materialSetIdent="%s" materialSetIssue="00"/><reqQuantity '
             'unitOfMeasure="EA">1</reqQuantity><embeddedSupportEquipDescr><name>%s</name><toolRef toolNumber="%s"/>'
             '<reqQuantity unitOfMeasure="EA">1</reqQuantity></embeddedSupportEquipDescr></supportEquipDescr>'
             '<supportEquipDescr applicRefId="apl-set"><materialSetRef materialSetIdent="%s" materialSetIssue="01"/>'
             '<reqQuantity unitOfMeasure="EA">3</reqQuantity></supportEquipDescr>%s'
             '</supportEquipDescrGroup></reqSupportEquips><reqSupplies><noSupplies/></reqSupplies><reqSpares>'
             '<spareDescrGroup><spareDescr><name>%s</name><materialSetRef materialSetIdent="%s" materialSetIssue="00"/>'
             '<reqQuantity unitOfMeasure="EA">1</reqQuantity>%s</spareDescr></spareDescrGroup></reqSpares><reqSafety>'
             '<noSafety/></reqSafety></preliminaryRqmts>'
             % (zone, zone_name, place, tool_set, tool_set, tool_name, tool_number, bare_set, by_ref, kit_name, kit,
                spares))
    # The set named by its identifier alone: that line first, the quantity beside it, its applicability below.
    expect["rows"].append({"what": "set for one product", "heads": ["$wName", "$wQuantity"], "cells": [bare_set + ",", "3"]})
    expect["texts"].append(["{f:materialSetIdent}: %s, {f:materialSetIssue}: 01" % bare_set,
                            "{wApplicableTo} " + display])
    expect["rows"].append({"what": "set tool", "heads": heads, "cells": [tool_name, None, tool_number, "1"]})
    expect["texts"] += [["{f:materialSetIdent}: %s, {f:materialSetIssue}: 00" % tool_set],
                        ["{f:materialSetIdent}: %s" % kit], ["{f:zoneRef}: %s (%s)" % (zone_name, zone)],
                        ["{f:workLocation}: %s" % place]]
    steps = '<mainProcedure><proceduralStep><para>Change the parts.</para></proceduralStep></mainProcedure>'
    return module(MATERIALS, "proced", "Procedure with material sets", applic_group(applic) +
                  "<procedure>%s%s</procedure>" % (rqmts, steps))


def description(d, expect, items):
    paras = ""
    for ref, attr in (("controlIndicatorRef", "controlIndicatorNumber"), ("functionalItemRef", "functionalItemNumber"),
                      ("circuitBreakerRef", "circuitBreakerNumber"), ("zoneRef", "zoneNumber"),
                      ("accessPointRef", "accessPointNumber")):
        number, printed = d.random.choice(items[ref])
        paras += '<para>Find the <%s %s="%s"/> at the front.</para>' % (ref, attr, number)
        expect["texts"].append(["Find the %s at the front." % printed])
    # References listed without titles: the list names them by the titles of their modules.
    refs = "".join('<dmRef><dmRefIdent><dmCode %s/></dmRefIdent></dmRef>' % code_of(c) for c in (SCHEDULE, REPORTS))
    expect["texts"].append(["{wReferences}", "DMC-%s (%s - Schedule)" % (dmc_text(SCHEDULE), TECH),
                            "DMC-%s (%s - Fault records)" % (dmc_text(REPORTS), TECH)])
    content = ('<refs>%s</refs><description><levelledPara><title>Where the parts are</title>%s</levelledPara>'
               '</description>' % (refs, paras))
    return module(DESCRIPTION, "descript", "Description", content)


def code_of(c):
    return dm_ref(c, "", "").split("<dmCode ", 1)[1].split("/>", 1)[0]


def wiring(d, expect, items):
    equipment = ""
    functional = items["functionalItemRef"]
    for number, printed in functional:
        part, place = d.word(), d.word()
        # Some equipment is named; the name prints below its item.
        name = d.word() if d.count(0, 1) else None
        equipment += ('<electricalEquip><functionalItemRef functionalItemNumber="%s"/>%s<partNumber>%s</partNumber>'
                      '<installationInfo><installationLocation>%s</installationLocation></installationInfo>'
                      '</electricalEquip>' % (number, "<equipName>%s</equipName>" % name if name else "", part, place))
        if name:
            expect["texts"].append([name])
        expect["rows"].append({"what": "equipment", "heads": ["$wEquipment", "$wPartNumber", "$wLocation"],
                               "cells": [printed.split()[0], part, place]})
    # The first wire is for one product only.
    wires = ""
    applic, display = applic_for(d, "apl-wire")
    for _ in range(d.count(3, 6)):
        (a, name_a), (b, name_b) = d.random.sample(functional, 2)
        number, contact_a, contact_b, kind, colour, length = (d.word(), d.number(1, 99), d.number(1, 99), d.word(),
                                                              d.word(), d.number())
        # The circuit and section of a wire stand in its identification or in its information.
        circuit, section, inside = d.number(), d.number(), d.count(0, 2)
        ident = ("<circuitIdent>%s</circuitIdent><wireNumber>%s</wireNumber><sectionIdent>%s</sectionIdent>" %
                 (circuit, number, section) if inside == 1 else "<wireNumber>%s</wireNumber>" % number)
        info = ("<circuitIdent>%s</circuitIdent><sectionIdent>%s</sectionIdent>" % (circuit, section)
                if inside == 2 else "")
        if inside:
            expect["texts"] += [["{wCircuit} %s" % circuit], ["{wSection} %s" % section]]
        refer = ' applicRefId="apl-wire"' if not wires else ""
        wires += ('<wire%s><wireIdent>%s</wireIdent><wireConnection><fromEquip>'
                  '<functionalItemRef functionalItemNumber="%s"/><contactInfo><contact contactIdent="%s"/>'
                  '<wireConnectionCode><electricalPotential><blockGroupingValue>1</blockGroupingValue>'
                  '</electricalPotential></wireConnectionCode></contactInfo></fromEquip><toEquip><functionalItemRef '
                  'functionalItemNumber="%s"/><contactInfo><contact contactIdent="%s"/></contactInfo></toEquip>'
                  '</wireConnection><wireInfo><wireCode><wireType>%s</wireType></wireCode><length>%s</length>'
                  '<wireColor>%s</wireColor>%s</wireInfo></wire>' % (refer, ident, a, contact_a, b, contact_b, kind,
                                                                     length, colour, info))
        if refer:
            expect["rows"].append({"what": "wire's applicability", "heads": ["$wWire", "$wFromEquip"],
                                   "cells": [number, display], "columns": [0, 0]})
            expect["texts"].append([number, "{wApplicableTo} " + display])
        expect["rows"].append({"what": "wire", "heads": ["$wWire", "$wFromEquip", "$wContact", "$wToEquip", "$wContact",
                                                          "$wType", "$wColour", "$wLength"],
                               "cells": [number, name_a.split()[0], contact_a, name_b.split()[0], contact_b, kind,
                                         colour, length]})
    extra_equipment, extra_wires, harnesses = dual_wiring(d, expect, functional)
    equipment += extra_equipment
    wires += extra_wires
    # The first harness refers to an applicability of the run's common repository by its identifier and
    # prints the products it names; the second to one no module holds, and prints the identifier.
    known, products = items["applicRef"][0]
    unknown = "apl" + d.number()
    for index in range(d.count(3, 4)):
        number, name, part = d.word(), d.word(), d.word()
        refer = ' applicRefId="apl-harness-%d"' % index if index < 2 else ""
        if refer:
            expect["texts"].append([number, "{wApplicableTo} " + (products if index == 0 else unknown)])
        harnesses += ('<harness%s><harnessIdent>%s</harnessIdent><harnessInfo><partNumber>%s</partNumber><harnessName>%s'
                      '</harnessName><temperature><maxTemperature unitOfMeasure="degC">80</maxTemperature></temperature>'
                      '</harnessInfo></harness>' % (refer, number, part, name))
        expect["rows"].append({"what": "harness", "heads": ["$wHarness", "$wName", "$wPartNumber"],
                               "cells": [number, name, part]})
    return (module(WIRES, "wrngdata", "Wire list", applic_group(applic) +
                   "<wiringData><wireGroup>%s</wireGroup></wiringData>" % wires),
            module(EQUIPMENT, "wrngdata", "Equipment list",
                   "<wiringData><electricalEquipGroup>%s</electricalEquipGroup></wiringData>" % equipment),
            module(HARNESSES, "wrngdata", "Harness list",
                   '<referencedApplicGroupRef><applicRef applicIdentValue="%s" id="apl-harness-0"/><applicRef '
                   'applicIdentValue="%s" id="apl-harness-1"/></referencedApplicGroupRef><wiringData><harnessGroup>%s'
                   '</harnessGroup></wiringData>' % (known, unknown, harnesses)))


def dual_wiring(d, expect, functional):
    """What tells two wires apart in real wire lists: an equipment installed
    twice (its quantity, installations d1 and d2 and their positions), wires
    to either installation that are logical connections only, a spare wire,
    a screen and a twist; a harness with environment flags, an EMC code,
    sleeves and temperatures in degrees Fahrenheit."""
    (number, printed), (other, other_printed) = functional[0], functional[1]
    part, place = d.word(), d.word()
    equipment = ('<electricalEquip><functionalItemRef functionalItemNumber="%s"/><partNumber>%s</partNumber>'
                 '<reqQuantity>2</reqQuantity><installationInfo installationIdent="d1"><installationLocation>%s'
                 '</installationLocation><positionOnNextHigherAssy mountPosition="LH"/></installationInfo>'
                 '<installationInfo installationIdent="d2"><installationLocation>%s</installationLocation>'
                 '<positionOnNextHigherAssy mountPosition="RH"/></installationInfo></electricalEquip>'
                 % (number, part, place, place))
    expect["rows"].append({"what": "equipment installed twice", "heads": ["$wEquipment", "$wPartNumber", "$wQuantity",
                                                                          "$wLocation"],
                           "cells": [printed.split()[0], part, "2", "d1:"]})
    expect["texts"] += [["d1: %s" % place], ["{f:mountPosition}: LH"], ["d2: %s" % place], ["{f:mountPosition}: RH"]]
    wires = ""
    for installation in ("d1", "d2"):
        wire = d.word()
        wires += ('<wire wireState="logconn"><wireIdent><wireNumber>%s</wireNumber></wireIdent><wireConnection>'
                  '<fromEquip><functionalItemRef installationIdent="%s" functionalItemNumber="%s"/><contactInfo>'
                  '<contact contactIdent="K"/></contactInfo></fromEquip><toEquip><functionalItemRef '
                  'functionalItemNumber="%s"/><contactInfo><groupCode>R1</groupCode></contactInfo></toEquip>'
                  '</wireConnection></wire>' % (wire, installation, number, other))
        expect["rows"].append({"what": "logical connection", "heads": ["$wWire", "$wFromEquip"],
                               "cells": [wire, printed.split()[0]]})
        expect["texts"].append(["{f:installationIdent}: %s" % installation])
    expect["texts"].append(["{f:wireState}: {c:wireState.logconn}"])
    spare, screen, twist = d.word(), d.word(), d.word()
    wires += ('<wire wireState="notactiv"><wireIdent><wireNumber>%s</wireNumber></wireIdent><wireConnection><fromEquip>'
              '<functionalItemRef functionalItemNumber="%s"/><contactInfo><contact contactIdent="4"/></contactInfo>'
              '</fromEquip></wireConnection></wire>' % (spare, other))
    expect["texts"].append(["{f:wireState}: {c:wireState.notactiv}"])
    wire = d.word()
    wires += ('<wire wireState="active"><wireIdent><wireNumber>%s</wireNumber></wireIdent><wireConnection><fromEquip>'
              '<functionalItemRef functionalItemNumber="%s"/><contactInfo><contact contactIdent="1"/></contactInfo>'
              '</fromEquip><toEquip><functionalItemRef functionalItemNumber="%s"/><contactInfo><contact contactIdent="2"/>'
              '</contactInfo><screenGroup><screen screenType="01">%s</screen></screenGroup></toEquip></wireConnection>'
              '<wireInfo><twistGroup><twist twistingType="1">%s</twist></twistGroup></wireInfo></wire>'
              % (wire, number, other, screen, twist))
    expect["texts"] += [["{f:screen}: %s ({f:screenType}: 01)" % screen], ["{f:twist}: %s ({f:twistingType}: 1)" % twist]]
    harness, name, emc, sleeve = d.word(), d.word(), d.word(), d.word()
    harnesses = ('<harness><harnessIdent>%s</harnessIdent><harnessInfo><harnessName>%s</harnessName><emcCode>%s'
                 '</emcCode><harnessEnvironment highVibrationFlag="1" hydraulicFlag="0"/><sleeveGroup><sleeve '
                 'sleeveMaterial="Teflon"><partNumber>%s</partNumber></sleeve></sleeveGroup><temperature><maxTemperature '
                 'unitOfMeasure="degF">500</maxTemperature></temperature></harnessInfo></harness>'
                 % (harness, name, emc, sleeve))
    expect["rows"].append({"what": "harness environment", "heads": ["$wHarness", "$wName", "$wPartNumber", "$wVariant",
                                                                    "$wTemperature", "$wEnvironment", "$wEmcCode",
                                                                    "$wSleeves"],
                           "cells": [harness, name, None, None, "500", "{f:highVibrationFlag}".split()[0], emc, sleeve]})
    expect["texts"] += [["{wMaximum} 500 \u00b0F"], ["%s (Teflon)" % sleeve]]
    expect["absent"].append("degF")
    return equipment, wires, harnesses


def isolation(d, expect):
    code, fault = d.word(), d.word()
    # Step 1 asks yes or no; step 2 has no answer (it leads on to step 3);
    # step 3 offers choices; the ends close up or name a module.
    steps = ('<isolationStep id="ist-0001"><action>Measure the %s.</action><isolationStepQuestion>Is it low?'
             '</isolationStepQuestion><isolationStepAnswer><yesNoAnswer><yesAnswer nextActionRefId="ist-0002"/>'
             '<noAnswer nextActionRefId="ien-0001"/></yesNoAnswer></isolationStepAnswer></isolationStep>'
             '<isolationStep id="ist-0002"><action>Clean the contacts.</action></isolationStep>'
             '<isolationStep id="ist-0003"><action>Read the gauge.</action><isolationStepQuestion>What does it show?'
             '</isolationStepQuestion><isolationStepAnswer><listOfChoices><choice nextActionRefId="ien-0001">Green'
             '</choice><choice nextActionRefId="ien-0002">Red</choice></listOfChoices></isolationStepAnswer>'
             '</isolationStep><isolationProcedureEnd id="ien-0001"><action>The unit is serviceable.</action>'
             '</isolationProcedureEnd><isolationProcedureEnd id="ien-0002"><action>Replace the unit as given in %s'
             '</action></isolationProcedureEnd>' % (fault, dm_ref(PARTS, TECH, "Parts")))
    expect["texts"].append(["{wFault} %s: The %s is weak" % (code, fault), "{wStep} 1.1 Measure the %s." % fault,
                            "Is it low?", "{wYes}: {wGoTo} {wStep} 1.2", "{wNo}: {wGoTo} {wStep} 1.4",
                            "{wStep} 1.2 Clean the contacts.", "{wGoTo} {wStep} 1.3", "{wStep} 1.3 Read the gauge.",
                            "Green: {wGoTo} {wStep} 1.4", "Red: {wGoTo} {wStep} 1.5",
                            "{wStep} 1.4 The unit is serviceable.", "{wGoTo} {wCloseRqmts}",
                            "{wStep} 1.5 Replace the unit", "{wGoTo} DMC-%s" % dmc_text(PARTS)])
    content = ('<faultIsolation><faultIsolationProcedure><fault faultCode="%s"/><faultDescr><descr>The %s is weak'
               '</descr></faultDescr><isolationProcedure>%s<isolationMainProcedure>%s</isolationMainProcedure>'
               '<closeRqmts><reqCondGroup><noConds/></reqCondGroup></closeRqmts></isolationProcedure>'
               '</faultIsolationProcedure></faultIsolation>' % (code, fault, no_rqmts(), steps))
    return module(ISOLATION, "fault", "Fault isolation", content)


def reports(d, expect):
    def lru(name):
        return "<lru>%s</lru>" % ident(name, d.word(), "KZ111")

    codes = [d.word() for _ in range(6)]
    names = [d.word() for _ in range(5)]
    content = (
        '<faultReporting><detectedFault id="flt-0001" faultCode="%s"><faultDescr><descr>Noise</descr></faultDescr>'
        '<detectionInfo detectionType="Major"><detectedLruItem>%s</detectedLruItem></detectionInfo>'
        '<isolateDetectedFault><lruItem>%s</lruItem></isolateDetectedFault></detectedFault>'
        '<isolatedFault id="flt-0002" faultCode="%s"><faultDescr><descr>No light</descr></faultDescr>'
        '<locateAndRepair><locateAndRepairLruItem>%s</locateAndRepairLruItem></locateAndRepair></isolatedFault>'
        '<correlatedFault id="flt-0003"><basicCorrelatedFaults><bitMessage><fault faultCode="%s"/><faultDescr><descr>'
        'Pedal jammed</descr></faultDescr></bitMessage><bitMessage><fault faultCode="%s"/><faultDescr><descr>'
        'Chain jammed</descr></faultDescr></bitMessage></basicCorrelatedFaults><isolateDetectedFault><lruItem>%s'
        '</lruItem></isolateDetectedFault></correlatedFault>'
        '<observedFault id="flt-0004" faultCode="%s"><faultDescr><descr>Dim light</descr></faultDescr>'
        '<contextAndIsolationInfo><faultContext>During use</faultContext><isolationInfo><lruItem>%s</lruItem>'
        '</isolationInfo></contextAndIsolationInfo></observedFault></faultReporting>'
        % (codes[0], lru(names[0]), lru(names[1]), codes[1], lru(names[2]), codes[2], codes[3], lru(names[3]),
           codes[4], lru(names[4])))
    expect["texts"].append(["{wFault} %s: Noise" % codes[0], "{wFaultCode} %s" % codes[0], "{wDetection} Major",
                            "{wDetectedItem} %s" % names[0], "{wReplaceableUnit} %s" % names[1],
                            "{wFault} %s: No light" % codes[1], "{wReplaceableUnit} %s" % names[2],
                            "{wCorrelatedFaults}", "{wFaultCode} %s: Pedal jammed" % codes[2],
                            "{wFaultCode} %s: Chain jammed" % codes[3], "{wReplaceableUnit} %s" % names[3],
                            "{wFault} %s: Dim light" % codes[4], "{wDetection} During use",
                            "{wReplaceableUnit} %s" % names[4]])
    return module(REPORTS, "fault", "Fault records", content)


def parts(d, expect):
    rows = ""
    for item in range(1, d.count(3, 5) + 1):
        isns = ""
        count = 2 if item % 2 else 1
        for isn in range(count):
            part, name = d.word(), d.word()
            value = "%02dA" % (isn * 5)
            # The item's description in either form: the part segment's item data, or a segment of its own
            # (no repository holds these parts).
            if (item + isn) % 2:
                segment = ('<partSegment><itemIdentData><descrForPart>%s</descrForPart></itemIdentData><techData>'
                           '<unitOfIssue>EA</unitOfIssue></techData></partSegment>' % name)
                fields = "{wSmrCode}: PAOZZ; {wUnitOfIssue}: EA"
            else:
                segment = '<partIdentSegment><descrForPart>%s</descrForPart></partIdentSegment>' % name
                fields = "{wSmrCode}: PAOZZ"
            isns += ('<itemSeqNumber itemSeqNumberValue="%s"><quantityPerNextHigherAssy>1</quantityPerNextHigherAssy>'
                     '<partRef manufacturerCodeValue="KZ999" partNumberValue="%s"/>%s<locationRcmdSegment><locationRcmd>'
                     '<service>UKA</service><sourceMaintRecoverability>PAOZZ</sourceMaintRecoverability></locationRcmd>'
                     '</locationRcmdSegment><genericPartDataGroup><genericPartData genericPartDataName="qre">'
                     '<genericPartDataValue>Q%s</genericPartDataValue></genericPartData></genericPartDataGroup>'
                     '</itemSeqNumber>' % (value, part, segment, part))
            cells = ["01B", part, "KZ999", name, "1"]
            expect["rows"].append({"what": "part", "heads": ["$wItem", "$wPartNumber", "$wNcage", "$wDescription", "$wUnits"], "cells": cells})
            expect["texts"].append(["01B %03d%s" % (item, " " + value if count > 1 else ""), part, "KZ999", name,
                                    fields])
            expect["absent"].append("Q" + part)
        rows += ('<catalogSeqNumber indenture="1" systemCode="00" subSystemCode="0" subSubSystemCode="0" assyCode="02" '
                 'figureNumber="01" figureNumberVariant="B" item="%03d">%s</catalogSeqNumber>' % (item, isns))
    expect["absent"].append("qre")
    content = ('<illustratedPartsCatalog><figure id="fig-0001"><title>Parts</title><graphic infoEntityIdent="%s"/>'
               '</figure>%s</illustratedPartsCatalog>' % (icn(31, "cgm")[:-4], rows))
    return module(PARTS, "ipd", "Parts", content, (icn(31, "cgm"),))


def learning(d, expect):
    answers = [d.word() for _ in range(3)]
    options = "".join('<lcAnswerOption id="lao-%04d"><lcAnswerOptionContent><description><para>%s</para>'
                      '</description></lcAnswerOptionContent></lcAnswerOption>' % (i, a) for i, a in enumerate(answers))
    feedback = "".join('<lcFeedbackItem><description><para>This answer is wrong.</para></description><internalRef '
                       'internalRefId="lao-%04d"/></lcFeedbackItem>' % i for i in range(1, 3))
    # The feedback, which gives the right answer away, after the questions and their options; the second
    # question holds its feedback without the wrapper.
    expect["texts"].append(["Which one?"] + answers + ["Which two?", "{wFeedback}", "Which one?",
                                                       "This answer is wrong.", "\u201c%s\u201d" % answers[1],
                                                       "This answer is wrong.", "\u201c%s\u201d" % answers[2],
                                                       "Which two?", "Try the other one."])
    second = ('<lcInteraction><lcSingleSelect><lcQuestion><description><para>Which two?</para></description>'
              '</lcQuestion><lcAnswerOptionGroup><lcAnswerOption id="lao-0009"><lcAnswerOptionContent><description>'
              '<para>Both</para></description></lcAnswerOptionContent></lcAnswerOption></lcAnswerOptionGroup>'
              '<lcFeedbackItemGroup><lcFeedbackItem><description><para>Try the other one.</para></description>'
              '</lcFeedbackItem></lcFeedbackItemGroup></lcSingleSelect></lcInteraction>')
    # The other parts of a learning module: their sections' titles and paragraphs in order.
    sections = ""
    for part, section in (("learningPlan", "lcGapItem"), ("learningOverview", "lcAudience"),
                          ("learningContent", "lcInstruction"), ("learningSummary", "lcSummaryItem")):
        heading, title, text = d.word(), d.word(), d.word()
        # A section without a title of its own is headed by its kind.
        untitled, remark = d.random.choice(UNTITLED_LEARNING_SECTIONS), d.word()
        sections += ('<%s><title>%s</title><%s><title>%s</title><description><para>Read %s first.</para></description>'
                     '</%s><%s><description><para>%s applies.</para></description></%s></%s>'
                     % (part, heading, section, title, text, section, untitled, remark, untitled, part))
        expect["texts"].append([heading, title, "Read %s first." % text, "{f:%s}" % untitled, "%s applies." % remark])
    content = ('<learning>%s<learningAssessment><title>Check</title><lcInteraction><lcSingleSelect><lcQuestion>'
               '<description><para>Which one?</para></description></lcQuestion><lcAnswerOptionGroup>%s'
               '</lcAnswerOptionGroup><lcFeedback><lcFeedbackItemGroup>%s</lcFeedbackItemGroup></lcFeedback>'
               '</lcSingleSelect></lcInteraction>%s</learningAssessment></learning>' % (sections, options, feedback, second))
    return module(LEARNING, "learning", "Knowledge check", content)


def persons(d, expect):
    trade = d.word()
    full = ('<reqPersons><person man="A"><personCategory personCategoryCode="Technician"/><personSkill '
            'skillLevelCode="sk02"/><trade>%s</trade><estimatedTime unitOfMeasure="h">0.5</estimatedTime></person>'
            '</reqPersons>' % trade)
    expect["rows"].append({"what": "person", "heads": ["$wPerson", "$wCategory", "$wQuantity", "$wTime"],
                           "cells": ["A", "Technician,", None, "0.5"]})
    expect["texts"].append(["{wReqPersons}", "Technician, Intermediate, %s" % trade, "0.5 h"])
    expect["texts"].append(["Procedure without persons", "{wReqPersons}", "{wNone}", "{wSupportEquip}"])
    steps = '<mainProcedure><proceduralStep><para>Do the work.</para></proceduralStep></mainProcedure>'
    return (module(PERSONS, "proced", "Procedure with a person", "<procedure>%s%s</procedure>" % (
        no_rqmts(full), steps)),
            module(NO_PERSONS, "proced", "Procedure without persons", "<procedure>%s%s</procedure>" % (
                no_rqmts("<reqPersons><personnel/></reqPersons>"), steps)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("job")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--lang", choices=("en", "de"), default="en")
    args = parser.parse_args()
    inp = os.path.join(args.job, "Input")
    os.makedirs(inp, exist_ok=True)
    d = Draw(args.seed)
    expect = {"rows": [], "texts": [], "absent": []}
    items = {kind: [] for kind in ("controlIndicatorRef", "functionalItemRef", "circuitBreakerRef", "zoneRef",
                                   "accessPointRef", "applicRef", "toolRef")}
    cases = [(SCHEDULE, schedule(d, expect)), (REPOSITORY, repository(d, expect, items)),
             (PART_REPOSITORY, part_repository(d, expect, items)), (AREAS, areas(d, expect)), (APPLICS, applics(d, expect, items)),
             (ADMONITIONS, admonitions(d, expect)),
             (MATERIALS, materials(d, expect, items))]
    cases.append((DESCRIPTION, description(d, expect, items)))
    wires, equipment, harnesses = wiring(d, expect, items)
    cases += [(WIRES, wires), (EQUIPMENT, equipment), (HARNESSES, harnesses), (ISOLATION, isolation(d, expect)),
              (REPORTS, reports(d, expect)), (PARTS, parts(d, expect)), (LEARNING, learning(d, expect))]
    full, empty = persons(d, expect)
    cases += [(PERSONS, full), (NO_PERSONS, empty)]
    def local(text):
        # The modules and the publication in the run's language.
        if args.lang == "en":
            return text
        return text.replace('languageIsoCode="en" countryIsoCode="US"', 'languageIsoCode="de" countryIsoCode="DE"')

    def local_name(name):
        return name if args.lang == "en" else name.replace("_EN-US", "_DE-DE")

    for c, text in cases:
        put_file(inp, local_name(file_name(c)), local(text))
    for number in (30, 31):
        put_file(inp, icn(number, "cgm"), cgm_picture(number))
    pm = local_name("PMC-%s-00000-00003-00_001-00_EN-US.xml" % MODEL)
    put_file(inp, pm, local(publication("".join(dm_ref(c, TECH, "Case") for c, _ in cases), "00003", "Records unit manual",
                                  "Records")))
    write_pub_info(args.job, pm)
    with open(os.path.join(args.job, "expect.json"), "w", encoding="utf-8") as out:
        json.dump(expect, out, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
