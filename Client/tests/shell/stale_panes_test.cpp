// The pane captions while the server is away: marked from the first call
// that finds it gone, with one message box for all the panes' refreshes,
// and clear again from its first answer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <thread>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/binding.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/stale_panes.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"

namespace {

// Each row gives the same caption to both functions, so sMarked and sUnmarked are two separate
// results and not a round trip.
TEST(StalePaneCaptions, TheMarkGoesInFrontOnceAndComesOffAgain) {
  struct SCase {
    const wchar_t* pcName;
    std::wstring sCaption;
    std::wstring sMark;
    std::wstring sMarked;
    std::wstring sUnmarked;
  };
  const std::wstring english = sGetErrorTextW(eLangEnglish, quillon_msg::kNotCurrent);
  const std::wstring german = sGetErrorTextW(eLangGerman, quillon_msg::kNotCurrent);
  ASSERT_EQ(english, L"(not current)");
  ASSERT_EQ(german, L"(nicht aktuell)");
  // Marking twice adds nothing: "(not current) Versions" stays as it is. The mark counts only at
  // the front and only in the language given, so "(nicht aktuell) Versionen" gets the English mark
  // as well. An empty mark changes nothing, while an empty caption still gets the mark and its
  // space.
  const SCase cases[] = {
      {L"a plain caption", L"List of Documents", english, L"(not current) List of Documents", L"List of Documents"},
      {L"a marked caption", L"(not current) Versions", english, L"(not current) Versions", L"Versions"},
      {L"German", L"Versionen", german, L"(nicht aktuell) Versionen", L"Versionen"},
      {L"the mark inside", L"Notes (not current) x", english, L"(not current) Notes (not current) x",
       L"Notes (not current) x"},
      {L"the other language's mark", L"(nicht aktuell) Versionen", english,
       L"(not current) (nicht aktuell) Versionen", L"(nicht aktuell) Versionen"},
      {L"no mark", L"Preview", L"", L"Preview", L"Preview"},
      {L"an empty caption", L"", english, L"(not current) ", L""},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(sMarkedCaption(c.sCaption, c.sMark), c.sMarked) << c.pcName;
    EXPECT_EQ(sUnmarkedCaption(c.sCaption, c.sMark), c.sUnmarked) << c.pcName;
  }
}

class CStalePanesTest : public shelltest::CShellServerTest {
 protected:
  // The lost-connection state is no member of the fixture, so it is cleared here even when an
  // ASSERT ended the test early. This runs before the base destructor takes the frame down.
  ~CStalePanesTest() override { ClearServerConnectionLost(); }
  // The captions of the frame's seven panes.
  std::vector<std::wstring> vCaptions() {
    std::vector<std::wstring> captions;
    // Index 0 of the result belongs to kPaneToc, so a pane's caption is found at its id less
    // kPaneToc.
    for (int pane = CMainFrame::kPaneToc; pane <= CMainFrame::kPaneNote; ++pane)
      captions.push_back(Frame().pGetPane(pane)->windowTitle().toStdWString());
    return captions;
  }
  static int iMarked(const std::vector<std::wstring>& captions) {
    int marked = 0;
    for (const std::wstring& caption : captions) marked += caption.starts_with(L"(not current) ");
    return marked;
  }
};

TEST_F(CStalePanesTest, CaptionsAreMarkedWhileTheServerIsAwayAndClearAtItsFirstAnswer) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
  // These captions are the reference for both later comparisons, so they are taken after the
  // project switch and must carry no mark.
  const std::vector<std::wstring> before = vCaptions();
  ASSERT_EQ(iMarked(before), 0);
  CDocumListCtrl* documents = rGetListPanes().pMainList(true);
  ASSERT_NE(documents, nullptr);
  ASSERT_GT(documents->rGetInner().GetItemCount(), 0);
  shelltest::Boxes().clear();

  mServer.Kill();
  // Two separate refreshes run against the killed server; the single box below shows that the
  // second one stays silent.
  View().RefreshProjectViews(true);
  documents->oFill(false, false);
  std::vector<std::wstring> lost = vCaptions();
  EXPECT_EQ(iMarked(lost), 7) << "every pane says that it is not current";
  ASSERT_EQ(shelltest::Boxes().size(), 1u) << "one message for every refresh";
  EXPECT_NE(shelltest::Boxes()[0].find(L"Server Error"), std::wstring::npos) << shelltest::Boxes()[0];
  for (std::size_t pane = 0; pane < lost.size(); ++pane)
    EXPECT_EQ(sUnmarkedCaption(lost[pane], L"(not current)"), before[pane]) << "pane " << pane;
  // A caption that a pane sets while the server is away is marked too.
  QDockWidget* versions = Frame().pGetPane(CMainFrame::kPaneVersions);
  // The caption is passed without a mark, and the pane still shows one.
  SetPaneCaption(versions, L"Versions - x");
  EXPECT_EQ(versions->windowTitle().toStdWString(), L"(not current) Versions - x");
  // Puts the earlier caption back, or the comparison with before would fail on this pane.
  SetPaneCaption(versions, sUnmarkedCaption(lost[CMainFrame::kPaneVersions - CMainFrame::kPaneToc], L"(not current)"));

  // The server is back: its first answer, here the heartbeat's on its own
  // thread, takes the marks away.
  mServer.Restart();
  std::thread heartbeat([] { EXPECT_TRUE(oRpcHeartBeat()); });
  heartbeat.join();
  // The answer came in on another thread. This runs what is queued for the main thread before the
  // captions are read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(oServerConnectionLost());
  EXPECT_EQ(vCaptions(), before);
  // A new log-on and a refresh fill the lists again, with nothing marked.
  SSessionContext session{0, devtest::kSample, 2, 0};
  ASSERT_TRUE(oRpcLogin(session, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
  // The log-on wrote its result into the local session, so the new user id has to be carried over
  // to gSession before the refresh.
  gSession.miUserId = session.miUserId;
  View().RefreshProjectViews(true);
  EXPECT_GT(documents->rGetInner().GetItemCount(), 0);
  EXPECT_EQ(iMarked(vCaptions()), 0) << ::testing::PrintToString(vCaptions());
  // Still the one box from the loss: neither the log-on nor the refresh added another.
  EXPECT_EQ(shelltest::Boxes().size(), 1u) << (shelltest::Boxes().size() > 1 ? shelltest::Boxes()[1] : L"");
}

}  // namespace
