// The input store for re-publication over real folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "library/message_ids.h"
#include "pressel_test_helpers.h"
#include "publication/publication.h"
#include "publication/publication_fixture.h"

namespace {
namespace fs = std::filesystem;

// Lays down the smallest job the saving tests need: the job file beside the input folder and one
// module inside it. The contents are not empty on purpose: Read returns an empty string for a file
// that isn't there, so comparing with "<publish/>" or "new" proves both that a file arrived and
// which one it was.
void PutRePubJob(const CPublicationRun& run) {
  run.Put("job/PubInfo.xml", "<publish/>");
  run.Put("job/Input/DMC-A.xml", "new");
}
}  // namespace

TEST(RePubStore, ReleaseReplacesAndDraftWritesDraft) {
  CHubReset reset;
  CPublicationRun run(CREA_NEW);
  PutRePubJob(run);
  // Both files stand for an earlier save: input the new job no longer has, and a suspend marker. A
  // save with 20 has to clear both instead of merging into the folder.
  run.Put("repub/P1_de/Input/old.xml");
  run.Put("repub/P1_de/PubInfo_suspend.xml");
  SPubOutput out;
  std::wstring logFolder;
  EXPECT_TRUE(SaveRePubInput(run, out, logFolder, 20));
  EXPECT_EQ(logFolder, run.mTemp.Wide("repub/P1_de"));
  EXPECT_EQ(run.Read("repub/P1_de/PubInfo.xml"), "<publish/>");
  EXPECT_EQ(run.Read("repub/P1_de/Input/DMC-A.xml"), "new");
  EXPECT_FALSE(run.Has("repub/P1_de/Input/old.xml")) << "the store holds the new input only";
  EXPECT_FALSE(run.Has("repub/P1_de/PubInfo_suspend.xml"));
  EXPECT_FALSE(run.Has("repub/P1_de.saving"));

  run.Put("job/Input/DMC-A.xml", "draft");
  // Here 10 leads to the Draft folder, which lies inside the release folder. The module was
  // rewritten first, so "draft" and "new" show that each store kept its own input.
  EXPECT_TRUE(SaveRePubInput(run, out, logFolder, 10));
  EXPECT_EQ(logFolder, run.mTemp.Wide("repub/P1_de/Draft"));
  EXPECT_EQ(run.Read("repub/P1_de/Draft/Input/DMC-A.xml"), "draft");
  EXPECT_EQ(run.Read("repub/P1_de/Input/DMC-A.xml"), "new") << "the release store stays";
}

TEST(RePubStore, GraphicsAndTocFoldersCopiedWhenDistinct) {
  CHubReset reset;
  CPublicationRun run(CREA_NEW);
  PutRePubJob(run);
  run.Put("job/Images/ICN-1.png");
  // The fixture points modules and graphics at the same folder, Input. Only with two different
  // names is there a second folder to copy.
  run.pCGetPubSetsNotConst()->rGetIniPath().SetInGraphic(L"Images");
  SPubOutput out;
  std::wstring logFolder;
  EXPECT_TRUE(SaveRePubInput(run, out, logFolder, 1020));
  EXPECT_TRUE(run.Has("repub/P1_de/Images/ICN-1.png")) << "a foreign re-publication takes the default branch";
  std::set<std::string> top;
  // Only the top level is listed, and it goes into a set because directory_iterator gives no fixed
  // order. Comparing the whole set also catches entries that should not be in the store.
  for (const auto& e : fs::directory_iterator(run.mTemp / "repub/P1_de")) top.insert(e.path().filename().string());
  EXPECT_EQ(top, (std::set<std::string> {"Images", "Input", "PubInfo.xml"}));

  // A new run object brings back the fixture's shared Input folder, so the expected store has one
  // folder less: Input and PubInfo.xml.
  CPublicationRun same(CREA_NEW);
  PutRePubJob(same);
  EXPECT_TRUE(SaveRePubInput(same, out, logFolder, 20));
  top.clear();
  for (const auto& e : fs::directory_iterator(same.mTemp / "repub/P1_de")) top.insert(e.path().filename().string());
  EXPECT_EQ(top, (std::set<std::string> {"Input", "PubInfo.xml"})) << "the module folder is also the graphics folder";
}

// The three saves build on one store and their order matters: 30 sets the marker, 32 has to leave
// it, and 40 removes it. The marker holds the text of the job file.
TEST(RePubStore, SuspendMarkerSetRemovedAndFound) {
  CHubReset reset;
  std::wstring logFolder;
  SPubOutput out;
  {
    CPublicationRun run(CREA_SUSPEND);
    PutRePubJob(run);
    EXPECT_TRUE(SaveRePubInput(run, out, logFolder, 30));
    EXPECT_EQ(run.Read("repub/P1_de/PubInfo_suspend.xml"), "<publish/>");
    EXPECT_TRUE(SaveRePubInput(run, out, logFolder, 32));
    EXPECT_TRUE(run.Has("repub/P1_de/PubInfo_suspend.xml")) << "part runs leave the marker";
    EXPECT_TRUE(SaveRePubInput(run, out, logFolder, 40));
    EXPECT_FALSE(run.Has("repub/P1_de/PubInfo_suspend.xml"));
  }
  // A foreign re-publication reads its job from the store.
  CPublicationRun run(CREA_NEW, PUBENV_KORLA, 0);
  // The marker is looked for in the job folder here, not below repub. Put writes just "x" into it,
  // so it is found without being a readable job file.
  run.Put("job/PubInfo_suspend.xml");
  run.Put("out/stale.txt");
  bool rename = false;
  CheckSuspendMarker(run, rename);
  EXPECT_TRUE(rename);
  EXPECT_FALSE(run.Has("out/stale.txt")) << "BaseOut is emptied";
  EXPECT_TRUE(run.Has("out"));
  // Only the marker changes between the two calls. Since rename is still true from the first one,
  // the second call has to set it back to false itself.
  fs::remove(run.mTemp / "job/PubInfo_suspend.xml");
  CheckSuspendMarker(run, rename);
  EXPECT_FALSE(rename);
}

TEST(RePubStore, SupplementAdditionsLog) {
  CHubReset reset;
  CPublicationRun run(CREA_SUPPL);
  run.Put("job/Input/S-0001.pdf");
  run.Put("job/Input/Attaches/a/b.pdf");
  SPubOutput out;
  // Names are relative to the folder of their kind: the supplement to Input, the attachment to
  // Input/Attaches.
  out.vsSupplFiles = {L"S-0001.pdf"};
  out.vsInAttaches = {L"a/b.pdf"};
  std::wstring logFolder;
  EXPECT_TRUE(SaveRePubInput(run, out, logFolder, 22));
  EXPECT_TRUE(run.Has("repub/P1_de/Input/S-0001.pdf"));
  EXPECT_TRUE(run.Has("repub/P1_de/Input/Attaches/a/b.pdf"));
  std::string log = run.Read("repub/P1_de/__Additions.txt");
  // One line per file, supplements before attachments, each with a time in brackets and a CRLF
  // end. An attachment gets the prefix "Attaches\" while its own slash stays, so a/b.pdf is logged
  // as Attaches\a/b.pdf. regex_match has to cover the whole log, so an extra line fails.
  std::regex lines(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] S-0001\.pdf\r\n\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] Attaches\\a/b\.pdf\r\n)");
  EXPECT_TRUE(std::regex_match(log, lines)) << log;
  EXPECT_TRUE(SaveRePubInput(run, out, logFolder, 22));
  // The time stamp has a fixed width, so a second save adds exactly as many bytes even when the
  // clock has moved on.
  EXPECT_EQ(run.Read("repub/P1_de/__Additions.txt").size(), 2 * log.size()) << "appended";
}

TEST(RePubStore, FailedCopyKeepsTheOldStore) {
  CHubReset reset;
  CRecordingListener rec;
  CPublicationRun run(CREA_NEW);
  PutRePubJob(run);
  run.Put("repub/P1_de/Input/old.xml", "old");
  // An assertion that ends the test, because without the pipe the copy would succeed and the
  // checks below would mean nothing.
  ASSERT_EQ(mkfifo((run.mTemp / "job/Input/pipe.xml").c_str(), 0600), 0);  // no regular file: its copy fails
  SPubOutput out;
  std::wstring logFolder;
  EXPECT_FALSE(SaveRePubInput(run, out, logFolder, 20));
  EXPECT_TRUE(rec.oHas(MSG_ERROR, fundel_msg::kPathCannotCreated));
  // The failed save must leave no mixture: the old input is still readable, the .saving folder is
  // gone and the new job file has not reached the store.
  EXPECT_EQ(run.Read("repub/P1_de/Input/old.xml"), "old");
  EXPECT_FALSE(run.Has("repub/P1_de.saving"));
  EXPECT_FALSE(run.Has("repub/P1_de/PubInfo.xml"));
}

TEST(RePubStore, DeleteOnlyOneStoreFolder) {
  CHubReset reset;
  CRecordingListener rec;
  CPublicationRun run(CREA_DELETE);
  run.Put("repub/P1_de/PubInfo.xml");
  run.Put("repub/P2_de/PubInfo.xml");
  // These names do not denote one folder directly below the store. For example, "P1_de/../P2_de"
  // resolves to the neighbour P2_de, and ".." to the folder above the store. P2_de is the witness
  // that would vanish with them.
  for (const wchar_t* name : {L"", L"..", L".", L"P1_de/../P2_de", L"a\\b"}) {
    DeleteRePubData(run.sGetPathRePub(), name);
    EXPECT_TRUE(run.Has("repub/P2_de/PubInfo.xml")) << std::string(name, name + wcslen(name));
  }
  EXPECT_TRUE(rec.oHas(MSG_MAJOR, pressel_msg::kPathCouldNotDeleted));
  DeleteRePubData(run.sGetPathRePub(), L"P1_de");
  EXPECT_TRUE(rec.oHas(MSG_SUBSTEP, pressel_msg::kDeleteRepublicationData));
  EXPECT_FALSE(run.Has("repub/P1_de"));
  EXPECT_TRUE(run.Has("repub/P2_de/PubInfo.xml"));
}

TEST(RePubStore, NoStoreConfigured) {
  CHubReset reset;
  CRecordingListener rec;
  struct CNoStoreRun : CPublicationRun {
    CNoStoreRun() : CPublicationRun(CREA_NEW) {}
    std::wstring sGetPathRePub() const override { return std::wstring(); }
  } run;
  SPubOutput out;
  // Starts filled, so that the empty result shows the call cleared it.
  std::wstring logFolder = L"x";
  EXPECT_FALSE(SaveRePubInput(run, out, logFolder, 20));
  EXPECT_TRUE(logFolder.empty());
  EXPECT_TRUE(rec.oHas(MSG_ERROR, pressel_msg::kSaveDataRepublicationImpossible));
}
