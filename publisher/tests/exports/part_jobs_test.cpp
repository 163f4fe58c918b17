/*
 * Runs the division of publishing jobs into part jobs against a fixture database and a job folder
 * on disk. sJob writes the job's PubInfo.xml, the function under test reads that folder, and the
 * tests then check the return code, the output parameters, the recorded messages and the files
 * left behind. The parts lists are compared with golden files, so a change of format shows up as a
 * text difference. PartsListTest adds publish.xml and makes its folder the current one, because
 * calls without a database argument take their connection from that configuration.
 */
#include "exports/part_jobs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "helpers/pub_db_fixture.h"
#include "library/message_ids.h"
#include "pressel/settings.h"
#include "pubdb/part_assign.h"

namespace part_jobs_test {

// Reads in binary mode, so line ends are compared byte for byte. A file that can't be opened gives
// an empty string, not an error, so a missing output shows up as a difference from the expected
// text.
std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares with the golden file (rewritten with ZERAN_UPDATE_GOLDEN=1).
void ExpectGolden(const std::string& actual, const char* name) {
  const std::string path = std::string(ZERAN_TEST_DATA) + "/golden/" + name;
  // Only the presence of the variable counts, not its value. The temporary stream is closed at the
  // end of this statement, so the comparison below already reads the new file and passes in an
  // update run.
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << actual;
  EXPECT_EQ(actual, sReadAll(path)) << name;
}

class PartJobsTest : public PubDbTest {
 protected:
  // Replaces the PubInfo.xml of the previous case and returns the folder, not the file, since the
  // functions under test take the job folder. The values go in unescaped, so they must be
  // well-formed XML.
  std::wstring sJob(const std::string& type, const std::string& values) {
    mDir.sWrite("job/PubInfo.xml", "<?xml version=\"1.0\"?>\n<publish type=\"" + type + "\">\n" + values +
                                       "\n</publish>\n");
    return sToWString(mDir.sPath("job"));
  }
  // Reads the file from disk at each call, so a text taken before the tested call can be compared
  // with one taken after it.
  std::string sPubInfo() const { return sReadAll(mDir.sPath("job/PubInfo.xml")); }
};

// A TOC that belongs to two publications gives two parts. The job is then no longer run as a
// whole: the parts list is written and the type in PubInfo.xml becomes part.
TEST_F(PartJobsTest, SuspendAndResumeAreDivided) {
  struct SCase {
    const char* type;
    const char* golden;
  } cases[] = {{"suspend", "parts_suspend.xml"}, {"resume", "parts_resume.xml"}};
  for (const SCase& c : cases) {
    std::filesystem::create_directories(mDir.sPath("job"));
    const std::wstring job = sJob(c.type, "<TocCode>PMC-TOC1</TocCode><TocLang>de</TocLang><TocIssno>001</TocIssno>");
    CRecordingListener listener;
    // Both output values start different from the expected ones (0 against 2, true against false),
    // so the checks prove that the call sets them.
    DWORD parts = 0;
    bool whole = true;
    EXPECT_EQ(uCheckTocLevel(job, parts, whole, L"in", mDb), 0u) << c.type;
    EXPECT_EQ(parts, 2u);
    EXPECT_FALSE(whole);
    ExpectGolden(sReadAll(mDir.sPath("job/PubInfo_Parts.xml")), c.golden);
    EXPECT_NE(sPubInfo().find("type=\"part\""), std::string::npos) << sPubInfo();
    // Without this the second case could find the list of the first and hide that none was
    // written.
    std::filesystem::remove(mDir.sPath("job/PubInfo_Parts.xml"));
  }
}

// Jobs that aren't divided, either because one part covers everything or because the call refuses
// them. In both situations the job folder must stay as it was.
TEST_F(PartJobsTest, WholeJobsAndRefusals) {
  std::filesystem::create_directories(mDir.sPath("job"));
  struct SCase {
    const char* type;
    const char* values;
    DWORD result;
    DWORD parts;
    bool whole;
  } cases[] = {
      // The main TOC of publication 2 only: the job runs as a whole.
      {"suspend", "<TocCode>PMC-TOC2</TocCode><TocLang>de</TocLang><TocIssno>001</TocIssno>", 0, 1, true},
      {"Suspend", "<TocCode>PMC-TOC1</TocCode><TocLang>de</TocLang>", 36803, 1, false},
      {"resumepart", "<TocCode>PMC-TOC1</TocCode>", 36802, 1, false},
      {"suspend", "<TocCode>NONE</TocCode><TocLang>de</TocLang>", 36778, 0, false},
      {"release", "<pubFolder>p</pubFolder>", 36801, 1, false},
      {"release", "<pubFolder>p</pubFolder><mainToc>toc.xml</mainToc>", 36770, 1, false},
  };
  for (const SCase& c : cases) {
    const std::wstring job = sJob(c.type, c.values);
    const std::string before = sPubInfo();
    CRecordingListener listener;
    // 7 is no expected count, so an untouched value would be noticed. The refusals don't share one
    // count: the row with TocCode NONE ends at 0, the others at 1.
    DWORD parts = 7;
    bool whole = true;
    EXPECT_EQ(uCheckTocLevel(job, parts, whole, L"in", mDb), c.result) << c.type << c.values;
    EXPECT_EQ(parts, c.parts) << c.type << c.values;
    EXPECT_EQ(whole, c.whole) << c.type << c.values;
    // PubInfo.xml may change only when a job is really divided; otherwise a refused job would
    // already be marked as a part job.
    EXPECT_EQ(sPubInfo(), before);
    EXPECT_FALSE(std::filesystem::exists(mDir.sPath("job/PubInfo_Parts.xml")));
  }
  DWORD parts = 0;
  bool whole = false;
  // Created after the loop, so it records just the messages of the three calls below.
  CRecordingListener listener;
  EXPECT_EQ(uCheckTocLevel(sToWString(mDir.sPath("nojob")), parts, whole, L"in", mDb), 36772u);
  // The database argument is left out here, so the call looks for a configuration, which this
  // fixture doesn't provide. The job folder itself exists and still holds the last row of the
  // table.
  EXPECT_EQ(uCheckTocLevel(sToWString(mDir.sPath("job")), parts, whole, L"in"), 36769u);  // no configuration
  EXPECT_EQ(uWritePartsList(sToWString(mDir.sPath("job")), parts, L"in"), 36769u);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kFailedReadDatabaseConfigurationParameters));
}

// Writes a parts list from a map and reads the parts back by number. NOKEY has no underscore and
// A_B_C has two; neither takes one of the numbers 1 to 3, so U_de is part 3.
TEST_F(PartJobsTest, PartsListIsReadBack) {
  CPartAssignMap map;
  // Code and file name carry characters that XML must escape (<, &, quotes) and letters outside
  // ASCII; reading back must return them unchanged.
  map.AddPart(L"T\u00C4<&>_de", L"f\u00E4'1\".xml", PART_BY_DMC, CREA_SUSPEND_Part);
  map.AddPart(L"T\u4E2D_en", L"b.xml", PART_BY_MODEL, CREA_UPDATEPART);
  map.AddPart(L"NOKEY", L"x.xml", PART_BY_DMC, CREA_SUSPEND_Part);
  map.AddPart(L"A_B_C", L"y.xml", PART_BY_DMC, CREA_SUSPEND_Part);
  map.AddPart(L"U_de", L"s.xml", PART_BY_SUPPL, CREA_UPDATEPART);
  map.AddPart(L"U_de", L"z.xml", PART_BY_MODEL, CREA_UPDATEPART);
  CRecordingListener listener;
  const std::wstring path = sToWString(mDir.sPath("PubInfo_Parts.xml"));
  ASSERT_EQ(uWritePubInfoParts(path, map, true), 0u);
  ExpectGolden(sReadAll(mDir.sPath("PubInfo_Parts.xml")), "parts_with_files.xml");
  // The kind read back isn't always the one added: CREA_UPDATEPART with PART_BY_MODEL returns as
  // CREA_APPLIC in part 2, while U_de, added first with PART_BY_SUPPL, stays CREA_UPDATEPART.
  struct SCase {
    DWORD part;
    eCreation kind;
    const wchar_t *code, *lang, *file;
  } cases[] = {{1, CREA_SUSPEND_Part, L"T\u00C4<&>", L"de", L"f\u00E4'1\".xml"},
               {2, CREA_APPLIC, L"T\u4E2D", L"en", L"b.xml"},
               {3, CREA_UPDATEPART, L"U", L"de", L"s.xml"}};
  for (const SCase& c : cases) {
    CPubSettings settings;
    eCreation kind = CREA_NONE;
    settings.ReadParts(path, c.part, kind);
    EXPECT_EQ(kind, c.kind) << c.part;
    EXPECT_EQ(settings.rCGetIniTOC().rsGetPubTocCode(), c.code) << c.part;
    // Ends the test on an empty list, because the next line takes element 0.
    ASSERT_FALSE(settings.rCGetIniPath().rvsGetInFiles().empty()) << c.part;
    EXPECT_EQ(settings.rCGetIniPath().rvsGetInFiles()[0], c.file) << c.part;
  }
  // The target folder doesn't exist, so writing fails, and the failure must be both returned and
  // reported.
  EXPECT_NE(uWritePubInfoParts(sToWString(mDir.sPath("missing/PubInfo_Parts.xml")), map, false), 0u);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kCouldNotGenerateFilePubInfo));
}
// The job's input as SGML: an older description module, issue 003, German.
std::string sSgmlModule(const std::string& modelic) {
  // With AJ the parts join to AJ-A-32-10-00-01A-520A-A, the code which the conversion test enters
  // in StatusInfo. The issno and language tags have no end tag, which SGML allows for empty
  // elements but XML doesn't, so the text can't be used without conversion.
  return "<!DOCTYPE dmodule PUBLIC \"-//S1000D//DTD S1000D Description 20030531//EN\">\n<dmodule><idstatus><dmaddres>"
         "<dmc><avee><modelic>" +
         modelic +
         "</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section><subsect>0</subsect><subject>00</subject>"
         "<discode>01</discode><discodev>A</discodev><incode>520</incode><incodev>A</incodev><itemloc>A</itemloc>"
         "</avee></dmc><issno issno=\"003\" inwork=\"00\" type=\"new\"><language language=\"de\" country=\"DE\">"
         "</dmaddres><status></status></idstatus><content><para>Text</para></content></dmodule>\n";
}

// A publication module of the older generation, issue 001, German.
std::string sPm(const std::string& modelic) {
  // With AJ the code becomes AJ-C0419-00001-00, which the release test must find in the database.
  return "<?xml version=\"1.0\"?>\n<pm><idstatus><pmaddres><pmc><modelic>" + modelic +
         "</modelic><pmissuer>C0419</pmissuer><pmnumber>00001</pmnumber><pmvolume>00</pmvolume></pmc>"
         "<issno issno=\"001\" type=\"new\"/><language language=\"de\" country=\"DE\"/></pmaddres></idstatus>"
         "<content/></pm>\n";
}

// The configuration (publish.xml) names the fixture database and the SGML
// catalogue; its folder is the current folder during the test.
class PartsListTest : public PartJobsTest {
 protected:
  void SetUp() override {
    PartJobsTest::SetUp();
    mDir.sWrite("publish.xml", "<?xml version=\"1.0\"?>\n<Quirevo version=\"6.0\"><Main><DTDCatalogue>" +
                                   std::string(ZERAN_TEST_DATA) + "/parts/dtd</DTDCatalogue></Main><Database>"
                                   "<MDBConnection>pub.db</MDBConnection></Database></Quirevo>\n");
    std::filesystem::create_directories(mDir.sPath("job/in"));
    // Kept before the switch. The current folder belongs to the whole process, so later tests
    // would otherwise start in this test's folder.
    msOld = std::filesystem::current_path().string();
    std::filesystem::current_path(mDir.sPath(""));
  }
  void TearDown() override {
    // Goes back before the base class tidies up, as Windows doesn't remove a folder that is still
    // the current one.
    std::filesystem::current_path(msOld);
    PartJobsTest::TearDown();
  }
  std::string msOld;
};

TEST_F(PartsListTest, SgmlInputIsConvertedAnalysedAndAssigned) {
  // The converted module is in both publications.
  mDb.Execute(std::wstring(L"INSERT INTO StatusInfo VALUES "
                           L"(9, 11, 104, 'AJ-A-32-10-00-01A-520A-A', '', '', '003', '00', 'de', 'DE', 0, 2, 4), "
                           L"(10, 22, 104, 'AJ-A-32-10-00-01A-520A-A', '', '', '003', '00', 'de', 'DE', 0, 2, 4)"));
  const std::wstring job = sJob("suspendpart", "");
  mDir.sWrite("job/in/a.sgm", sSgmlModule("AJ"));
  // Leftovers of an earlier run: a work folder and a log. The checks at the end expect both to be
  // gone, while the newly converted a.xml is there.
  std::filesystem::create_directories(mDir.sPath("job/__Work/old"));
  mDir.sWrite("job/__Work/old/stale.xml", "<x/>");
  mDir.sWrite("job/Log_1.xml", "<log/>");
  CRecordingListener listener;
  DWORD parts = 0;
  EXPECT_EQ(uWritePartsList(job, parts, L"in"), 0u);
  EXPECT_EQ(parts, 2u);
  ExpectGolden(sReadAll(mDir.sPath("job/PubInfo_Parts.xml")), "parts_list_sgml.xml");
  EXPECT_NE(sPubInfo().find("type=\"part\""), std::string::npos) << sPubInfo();
  EXPECT_TRUE(std::filesystem::exists(mDir.sPath("job/__Work/XML/a.xml")));
  EXPECT_FALSE(std::filesystem::exists(mDir.sPath("job/__Work/old")));
  EXPECT_FALSE(std::filesystem::exists(mDir.sPath("job/Log_1.xml")));
  EXPECT_TRUE(listener.oHas(MSG_INFO, pressel_msg::kNumberAnalysedFiles));
  EXPECT_TRUE(listener.oHas(MSG_FILE, pressel_msg::kPartsListFile));
}

// A failure must give the same number as return code and as error message, set the count to 0 and
// leave the job unchanged. The first row has no input either, yet ends with 36814 instead of
// 36770, so the job type is checked before the input.
TEST_F(PartsListTest, FailuresAreWrittenAndReturned) {
  struct SCase {
    const char* name;
    const char* type;
    const char* file;  // input file of the job, none when empty
    std::string text;
    DWORD result;
  } cases[] = {
      {"a part job", "part", "", "", 36814},
      {"no input", "suspendpart", "", "", 36770},
      {"a module of no publication", "suspendpart", "a.sgm", sSgmlModule("NONE"), 36771},
      {"SGML that does not parse", "suspendpart", "a.sgm", "<!DOCTYPE dmodule PUBLIC \"-//NO//DTD X//EN\"><dmodule>", 36800},
  };
  for (const SCase& c : cases) {
    // Empties the input folder, so that a module of the previous row doesn't count as input of
    // this one.
    std::filesystem::remove_all(mDir.sPath("job/in"));
    std::filesystem::create_directories(mDir.sPath("job/in"));
    if (*c.file != 0) mDir.sWrite(std::string("job/in/") + c.file, c.text);
    const std::wstring job = sJob(c.type, "");
    const std::string before = sPubInfo();
    CRecordingListener listener;
    DWORD parts = 7;
    EXPECT_EQ(uWritePartsList(job, parts, L"in"), c.result) << c.name;
    EXPECT_EQ(parts, 0u) << c.name;
    EXPECT_TRUE(listener.oHas(MSG_ERROR, c.result)) << c.name;
    EXPECT_EQ(sPubInfo(), before) << c.name;
    EXPECT_FALSE(std::filesystem::exists(mDir.sPath("job/PubInfo_Parts.xml"))) << c.name;
  }
}

TEST_F(PartsListTest, ReleaseOfAMainTocInTwoPublicationsIsDivided) {
  // Gives the fixture's TOC of two publications the code that sPm("AJ") produces; otherwise the
  // main TOC wouldn't match any entry.
  mDb.Execute(std::wstring(L"UPDATE StatusInfo SET MCode = 'AJ-C0419-00001-00' WHERE MCode = 'PMC-TOC1'"));
  mDir.sWrite("job/in/toc.xml", sPm("AJ"));
  // The two values together lead to job/in/toc.xml, so this TOC is found by analysing a file and
  // not by a TocCode in the job.
  const std::wstring job = sJob("release", "<pubFolder>in</pubFolder><mainToc>toc.xml</mainToc>");
  CRecordingListener listener;
  DWORD parts = 0;
  bool whole = true;
  EXPECT_EQ(uCheckTocLevel(job, parts, whole, L"in"), 0u);
  EXPECT_EQ(parts, 2u);
  EXPECT_FALSE(whole);
  EXPECT_TRUE(listener.oHas(MSG_INFO, pressel_msg::kNumberAnalysedFiles));
  ExpectGolden(sReadAll(mDir.sPath("job/PubInfo_Parts.xml")), "parts_release.xml");
  EXPECT_NE(sPubInfo().find("type=\"part\""), std::string::npos) << sPubInfo();
}
}  // namespace part_jobs_test
