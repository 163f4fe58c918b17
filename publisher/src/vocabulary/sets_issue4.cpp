// Sets and maps of the issue 4 vocabulary.
#include "vocabulary/tables.h"

namespace pressel_vocabulary {

// Supplies the issue 4 counterparts of the word lists and cross-reference tables, from which CTag4
// fills the same containers as CTag2. Path endings and prefixes again go into separate sets, so a
// prefix is accepted without regard to its attribute. A prefix can keep its meaning for callers
// while the attribute differs: th stands beside /@thresholdUnitOfMeasure here and beside /@uom in
// issue 2. Prefixes are found by whole text, so fm and fmi are two entries and neither covers the
// other. The closing list ties issue 4 element names to the numbers that issue 2 uses.
const std::array<SBrexPair, 61> kBrexPairsIssue4 = {{
    {L"/@securityClassification", L""},
    {L"/@accessPointTypeValue", L"accpnl"},
    {L"/@acronymType", L"at"},
    {L"/@barCodeSymbology", L"bcs"},
    {L"/@cancelCaption", L"ca"},
    {L"/@circuitBreakerRefType", L"cbr"},
    {L"/@circuitBreakerType", L"cbt"},
    {L"/@commercialClassification", L"cc"},
    {L"/@checkListCategory", L"clc"},
    {L"/@crewMemberType", L"cm"},
    {L"/@color", L"co"},
    {L"/@commentPriorityCode", L"cp"},
    {L"/@caveat", L"cv"},
    {L"/@drillType", L"dt"},
    {L"/@emphasisType", L"em"},
    {L"/@functionalItemRefType", L"fir"},
    {L"/@functionalItemType", L"fit"},
    {L"/@frontMatterType", L"fm"},
    {L"/@frontMatterInfoType", L"fmi"},
    {L"/@function", L"ft"},
    {L"/@genericPropertyType", L"gpt"},
    {L"/@hazardousClassValue", L"hz"},
    {L"/@installationLocationType", L"instloctyp"},
    {L"/@internalRefTargetType", L"irtt"},
    {L"/@lowestLevel", L"la"},
    {L"/@limitUnitType", L"lt"},
    {L"/@maintLevelCode", L"ml"},
    {L"/@materialUsage", L"mu"},
    {L"/@submitCaption", L"ok"},
    {L"/@itemOriginator", L"orig"},
    {L"/@productCategory", L"pcg"},
    {L"/@listItemPrefix", L"pf"},
    {L"/@productItemType", L"pi"},
    {L"/@pmEntryType", L"pmt"},
    {L"/@significantParaDataType", L"psd"},
    {L"/@partStatus", L"pst"},
    {L"/@partUsageCode", L"pu"},
    {L"/@quantityType", L"qty"},
    {L"/@reqCondCategory", L"rcc"},
    {L"/@resetCaption", L"re"},
    {L"/@refType", L"rft"},
    {L"/@responseType", L"rt"},
    {L"/@sbComplianceCategory", L"sbcc"},
    {L"/@sbImpactType", L"sbit"},
    {L"/@sbMaterialType", L"sbmt"},
    {L"/@sbTaskCategory", L"sbtc"},
    {L"/@sbTimeComplianceType", L"sbtct"},
    {L"/@sbTopicType", L"sbtt"},
    {L"/@sourceCriticality", L"sc"},
    {L"/@scoEntryType", L"scot"},
    {L"/@skillLevelCode", L"sk"},
    {L"/@supervisorLevelCode", L"sl"},
    {L"/@supplyNumberType", L"sp"},
    {L"/@skillType", L"st"},
    {L"/@sourceTypeCode", L"stc"},
    {L"/@taskCode", L"taskcd"},
    {L"/@thresholdUnitOfMeasure", L"th"},
    {L"/@reqTechInfoCategory", L"ti"},
    {L"/@quantityUnitOfMeasure", L"um"},
    {L"/@updateReasonType", L"urt"},
    {L"/@verbatimStyle", L"vs"},
}};

// Only membership counts, as in issue 2, but the spelling belongs to this generation: a document
// of major 4 finds proceduralStep and not step1. One levelledPara and one proceduralStep take the
// place of the numbered paragraph and step names. A name used by both generations, such as figure
// or table, has to stand in both lists, because a lookup reads just the set chosen by the schema
// major.
const std::array<const wchar_t*, 60> kTagElemsIssue4 = {
    L"levelledPara",
    L"proceduralStep",
    L"correlatedFault",
    L"detectedFault",
    L"isolatedFault",
    L"observedFault",
    L"faultIsolationProcedure",
    L"isolationStep",
    L"isolationProcedureEnd",
    L"action",
    L"isolationStepQuestion",
    L"inspectionDefinition",
    L"taskDefinition",
    L"timeLimitInfo",
    L"timeLimit",
    L"crewDrill",
    L"subCrewDrill",
    L"crewDrillStep",
    L"externalCond",
    L"cond",
    L"sequentialList",
    L"catalogItemNumber",
    L"figure",
    L"graphic",
    L"hotspot",
    L"symbol",
    L"barCodeSymbol",
    L"table",
    L"row",
    L"entry",
    L"spareDescr",
    L"embeddedSpareDescr",
    L"supportEquipDescr",
    L"embeddedSupportEquipDescr",
    L"supplyDescr",
    L"embeddedSupplyDescr",
    L"dmRef",
    L"catalogSeqNumberRef",
    L"applic",
    L"initialProvisioningProject",
    L"catalogSeqNumber",
    L"itemSeqNumber",
    L"accessPointIdent",
    L"functionalItemIdent",
    L"circuitBreakerIdent",
    L"supplyIdent",
    L"supplyRqmtIdent",
    L"enterpriseIdent",
    L"partIdent",
    L"toolIdent",
    L"zoneIdent",
    L"lru",
    L"sru",
    L"equip",
    L"referTo",
    L"person",
    L"multimedia",
    L"multimediaObject",
    L"cautionRef",
    L"warningRef",
};

// The digits in a text are not the type number: type 1 has irtt02, type 2 has irtt01 and type 3
// has irtt09. Type 12 again has no row and gives the empty text. Nothing turns these rows round
// for issue 4, so a text that should also be found as a key needs its own row in kXrefKeysIssue4.
const std::array<SXrefText, 13> kXrefTextsIssue4 = {{
    {0, L"<empty>"},
    {1, L"irtt02"},
    {2, L"irtt01"},
    {3, L"irtt09"},
    {4, L"irtt11"},
    {5, L"irtt07"},
    {6, L"irtt08"},
    {7, L"irtt06"},
    {8, L"irtt04"},
    {9, L"irtt05"},
    {10, L"irtt03"},
    {11, L"irtt10"},
    {13, L"irtt00"},
}};

// Element names and irtt codes share one map, so either form leads to the type: toolRef and irtt05
// both give 9, and 9 gives irtt05 on the way back. This table is the sole source of keys for issue
// 4. The forward texts <empty> and irtt00 are not among them, so eGetXREFType answers those with
// the caller's fallback. If a key were listed twice, the first row would win, because the rows are
// inserted with emplace.
const std::array<SXrefKey, 25> kXrefKeysIssue4 = {{
    {L"figure", 2},
    {L"graphic", 3},
    {L"table", 1},
    {L"multimedia", 10},
    {L"multimediaObject", 11},
    {L"hotspot", 4},
    {L"proceduralStep", 6},
    {L"proceduralStepAlts", 6},
    {L"para", 5},
    {L"levelledPara", 5},
    {L"reqSupportEquips", 9},
    {L"toolRef", 9},
    {L"reqSupplies", 8},
    {L"reqSpares", 7},
    {L"irtt01", 2},
    {L"irtt02", 1},
    {L"irtt03", 10},
    {L"irtt04", 8},
    {L"irtt05", 9},
    {L"irtt06", 7},
    {L"irtt07", 5},
    {L"irtt08", 6},
    {L"irtt09", 3},
    {L"irtt10", 11},
    {L"irtt11", 4},
}};

// Keys are the name entries of these identifiers.
const std::array<unsigned, 30> kCascNamesIssue4 = {
    34,  // levelledPara
    47,  // proceduralStep
    56,  // correlatedFault
    57,  // detectedFault
    58,  // isolatedFault
    59,  // observedFault
    61,  // faultIsolationProcedure
    62,  // isolationStep
    63,  // isolationProcedureEnd
    65,  // action
    64,  // isolationStepQuestion
    69,  // inspectionDefinition
    70,  // taskDefinition
    72,  // timeLimitInfo
    73,  // timeLimit
    76,  // crewDrill
    77,  // subCrewDrill
    78,  // crewDrillStep
    79,  // condList/cond|condList/externalCond
    131,  // accessPointRef
    133,  // functionalItemRef
    136,  // circuitBreakerRef
    138,  // supplyRef
    141,  // supplyRqmtRef
    143,  // manufacturerCode
    145,  // identNumber
    146,  // altIdent
    147,  // subjectIdent
    150,  // toolRef
    153,  // zoneRef
};

}  // namespace pressel_vocabulary
