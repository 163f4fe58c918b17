// Create Next Issue chosen from the menu on the released module of the
// S1000D sample: the server makes the next issue as a row of its own, and
// after the refresh the documents list marks that row, not the old issue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "fenestra/list_view.h"
#include "quillon/base/commands.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"

namespace {

class CNextIssueTest : public shelltest::CShellServerTest {
 protected:
  CNextIssueTest() : CShellServerTest(true) {}
  CDocumListCtrl& Documents() { return *rGetListPanes().pMainList(true); }
  // The row of the file name in the documents list; -1 when it is not shown.
  int iRowOf(const std::wstring& name) {
    for (int row = 0; row < Documents().rGetInner().GetItemCount(); ++row) {
      CDocum record;
      Documents().GetRow(record, row);
      if (record.msFileName == name) return row;
    }
    return -1;
  }
  std::vector<std::int32_t> vMarked() {
    std::vector<std::int32_t> ids;
    Documents().oGetSelectedIDs(ids);
    return ids;
  }
  // The window thread until the workers have ended and their reports are in.
  static void DeliverUntilWorkersEnded() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && !oWaitForWorkers(std::chrono::milliseconds(0)))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (clock.elapsed() < 10500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
};

TEST_F(CNextIssueTest, TheNewIssuesRowIsMarkedAfterTheRefresh) {
  const auto project = static_cast<std::int32_t>(iQuery("SELECT id FROM projects WHERE name = 'S1000D'"));
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(project, L"S1000D"));
  const std::wstring released = L"DMC-ZS-A-00-10-00-00A-520A-D_002-00_EN-US.XML";
  const int row = iRowOf(released);
  ASSERT_GE(row, 0);
  QApplication::setActiveWindow(&Frame());
  Documents().pGetView()->setFocus();
  for (int i = 0; i < Documents().rGetInner().GetItemCount(); ++i) Documents().rGetInner().SetItemSelected(i, i == row);
  Documents().OnTimer();
  const std::vector<std::int32_t> before = vMarked();
  ASSERT_EQ(before.size(), 1u);
  const std::int64_t rows = iQuery("SELECT COUNT(*) FROM files");

  View().OnCommand(uCommandId(eCommand::kCreateNextIssue));
  DeliverUntilWorkersEnded();
  ASSERT_EQ(iQuery("SELECT COUNT(*) FROM files"), rows + 1) << "the next issue was made";
  const std::int64_t next = iQuery("SELECT id FROM files ORDER BY id DESC LIMIT 1");
  EXPECT_EQ(iQuery("SELECT issue FROM files WHERE id = " + std::to_string(next)), 3);
  EXPECT_EQ(vMarked(), std::vector<std::int32_t>{static_cast<std::int32_t>(next)}) << "was " << before.front();
  for (const std::wstring& box : shelltest::Boxes()) ADD_FAILURE() << std::string(box.begin(), box.end());
}

}  // namespace
