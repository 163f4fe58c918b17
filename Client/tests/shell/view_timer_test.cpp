// The check-in watch list, timer 2 of the main view and its focus rule,
// against the sample development server.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/docum.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/view_focus.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"

namespace {

using devtest::kHandbook;
using devtest::kSample;

// Drives the view's timer 2 by calling OnTimer directly, so no test waits for real time to pass.
// SetUp logs on, opens the sample project and replaces two callbacks: the server message dialog,
// which counts its calls and fills in texts, and the release of check-outs, which notes the
// project. The tests then add files to the view's watch list, run ticks and compare the remaining
// keys, the boxes and the noted values. The last test stands apart and checks the focus rule on
// widgets of its own.
class CViewTimerTest : public shelltest::CShellServerTest {
 protected:
  void SetUp() override {
    LogOn(L"admin");
    ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
    View().SetServerMessageDialog([this](const SServerMessageList& messages, const std::set<int>& iconKinds,
                                         const std::set<int>& projectKinds, std::map<int, std::wstring>& texts) {
      ++miDialogs;
      mIconKinds = iconKinds;
      // Only messages whose miNumber2 is among the project kinds give a text. The map is keyed by
      // miNumber3, so two messages with the same number leave one entry, the later text replacing
      // the earlier.
      for (std::int32_t i = 0; i < messages.miCount; ++i)
        if (projectKinds.contains(messages.pItems()[i].miNumber2))
          texts[messages.pItems()[i].miNumber3] = messages.pItems()[i].mpwText2;
    });
    View().SetReleaseCheckouts([this](int project) { mvReleased.push_back(project); });
    shelltest::Boxes().clear();
  }
  // The same id goes into both number fields, so the watch key equals the id passed in. The link
  // target test fills the struct itself because there the two differ, 2 and 1002.
  static SWatchedFile File(std::int32_t id, const std::wstring& name) { return {true, 5, id, id, name}; }
  std::vector<std::int32_t> Watched() {
    std::vector<std::int32_t> keys;
    for (const auto& entry : View().rGetWatchList())
      keys.push_back(entry.mFile.miWatchKey);
    return keys;
  }
  int miDialogs = 0;
  std::set<int> mIconKinds;
  std::vector<int> mvReleased;
};

TEST_F(CViewTimerTest, AWatchedFileIsAddedOnce) {
  View().AddCheckInWatch(File(1002, L"DMC-1002"));
  // The second request for the same file brings a box and leaves the list with its single entry.
  View().AddCheckInWatch(File(1002, L"DMC-1002"));
  EXPECT_EQ(Watched(), std::vector<std::int32_t>{1002});
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_EQ(shelltest::Boxes()[0], L"The selected file is already monitored for check-ins.");
  EXPECT_EQ(View().rGetWatchList().front().msProjectName, L"Sample");
}

TEST_F(CViewTimerTest, OneCheckedInFileIsOfferedPerTick) {
  // 1001 stays checked out by the author; 1002 and 1003 are in.
  for (std::int32_t id : {1001, 1002, 1003}) View().AddCheckInWatch(File(id, L"DMC-" + std::to_wstring(id)));
  View().OnTimer(2);
  EXPECT_EQ(Watched(), (std::vector<std::int32_t>{1001, 1003}));  // the answer No removes it as well
  ASSERT_EQ(shelltest::Boxes().size(), 1u) << shelltest::Boxes().front();
  EXPECT_NE(shelltest::Boxes()[0].find(L"'DMC-1002' has been checked in by another user"), std::wstring::npos);
  // One file goes per tick: the first takes 1002, the second 1003, the third finds only 1001,
  // which is still checked out. That makes two boxes in three ticks, and 1001 at the head of the
  // list does not hold up the files behind it.
  View().OnTimer(2);
  EXPECT_EQ(Watched(), std::vector<std::int32_t>{1001});
  View().OnTimer(2);
  EXPECT_EQ(Watched(), std::vector<std::int32_t>{1001});
  EXPECT_EQ(shelltest::Boxes().size(), 2u);
  View().OnTimer(1);  // another timer id does nothing
}

TEST_F(CViewTimerTest, TheAnswerYesShowsTheFileAsALinkTarget) {
  // The lambda captures nothing, as it has to convert to a plain function pointer. The replaced
  // function is kept and put back after the tick, so that boxes are recorded again afterwards.
  const PFN_MessageBoxExW previous = SetMessageBoxFunction([](const wchar_t*, const wchar_t*, UINT, LANGID) {
    return IDYES;
  });
  // File 2 of the object 1002: its stale row in the documents list is re-read from the server.
  View().AddCheckInWatch({true, 5, 2, 1002, L"DMC-1002"});
  CDocumListCtrl* list = rGetListPanes().pMainList(true);
  ASSERT_NE(list, nullptr);
  list->oFill(true, false);
  ASSERT_GE(list->iFindRow(2), 0);
  CDocum row;
  list->GetRow(row, list->iFindRow(2));
  const std::wstring name = row.msFileName;
  row.msFileName = L"stale";
  list->SetRow(list->iFindRow(2), row);
  testing::internal::CaptureStderr();
  View().OnTimer(2);
  const std::string steps = testing::internal::GetCapturedStderr();
  SetMessageBoxFunction(previous);
  list->GetRow(row, list->iFindRow(2));
  EXPECT_EQ(row.msFileName, name);
  // The target is shown through the link tools: its row is marked.
  EXPECT_EQ(steps.find("SZeranLinkTarget::Show: not built yet"), std::string::npos);
  EXPECT_TRUE(list->rGetInner().oIsSelected(list->iFindRow(2))) << steps;
  EXPECT_TRUE(Watched().empty());
}

TEST_F(CViewTimerTest, NoPollWhileAModalDialogIsOpen) {
  View().AddCheckInWatch(File(1002, L"DMC-1002"));
  QApplication::setActiveWindow(&Frame());
  {
    // The dialog is shown rather than executed, so the test goes on while it is open. The end of
    // the block destroys it; the skipped tick has kept the entry, and the next one deals with it.
    QDialog dialog(&Frame());
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    View().OnTimer(2);
    EXPECT_EQ(Watched(), std::vector<std::int32_t>{1002});
  }
  View().OnTimer(2);
  EXPECT_TRUE(Watched().empty());
}

TEST_F(CViewTimerTest, ServerMessagesOnlyForTheActiveFrameWithOneCleanUpPerProject) {
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  View().OnTimer(2);
  EXPECT_EQ(miDialogs, 0);

  QApplication::setActiveWindow(&Frame());
  ASSERT_EQ(QApplication::activeWindow(), &Frame());
  View().OnTimer(2);
  EXPECT_EQ(miDialogs, 1);
  EXPECT_EQ(mIconKinds, (std::set<int>{40240, 40241}));
  // 42002 and 42003 both name the open project: one clean-up.
  EXPECT_EQ(mvReleased, std::vector<int>{kSample});

  // With another project open the notices of Sample clean nothing.
  ASSERT_TRUE(View().oSwitchToProject(kHandbook, L"Handbook"));
  QApplication::setActiveWindow(&Frame());
  // The message dialog comes again, but the list of releases keeps its one entry from before,
  // because the notices do not name the project that is open now.
  View().OnTimer(2);
  EXPECT_EQ(miDialogs, 2);
  EXPECT_EQ(mvReleased, std::vector<int>{kSample});
}

TEST_F(CViewTimerTest, TheLogOnRunsOneTickAndStartsTheTimer) {
  View().AddCheckInWatch(File(1003, L"DMC-1003"));
  // The list is already empty when StartTimer returns, with no event loop run in between, so the
  // first tick happens inside the call.
  View().StartTimer();
  EXPECT_TRUE(Watched().empty());
  EXPECT_TRUE(View().oIsTimerActive());
}

TEST(ViewFocus, TheListOrTheTocTreeUnlessTheirPaneFloats) {
  // The platform must be chosen before the QApplication is built, and no widget may be made before
  // it. Qt also needs argc and argv for as long as the application lives, so they are declared
  // ahead of it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "quillon_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QMainWindow window;
  auto* listPane = new QDockWidget(&window);
  auto* list = new QWidget(listPane);
  listPane->setWidget(list);
  auto* tocPane = new QDockWidget(&window);
  auto* toc = new QWidget(tocPane);
  tocPane->setWidget(toc);
  window.addDockWidget(Qt::LeftDockWidgetArea, listPane);
  window.addDockWidget(Qt::LeftDockWidgetArea, tocPane);
  QWidget loose;  // a list in a dialog, in no pane

  struct SCase {
    QWidget* list;
    int kind;
    bool listFloats, tocFloats;
    QWidget* expected;
  };
  // With kind 0 the list counts only inside a docked pane; floating or loose it gives null, even
  // though the TOC pane is docked. With kinds 5 and 6 the list is returned wherever it is. The TOC
  // tree comes into play only when there is no list, and then its own pane must not float.
  const SCase cases[] = {
      {list, 0, false, false, list}, {list, 0, true, false, nullptr}, {&loose, 0, false, false, nullptr},
      {&loose, 5, false, false, &loose}, {&loose, 6, false, false, &loose}, {list, 5, true, false, list},
      {nullptr, 0, false, false, toc}, {nullptr, 0, false, true, nullptr},
  };
  for (const SCase& c : cases) {
    // All cases share the two panes, so both states are set anew each time; otherwise a pane left
    // floating would carry over into the next case.
    listPane->setFloating(c.listFloats);
    tocPane->setFloating(c.tocFloats);
    EXPECT_EQ(pGetViewFocusTarget(c.list, c.kind, toc), c.expected) << c.kind << c.listFloats << c.tocFloats;
  }
}

}  // namespace
