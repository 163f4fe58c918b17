// Relative and absolute paths of the issue 4 vocabulary.
#include "vocabulary/tables.h"

namespace pressel_vocabulary {

const std::array<const wchar_t*, 92> kRelPathsIssue4 = {
    L"*/issueInfo",  // 0
    L"*/issueDate",  // 1
    L"*/issueDate/@day",  // 2
    L"*/issueDate/@month",  // 3
    L"*/issueDate/@year",  // 4
    L"*/language",  // 5
    L"*/language/@languageIsoCode",  // 6
    L"*/language/@countryIsoCode",  // 7
    L"*/pmTitle",  // 8
    L"*/shortPmTitle",  // 9
    L"security/@securityClassification",  // 10
    L"responsiblePartnerCompany/@enterpriseCode",  // 11
    L"responsiblePartnerCompany/enterpriseName",  // 12
    L"originator/@enterpriseCode",  // 13
    L"originator/enterpriseName",  // 14
    L"qualityAssurance",  // 15
    L"reasonForUpdate",  // 16
    L"remarks",  // 17
    L"functionalItemCode|systemBreakdownCode",  // 18
    L"dmAddress",  // 19
    L"*/dmTitle/techName",  // 20
    L"*/dmTitle/infoName",  // 21
    L"dmStatus",  // 22
    L"dmStatus/applic|dmStatus/applicRef",  // 23
    L"dmStatus/referencedApplicGroup",  // 24
    L"dmStatus/referencedApplicGroup/applic",  // 25
    L"dmStatus/referencedApplicGroup/applic/@id",  // 26
    L"dmRefAddressItems/dmTitle/techName",  // 27
    L"dmRefAddressItems/dmTitle/infoName",  // 28
    L"natoStockNumber/@fullNatoStockNumber",  // 29
    L"natoStockNumber/@natoSupplyClass",  // 30
    L"natoStockNumber/@natoCodificationBureau",  // 31
    L"natoStockNumber/@natoItemIdentNumberCore",  // 32
    L"partSegment/itemIdentData/descrForPart|partIdentSegment/descrForPart",  // 33
    L"partLocationSegment/selectOrManufactureFromIdent/selectOrManufacture",  // 34
    L"partLocationSegment/notIllustrated",  // 35
    L"businessUnitAddress/enterpriseSpec/enterpriseName",  // 36
    L"dmRefIdent/dmCode",  // 37
    L"*/dmTitle",  // 38
    L"pmAddress",  // 39
    L"*/pmCode/@modelIdentCode",  // 40
    L"*/pmCode/@pmIssuer",  // 41
    L"*/pmCode/@pmNumber",  // 42
    L"*/pmCode/@pmVolume",  // 43
    L"pmStatus",  // 44
    L"__effect__",  // 45
    L"pubMedia/@pubMediaType",  // 46
    L"pubMedia/@pubMediaCode",  // 47
    L"pubMedia/@mediaLocation",  // 48
    L"",  // 49
    L"",  // 50
    L"",  // 51
    L"",  // 52
    L"",  // 53
    L"",  // 54
    L"pmEntryTitle",  // 55
    L"description",  // 56
    L"procedure",  // 57
    L"illustratedPartsCatalog",  // 58
    L"faultReporting|faultIsolation",  // 59
    L"faultReporting",  // 60
    L"faultIsolation",  // 61
    L"crew/descrCrew|crew/crewRefCard",  // 62
    L"descrCrew",  // 63
    L"crewRefCard",  // 64
    L"brex",  // 65
    L"container",  // 66
    L"maintPlanning",  // 67
    L"techRepository",  // 68
    L"productCrossRefTable",  // 69
    L"condCrossRefTable",  // 70
    L"wiringData",  // 71
    L"wiringFields",  // 72
    L"pmEntry",  // 73
    L"process",  // 74
    L"applicCrossRefTable",  // 75
    L"checkList",  // 76
    L"commonRepository",  // 77
    L"frontMatter",  // 78
    L"learning",  // 79
    L"sb",  // 80
    L"scoContent",  // 81
    L"brDoc",  // 82
    L"electricalEquipGroup/electricalEquip | electricalEquipGroup/electricalEquipAlts/electricalEquip",  // 83
    L"wireGroup/wire | wireGroup/wireAlts/wire",  // 84
    L"harnessGroup/harness | harnessGroup/harnessAlts/harness",  // 85
    L"equipDescrRef/refs/dmRef",  // 86
    L"assyInstruction/assy/refs/dmRef",  // 87
    L"wireInstallationCode/preparationInfo/refs/dmRef",  // 88
    L"wireInstallationCode/finishingInfo/refs/dmRef",  // 89
    L"illustrationRef/refs/dmRef",  // 90
    L"functionalDescrRef/refs/dmRef",  // 91
};

// ePath is the index here, so the order is as binding as in the relative table. Slots 0 to 14
// start at /dmodule and 15 to 23 at /pm; a caller picks the entry for its kind of document, for
// example slot 6 or slot 18 for the issue number. Shared parents are spelled out in each path, so
// a renamed element has to be changed everywhere it occurs: dmIdent lies on slots 2 to 7, 9 and
// 10. The length must equal that of the issue 2 table, because both fill the same CTag member.
const std::array<const wchar_t*, 31> kPathsIssue4 = {
    L"/dmodule/@noNamespaceSchemaLocation",  // 0
    L"/dmodule/identAndStatusSection/dmAddress/dmAddressItems/dmTitle/infoName",  // 1
    L"/dmodule/identAndStatusSection/dmAddress/dmIdent/identExtension/@extensionProducer",  // 2
    L"/dmodule/identAndStatusSection/dmAddress/dmIdent/identExtension/@extensionCode",  // 3
    L"/dmodule/identAndStatusSection/dmAddress/dmIdent/dmCode",  // 4
    L"/dmodule/identAndStatusSection/dmAddress/dmIdent/issueInfo",  // 5
    L"/dmodule/identAndStatusSection/dmAddress/dmIdent/issueInfo/@issueNumber",  // 6
    L"/dmodule/identAndStatusSection/dmAddress/dmIdent/issueInfo/@inWork",  // 7
    L"/dmodule/identAndStatusSection/dmStatus/@issueType",  // 8
    L"/dmodule/identAndStatusSection/dmAddress/dmIdent/language/@languageIsoCode",  // 9
    L"/dmodule/identAndStatusSection/dmAddress/dmIdent/language/@countryIsoCode",  // 10
    L"/dmodule/identAndStatusSection/dmStatus/brexDmRef/dmRef/dmRefIdent/dmCode",  // 11
    L"/dmodule/identAndStatusSection/dmStatus/brexDmRef/dmRef/dmRefIdent/@modelIdentCode",  // 12
    L"/dmodule/identAndStatusSection/dmStatus/brexDmRef/dmRef/dmRefIdent/issueInfo/@issueNumber",  // 13
    L"/dmodule/content",  // 14
    L"/pm/@noNamespaceSchemaLocation",  // 15
    L"/pm/identAndStatusSection/pmAddress/pmIdent/pmCode",  // 16
    L"/pm/identAndStatusSection/pmAddress/pmIdent/issueInfo",  // 17
    L"/pm/identAndStatusSection/pmAddress/pmIdent/issueInfo/@issueNumber",  // 18
    L"/pm/identAndStatusSection/pmAddress/pmIdent/issueInfo/@inWork",  // 19
    L"/pm/identAndStatusSection/pmStatus/@issueType",  // 20
    L"/pm/identAndStatusSection/pmAddress/pmIdent/language/@languageIsoCode",  // 21
    L"/pm/identAndStatusSection/pmAddress/pmIdent/language/@countryIsoCode",  // 22
    L"/pm/content",  // 23
    L"",  // 24
    L"",  // 25
    L"",  // 26
    L"",  // 27
    L"",  // 28
    L"",  // 29
    L"",  // 30
};

}  // namespace pressel_vocabulary
