// The vocabulary tables and lookups in both generations, for heads of every
// schema major class and the null head.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "messages/helpers.h"
#include "pressel/tag.h"
#include "test_heads.h"

namespace {

// One row pairs an identifier with its text in the two generations. An empty text means that
// generation has no entry for the identifier, so row 46 expects nothing in issue 1/2 and
// "proceduralStepAlts" in issue 4.
struct SEntry {
  unsigned uId;
  const wchar_t* pcIssue2;
  const wchar_t* pcIssue4;
};

// Sample entries of the name table: identifier, issue 1/2, issue 4.

const SEntry kNameSamples[] = {
      {0, L"io", L""},
      {2, L"dmodule", L"dmodule"},
      {9, L"memorize", L"memorizeStepsFlag"},
      {17, L"idstatus", L"identAndStatusSection"},
      {18, L"techname", L"techName"},
      {27, L"secver", L"secondVerification"},
      {35, L"para0", L""},
      {36, L"subpara1", L""},
      {45, L"step1|step2|step3|step4|step5|step6|step7|step8", L"proceduralStep|proceduralStepAlts/proceduralStep"},
      {46, L"", L"proceduralStepAlts"},
      {54, L"step8", L""},
      {63, L"isoend", L"isolationProcedureEnd"},
      {72, L"timelim", L"timeLimitInfo"},
      {81, L"accpnlinfo", L"accessPointSpec"},
      {90, L"altnbr", L"altNumber"},
      {99, L"qty", L"reqQuantity"},
      {108, L"conitemid", L"supplyRqmtIdent"},
      {115, L"mfc", L"manufacturerCodeValue"},
      {117, L"pnr", L"partNumberValue"},
      {118, L"mfc", L"manufacturerCodeValue"},
      {126, L"zonenbr", L"zoneNumber"},
      {135, L"eintype", L"functionalItemType"},
      {143, L"mfc", L"manufacturerCode"},
      {144, L"mfc", L"manufacturerCodeValue"},
      {153, L"zone", L"zoneRef"},
      {162, L".//symbol|.//graphic", L".//symbol|.//graphic|.//barCodeSymbol"},
      {171, L"hotspot", L"hotspot"},
      {180, L"xrefid", L"internalRefId"},
      {189, L"ippref", L"initialProvisioningProjectRef"},
      {190, L"csnref", L"catalogSeqNumberRef"},
      {191, L"refcsn", L"catalogSeqNumberValue"},
      {198, L"charoff", L"charoff"},
      {207, L"spanspec", L"spanspec"},
      {216, L"colname", L"colname"},
      {225, L"person", L"person"},
      {234, L"supply", L"supplyDescr|.//supplyDescr/embeddedSupplyDescr"},
      {243, L"equip", L"equip"},
      {247, L"csn", L"catalogSeqNumber"},
      {248, L"csn", L"catalogSeqNumberValue"},
      {252, L"isn", L"itemSeqNumberValue"},
      {257, L"ctl", L"categoryOneContainerLocation"},
      {261, L"ncb", L"natoCodificationBureau"},
      {263, L"pnr", L"partNumber"},
      {270, L"from", L""},
      {279, L"versrank/single", L""},
      {288, L"prdstatus", L""},
      {297, L"softprog", L""},
      {306, L"confirmed", L""},
      {315, L"tpc", L""},
      {324, L"rpc", L"responsiblePartnerCompany"},
      {333, L"wireconnection", L"wireConnection"},
      {342, L"emc-code", L"emcCode"},
      {351, L"harnvar", L"harnessVariantIdent"},
      {360, L"notrule", L"notationRule"},
      {369, L"val1", L"valueAllowed"},
      {378, L"", L"warning"},
      {387, L"", L"cautionIdent"},
      {389, L"", L"warningIdent"},
};

// Each row carries its own identifier, so rows may be left out or reordered freely. The texts are
// compared character by character: the issue 4 texts of 83 to 85 have spaces around "|", while
// those of 18 and 62 have none.
const SEntry kRelPathSamples[] = {
      {0, L"issno", L"*/issueInfo"},
      {2, L"issdate/@day", L"*/issueDate/@day"},
      {4, L"issdate/@year", L"*/issueDate/@year"},
      {6, L"language/@language", L"*/language/@languageIsoCode"},
      {8, L"pmtitle", L"*/pmTitle"},
      {10, L"security/@class", L"security/@securityClassification"},
      {12, L"rpc/@rpcname", L"responsiblePartnerCompany/enterpriseName"},
      {14, L"orig/@origname", L"originator/enterpriseName"},
      {15, L"qa", L"qualityAssurance"},
      {16, L"rfu", L"reasonForUpdate"},
      {18, L"fic|sbc", L"functionalItemCode|systemBreakdownCode"},
      {20, L"dmtitle/techname", L"*/dmTitle/techName"},
      {22, L"status", L"dmStatus"},
      {24, L"status/inlineapplics", L"dmStatus/referencedApplicGroup"},
      {26, L"status/inlineapplics/applic/@id", L"dmStatus/referencedApplicGroup/applic/@id"},
      {28, L"dmtitle/infoname", L"dmRefAddressItems/dmTitle/infoName"},
      {30, L"nsn/@nsc", L"natoStockNumber/@natoSupplyClass"},
      {32, L"nsn/@nin3to9", L"natoStockNumber/@natoItemIdentNumberCore"},
      {34, L"cbs/smf/mfm", L"partLocationSegment/selectOrManufactureFromIdent/selectOrManufacture"},
      {36, L"contactaddr/enterprise/ent-name", L"businessUnitAddress/enterpriseSpec/enterpriseName"},
      {38, L"dmtitle", L"*/dmTitle"},
      {40, L"pmc/modelic", L"*/pmCode/@modelIdentCode"},
      {42, L"pmc/pmnumber", L"*/pmCode/@pmNumber"},
      {44, L"pmstatus", L"pmStatus"},
      {45, L"effect", L"__effect__"},
      {46, L"media/@type", L"pubMedia/@pubMediaType"},
      {48, L"media/@location", L"pubMedia/@mediaLocation"},
      {50, L"ioc/modelic", L""},
      {52, L"ioc/seqnum", L""},
      {54, L"iostatus", L""},
      {56, L"descript", L"description"},
      {58, L"ipc", L"illustratedPartsCatalog"},
      {60, L"afr", L"faultReporting"},
      {62, L"acrw/descacrw|acrw/frc", L"crew/descrCrew|crew/crewRefCard"},
      {64, L"frc", L"crewRefCard"},
      {66, L"container", L"container"},
      {68, L"techrep", L"techRepository"},
      {70, L"techcondcrossreftable", L"condCrossRefTable"},
      {72, L"wrngflds", L"wiringFields"},
      {74, L"process", L"process"},
      {76, L"", L"checkList"},
      {78, L"", L"frontMatter"},
      {80, L"", L"sb"},
      {82, L"", L"brDoc"},
      {83, L"elecequips/elecequip", L"electricalEquipGroup/electricalEquip | electricalEquipGroup/electricalEquipAlts/electricalEquip"},
      {84, L"wires/wire", L"wireGroup/wire | wireGroup/wireAlts/wire"},
      {85, L"harnesses/harness", L"harnessGroup/harness | harnessGroup/harnessAlts/harness"},
      {86, L"equdescref/refs/refdm|equdescref/refs/refdms/refdm|equdescref/refs/rdandrt/refdms/refdm", L"equipDescrRef/refs/dmRef"},
      {88, L"wireins/pre/refs/refdm|wireins/pre/refs/refdms/refdm|wireins/pre/refs/rdandrt/refdms/refdm", L"wireInstallationCode/preparationInfo/refs/dmRef"},
      {90, L"illref/refs/refdm|illref/refs/refdms/refdm|illref/refs/rdandrt/refdms/refdm", L"illustrationRef/refs/dmRef"},
      {91, L"fdescref/refs/refdm|fdescref/refs/refdms/refdm|fdescref/refs/rdandrt/refdms/refdm", L"functionalDescrRef/refs/dmRef"},
};

// These rows run from 0 to 30 without a gap. Identifiers 24 to 30, the "/io" paths, have issue 1/2
// text only, which matches the range that EntriesEachGenerationLeavesEmpty expects to be empty for
// issue 4.
const SEntry kPathSamples[] = {
      {0, L"/dmodule/@noNamespaceSchemaLocation", L"/dmodule/@noNamespaceSchemaLocation"},
      {1, L"/dmodule/idstatus/dmaddres/dmtitle/infoname", L"/dmodule/identAndStatusSection/dmAddress/dmAddressItems/dmTitle/infoName"},
      {2, L"/dmodule/idstatus/dmaddres/dmcextension/dmeproducer/", L"/dmodule/identAndStatusSection/dmAddress/dmIdent/identExtension/@extensionProducer"},
      {3, L"/dmodule/idstatus/dmaddres/dmcextension/dmecode/", L"/dmodule/identAndStatusSection/dmAddress/dmIdent/identExtension/@extensionCode"},
      {4, L"/dmodule/idstatus/dmaddres/dmc/", L"/dmodule/identAndStatusSection/dmAddress/dmIdent/dmCode"},
      {5, L"/dmodule/idstatus/dmaddres/issno", L"/dmodule/identAndStatusSection/dmAddress/dmIdent/issueInfo"},
      {6, L"/dmodule/idstatus/dmaddres/issno/@issno", L"/dmodule/identAndStatusSection/dmAddress/dmIdent/issueInfo/@issueNumber"},
      {7, L"/dmodule/idstatus/dmaddres/issno/@inwork", L"/dmodule/identAndStatusSection/dmAddress/dmIdent/issueInfo/@inWork"},
      {8, L"/dmodule/idstatus/dmaddres/issno/@type", L"/dmodule/identAndStatusSection/dmStatus/@issueType"},
      {9, L"/dmodule/idstatus/dmaddres/language/@language", L"/dmodule/identAndStatusSection/dmAddress/dmIdent/language/@languageIsoCode"},
      {10, L"/dmodule/idstatus/dmaddres/language/@country", L"/dmodule/identAndStatusSection/dmAddress/dmIdent/language/@countryIsoCode"},
      {11, L"/dmodule/idstatus/status/brexref/refdm/avee", L"/dmodule/identAndStatusSection/dmStatus/brexDmRef/dmRef/dmRefIdent/dmCode"},
      {12, L"/dmodule/idstatus/status/brexref/refdm/avee/modelic/", L"/dmodule/identAndStatusSection/dmStatus/brexDmRef/dmRef/dmRefIdent/@modelIdentCode"},
      {13, L"/dmodule/idstatus/status/brexref/refdm/issno/@issno", L"/dmodule/identAndStatusSection/dmStatus/brexDmRef/dmRef/dmRefIdent/issueInfo/@issueNumber"},
      {14, L"/dmodule/content", L"/dmodule/content"},
      {15, L"/pm/@noNamespaceSchemaLocation", L"/pm/@noNamespaceSchemaLocation"},
      {16, L"/pm/idstatus/pmaddres/pmc", L"/pm/identAndStatusSection/pmAddress/pmIdent/pmCode"},
      {17, L"/pm/idstatus/pmaddres/issno", L"/pm/identAndStatusSection/pmAddress/pmIdent/issueInfo"},
      {18, L"/pm/idstatus/pmaddres/issno/@issno", L"/pm/identAndStatusSection/pmAddress/pmIdent/issueInfo/@issueNumber"},
      {19, L"/pm/idstatus/pmaddres/issno/@inwork", L"/pm/identAndStatusSection/pmAddress/pmIdent/issueInfo/@inWork"},
      {20, L"/pm/idstatus/pmaddres/issno/@type", L"/pm/identAndStatusSection/pmStatus/@issueType"},
      {21, L"/pm/idstatus/pmaddres/language/@language", L"/pm/identAndStatusSection/pmAddress/pmIdent/language/@languageIsoCode"},
      {22, L"/pm/idstatus/pmaddres/language/@country", L"/pm/identAndStatusSection/pmAddress/pmIdent/language/@countryIsoCode"},
      {23, L"/pm/content", L"/pm/content"},
      {24, L"/io/idstatus/ioaddres/ioc", L""},
      {25, L"/io/idstatus/ioaddres/issno", L""},
      {26, L"/io/idstatus/ioaddres/issno/@issno", L""},
      {27, L"/io/idstatus/ioaddres/issno/@type", L""},
      {28, L"/io/idstatus/ioaddres/language/@language", L""},
      {29, L"/io/idstatus/ioaddres/language/@country", L""},
      {30, L"/io/content", L""},
};

// The position in this array is the identifier, so an entry must be inserted or removed in step
// with CTag::eSuppl. Repeated texts are separate entries: 27 and 28 are both "issno", 30 and 31
// both "language", and dropping one would shift all that follow.
const wchar_t* const kSupplExpected[] = {
      L"/ds/dsstatus/dscode",
      L"/ds/dsstatus/dsissno/@issno",
      L"/ds/dscontent",
      L"ds",
      L"dsstatus",
      L"dscode",
      L"modelic",
      L"dspublisher",
      L"dstype",
      L"dsyear",
      L"dsseqnum",
      L"title",
      L"issdate",
      L"year",
      L"month",
      L"day",
      L"dsvalidity",
      L"released",
      L"published",
      L"suspended",
      L"dsrefs",
      L"dsrefdm",
      L"dmcextension/dmeproducer",
      L"dmcextension/dmecode",
      L"dsrefpm",
      L"dsrefio",
      L"dstrigger",
      L"issno",
      L"issno",
      L"inwork",
      L"language",
      L"language",
      L"country",
      L"dscontent",
      L"dstypeTA",
      L"dstypeBTE",
      L"*/dsdescription",
      L"*/dsreference",
      L"*/dspurpose",
      L"*/dsinstruction",
      L"*/dsattachment",
      L"dsattachment",
};

// Indexed by CTag::eCfg, like the array above, with one text that holds for both generations.
// Index 4, for example, is "korlaApplicConfig", which ExactSpellingAndSharedStrings looks up again
// through a head.
const wchar_t* const kCfgExpected[] = {
      L"applic",
      L"/applic/status/modelic/",
      L"/applic/@noNamespaceSchemaLocation",
      L"/applic/content",
      L"korlaApplicConfig",
      L"/korlaApplicConfig/status/modelic/",
      L"/korlaApplicConfig/@noNamespaceSchemaLocation",
      L"/korlaApplicConfig/status/qa/unverif",
      L"/korlaApplicConfig/content",
      L"config",
      L"/config/status/coc/modelic/",
      L"/config/content/applic",
      L"/config/content/applic/electric/system",
      L"/config/content/applic/electric/extload",
      L"/config/content/electric",
      L"ident",
      L"version",
      L"rank",
      L"ident/tailno",
      L"ident/militarySymbol",
      L"ident/variant",
      L"Import",
      L"/Import/@Table",
      L"/Import/Row",
      L"Row",
      L"model_id",
      L"language",
      L"rfd",
      L"nomenclature",
      L"container",
      L"ename",
      L"dmc",
};

// Exposes the sizes of the sets and maps of one generation.
template <typename TGen>
struct SProbe : TGen {
  // The base class depends on the template parameter, so the explicit this-> is needed here and in
  // the methods below: without it the compiler would not look for the inherited member in TGen.
  size_t uTagElems() const { return this->mvsTagElems.size(); }
  size_t uBrexPaths() const { return this->mvsBrexRangeAttribs.size(); }
  size_t uBrexPrefixes() const { return this->mvsBrexValPrefixes.size(); }
  size_t uXrefKeys() const { return this->mmXREFTypeByText.size(); }
  size_t uXrefTexts() const { return this->mmXREFTypeText.size(); }
  size_t uCascKeys() const { return this->mmCascNameByText.size(); }
};

// Built during static initialisation, before gtest runs any test, and shared as constant data by
// the tests below. Several expectations compare addresses of returned strings, but these belong to
// the vocabulary and not to the heads.
const STestHeads gHeads;

// Id cannot be deduced from the arguments, so each call has to name it; it decides which rsGet
// overload is exercised. The rows are the half-open range from begin up to, but not including,
// end.
template <typename Id>
void ExpectSamples(const SEntry* begin, const SEntry* end) {
  for (const SEntry* e = begin; e != end; ++e) {
    const Id id = static_cast<Id>(e->uId);
    // The expectations below do not print the identifier themselves. The trace adds it to each
    // failure in this iteration, which is the only way to tell which row failed.
    SCOPED_TRACE(e->uId);
    // The null head and these two heads must all give the issue 1/2 text; for name 17 that is
    // "idstatus" three times. The casts are needed because a braced list in a range-based for must
    // have a single element type, which a bare nullptr beside a head pointer would not give.
    for (const CFileHead* head : {static_cast<const CFileHead*>(nullptr), static_cast<const CFileHead*>(&gHeads.m17),
                                  static_cast<const CFileHead*>(&gHeads.m2)})
      EXPECT_EQ(CTag::rsGet(id, head), e->pcIssue2);
    // Both of these heads select the issue 4 column, so name 17 gives "identAndStatusSection" for
    // each. A row whose issue 4 text is empty expects an empty string here, with no fallback to
    // the issue 1/2 text.
    EXPECT_EQ(CTag::rsGet(id, &gHeads.m4), e->pcIssue4);
    EXPECT_EQ(CTag::rsGet(id, &gHeads.m7), e->pcIssue4);
    // These heads belong to neither generation. The addresses are compared, not the texts: the
    // lookup must return the shared gsPubEmpty itself, and an empty entry stored in one of the
    // tables would not pass.
    for (const CFileHead* head : {static_cast<const CFileHead*>(&gHeads.m0), static_cast<const CFileHead*>(&gHeads.m3),
                                  static_cast<const CFileHead*>(&gHeads.m8)})
      EXPECT_EQ(&CTag::rsGet(id, head), &gsPubEmpty);
  }
}

// Every identifier not in the list has a text; those in it are empty.
template <typename Id>
void ExpectEmptyExactly(unsigned count, const CFileHead* head, const std::set<unsigned>& empty) {
  // Comparing the two booleans catches both errors: an entry that lost its text and one that
  // gained a text. Identifiers in the set at or above count are never visited, so a span that runs
  // too far goes unnoticed.
  for (unsigned i = 0; i < count; ++i)
    EXPECT_EQ(CTag::rsGet(static_cast<Id>(i), head).empty(), empty.count(i) != 0) << i;
}

// Spans include both ends, so {35, 42} adds eight identifiers and {0, 0} adds one. Overlapping
// spans do no harm, since the set keeps each identifier once, and a span whose start exceeds its
// end adds nothing.
std::set<unsigned> Range(std::initializer_list<std::pair<unsigned, unsigned>> spans) {
  std::set<unsigned> ids;
  for (auto [from, to] : spans)
    for (unsigned i = from; i <= to; ++i) ids.insert(i);
  return ids;
}

TEST(Vocabulary, TableEntriesInEveryGeneration) {
  ExpectSamples<CTag::eName>(std::begin(kNameSamples), std::end(kNameSamples));
  ExpectSamples<CTag::eRelPath>(std::begin(kRelPathSamples), std::end(kRelPathSamples));
  ExpectSamples<CTag::ePath>(std::begin(kPathSamples), std::end(kPathSamples));
  // The loops below index both arrays up to the enumeration counts. Without this check, an
  // identifier added to CTag but not to the array would make them read past its end, and a surplus
  // text would never be looked at.
  static_assert(std::size(kSupplExpected) == CTag::eSupplCount && std::size(kCfgExpected) == CTag::eCfgCount);
  std::vector<SEntry> suppls, cfgs;
  // The same text goes into both columns because these entries do not differ between generations.
  // That lets ExpectSamples also check them with the heads of neither generation, which must still
  // get gsPubEmpty.
  for (unsigned i = 0; i < CTag::eSupplCount; ++i) suppls.push_back({i, kSupplExpected[i], kSupplExpected[i]});
  for (unsigned i = 0; i < CTag::eCfgCount; ++i) cfgs.push_back({i, kCfgExpected[i], kCfgExpected[i]});
  // ExpectSamples takes plain pointers, hence data() and not iterators. The pointers are taken
  // only after the vector is filled, since a later push_back could move its rows.
  ExpectSamples<CTag::eSuppl>(suppls.data(), suppls.data() + suppls.size());
  ExpectSamples<CTag::eCfg>(cfgs.data(), cfgs.data() + cfgs.size());
}

TEST(Vocabulary, EntriesEachGenerationLeavesEmpty) {
  // The samples above check selected entries; this test walks each whole table, so a text missing
  // from an unsampled entry shows up too. A new identifier without an issue 4 text must be added
  // to these spans.
  ExpectEmptyExactly<CTag::eName>(CTag::eNameCount, &gHeads.m4,
                                  Range({{0, 0}, {35, 42}, {48, 54}, {80, 80}, {130, 130}, {167, 169}, {184, 185},
                                         {188, 188}, {237, 237}, {267, 308}, {315, 315}, {370, 370}}));
  ExpectEmptyExactly<CTag::eName>(CTag::eNameCount, &gHeads.m2, Range({{46, 46}, {164, 164}, {376, 389}}));
  ExpectEmptyExactly<CTag::eRelPath>(CTag::eRelPathCount, &gHeads.m4, Range({{49, 54}}));
  // The null head stands for issue 1/2 here. Identifiers 75 to 82 have text in issue 4 only:
  // sample 76 is empty against "checkList", while 83 has text in both.
  ExpectEmptyExactly<CTag::eRelPath>(CTag::eRelPathCount, nullptr, Range({{9, 9}, {75, 82}}));
  ExpectEmptyExactly<CTag::ePath>(CTag::ePathCount, &gHeads.m7, Range({{24, 30}}));
  // The empty set demands that every identifier below the count has a text. For issue 1/2 this
  // includes the paths 24 to 30 that the line above expects to be empty in issue 4.
  ExpectEmptyExactly<CTag::ePath>(CTag::ePathCount, &gHeads.m17, {});
  ExpectEmptyExactly<CTag::eSuppl>(CTag::eSupplCount, &gHeads.m4, {});
  ExpectEmptyExactly<CTag::eCfg>(CTag::eCfgCount, &gHeads.m2, {});
}

TEST(Vocabulary, ExactSpellingAndSharedStrings) {
  // Trailing "/" of the issue 1/2 absolute paths 2, 3, 4 and 12 only.
  for (unsigned id : {2u, 3u, 4u, 12u}) {
    // Calling back() on an empty string is undefined, so this relies on the four paths having text
    // in both generations, as their rows in kPathSamples say.
    EXPECT_EQ(CTag::rsGet(static_cast<CTag::ePath>(id), nullptr).back(), L'/') << id;
    EXPECT_NE(CTag::rsGet(static_cast<CTag::ePath>(id), &gHeads.m4).back(), L'/') << id;
  }
  // "mfc" under seven identifiers, each its own stored entry.
  std::set<const std::wstring*> stored;
  for (unsigned id : {115u, 118u, 122u, 143u, 144u, 149u, 152u}) {
    EXPECT_EQ(CTag::rsGet(static_cast<CTag::eName>(id), &gHeads.m2), L"mfc") << id;
    // The set collects addresses, not texts. Lookups that returned one common "mfc" string would
    // leave a single element, so the size of seven below proves seven distinct stored strings.
    stored.insert(&CTag::rsGet(static_cast<CTag::eName>(id), &gHeads.m2));
  }
  EXPECT_EQ(stored.size(), 7u);
  // Entries 27 and 28 are compared by text, both "issno". The next line compares addresses
  // instead: 30 and 31 are both "language" yet must be separate strings.
  EXPECT_EQ(CTag::rsGet(static_cast<CTag::eSuppl>(27), &gHeads.m4), CTag::rsGet(static_cast<CTag::eSuppl>(28), &gHeads.m4));
  EXPECT_NE(&CTag::rsGet(static_cast<CTag::eSuppl>(30), &gHeads.m4), &CTag::rsGet(static_cast<CTag::eSuppl>(31), &gHeads.m4));
  // References and buffers into the stored tables, the same for every call.
  EXPECT_EQ(&CTag::rsGet(static_cast<CTag::eName>(17), nullptr), &CTag::rsGet(static_cast<CTag::eName>(17), &gHeads.m17));
  // Both sides are raw pointers, so this compares addresses: the buffer from pcGet must be that of
  // the very string the head's own rsGetTag returns. A copy with the same text would fail.
  EXPECT_EQ(CTag::pcGet(static_cast<CTag::eName>(17), &gHeads.m4), gHeads.m4.rsGetTag(static_cast<CTag::eName>(17)).c_str());
  EXPECT_EQ(gHeads.m4.rsGetTag(static_cast<CTag::eRelPath>(0)), L"*/issueInfo");
  // The std::wstring makes this a comparison of text; two bare wchar_t pointers would be compared
  // by address. The next line wants exactly that, to show that the head's method also ends at
  // gsPubEmpty.
  EXPECT_EQ(gHeads.m2.pcGetTag(static_cast<CTag::eCfg>(4)), std::wstring(L"korlaApplicConfig"));
  EXPECT_EQ(gHeads.m3.pcGetTag(static_cast<CTag::eSuppl>(0)), gsPubEmpty.c_str());
}

// These names are looked up without a head, so they do not depend on the schema generation. Nine
// are checked by exact text, and the loop after them requires that none is empty.
TEST(Vocabulary, EngineNames) {
  const std::pair<unsigned, const wchar_t*> names[] = {
      {0, L"vxid"},   {7, L"qzj-contains-icn"}, {12, L"num"},    {13, L"text"},      {22, L"vxbrex-"},
      {23, L"vxbrex"}, {24, L"-tt"},            {26, L"vxcsn"},  {27, L"vxcolwidth"}};
  for (auto [id, name] : names) EXPECT_STREQ(CTag::pcGet(static_cast<CTag::eVXName>(id)), name) << id;
  for (unsigned i = 0; i < CTag::eVXNameCount; ++i) EXPECT_FALSE(CTag::rsGet(static_cast<CTag::eVXName>(i)).empty()) << i;
  // The lookups above have already used the vocabulary, so this call comes on top of one that is
  // built. It must still report success and leave the names in place, which the next line checks
  // with "vxid".
  EXPECT_TRUE(CTag::oInitTag());
  EXPECT_EQ(CTag::rsGet(static_cast<CTag::eVXName>(0)), L"vxid");
}

TEST(Vocabulary, SetAndMapSizes) {
  SProbe<CTag2> issue2;
  SProbe<CTag4> issue4;
  EXPECT_EQ(issue2.uBrexPaths(), 29u);
  EXPECT_EQ(issue4.uBrexPaths(), 61u);
  // The prefixes are distinct in both generations, the empty one included.
  EXPECT_EQ(issue2.uBrexPrefixes(), 29u);
  EXPECT_EQ(issue4.uBrexPrefixes(), 61u);
  EXPECT_EQ(issue2.uTagElems(), 97u);
  EXPECT_EQ(issue4.uTagElems(), 60u);
  EXPECT_EQ(issue2.uXrefTexts(), 13u);
  EXPECT_EQ(issue4.uXrefTexts(), 13u);
  // There are more texts than types: 29 texts in issue 2 against 13 types that have a text of
  // their own. Several texts therefore lead to one type, and the two maps are not inverses of each
  // other.
  EXPECT_EQ(issue2.uXrefKeys(), 29u);
  EXPECT_EQ(issue4.uXrefKeys(), 25u);
  EXPECT_EQ(issue2.uCascKeys(), 53u);
  EXPECT_EQ(issue4.uCascKeys(), 30u);
}

TEST(Vocabulary, SetsAndMapsByGeneration) {
  const CFileHead* n = nullptr;
  const CFileHead* h2 = &gHeads.m2;
  const CFileHead* h4 = &gHeads.m4;
  const CFileHead* h3 = &gHeads.m3;
  // Each text is put to all three lookups, so a row also checks that the other two reject it. The
  // empty text, for instance, is an allowed prefix in both generations but neither a tag element
  // nor a range.
  struct SCase {
    const CFileHead* pHead;
    const wchar_t* pcText;
    bool oTagElem, oPrefix, oRange;
  } cases[] = {
      {n, L"table", true, false, false},        {h4, L"table", true, false, false},
      {h4, L"para0", false, false, false},      {h2, L"para0", true, false, false},
      {h2, L"", false, true, false},            {h4, L"", false, true, false},
      {h2, L"em", false, true, false},          {h4, L"em", false, true, false},
      {h2, L"irtt", false, false, false},       {h4, L"irtt", false, true, false},
      {h2, L"dmodule/content/@emph", false, false, true},
      {h2, L"dmodule/content/@EMPH", false, false, false},
      {h4, L"x/limittype/@type", false, false, false},
      {h2, L"x/limittype/@type", false, false, true},
      {h4, L"//para/@emphasisType", false, false, true},
      {h3, L"table", false, false, false},      {h3, L"", false, false, false},
      {h3, L"a/@emph", false, false, false},
  };
  for (const SCase& c : cases) {
    // The wide text is narrowed one character at a time for the message, which works because the
    // texts in the table are plain ASCII. pcText must not be null, since wcslen reads it.
    SCOPED_TRACE(testing::Message() << CTag::uGetSchemaMajor(c.pHead) << " '" << std::string(c.pcText, c.pcText + wcslen(c.pcText)) << "'");
    EXPECT_EQ(CTag::oIsTagElement(c.pcText, c.pHead), c.oTagElem);
    // The argument order changes here: oIsTagElement takes the text first, whereas the two Brex
    // lookups take the head first.
    EXPECT_EQ(CTag::oBrexAttrValAllowed(c.pHead, c.pcText), c.oPrefix);
    EXPECT_EQ(CTag::oIsBrexAttrRangePredefined(c.pHead, c.pcText), c.oRange);
  }

  struct SXref {
    const CFileHead* pHead;
    const wchar_t* pcText;
    eXREFType eExpected;
  } xrefs[] = {
      {h4, L"graphic", eXREFSheet},  {h2, L"graphic", eXREFOther},    {h2, L"subpara3", eXREFPara},
      {h2, L"<empty>", eXREFNone},   {h4, L"<empty>", eXREFOther},    {h4, L"irtt00", eXREFOther},
      {h4, L"irtt09", eXREFSheet},   {h4, L"toolRef", eXREFSupequip}, {n, L"step8", eXREFStep},
      {h2, L"other", eXREFOther},    {h2, L"Table", eXREFOther},      {h3, L"table", eXREFOther},
  };
  // The last argument is the answer for a text that is not found, as for "Table" with a capital or
  // any text with a head of neither generation. It is also the real type of "irtt00" in issue 4,
  // so that row alone cannot tell a hit from a miss.
  for (const SXref& x : xrefs) EXPECT_EQ(CTag::eGetXREFType(x.pcText, x.pHead, eXREFOther), x.eExpected);

  EXPECT_EQ(&CTag::rsGetXREFType(eXREFNone2, h2), &gsPubEmpty);
  EXPECT_EQ(&CTag::rsGetXREFType(eXREFNone2, h4), &gsPubEmpty);
  EXPECT_EQ(CTag::rsGetXREFType(eXREFOther, h4), L"irtt00");
  EXPECT_EQ(CTag::rsGetXREFType(eXREFMultimediaObject, n), L"multimediaobject");
  // The way back differs: in issue 4 the type eXREFNone yields "<empty>", yet the table above
  // expects "<empty>" to be unknown there as a text. Only issue 1/2 maps it to eXREFNone.
  EXPECT_EQ(CTag::rsGetXREFType(eXREFNone, h4), L"<empty>");
  EXPECT_EQ(&CTag::rsGetXREFType(eXREFTable, h3), &gsPubEmpty);

  // The expected value 390 marks a miss, one past the last name identifier. The whole stored text
  // has to match: in issue 4 "condList/cond|condList/externalCond" gives 79 but "cond" alone gives
  // 390. Where several identifiers share a text one is fixed, so "mfc" gives 143 out of seven.
  struct SCasc {
    const CFileHead* pHead;
    const wchar_t* pcText;
    unsigned uExpected;
  } cascs[] = {
      {h2, L"step", 78},         {h4, L"proceduralStep", 47}, {h2, L"proceduralStep", 390}, {h4, L"step", 390},
      {n, L"para0", 35},         {h2, L"zone", 153},          {h4, L"condList/cond|condList/externalCond", 79},
      {h4, L"cond", 390},        {h3, L"step", 390},          {&gHeads.m8, L"levelledPara", 390},
      {h4, L"levelledPara", 34}, {h2, L"mfc", 143},
  };
  for (const SCasc& c : cascs) EXPECT_EQ(static_cast<unsigned>(CTag::eGetCascElemName(c.pcText, c.pHead)), c.uExpected) << c.uExpected;
}

TEST(Vocabulary, AttributeValueMappers) {
  const CFileHead* h2 = &gHeads.m2;
  const CFileHead* h4 = &gHeads.m4;
  const CFileHead* h3 = &gHeads.m3;
  // Issue types are recognised regardless of case, as "NEW", "Changed" and "rinstate-STATUS" show.
  // Unknown text and heads of neither generation give eIssNew, so a caller cannot tell these from
  // a genuine "new".
  EXPECT_EQ(CTag::eGetAttrIssNoType(L"NEW", h4), eIssNew);
  EXPECT_EQ(CTag::eGetAttrIssNoType(L"Changed", h2), eIssChanged);
  EXPECT_EQ(CTag::eGetAttrIssNoType(L"rinstate-STATUS", h4), eIssRinstateStatus);
  EXPECT_EQ(CTag::eGetAttrIssNoType(L"unknown", h4), eIssNew);
  EXPECT_EQ(CTag::eGetAttrIssNoType(L"deleted", h3), eIssNew);
  // Unlike the issue types, a capitalised value is not recognised by this mapper or the two below:
  // "Add", "Active" and "Pre" all give the respective None value.
  EXPECT_EQ(CTag::eGetAttrElecChgInfo(L"Add", h4), eElecChgNone);
  EXPECT_EQ(CTag::eGetAttrElecChgInfo(L"delete", h2), eElecChgDelete);
  EXPECT_EQ(CTag::eGetAttrElecChgInfo(L"add", h3), eElecChgNone);
  EXPECT_EQ(CTag::eGetAttrElecWireState(L"logconn", h4), eWireLogConn);
  EXPECT_EQ(CTag::eGetAttrElecWireState(L"notactiv", nullptr), eWireNotActiv);
  EXPECT_EQ(CTag::eGetAttrElecWireState(L"Active", h2), eWireNone);
  EXPECT_EQ(CTag::eGetAttrElecWireState(L"active", &gHeads.m8), eWireNone);
  EXPECT_EQ(CTag::eGetAttrTechcondTcType(L"preandpo", h2), eTcPreAndPost);
  EXPECT_EQ(CTag::eGetAttrTechcondTcType(L"pre", h4), eTcNone);
  EXPECT_EQ(CTag::eGetAttrTechcondTcType(L"pre", h3), eTcNone);
  EXPECT_EQ(CTag::eGetAttrTechcondTcType(L"Pre", nullptr), eTcNone);
}

TEST(Vocabulary, SchemaMajorChoice) {
  // A null head counts as major 1, which is why the lookups in this suite give it the issue 1/2
  // names.
  EXPECT_EQ(CTag::uGetSchemaMajor(nullptr), 1u);
  EXPECT_EQ(CTag::uGetSchemaMajor(&gHeads.m7), 7u);
  EXPECT_EQ(CTag::rsGet(static_cast<CTag::eName>(2), nullptr), L"dmodule");
  EXPECT_EQ(CTag::rsGet(static_cast<CTag::eName>(17), nullptr), L"idstatus");
  EXPECT_EQ(CTag::rsGet(static_cast<CTag::eName>(17), &gHeads.m7), L"identAndStatusSection");
  // With a null head "para0" is found as 35, so the miss here comes from the head and not from the
  // text. CTag::eNameCount is the result for not found; it is no valid identifier and must be
  // checked before it is used as one.
  EXPECT_EQ(CTag::eGetCascElemName(L"para0", &gHeads.m3), CTag::eNameCount);
}

}  // namespace
