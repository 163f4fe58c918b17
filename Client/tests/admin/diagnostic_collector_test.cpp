// The diagnostic data collector: the indent transform against a golden
// file, the entry names, and whole collections read back with Python's
// zipfile.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "dev_server_fixture.h"
#include "dlg_server_admin_fixture.h"
#include "quillon/admin/diagnostic_collector.h"

namespace {

// Feeds client crashes and server texts to the collector through replaceable sources and checks
// the result code, the boxes and the archive it leaves. The fixture fixes the clock, the download
// folder and both sources, so the archive's name and entries can be predicted. Files are read as
// raw bytes, because the golden comparison includes line ends. The last test uses the default
// sources instead and has to log on before it calls them.
std::string sRead(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The archive's entry names, one a line, as Python's zipfile reads them.
std::string sZipNames(const std::filesystem::path& archive) {
  // Sorting in the script makes the result independent of the order in which the entries were
  // written.
  const std::string command = "python3 -c \"import sys, zipfile; print('\\n'.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))\" '" +
                              archive.string() + "'";
  std::string names;
  // If the pipe cannot be opened the names stay empty, and the caller's comparison reports the
  // failure.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) names += buffer;
    pclose(pipe);
  }
  return names;
}

TEST(DiagnosticCollector, IndentTransformMatchesTheGoldenFile) {
  const std::string event = sRead(std::string(QUILLON_ADMIN_DATA) + "/crash_event.xml");
  // Drops the line ends at the end of the file before the transform. For a text of nothing but
  // line ends the search gives npos, and npos + 1 is 0, so the result would be an empty string.
  EXPECT_EQ(sIndentDiagnosticXml(event.substr(0, event.find_last_not_of("\r\n") + 1)),
            sRead(std::string(QUILLON_ADMIN_DATA) + "/crash_event.indented.xml"));
  // A text without markup is only trimmed and put behind the declaration.
  EXPECT_EQ(sIndentDiagnosticXml("  plain text \n"), "<?xml version='1.0'?>\r\nplain text");
}

TEST(DiagnosticCollector, EntryNames) {
  // The name is the time up to the "." with hyphens for colons. A text with no time, an empty one
  // or one that holds path characters falls back to its position, so "../../etc/x.1" at position 5
  // becomes "5".
  const struct {
    const char* xml;
    std::size_t position;
    const char* name;
  } cases[] = {
      {"<TimeCreated SystemTime='2024-05-06T13:45:12.1234Z'/>", 4, "2024-05-06T13-45-12"},
      {"<TimeCreated SystemTime='2024-05-06T13:45:12Z'/>", 2, "2"},  // no "." keeps quote and slash: not a name
      {"<Event><System/></Event>", 3, "3"},
      {"<TimeCreated SystemTime='.5'/>", 1, "1"},
      {"<TimeCreated SystemTime='../../etc/x.1'/>", 5, "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(sDiagnosticEntryName(c.xml, c.position), c.name) << c.xml;
}

class DiagnosticCollectionTest : public ::testing::Test {
 protected:
  DiagnosticCollectionTest() {
    admin_test::EnsureApplication();
    SetUserLanguage(eLangEnglish, false);
    // The folder is named but not created, so a test can tell whether the collector made it.
    mSources.downloadFolder = mDownloads.rPath() / "Downloads";
    // The fixed time ends up in the archive's name, as in ZERAN-DiagnosticData_1700000000.zip.
    mSources.fnNow = [] { return std::time_t{1700000000}; };
    // Only records the path, so an empty mShown means that no archive was presented.
    mSources.fnShowArchive = [this](const std::filesystem::path& archive) { mShown = archive; };
    // The sources read the fixture's members when they are called, so a test can fill them after
    // construction.
    mSources.fnClientCrashes = [this] { return mvCrashes; };
    mSources.fnServerTexts = [this](std::vector<std::string>& texts) {
      texts = mvServer;
      return mbServerAnswers;
    };
  }
  devtest::CTempFolder mDownloads;
  SDiagnosticSources mSources;
  std::vector<std::string> mvCrashes, mvServer;
  bool mbServerAnswers = true;
  std::filesystem::path mShown;
  admin_test::CAnsweredBoxes mBoxes;
};

TEST_F(DiagnosticCollectionTest, NothingFoundMakesNoArchive) {
  std::filesystem::path archive;
  EXPECT_EQ(CollectDiagnosticData(mSources, archive), eDiagnosticResult::NothingFound);
  ASSERT_EQ(mBoxes.rvShown().size(), 1u);
  EXPECT_NE(mBoxes.rvShown()[0].find(L"seems to work stable"), std::wstring::npos);
  EXPECT_FALSE(std::filesystem::exists(mSources.downloadFolder));
}

TEST_F(DiagnosticCollectionTest, ServerTextsOnlyAndSameSecondNamesMadeUnique) {
  // The first text has no time and is named by its position, 1. The other two are both cut to
  // 13-45-12, and the third gets its position appended, _3, so that it does not collide with the
  // second.
  mvServer = {"schema version 3", "<TimeCreated SystemTime='2024-05-06T13:45:12.1'/>",
              "<TimeCreated SystemTime='2024-05-06T13:45:12.9'/>"};
  std::filesystem::path archive;
  ASSERT_EQ(CollectDiagnosticData(mSources, archive), eDiagnosticResult::Collected);
  EXPECT_EQ(archive, mSources.downloadFolder / "ZERAN-DiagnosticData_1700000000.zip");
  EXPECT_EQ(mShown, archive);
  EXPECT_EQ(sZipNames(archive),
            "crash_reports_server\\1.xml\ncrash_reports_server\\2024-05-06T13-45-12.xml\n"
            "crash_reports_server\\2024-05-06T13-45-12_3.xml\n");  // Packrat names the folder with "\\"
}

TEST_F(DiagnosticCollectionTest, ClientCrashesBesideServerTexts) {
  mvCrashes = {"<TimeCreated SystemTime='2024-01-02T03:04:05.6'/>"};
  // The server's positions start at 1 of their own accord, even with a client entry in the same
  // archive.
  mvServer = {"users 2"};
  std::filesystem::path archive;
  ASSERT_EQ(CollectDiagnosticData(mSources, archive), eDiagnosticResult::Collected);
  EXPECT_EQ(sZipNames(archive), "crash_reports_client\\2024-01-02T03-04-05.xml\ncrash_reports_server\\1.xml\n");
  EXPECT_NE(mBoxes.rvShown().back().find(L"found some issues"), std::wstring::npos);
}

TEST_F(DiagnosticCollectionTest, FailingServerCallShowsTheOopsBox) {
  // A client crash is at hand, yet the failing server call makes the whole collection fail: one
  // box and no archive shown.
  mvCrashes = {"a crash"};
  mbServerAnswers = false;
  std::filesystem::path archive;
  EXPECT_EQ(CollectDiagnosticData(mSources, archive), eDiagnosticResult::Failed);
  ASSERT_EQ(mBoxes.rvShown().size(), 1u);
  EXPECT_EQ(mBoxes.rvShown()[0], L"Oops! Could not collect enough information :-/");
  EXPECT_TRUE(mShown.empty());
}

// Against the development server: its diagnostics become server entries.
class DiagnosticServerTest : public admin_test::CAdminDialogTest {};

TEST_F(DiagnosticServerTest, DefaultSourcesReadTheServer) {
  LogOn(L"admin");  // the diagnostics are the server administration's
  SDiagnosticSources sources = DefaultDiagnosticSources();
  std::vector<std::string> texts;
  ASSERT_TRUE(sources.fnServerTexts(texts));
  ASSERT_FALSE(texts.empty());
  // A search backwards from position 0 can match only at the start, so this tests the beginning of
  // the text.
  EXPECT_EQ(texts[0].rfind("schema version", 0), 0u);
}

}  // namespace
