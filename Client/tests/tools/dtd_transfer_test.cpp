// The DTD copies of the cache against the development server: the version
// stamp decides the folder download, the shared XML files go by their time,
// and an upload commits only when every file arrived.
#include "quillon/tools/dtd_transfer.h"

#include "fundel/convert.h"
#include "fundel/files.h"
#include "import_test_support.h"

namespace import_test {
namespace {

// Checks how local DTD copies are brought up to date from the server and how a new set of files is
// sent back. An update compares the first word of the server's .vs file with the local one and
// fetches the folder when they differ, and the shared files below xml are handled on their own.
// Uploads are collected apart from the live folder and replace it only as a whole. Progress is
// observed through the report recorder and errors through the recorded message boxes.
class DtdTransferTest : public CImportServerTest {
 protected:
  void SetUp() override {
    CImportServerTest::SetUp();
    // No Test.vs is written here: each test sets the server stamp it needs, and one relies on its
    // absence.
    WriteFile(ServerDtds() / "Test" / "test.dtd", "<!ELEMENT ddn (#PCDATA)>");
    WriteFile(ServerDtds() / "Test" / "catalog.soc", "PUBLIC \"-//T//DTD T//EN\" \"test.dtd\"\n");
  }
  fs::path LocalFolder() const { return LocalDtds() / "Test"; }
  bool oUpdate(bool attlist = false) { return oUpdateLocalDtd(L"Test", attlist); }
  CReportRecorder mReports;
};

TEST_F(DtdTransferTest, TheStampDecidesWhetherTheFolderIsFetched) {
  // In the third case both stamps begin with "v2", so the differing text behind it does not cause
  // a fetch.
  struct SCase {
    const char* pName;
    const char* pServerVs;
    const char* pLocalVs;  // null: no local version file
    bool oFetched;
  } cases[] = {
      {"missing local version file", "v2 2026-12-01", nullptr, true},
      {"differing stamp", "v2 2026-12-01", "v1 2026-11-01", true},
      {"equal first word", "v2 new text", "v2 old text", false},
      {"empty server stamp, local stamp set", "", "v1", true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pName);
    // Removes what the previous case fetched; otherwise test.dtd would exist even when this case
    // fetched nothing.
    fs::remove_all(LocalDtds());
    WriteFile(ServerDtds() / "Test.vs", c.pServerVs);
    if (c.pLocalVs) WriteFile(LocalDtds() / "Test.vs", c.pLocalVs);
    mReports.mvReports.clear();
    ASSERT_TRUE(oUpdate());
    EXPECT_EQ(fs::exists(LocalFolder() / "test.dtd"), c.oFetched);
    EXPECT_EQ(mReports.oSaw(kReportOpenProgress), c.oFetched);
    // A fetch brings the server's stamp along, while a skipped one leaves the local text
    // untouched. The null pLocalVs occurs only in a case that fetches, so it is never compared.
    EXPECT_EQ(sReadFile(LocalDtds() / "Test.vs"), c.oFetched ? c.pServerVs : c.pLocalVs);
    // The shared folder is created even when the DTD folder itself is not fetched.
    EXPECT_TRUE(fs::is_directory(LocalDtds() / "xml"));
  }
  EXPECT_TRUE(mShown.rvShown().empty());
}

TEST_F(DtdTransferTest, AnEmptyServerStampFetchesOnEveryCall) {
  WriteFile(ServerDtds() / "Test.vs", "");
  WriteFile(LocalDtds() / "Test.vs", "v1");
  ASSERT_TRUE(oUpdate());
  // With the file gone and a local stamp in place again, only a second fetch can bring test.dtd
  // back.
  fs::remove(LocalFolder() / "test.dtd");
  WriteFile(LocalDtds() / "Test.vs", "v1");
  ASSERT_TRUE(oUpdate());
  EXPECT_TRUE(fs::exists(LocalFolder() / "test.dtd"));
}

TEST_F(DtdTransferTest, TheFolderDownloadReportsEveryFileAndKeepsServerTimes) {
  WriteFile(ServerDtds() / "Test.vs", "v2");
  ASSERT_TRUE(oSetFileTime((ServerDtds() / "Test" / "test.dtd").wstring(), 1700000000));
  ASSERT_TRUE(oUpdate());
  // The local copy takes over the server's time, not the time of the download.
  EXPECT_EQ(iGetFileTime((LocalFolder() / "test.dtd").string(), -1), 1700000000);
  EXPECT_EQ(mReports.vTexts(kReportOpenProgress), std::vector<std::wstring>{L"Transfer files for the DTD"});
  EXPECT_EQ(mReports.vTexts(kReportMainText), std::vector<std::wstring>{L"Transferring file"});
  EXPECT_EQ(mReports.vTexts(kReportNextStep), (std::vector<std::wstring>{L"catalog.soc", L"test.dtd"}));
  EXPECT_EQ(mReports.vCodes().back(), kReportCloseProgress);
}

TEST_F(DtdTransferTest, AServerFolderWithoutFilesOpensNoWindowAndStillFetchesTheVersionFile) {
  fs::create_directories(ServerDtds() / "Empty");
  WriteFile(ServerDtds() / "Empty.vs", "e1");
  ASSERT_TRUE(oUpdateLocalDtd(L"Empty", false));
  // The progress window depends on there being files to transfer; the version file is fetched
  // regardless.
  EXPECT_FALSE(mReports.oSaw(kReportOpenProgress));
  EXPECT_EQ(sReadFile(LocalDtds() / "Empty.vs"), "e1");
}

TEST_F(DtdTransferTest, TheUpperCaseAttributeListGoesByItsTime) {
  const fs::path server = ServerDtds() / "xml" / "ATTLIST_Uppercase.txt", local = LocalDtds() / "xml" / "ATTLIST_Uppercase.txt";
  WriteFile(server, "server list");
  ASSERT_TRUE(oSetFileTime(server.wstring(), 1700000000));
  struct SCase {
    const char* pName;
    std::int64_t iLocalTime;  // 0: no local copy
    bool oDownloaded;
  } cases[] = {{"no local copy", 0, true}, {"equal time", 1700000000, false}, {"differing time", 1600000000, true}};
  // Only equality of the times counts: a local copy with an older time is replaced, and one with
  // the same time stays although its content differs.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pName);
    fs::remove(local);
    if (c.iLocalTime) {
      WriteFile(local, "local list");
      // Set after the write, because writing gives the file the current time.
      ASSERT_TRUE(oSetFileTime(local.wstring(), c.iLocalTime));
    }
    // Starts with the opposite of the expected value, so the check fails if the call does not
    // write its result.
    bool downloaded = !c.oDownloaded;
    ASSERT_TRUE(oDownloadIfChanged(local.wstring(), L"..\\DTDs\\xml\\ATTLIST_Uppercase.txt", &downloaded));
    EXPECT_EQ(downloaded, c.oDownloaded);
    EXPECT_EQ(sReadFile(local), c.oDownloaded ? "server list" : "local list");
  }
  WriteFile(ServerDtds() / "Test.vs", "v2");
  EXPECT_TRUE(oUpdate(true));
}

TEST_F(DtdTransferTest, MissingSharedFilesAreNamedInTheMessage) {
  WriteFile(ServerDtds() / "Test.vs", "v2");
  // With this flag the update also needs xml.dcl, which the server does not have yet.
  gProject.miFlags = 2;
  EXPECT_FALSE(oUpdate());
  ASSERT_FALSE(mShown.rvShown().empty());
  EXPECT_EQ(mShown.rvShown().back().sText, L"File 'xml\\xml.dcl' was not found on the server.");
  WriteFile(ServerDtds() / "xml" / "xml.dcl", "<!SGML ...>");
  EXPECT_TRUE(oUpdate());
  EXPECT_EQ(sReadFile(LocalDtds() / "xml" / "xml.dcl"), "<!SGML ...>");
  // Without the flag xml.dcl is no longer needed, and the failure now comes from the attribute
  // list that the argument asks for.
  gProject.miFlags = 0;
  EXPECT_FALSE(oUpdate(true));
  EXPECT_EQ(mShown.rvShown().back().sText, L"File 'xml\\ATTLIST_Uppercase.txt' was not found on the server.");
}

TEST_F(DtdTransferTest, AMissingServerVersionFileFailsTheUpdate) {
  EXPECT_FALSE(oUpdate());
  // Without a server stamp no local one may appear, since it would make the copy look current.
  EXPECT_FALSE(fs::exists(LocalDtds() / "Test.vs"));
}

TEST_F(DtdTransferTest, AListedNameThatLeavesTheFolderStopsTheTransfer) {
  // One name climbs out through the parent folder, the other names a drive. On a POSIX file system
  // the backslash and colon are ordinary characters, so the server folder really holds files with
  // these names.
  for (const char* name : {"..\\evil.dtd", "C:evil.dtd"}) {
    SCOPED_TRACE(name);
    fs::remove_all(ServerDtds() / "Bad");
    WriteFile(ServerDtds() / "Bad" / name, "evil");
    WriteFile(ServerDtds() / "Bad" / "z.dtd", "good");
    EXPECT_FALSE(oDownloadServerFolder((LocalDtds() / "Bad").wstring(), L"..\\DTDs\\Bad"));
    ASSERT_FALSE(mShown.rvShown().empty());
    EXPECT_EQ(mShown.rvShown().back().sText, L"File '" + sMultiByteToWString(name) + L"' cannot be saved.");
    // Searches the whole local root and not just Bad, because an escaped file would land beside
    // that folder.
    for (const auto& entry : fs::recursive_directory_iterator(mLocal.rPath()))
      EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
    EXPECT_EQ(mReports.vCodes().back(), kReportCloseProgress);
  }
}

// Both separators count, and so does a ".." part anywhere: "ent/../x" is refused although it would
// end up inside the folder. In "a..b.dtd" the dots are only part of a name. The name with the null
// character is built with an explicit length, as the literal alone would end after "a".
TEST(DtdRelativeNames, OnlyNamesBelowTheFolderBecomeLocalPaths) {
  const struct {
    std::wstring sName;
    bool oSafe;
  } cases[] = {
      {L"catalog.soc", true},    {L"ent\\iso-lat1.ent", true}, {L"a..b.dtd", true},
      {L"", false},              {L"..", false},               {L"..\\x.dtd", false},
      {L"ent\\..\\..\\x", false}, {L"\\etc\\passwd", false},   {L"/etc/passwd", false},
      {L"C:x.dtd", false},       {L"c:\\x.dtd", false},        {std::wstring(L"a\0b", 3), false},
      {L"ent/../x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(oIsSafeRelativeName(c.sName), c.oSafe) << sEncodeUTF8(c.sName);
}

class DtdUploadTest : public CImportServerTest {
 protected:
  void SetUp() override {
    CImportServerTest::SetUp();
    // A file that is not in the upload set, so its presence shows whether the server content was
    // replaced.
    WriteFile(ServerDtds() / "Up" / "old.dtd", "old content");
    for (const char* name : {"a.dtd", "ent/b.ent", "c.soc"}) WriteFile(Source() / name, std::string("new ") + name);
  }
  fs::path Source() const { return mLocal.rPath() / "source"; }
  // The order matters: the middle file is the one a test removes, and the detail reports are
  // expected in this sequence.
  std::vector<std::wstring> vFiles() const {
    return {(Source() / "a.dtd").wstring(), (Source() / "ent" / "b.ent").wstring(), (Source() / "c.soc").wstring()};
  }
  CReportRecorder mReports;
};

TEST_F(DtdUploadTest, AFailingFileEndsWithoutCommitAndTheServerKeepsTheOldContent) {
  // The first file can still be sent before the missing second one fails, so the test covers an
  // upload broken off halfway.
  fs::remove(Source() / "ent" / "b.ent");
  EXPECT_FALSE(oUploadDtdFiles(vFiles(), Source().wstring(), L"Up"));
  EXPECT_EQ(sReadFile(ServerDtds() / "Up" / "old.dtd"), "old content");
  EXPECT_FALSE(fs::exists(ServerDtds() / "Up" / "a.dtd"));
  // The files already received are removed from the staging folder as well.
  EXPECT_TRUE(fs::is_empty(mFolder.rPath() / "Temp" / "DtdUpload"));
  EXPECT_EQ(mReports.vCodes().back(), kReportCloseProgress);
}

TEST_F(DtdUploadTest, ASuccessfulUploadReplacesTheContent) {
  ASSERT_TRUE(oUploadDtdFiles(vFiles(), Source().wstring(), L"Up"));
  // The upload replaces the folder and does not merge into it: a file missing from the new set
  // disappears.
  EXPECT_FALSE(fs::exists(ServerDtds() / "Up" / "old.dtd"));
  EXPECT_EQ(sReadFile(ServerDtds() / "Up" / "ent" / "b.ent"), "new ent/b.ent");
  EXPECT_EQ(sReadFile(ServerDtds() / "Up" / "c.soc"), "new c.soc");
  // Reports name each file relative to the source folder, with a backslash even where the local
  // path uses a slash.
  EXPECT_EQ(mReports.vTexts(kReportDetailText), (std::vector<std::wstring>{L"a.dtd", L"ent\\b.ent", L"c.soc"}));
  EXPECT_EQ(mReports.vTexts(kReportNextStep).size(), 3u);
  EXPECT_TRUE(mShown.rvShown().empty());
}

}  // namespace
}  // namespace import_test
