/*
 * Tests how the identification and status data of a module or publication is read into CIdStatus
 * and its kinds CDMStatus and CPMStatus, for the markup of two generations. Fixture files or short
 * XML texts supply an address and a status element; a head tells the parser which generation and
 * file type it deals with. A record can be parsed more than once, and the later parse then reports
 * values that differ from those already held. Further tests cover references to BREX modules, the
 * detection of a missing language, and copies of a record. The message language is global, so
 * tests that compare texts rely on English being set.
 */
#include "pressel/id_status.h"

#include <gtest/gtest.h>

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "brex/brex.h"
#include "helpers/key_test_heads.h"
#include "input/file_head.h"
#include "pressel/engine.h"
#include "pressel_test_helpers.h"
#include "xml/document.h"
#include "xml/node.h"

namespace id_status_test {
// A run without input files: no BREX reference is found.
const SBrexLookup kNoInput;

std::wstring sStatusData(const char* name) {
  return sToWString(std::string(ZERAN_TEST_DATA) + "/status/" + name);
}

// A fixture module: its analysed head and its document.
struct SModule {
  // Head and document come from the same file. EXPECT is used because the ASSERT macros return
  // from the function, which a constructor doesn't allow; a test therefore runs on after a failed
  // load.
  explicit SModule(const char* name) : mHead(sStatusData(name)) {
    // The cast gives the null pointer a type and so selects the overload of oAnalyse.
    EXPECT_TRUE(mHead.oAnalyse(static_cast<CMessage::CBlock*>(nullptr))) << name;
    // MSXML-style documents refuse a DOCTYPE while DTDs are prohibited. Validation is off, as the
    // tests need the content and not its conformity.
    mDoc.SetProhibitDTD(false);
    mDoc.SetValidateOnParse(false);
    EXPECT_TRUE(mDoc.load(sStatusData(name))) << name;
  }
  // The union matches the element name of either generation, so one helper serves both fixtures.
  CXmlNode address() const { return mDoc.documentElement().selectSingleNode(L"//dmAddress|//dmaddres"); }
  CXmlNode status() const { return mDoc.documentElement().selectSingleNode(L"//dmStatus|//status"); }
  CFileHead mHead;
  CXmlDocument mDoc = CXmlDocument::create();
};

CXmlDocument docOf(const wchar_t* xml) {
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_TRUE(doc.loadXML(xml)) << xml;
  return doc;
}

// Id and text of each message (an empty parameter shows empty).
std::vector<std::wstring> vTexts(const CRecordingListener& listener) {
  std::vector<std::wstring> texts;
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.eType != MSG_FINISHED) texts.push_back(std::to_wstring(e.uId) + L" " + e.sText);
  return texts;
}

TEST(IdStatus, RecordsOfBothGenerations) {
  CHubReset reset;
  {
    SModule m("dm4_status.xml");
    CRecordingListener listener;
    CDMStatus s;
    // The null lookup means that BREX references aren't searched, which is why the record shows no
    // BREX error and no message appears.
    ASSERT_TRUE(s.oResolveBrexDmRef(m.address(), m.status(), m.mHead.rsGetDMC(), &m.mHead, nullptr));
    // Dates are day counts. Taking 38412 for 1 March 2005, as in the tests further down, 43889 is
    // 28 February 2020.
    EXPECT_EQ(s.uGetIssDate(), 43889u);
    EXPECT_EQ(s.rsGetLanguage(), L"de");
    EXPECT_EQ(s.rsGetCountry(), L"DE");
    EXPECT_EQ(s.rsGetSecurity(), L"01");
    EXPECT_EQ(s.rsGetRpc(), L"K0378");
    EXPECT_EQ(s.rsGetRpcName(), L"Fahrrad Werke");
    EXPECT_EQ(s.rsGetOrig(), L"K0379");
    EXPECT_EQ(s.rsGetOrigName(), L"Schreiber");
    EXPECT_EQ(s.uGetQA(), static_cast<DWORD>(QA_SECOND_ONOBJECT));  // TABTOP in capitals: no first bit
    EXPECT_EQ(s.rsGetFicSbc(), L"SB 12");
    EXPECT_EQ(s.rsGetRfu(), L"Neue Teile");
    EXPECT_EQ(s.rsGetRemarks(), L"Keine");
    EXPECT_EQ(s.rsGetTechname(), L"Bremse vorn");
    EXPECT_EQ(s.rsGetInfoname(), L"Beschreibung");
    EXPECT_EQ(s.uGetBrexErr(), 0u);
    EXPECT_TRUE(listener.mvEvents.empty());
    // Exchanges code and name, so rsGetRpc returns Fahrrad Werke afterwards and no longer K0378.
    s.SwapRpc();
    s.SwapOrig();
    EXPECT_EQ(s.rsGetRpc() + L"|" + s.rsGetOrig(), L"Fahrrad Werke|Schreiber");
  }
  {
    SModule m("dm2_status.xml");
    CPMStatus s;
    ASSERT_TRUE(s.ParseIssueInfo(m.address(), m.status(), L"AJ", &m.mHead));
    // One day before 1 January 2000 (36526), so the two-digit year 99 is read as 1999, whereas 05
    // is read as 2005 in the later tests.
    EXPECT_EQ(s.uGetIssDate(), 36525u);  // year 99
    EXPECT_EQ(s.rsGetLanguage() + s.rsGetCountry(), L"enUS");
    EXPECT_EQ(s.rsGetSecurity(), L"001");
    EXPECT_EQ(s.rsGetRpc() + L"|" + s.rsGetRpcName(), L"F1234|Gear Works");
    EXPECT_EQ(s.rsGetOrig() + L"|" + s.rsGetOrigName(), L"F5678|Writer");
    EXPECT_EQ(s.uGetQA(), static_cast<DWORD>(QA_FIRST_TTANDOO | QA_SECOND_TTANDOO));
    EXPECT_EQ(s.rsGetFicSbc(), L"FIC-9");
    EXPECT_EQ(s.rsGetRfu(), L"Changed wording");
    EXPECT_EQ(s.rsGetRemarks(), L"");
    // Issue and in-work number stay as written here, without the leading zeros that the module
    // keys get.
    EXPECT_EQ(s.rsGetIssNo() + L"|" + s.rsGetInWork() + L"|" + s.rsGetIssType(), L"3|0|changed");
    EXPECT_EQ(s.eGetIssType(), eIssChanged);
  }
}

// Null elements make each parse return false and leave the fields empty and the date 0. Even with
// a lookup given, no BREX defect is recorded, because there was no reference to resolve.
TEST(IdStatus, NullElementsAndFreshRecords) {
  CIdStatus s;
  EXPECT_FALSE(s.oParse(CXmlNode(), CXmlNode(), L"X", nullptr));
  EXPECT_EQ(s.rsGetRemarks(), L"");
  EXPECT_EQ(s.rsGetRfu(), L"");
  CDMStatus d;
  EXPECT_FALSE(d.oResolveBrexDmRef(CXmlNode(), CXmlNode(), L"X", nullptr, &kNoInput));
  CPMStatus p;
  EXPECT_FALSE(p.ParseIssueInfo(CXmlNode(), CXmlNode(), L"X", nullptr));
  EXPECT_EQ(p.uGetIssDate(), 0u);
  EXPECT_FALSE(oIsBrexDefect(d));
  EXPECT_EQ(pCGetParsedBrex(d), nullptr);
}

TEST(IdStatus, DatesInBothLanguagesAndSecondParse) {
  CHubReset reset;
  // 31 February doesn't exist. The parse still returns true, but stores guIssDateInvalid and
  // reports the date.
  const CXmlDocument bad = docOf(L"<a><x><issueDate year=\"2020\" month=\"2\" day=\"31\"/></x></a>");
  const key_test_heads::CKeyHead head4(L"D", L"", L"", L"", L"", 4);
  for (eLanguage lang : {eLangGerman, eLangEnglish}) {
    SetPubDllLanguage(lang);
    CRecordingListener listener;
    CIdStatus s;
    EXPECT_TRUE(s.oParse(bad.documentElement(), CXmlNode(), L"D", &head4));
    EXPECT_EQ(s.uGetIssDate(), guIssDateInvalid);
    ASSERT_FALSE(listener.mvEvents.empty());
    EXPECT_EQ(listener.mvEvents[0].uId, 36346u);
    // The message writes the date in the order of the chosen language: day.month.year in German,
    // month-day-year in English.
    EXPECT_NE(listener.mvEvents[0].sText.find(lang == eLangGerman ? L"'31.2.2020'" : L"'2-31-2020'"),
              std::wstring::npos)
        << listener.mvEvents[0].sText;
  }
  // Sets the global language explicitly, as the texts compared below are English.
  SetPubDllLanguage(eLangEnglish);
  const CXmlDocument first = docOf(
      L"<a><x><issueDate year=\"05\" month=\"3\" day=\"1\"/><language languageIsoCode=\"de\" countryIsoCode=\"DE\"/>"
      L"</x></a>");
  const CXmlDocument second = docOf(
      L"<a><x><issueDate year=\"2005\" month=\"3\" day=\"2\"/><language languageIsoCode=\"DE\" countryIsoCode=\"AT\"/>"
      L"</x></a>");
  const CXmlDocument noLanguage = docOf(L"<a><x/></a>");
  CRecordingListener listener;
  CIdStatus s;
  s.oParse(first.documentElement(), CXmlNode(), L"REF", &head4);
  EXPECT_EQ(s.uGetIssDate(), 38412u);
  EXPECT_TRUE(listener.mvEvents.empty());  // a fresh record only assigns
  // The record already holds the first values, so this parse compares: the date goes from 38412 to
  // 38413 and the country from DE to AT, with a message each. The language is de in both apart
  // from its case and gives none.
  s.oParse(second.documentElement(), CXmlNode(), L"REF", &head4);
  // Without a language element both language and country are emptied and reported. A missing date
  // is treated differently and leaves the old one in place.
  s.oParse(noLanguage.documentElement(), CXmlNode(), L"REF", &head4);
  EXPECT_EQ(vTexts(listener), (std::vector<std::wstring> {
                                  L"36344 Reference to 'REF': reference ISSDATE (38412) differs from the file entry (38413).",
                                  L"36344 Reference to 'REF': reference COUNTRY (DE) differs from the file entry (AT).",
                                  L"36344 Reference to 'REF': reference LANGUAGE (de) differs from the file entry ().",
                                  L"36344 Reference to 'REF': reference COUNTRY (AT) differs from the file entry ()."}));
  EXPECT_EQ(s.uGetIssDate(), 38413u);  // kept without a date element
  EXPECT_EQ(s.rsGetLanguage(), L"");
}

// A test head whose kind, module type and system-file flag are chosen.
class CKindHead : public key_test_heads::CKeyHead {
 public:
  // The members are set after the base constructor, which takes no file type; the 4 chooses the
  // newer markup.
  CKindHead(eFileType type, eModType modType, bool system) : CKeyHead(L"D", L"", L"", L"", L"", 4) {
    meType = type;
    meModType = modType;
    moSystemFile = system;
  }
};

TEST(IdStatus, LanguageDetectionAppliedOrNot) {
  CHubReset reset;
  SModule m("dm4_nolang.xml");
  const CKindHead ds(CFileHead::FT_DS, DESCRIPT, false), wiring(CFileHead::FT_DM, WRNGDATA, false),
      system(CFileHead::FT_DM, DESCRIPT, true), pm(CFileHead::FT_PM, PM, false);
  // Detection fills in the language for the module itself, for FT_DS and for a system file, the
  // last without a message. Wiring data and publication modules stay empty.
  struct SCase {
    const CFileHead* head;
    const wchar_t *lang, *country;
    bool message;
  } cases[] = {
      {&m.mHead, L"de", L"DE", true},
      {&ds, L"de", L"DE", true}, {&wiring, L"", L"", false}, {&system, L"de", L"DE", false}, {&pm, L"", L"", false},
  };
  for (const SCase& c : cases) {
    CRecordingListener listener;
    CDMStatus s;
    // The address element of the document: the detection looks at the whole module.
    s.oParse(m.mDoc.documentElement(), m.status(), L"D", c.head);
    EXPECT_EQ(s.rsGetLanguage(), c.lang) << s.rsGetLanguage();
    EXPECT_EQ(s.rsGetCountry(), c.country);
    // Compares with the expected flag, so an unwanted message fails as well as a missing one.
    EXPECT_EQ(listener.oHas(MSG_CORRECTION, pressel_msg::kLanguageDetectedAutomaticallyContent), c.message);
  }
  CRecordingListener listener;
  CIdStatus s;
  EXPECT_TRUE(s.oParse(m.address(), m.status(), L"D", &m.mHead));
  EXPECT_EQ(s.uGetIssDate(), 38412u);  // year 05
  EXPECT_EQ(s.rsGetLanguage(), L"de");  // from the module's titles and paragraphs
}

TEST(IdStatus, BrexReferencesWithoutInputFiles) {
  CHubReset reset;
  SModule m4("dm4_status.xml"), m2("dm2_status.xml");
  {
    CRecordingListener listener;
    CDMStatus s;
    // Unlike a null lookup, one without input does search. The reference stays unresolved, which
    // is reported and kept in the record, but the parse as such still returns true.
    EXPECT_TRUE(s.oResolveBrexDmRef(m4.address(), m4.status(), L"D", &m4.mHead, &kNoInput));
    EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kReferencedModuleTypeBREXNot));
    EXPECT_EQ(s.uGetBrexErr(), CDMStatus::guBrexUnresolved);
    EXPECT_TRUE(oIsBrexDefect(s));
  }
  {
    // The second reference names no DMC: 36638 with the reference element's name.
    CRecordingListener listener;
    CDMStatus s;
    // Both references are handled although the first already fails, so one call gives two messages
    // in document order.
    s.oResolveBrexDmRef(m2.address(), m2.status(), L"AJ", &m2.mHead, &kNoInput);
    EXPECT_EQ(vTexts(listener), (std::vector<std::wstring> {
                                    L"36430 The referenced module of type BREX '*_DERVO-A-00-00-00-00A-022A-D_003_*' is "
                                    L"not part of input data!",
                                    L"36638 The given reference contains no guilty DMC. (brexref)"}));
  }
  // RefPursuit raises the level, a production server environment too (a
  // critical one outside the system's own environment, which ends the run).
  EXPECT_EQ(SBrexLookup::eUnresolvedLevel(true, false, false), MSG_CRITICAL);
  struct SCase {
    bool refPursuit, serverProd, zeran;
    eMessageType level;
  } cases[] = {{false, false, false, MSG_ERROR}, {true, false, false, MSG_MAJOR}, {false, true, true, MSG_MAJOR}};
  for (const SCase& c : cases) {
    SBrexLookup lookup;
    // The arguments come in another order than the fields of the table: server production, own
    // environment, then RefPursuit. All three are bool, so a mix-up would compile.
    lookup.eUnresolved = SBrexLookup::eUnresolvedLevel(c.serverProd, c.zeran, c.refPursuit);
    CRecordingListener listener;
    CDMStatus s;
    s.oResolveBrexDmRef(m4.address(), m4.status(), L"D", &m4.mHead, &lookup);
    // The level is worked out beforehand and carried in the lookup; the text id is the same for
    // each level.
    EXPECT_TRUE(listener.oHas(c.level, pressel_msg::kReferencedModuleTypeBREXNot)) << c.refPursuit << c.serverProd;
  }
}

TEST(IdStatus, QAFlagsAttributesAndLanguageTexts) {
  const key_test_heads::CKeyHead head4(L"D", L"", L"", L"", L"", 4);
  // The first verification uses the low four bits and the second the next four: tabtop first is
  // 0x01 and onobject second 0x20, together 0x21. TabTop in mixed case counts for the second but
  // not for the first, hence 0x10. With head4 the older element name firstver isn't recognised.
  struct SCase {
    const wchar_t* xml;
    const CFileHead* head;
    DWORD flags;
  } cases[] = {
      {L"<qa><unverif/></qa>", nullptr, 0},
      {L"<qa><firstver type=\"tabtop\"/><secver type=\"onobject\"/></qa>", nullptr, 0x21},
      {L"<qa><firstver type=\"TabTop\"/><secver type=\"TabTop\"/><other type=\"tabtop\"/></qa>", nullptr, 0x10},
      {L"<q><firstVerification type=\"onobject\"/><secondVerification type=\"ttandoo\"/></q>", &head4, 0x42},
      {L"<q><firstver type=\"onobject\"/></q>", &head4, 0},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(uParseQAFlags(docOf(c.xml).documentElement(), c.head), c.flags) << c.xml;
  EXPECT_EQ(uParseQAFlags(CXmlNode(), nullptr), 0u);

  const CXmlDocument issue = docOf(L"<issno type=\"\" issno=\"004\"/>");
  // The marker distinguishes the outcomes below: an absent attribute leaves the target alone,
  // while one that is present but empty clears it.
  std::wstring out = L"kept";
  ReadTagAttrib(issue.documentElement(), static_cast<CTag::eName>(20), out, true, nullptr);
  EXPECT_EQ(out, L"004");
  out = L"kept";
  ReadTagAttrib(issue.documentElement(), static_cast<CTag::eName>(21), out, true, nullptr);  // no inwork
  EXPECT_EQ(out, L"kept");
  ReadTagAttrib(issue.documentElement(), static_cast<CTag::eName>(22), out, true, nullptr);  // present, empty
  EXPECT_EQ(out, L"");
  ReadTagAttrib(CXmlNode(), static_cast<CTag::eName>(22), out, true, nullptr);

  // Two forms are accepted, with an underscore (de_DE) or four letters without separator (DEat).
  // The language is stored in small letters and the country in capitals. A hyphen or a longer word
  // is refused and leaves both empty.
  struct SLangCase {
    const wchar_t* text;
    bool result;
    const wchar_t* langCountry;
  } langCases[] = {{L"de_DE", true, L"deDE"}, {L"DEat", true, L"deAT"}, {L"de-DE", false, L""}, {L"german", false, L""}};
  for (const SLangCase& c : langCases) {
    const CXmlDocument doc = docOf((std::wstring(L"<a><language>") + c.text + L"</language></a>").c_str());
    CPMStatus p;
    EXPECT_EQ(p.oParseLanguageText(doc.documentElement(), nullptr), c.result) << c.text;
    EXPECT_EQ(p.rsGetLanguage() + p.rsGetCountry(), c.langCountry) << c.text;
    // Once a record has taken its language, the same call returns false. The second operand limits
    // this check to the accepted texts.
    EXPECT_FALSE(p.oParseLanguageText(doc.documentElement(), nullptr) && c.result) << c.text;
  }
}

TEST(IdStatus, CopiesOwnTheirTextsAndAssignWarns) {
  CHubReset reset;
  SModule m("dm4_status.xml");
  // Created on the heap so that it can be destroyed before the copies are read; copies that shared
  // its texts would then refer to freed memory.
  auto* original = new CIdStatus;
  original->oParse(m.address(), m.status(), L"D", &m.mHead);
  CIdStatus copy(*original);
  CIdStatus assigned;
  assigned = *original;
  original->oParse(m.address(), m.status(), L"D", &m.mHead);  // replaces (and frees) its texts
  delete original;
  EXPECT_EQ(copy.rsGetRemarks(), L"Keine");
  EXPECT_EQ(assigned.rsGetRfu(), L"Neue Teile");

  CRecordingListener listener;
  std::wstring field;
  // Filling an empty field is silent, and so is a change of case only, although the new spelling
  // is stored: the warning further down shows the old value as a. Replacing a value with an empty
  // one does warn.
  AssignWarnIfDiffers(field, L"A", pressel_msg::kReferenceReferenceDiffersFromFile, L"N", L"TITLE");
  AssignWarnIfDiffers(field, L"a", pressel_msg::kReferenceReferenceDiffersFromFile, L"N", L"TITLE");
  EXPECT_TRUE(listener.mvEvents.empty());
  AssignWarnIfDiffers(field, L"", pressel_msg::kReferenceReferenceDiffersFromFile, L"N", L"TITLE");
  EXPECT_EQ(field, L"");
  EXPECT_EQ(vTexts(listener), (std::vector<std::wstring> {
                                  L"36344 Reference to 'N': reference TITLE (a) differs from the file entry ()."}));
}
}  // namespace id_status_test
