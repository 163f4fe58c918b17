// The viewer publishing environment against the development server's sample.
#include <gtest/gtest.h>

#include <vector>

#include <sqlite3.h>

#include "fundel/message_ids.h"
#include "pub_test_support.h"
#include "packrat/zipper.h"
#include "quillon/base/message_ids.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "quillon/toc/viewer_env.h"
#include "quillon/tools/link_server.h"

namespace {

using namespace pub_test;

class CViewerEnvTest : public ::testing::Test {
 protected:
  fs::path ServerArchive() const { return mSession.ServerArchive(); }
  fs::path Work() const { return mFolder.Main() / "__Publish" / "__WorkPublish"; }
  // Present only while an installation is unfinished; a run that finds it installs again.
  fs::path Marker() const { return mFolder.Main() / "__Publish" / "Leafscope" / "ZERAN_PubIETD_Install.txt"; }
  // The server's archive gets another time.
  void TouchServerArchive(int seconds) {
    // Shifts the time relative to the present one, so the archive differs from the copy fetched
    // before however fast the test runs.
    fs::last_write_time(ServerArchive(), fs::last_write_time(ServerArchive()) + std::chrono::seconds(seconds));
  }
  // An archive on the server with one entry of that name.
  void ServeArchiveWith(const std::string& entry, const std::string& folder) {
    const fs::path file = mFolder.Path("stage") / entry;
    Write(file, "x");
    // The old archive goes first, so the new one holds nothing but the given entry.
    fs::remove(ServerArchive());
    CZipper zipper;
    ASSERT_TRUE(zipper.OpenZip(ServerArchive().string().c_str()));
    ASSERT_TRUE(zipper.AddFileToZip(file.string().c_str(), folder.c_str(), nullptr));
    ASSERT_TRUE(zipper.CloseZip());
    // Makes the next run see a changed archive and unpack it.
    TouchServerArchive(100);
  }

  CSampleSession mSession;
  CWorkingFolder mFolder;
  toc_test::CScriptedBoxes mBoxes;
  // Refers into mSession, which must therefore be declared before it.
  std::vector<std::wstring>& mvDtds = mSession.mvDtds;
  bool& mbDtdsOk = mSession.mbDtdsOk;
};

TEST_F(CViewerEnvTest, FirstRunInstallsSecondRunKeepsInterruptedAndChangedReinstall) {
  ASSERT_TRUE(oPrepareViewerPublishing(false, false));
  EXPECT_TRUE(fs::exists(Work() / "publish.xml"));
  EXPECT_FALSE(fs::exists(Work() / "Publish_ZERAN.xml")) << "renamed";
  EXPECT_FALSE(fs::exists(Marker()));
  EXPECT_TRUE(fs::exists(Work() / ".log-style" / "Log.xsl"));
  const std::string sheet = sRead(Work() / "__VXStyles" / "xslt" / "en-prvwHTML-inc.xsl");
  // No placeholder may be left in the style sheet. The next checks look for what replaced them:
  // the folder of the sheets and the link server's port in quotes.
  EXPECT_EQ(sheet.find("$$"), std::string::npos);
  EXPECT_NE(sheet.find((Work() / "__VXStyles" / "xslt").string()), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("'" + std::to_string(uZeranLinkPort()) + "'"), std::string::npos);
  EXPECT_NE(sRead(Work() / "__VXStyles" / "xslt" / "de-prvwHTML-inc.xsl").find(std::to_string(uZeranLinkPort())),
            std::string::npos);
  EXPECT_EQ(mvDtds, (std::vector<std::wstring>{L"BREX", L"S1000D_XML_Schema", L"S1000D-Schema"}));
  EXPECT_TRUE(mBoxes.rvTexts().empty());

  // Unchanged: nothing is unpacked again (a file of ours stays).
  Write(Work() / "ours.txt", "kept");
  // The time of the local copy shows whether it was written again, and "ours.txt" shows whether
  // the work folder was emptied. Both must survive a run in which nothing has changed.
  const auto archiveTime = fs::last_write_time(mFolder.Main() / "__Publish" / "Leafscope" / "ZERAN_PublishIETD.zip");
  ASSERT_TRUE(oPrepareViewerPublishing(false, true));
  EXPECT_TRUE(fs::exists(Work() / "ours.txt"));
  EXPECT_EQ(fs::last_write_time(mFolder.Main() / "__Publish" / "Leafscope" / "ZERAN_PublishIETD.zip"), archiveTime);
  EXPECT_EQ(mvDtds.size(), 3u) << "DTDs left alone";

  // Interrupted: the marker reinstalls into the emptied folder.
  Write(Marker(), "");
  ASSERT_TRUE(oPrepareViewerPublishing(false, true));
  EXPECT_FALSE(fs::exists(Work() / "ours.txt"));
  EXPECT_TRUE(fs::exists(Work() / "publish.xml"));
  EXPECT_FALSE(fs::exists(Marker()));

  // A changed archive on the server reinstalls.
  Write(Work() / "ours.txt", "kept");
  TouchServerArchive(60);
  ASSERT_TRUE(oPrepareViewerPublishing(false, true));
  EXPECT_FALSE(fs::exists(Work() / "ours.txt"));
  EXPECT_TRUE(mBoxes.rvTexts().empty());
}

TEST_F(CViewerEnvTest, FailuresLeaveNoHalfEnvironment) {
  ASSERT_TRUE(oPrepareViewerPublishing(false, true));
  // The local copy from the first run is still there, but it doesn't stand in for the server's
  // archive: the run fails and the work folder goes.
  fs::remove(ServerArchive());
  EXPECT_FALSE(oPrepareViewerPublishing(false, true));
  EXPECT_TRUE(mBoxes.oShown(fundel_msg::kFileNotFoundServer));
  EXPECT_FALSE(fs::exists(Work())) << "removed after a failed fetch";

  mBoxes.Clear();
  // The entry's path climbs two folders. From "__Publish/__WorkPublish" that leads to the main
  // folder, so "evil.txt" would land there if it were unpacked; the folder above is checked as
  // well.
  ServeArchiveWith("evil.txt", "../..");
  EXPECT_FALSE(oPrepareViewerPublishing(false, true));
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kPublisherFilesCouldNotUnzipped));
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kPreparationVeltronaQuirevoFailedTry));
  EXPECT_FALSE(fs::exists(mFolder.Main() / "evil.txt"));
  EXPECT_FALSE(fs::exists(mFolder.Main().parent_path() / "evil.txt"));
  EXPECT_TRUE(fs::exists(Marker())) << "the next run reinstalls";
}

TEST_F(CViewerEnvTest, TheViewerIsNeededForPublicationsAndItsDtdFailureCounts) {
  // Starts without a viewer, which matters only when the first argument is true; the other tests
  // pass false and need none.
  CInstalledViewer::Remove();
  EXPECT_FALSE(oPrepareViewerPublishing(true, true));
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kNoInstallationVeltronaLeafscopeFound));
  mBoxes.Clear();
  CInstalledViewer viewer(mFolder.Viewer(), L"8123");
  ASSERT_TRUE(oPrepareViewerPublishing(true, true));
  EXPECT_NE(sRead(Work() / "publish.xml").find(fs::path(mFolder.Viewer()).string() + "/PubBase"), std::string::npos);
  mbDtdsOk = false;
  EXPECT_FALSE(oPrepareViewerPublishing(true, false));
  // The earlier run passed true as its second argument and left the DTDs alone, so the list holds
  // only this run's first attempt.
  EXPECT_EQ(mvDtds, (std::vector<std::wstring>{L"BREX"})) << "stops at the first failure";
}

TEST_F(CViewerEnvTest, AProjectOnTheSchemaSynchronisesItOnce) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((mSession.mData.rPath() / "server.db").c_str(), &db), SQLITE_OK);
  // The server works on the same database, so the update waits up to five seconds for a lock
  // instead of failing at once.
  sqlite3_busy_timeout(db, 5000);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE dtds SET folder = 'S1000D-Schema' WHERE id = (SELECT dtd_id FROM projects WHERE id = 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(oPrepareViewerPublishing(false, false));
  // The project's own DTD folder is now the schema folder too. It appears once, giving two entries
  // where the unchanged sample gives three.
  EXPECT_EQ(mvDtds, (std::vector<std::wstring>{L"BREX", L"S1000D-Schema"}));
}

TEST(ViewerProjectName, ValidNames) {
  toc_test::CScriptedBoxes boxes;
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"_a1", true}, {L"Manual_2", true}, {L"ABC", true}, {L"", false}, {L"1abc", false}, {L"a-b", false}, {L"a b", false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(oCheckViewerProjectName(name), valid) << std::wstring(name).size();
  // One box for each of the four refused names and none for the three valid ones.
  EXPECT_EQ(boxes.rvTexts().size(), 4u);
}

}  // namespace
