/*
 * Analyses the heads of sample files and checks what comes out: the kind, the code, issue and
 * language, the schema, and the messages written on the way. The tests share one pattern: reset
 * the message hub, attach a CRecordingListener, analyse a CFileHead, then compare its getters and
 * the recorded events with literal expectations. Debug output is switched on where the lines about
 * file and module types matter. Other tests cover failing input, the texts derived from a head,
 * and heads made without any file by CFileHead::create.
 */
#include "input/file_head.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/paths.h"
#include "library/message_ids.h"
#include "win/utf8.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"

namespace file_head_test {

// The wide form is needed because CFileHead takes its path as std::wstring. The first test also
// compares this same string with rsGetFileComplete, so both have to be built here.
std::wstring sData(const char* name) { return sToWString(std::string(ZERAN_TEST_DATA) + "/input/" + name); }

// The cast selects the overload. oAnalyse is also callable with a CFileHead pointer, so a bare
// nullptr would fit both and the call would not compile.
bool oAnalyseWithoutBlock(CFileHead& head) { return head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr)); }

// Reduces the recorded events to their numbers in the order of arrival. The closing MSG_FINISHED
// event is dropped, so a block with 36261, 36264, 36268 and its end yields three entries.
std::vector<DWORD> vIds(const CRecordingListener& listener) {
  std::vector<DWORD> ids;
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.eType != MSG_FINISHED) ids.push_back(e.uId);
  return ids;
}

// Heads of every kind analysed without a run object.
TEST(FileHeadAnalysis, KindsAndValuesOutsideARun) {
  // One row holds everything expected of one sample file. A nullptr in code means that the head
  // must have no DMC, while an empty text is compared as a value. The result and the kind are
  // independent: dm_none.xml succeeds as FT_NONE, and dm_bad_code.xml fails although its kind is
  // FT_DM.
  struct SCase {
    const char* file;
    bool result;
    CFileHead::eFileType type;
    eModType modType;
    const wchar_t* schema;
    const wchar_t* version;
    unsigned long major;
    const wchar_t* code;  // DMC for modules, else msCode
    const wchar_t* issNo;
    const wchar_t* inWork;
    const wchar_t* lang;
    const wchar_t* country;
    std::vector<DWORD> ids;  // messages after the block title
    DWORD fault = 0;         // why a module file is no module of the run
  } cases[] = {
      {"dm41_http.xml", true, CFileHead::FT_DM, DESCRIPT, L"S1000D_4-1\\descript.xsd", L"4.1", 4,
       L"S1000DBIKE-AAA-D00-00-00-00AA-041A-D", L"002", L"01", L"de", L"DE", {36264, 36268}},
      {"dm40_schema.xml", true, CFileHead::FT_DM, DESCRIPT, L"S1000D_4-0\\descript.xsd", L"4.0", 4,
       L"S1000DBIKE-AAA-D00-00-00-00AA-041A-D", L"002", L"01", L"de", L"DE", {36264, 36268}},
      // Without an issue in the location the older vocabulary reads nothing of the issue-4 head.
      {"dm_no_folder.xml", true, CFileHead::FT_NONE, NONE, L"descriptSchema.xsd", L"", 1, nullptr, L"", L"", L"", L"",
       {36264}, 36564},
      {"dm30.xml", true, CFileHead::FT_NONE, NONE, L"", L"", 3, nullptr, L"", L"", L"", L"", {36272}},
      {"dm23_dtd.xml", true, CFileHead::FT_DM, PROCED, L"S1000D_2-3\\proced.xsd", L"2.3", 2,
       L"AJ-A-32-10-00-01A-520A-A", L"003", L"00", L"en", L"US", {36264, 36268}},
      {"dm23_stray.xml", true, CFileHead::FT_NONE, PROCED, L"S1000D_2-3\\proced.xsd", L"", 1, L"AJ-A-32-10-00-01A-520A-A",
       L"003", L"00", L"en", L"US", {36264}, 36564},
      {"dm22_wd.xml", true, CFileHead::FT_DM, WRNGDATA, L"S1000D_2-2\\wrngdata.xsd", L"2.2", 2,
       L"AJ-A-32-10-00-01A-520A-A", L"003", L"00", L"en", L"US", {36264, 36268}},
      {"dm20.xml", true, CFileHead::FT_DM, PROCED, L"S1000D_2-0\\proced.xsd", L"2.0", 2, L"AJ-A-32-10-00-01A-520A-A",
       L"003", L"00", L"en", L"US", {36264, 36268}},
      {"dm19_age.xml", true, CFileHead::FT_DM, DESCRIPT, L"S1000D_1-9\\descript.xsd", L"1.9", 1,
       L"AJ-A-32-10-00-01A-040A-A", L"001", L"", L"de", L"", {36264, 36268}},
      {"dm_none.xml", true, CFileHead::FT_NONE, NONE, L"", L"", 1, L"AJ-A-32-10-00-01A-040A-A", L"001", L"", L"de", L"",
       {36264}, 36565},
      {"dm_bad_code.xml", false, CFileHead::FT_DM, DESCRIPT, L"S1000D_4-1\\descript.xsd", L"4.1", 4, nullptr, L"002",
       L"01", L"de", L"DE", {36264, 36268, 39036}},
      {"pm41.xml", true, CFileHead::FT_PM, PM, L"S1000D_4-1\\pm.xsd", L"4.1", 4, L"S1000DBIKE-C3002-00001-00", L"003",
       L"00", L"en", L"US", {36264}},
      {"pm23.xml", true, CFileHead::FT_PM, NONE, L"", L"", 1, L"AJ-C0419-00001-00", L"002", L"", L"de", L"DE", {36264}},
      {"io23.xml", true, CFileHead::FT_IO, NONE, L"", L"", 1, L"AJ-C0419-00001", L"004", L"", L"de", L"DE", {36264}},
      {"io41.xml", true, CFileHead::FT_NONE, NONE, L"", L"", 4, L"", L"", L"", L"", L"", {36272}},
      {"toc.xml", true, CFileHead::FT_ZERAN, NONE, L"", L"", 1, L"", L"", L"", L"", L"", {36264}},
      {"ds.xml", true, CFileHead::FT_DS, NONE, L"", L"", 1, L"AJ-C0419-S-2024-00001", L"002", L"", L"", L"", {36264}},
      {"applic.xml", true, CFileHead::FT_APPLIC_ACC, NONE, L"applic.xsd", L"", 1, L"AJ", L"", L"", L"", L"", {36264}},
      {"korla.xml", true, CFileHead::FT_APPLIC_KAC, NONE, L"korlaApplic.xsd", L"", 1, L"KX", L"", L"", L"", L"",
       {36264}},
      {"config.xml", true, CFileHead::FT_NONE, NONE, L"", L"", 1, L"QX", L"", L"", L"", L"", {36819}},
      {"config_empty.xml", true, CFileHead::FT_NONE, NONE, L"", L"", 1, L"", L"", L"", L"", L"", {}},
      {"import_desc.xml", true, CFileHead::FT_NONE, NONE, L"", L"", 1, L"", L"", L"", L"", L"", {}},
  };
  for (const SCase& c : cases) {
    // Reset, debug flag and listener are set up anew for each row, so messages of one file cannot
    // count for the next.
    CHubReset reset;
    rCGetMsgInst().SetDebug(true);
    CRecordingListener listener;
    CFileHead head(sData(c.file));
    bool result = false;
    {
      // The inner scope ends the block before the checks below run. They expect MSG_FINISHED as
      // the last event, which could not be judged while the block was still open.
      CMessage::CBlock block;
      result = head.oAnalyse(&block);
    }
    EXPECT_EQ(result, c.result) << c.file;
    EXPECT_EQ(head.eGetType(), c.type) << c.file;
    EXPECT_EQ(head.eGetModType(), c.modType) << c.file;
    EXPECT_EQ(head.rsGetSchema(), c.schema) << c.file;
    EXPECT_EQ(head.rsGetSchemaVersion(), c.version) << c.file;
    EXPECT_EQ(head.uGetSchemaMajor(), c.major) << c.file;
    // The fault is kept in the head and does not depend on the result. dm_no_folder.xml returns
    // true with fault 36564, whereas dm_bad_code.xml returns false with fault 0 and reports
    // through message 39036.
    EXPECT_EQ(head.rGetFault().uId, c.fault) << c.file;
    // The branch on nullptr comes first because such a row has no text to compare. Otherwise the
    // DMC is compared if the head has one, and rsGetCode serves the kinds without a DMC.
    if (c.code == nullptr)
      EXPECT_FALSE(head.oHasDMC()) << c.file;
    else if (head.oHasDMC())
      EXPECT_EQ(head.rsGetDMC(), c.code) << c.file;
    else
      EXPECT_EQ(head.rsGetCode(), c.code) << c.file;
    EXPECT_EQ(head.rsGetIssNo(), c.issNo) << c.file;
    EXPECT_EQ(head.rsGetInWork(), c.inWork) << c.file;
    EXPECT_EQ(head.rsGetLangLang(), c.lang) << c.file;
    EXPECT_EQ(head.rsGetLangCountry(), c.country) << c.file;
    // The title message 36261 is put in front here so that the rows need not repeat it. A row with
    // an empty list, such as config_empty.xml, therefore expects {36261}.
    std::vector<DWORD> expected = {36261};
    expected.insert(expected.end(), c.ids.begin(), c.ids.end());
    EXPECT_EQ(vIds(listener), expected) << c.file;
    // This has to stop the test, as front() and back() on an empty vector are undefined.
    ASSERT_FALSE(listener.mvEvents.empty()) << c.file;
    EXPECT_EQ(listener.mvEvents.front().eType, MSG_FILE) << c.file;
    EXPECT_EQ(listener.mvEvents.back().eType, MSG_FINISHED) << c.file << ": the block is written in one piece";
    EXPECT_EQ(head.rsGetFileComplete(), sData(c.file)) << c.file << ": no rewrite";
  }
}

TEST(FileHeadAnalysis, MessageTextsAndParameters) {
  CHubReset reset;
  rCGetMsgInst().SetDebug(true);
  // Each row names one message of one file. The same file may appear in several rows, as
  // dm41_http.xml does, and is then analysed again for each of them.
  struct SCase {
    const char* file;
    DWORD id;
    eMessageType type;
    const wchar_t* text;
  } cases[] = {
      {"dm41_http.xml", 36261, MSG_FILE, L"Analyse file: 'dm41_http.xml'..."},
      {"dm41_http.xml", 36264, MSG_DEBUG, L"File type: DMODULE"},
      {"dm41_http.xml", 36268, MSG_DEBUG, L"Data module type: DESCRIPT"},
      {"pm41.xml", 36264, MSG_DEBUG, L"File type: PM (Toc)"},
      {"io23.xml", 36264, MSG_DEBUG, L"File type: IO (Toc)"},
      {"toc.xml", 36264, MSG_DEBUG, L"File type: ZERAN (Toc)"},
      {"ds.xml", 36264, MSG_DEBUG, L"File type: DS (Supplement)"},
      {"applic.xml", 36264, MSG_DEBUG, L"File type: ACC (Applic)"},
      {"korla.xml", 36264, MSG_DEBUG, L"File type: KAC (Applic)"},
      {"dm30.xml", 36272, MSG_DEBUG, L"File type skipped: dmodule"},
      {"dm_bad_code.xml", 39036, MSG_CRITICAL, L"Parser error: Invalid DMC: dm_bad_code.xml"},
      {"config.xml", 36819, MSG_MAJOR,
       L"To apply the file `config.xml` there must be set a mandator named QOR_MUROK or QOR_TANQ!"},
  };
  for (const SCase& c : cases) {
    CRecordingListener listener;
    CFileHead head(sData(c.file));
    {
      CMessage::CBlock block;
      // The result is not looked at, because the row for dm_bad_code.xml is meant to fail and
      // still has to write its message.
      head.oAnalyse(&block);
    }
    // The comparisons inside the loop run only for a matching number. Without this flag a message
    // that was never written would let the row pass.
    bool found = false;
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == c.id) {
        found = true;
        EXPECT_EQ(e.eType, c.type) << c.file << " " << c.id;
        EXPECT_EQ(e.sText, c.text) << c.file << " " << c.id;
      }
    EXPECT_TRUE(found) << c.file << " " << c.id;
  }
}

TEST(FileHeadAnalysis, WithoutBlockOnlyTheFindingsAreWritten) {
  CHubReset reset;
  rCGetMsgInst().SetDebug(true);
  CRecordingListener listener;
  CFileHead good(sData("dm41_http.xml"));
  EXPECT_TRUE(oAnalyseWithoutBlock(good));
  // Debug is on, yet nothing is recorded. With a block the same file yields 36261, 36264 and
  // 36268, so these lines depend on the block and not just on the debug flag.
  EXPECT_TRUE(listener.mvEvents.empty());
  CFileHead skipped(sData("dm30.xml"));
  EXPECT_TRUE(CFileHead::oAnalyse(&skipped)) << "the plain pool entry opens no block";
  EXPECT_TRUE(listener.mvEvents.empty());
  // The pool entry of debug runs writes each file's lines as a block headed
  // by the file.
  CFileHead blocked(sData("dm41_http.xml"));
  // No block is passed in, so the title line checked below shows that this entry opens its own.
  EXPECT_TRUE(CFileHead::oAnalyseInBlock(&blocked));
  ASSERT_FALSE(listener.mvEvents.empty());
  EXPECT_EQ(listener.mvEvents.front().uId, pressel_msg::kAnalyseFile);
  EXPECT_NE(listener.mvEvents.front().sText.find(L"dm41_http.xml"), std::wstring::npos)
      << sToString(listener.mvEvents.front().sText);
}

TEST(FileHeadAnalysis, MissingFilesFailAndBrokenHeadsHaveNoKind) {
  CHubReset reset;
  CTempDir dir;
  CRecordingListener listener;
  CFileHead missing(sToWString(dir.sPath("gone.xml")));
  EXPECT_FALSE(oAnalyseWithoutBlock(missing));
  // An ASSERT is used because the next lines read mvEvents[0]. The comparison also proves that the
  // failure is reported by a single message.
  ASSERT_EQ(vIds(listener), std::vector<DWORD>{pressel_msg::kCaughtFailure});
  EXPECT_EQ(listener.mvEvents[0].eType, MSG_MAJOR);
  EXPECT_EQ(listener.mvEvents[0].sText,
            L"CFileHead::oAnalyse: File '" + sToWString(dir.sPath("gone.xml")) + L"' was not found.");
  // Without this the event of the missing file would still be there and the emptiness check for
  // the broken file would fail.
  listener.mvEvents.clear();
  // A head that does not parse makes a file of no kind, which the run
  // reports where it is cited.
  CFileHead broken(sToWString(dir.sWrite("broken.xml", "<dmodule><identAndStatusSection></dmodule>")));
  // The section is never closed, so the text is not well-formed XML. The call returns true all the
  // same, unlike for a missing file, and leaves the kind at FT_NONE.
  EXPECT_TRUE(oAnalyseWithoutBlock(broken));
  EXPECT_EQ(broken.eGetType(), CFileHead::FT_NONE);
  EXPECT_TRUE(listener.mvEvents.empty());
  listener.mvEvents.clear();
  // An external entity in the head is not read.
  std::ofstream(dir.sPath("secret.txt")) << "secret";
  // The entity stands in the model field of the publication code, so its replacement text would
  // show up in rsGetCode if the parser resolved it.
  CFileHead external(sToWString(dir.sWrite(
      "external.xml", "<?xml version='1.0'?>\n<!DOCTYPE pm [<!ENTITY e SYSTEM 'secret.txt'>]>\n<pm><idstatus><pmaddres>"
                      "<pmc><modelic>&e;</modelic></pmc></pmaddres></idstatus><content/></pm>")));
  // The result is left open on purpose of the check below, which concerns just the code and has to
  // hold whether or not the analysis succeeds.
  oAnalyseWithoutBlock(external);
  EXPECT_EQ(external.rsGetCode().find(L"SECRET"), std::wstring::npos);
}

TEST(FileHeadAnalysis, DerivedTexts) {
  CHubReset reset;
  CFileHead head(sData("dm41_http.xml"));
  ASSERT_TRUE(oAnalyseWithoutBlock(head));
  EXPECT_EQ(head.rsGetFile(), L"dm41_http.xml");
  // The list has 13 fields: two for the extension, then eleven for the code. The group "00" after
  // D00 is split into 0 and 0, "00AA" into 00 and AA, and "041A" into 041 and A.
  EXPECT_EQ(head.sGetDMCParts(), L"D0001,EXT1,S1000DBIKE,AAA,D00,0,0,00,00,AA,041,A,D");
  EXPECT_EQ(head.sGetDme(), L"D0001-EXT1");
  EXPECT_EQ(head.sGetIssNoTxt(), L"002-01");
  EXPECT_EQ(head.sGetLangTxt(), L"de-DE");
  EXPECT_EQ(head.rsGetBrexRef(), L"DERVO3-A-00-00-00-00A-022A-D");
  EXPECT_EQ(head.rsGetModelic(), L"S1000DBIKE");
  EXPECT_EQ(head.rsGetInfocode(), L"041");
  EXPECT_EQ(head.uGetIdxMandator(), 0u) << "without a run no profile is chosen";
  CFileHead age(sData("dm19_age.xml"));
  ASSERT_TRUE(oAnalyseWithoutBlock(age));
  const std::wstring parts = age.sGetDMCParts();
  // The two leading commas stand for the absent extension. With the seventh field kept empty as
  // well, the later fields stay in the same columns as in the longer code above, hence 12 commas
  // again.
  EXPECT_EQ(parts, L",,AJ,A,32,10,,00,01,A,040,A,A") << "the seventh field of a 10-part code is empty";
  EXPECT_EQ(std::count(parts.begin(), parts.end(), L','), 12);
  EXPECT_EQ(age.sGetDme(), L"");
  // The in-work number of this head is empty, so the hyphen is dropped along with it. The language
  // text does the same with the missing country.
  EXPECT_EQ(age.sGetIssNoTxt(), L"001");
  EXPECT_EQ(age.sGetLangTxt(), L"de");
  // A head that was never analysed still gives usable texts: the issue falls back to 001 and the
  // language to xx.
  CFileHead empty;
  EXPECT_EQ(empty.sGetIssNoTxt(), L"001");
  EXPECT_EQ(empty.sGetLangTxt(), L"xx");
  EXPECT_EQ(empty.eGetIssType(), eIssNew);
}

TEST(FileHeadAnalysis, ModuleTypeNamesAndDummyHead) {
  // PM and the out-of-range value 77 both give an empty name, whereas NONE has a name of its own.
  struct SCase {
    eModType type;
    const wchar_t* name;
  } cases[] = {{DESCRIPT, L"DESCRIPT"}, {CONDCROSSREFTABLE, L"CONDCROSSREFTABLE"}, {PM, L""},
               {static_cast<eModType>(77), L""}, {NONE, L"NONE"}, {UPDATE, L"UPDATE"}};
  for (const SCase& c : cases) {
    CFileHead head = CFileHead::create(c.type, 4.1);
    EXPECT_EQ(head.rsGetModType(), c.name) << c.type;
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two wchar_t pointers would compare
    // addresses.
    EXPECT_STREQ(head.pcGetModType(), c.name) << c.type;
  }
  CFileHead dummy = CFileHead::create(DESCRIPT, 4.1);
  EXPECT_EQ(dummy.eGetType(), CFileHead::FT_DM);
  EXPECT_EQ(dummy.uGetSchemaMajor(), 4u);
  EXPECT_EQ(dummy.rsGetSchemaVersion(), L"4.1");
  // The dummy carries a file name in the temp folder but no complete path, and creating it puts
  // nothing on disk.
  EXPECT_EQ(dummy.rsGetFile(), sGetTempPathW() + L"/Presseler/Dummy.xml");
  EXPECT_EQ(dummy.rsGetFileComplete(), L"");
  EXPECT_FALSE(std::filesystem::exists(sUtf16ToUtf8(dummy.rsGetFile())));
  CFileHead moved(std::move(dummy));
  // From here on only the new head is read, since dummy has been moved from.
  EXPECT_EQ(moved.eGetModType(), DESCRIPT);
}

}  // namespace file_head_test
