// The Edit menu as a user opens it after each step on a row: Check Out,
// Check In (of the changed working copy) and Undo Checkout run through the
// menu's items, and the items the menu shows
// next, and the row's User column, follow the row's new state without a
// click on the row.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "../list/list_test_support.h"
#include "fenestra/list_view.h"
#include "quillon/base/commands.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/local_cache.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/check_in.h"
#include "quillon/shell/main_frame.h"
#include "quillon/tools/mru_projects.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"

namespace {

using C = eCommand;
const std::wstring kFree = L"DMC-ZS-A-00-50-00-00A-040A-A_001-00_EN-US.XML";  // 1102, checked out by nobody

// The frame's reports, with the check-in's metadata dialog answered as it
// stands (the test's closer would cancel it).
class CMetadataAnswered : public IWorkerReportHandler {
 public:
  CMetadataAnswered() : mpFrame(pGetWorkerReportHandler()) { SetWorkerReportHandler(this); }
  ~CMetadataAnswered() override { SetWorkerReportHandler(mpFrame); }
  CMetadataAnswered(const CMetadataAnswered&) = delete;
  CMetadataAnswered& operator=(const CMetadataAnswered&) = delete;
  void OnWorkerReport(SWorkerReport& report) override {
    if (report.muCode == kReportMetadataValues) {
      auto& request = *static_cast<SMetaValuesRequest*>(report.mpPayload);
      for (std::wstring& value : *request.mpValues)
        if (value.empty()) value = L"Team A";
      request.mbConfirmed = request.mbContinue = true;
      return;
    }
    if (mpFrame != nullptr) mpFrame->OnWorkerReport(report);
  }

 private:
  IWorkerReportHandler* mpFrame;
};

class CMenuEnablingTest : public shelltest::CShellServerTest {
 protected:
  // The menu bar's menu that holds the command.
  QMenu* pMenuOf(std::uint32_t id) {
    for (QAction* top : Frame().menuBar()->actions())
      if (QMenu* menu = top->menu())
        for (QAction* item : menu->actions())
          if (item->data().toUInt() == id) return menu;
    return nullptr;
  }
  // Opens the menu as a click on its title does and reads what it shows.
  std::map<std::uint32_t, bool> mapShown(QMenu& menu) {
    menu.popup(Frame().mapToGlobal(QPoint(20, 20)));
    QApplication::processEvents();
    std::map<std::uint32_t, bool> shown;
    for (QAction* item : menu.actions())
      if (item->data().toUInt() != 0) shown[item->data().toUInt()] = item->isEnabled();
    menu.hide();
    return shown;
  }
  // Clicks the item of the open menu and lets the worker and its reports finish.
  void Choose(QMenu& menu, std::uint32_t id, const std::function<bool()>& done) {
    menu.popup(Frame().mapToGlobal(QPoint(20, 20)));
    QApplication::processEvents();
    for (QAction* item : menu.actions())
      if (item->data().toUInt() == id) item->trigger();
    menu.hide();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < until) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (int i = 0; i < 20; ++i) QApplication::processEvents();  // the reports of the row
  }
  std::int64_t iCheckedOutBy() { return iQuery("SELECT COALESCE(MAX(checked_out_by), 0) FROM files WHERE file_id = 1102"); }
};

TEST_F(CMenuEnablingTest, TheEditMenuShowsTheRowsStateAfterCheckOutCheckInAndUndoCheckout) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
  CDocumListCtrl* documents = rGetListPanes().pMainList(true);
  ASSERT_NE(documents, nullptr);
  CloseModalsAsTheyOpen();
  // The user clicks the row: the list has the focus and the row is marked.
  Frame().activateWindow();
  QAbstractItemView* view = documents->pGetView();
  ASSERT_NE(view, nullptr);
  view->setFocus();
  QApplication::processEvents();
  listtest::MarkOnly(*documents, {kFree});
  documents->SetUpdate(list_update::kCommandFlags);
  QApplication::processEvents();
  QMenu* edit = pMenuOf(static_cast<std::uint32_t>(C::kCheckOut));
  ASSERT_NE(edit, nullptr);
  const auto id = [](C command) { return static_cast<std::uint32_t>(command); };

  std::map<std::uint32_t, bool> shown = mapShown(*edit);
  EXPECT_TRUE(shown[id(C::kCheckOut)]);
  EXPECT_FALSE(shown[id(C::kCheckIn)]);
  EXPECT_FALSE(shown[id(C::kUndoCheckout)]);

  const auto user = [&] {
    const int row = listtest::iRowOf(*documents, kFree);
    return row < 0 ? std::wstring(L"(no row)") : documents->rGetInner().GetItemText(row, documents->rGetColumns().miUser);
  };
  // Each step waits for the server's state and for the row to show it: the
  // row's refresh comes through the worker's reports, later on a loaded machine.
  Choose(*edit, id(C::kCheckOut), [&] { return iCheckedOutBy() == devtest::kAuthor && user() == L"Sample Author"; });
  ASSERT_EQ(iCheckedOutBy(), devtest::kAuthor);
  EXPECT_EQ(user(), L"Sample Author") << "the row names the holder";
  shown = mapShown(*edit);
  EXPECT_FALSE(shown[id(C::kCheckOut)]) << "after Check Out the menu still offers it";
  EXPECT_TRUE(shown[id(C::kCheckIn)]);
  EXPECT_TRUE(shown[id(C::kTempCheckIn)]);
  EXPECT_TRUE(shown[id(C::kUndoCheckout)]);

  // Check In of the changed working copy through the menu: a new issue, and
  // the menu offers Check Out again.
  const CDocum* row = nullptr;
  for (const auto& [key, shown] : documents->rmapGetRows())
    if (shown->msFileName == kFree) row = shown.get();
  ASSERT_NE(row, nullptr);
  const std::filesystem::path working(gLocalCache.sGetCachePath(true, kFree, static_cast<DWORD>(row->miFileID),
                                                                static_cast<DWORD>(row->miLanguage), 2));
  { std::ofstream(working, std::ios::app) << "<!-- changed -->\n"; }
  std::filesystem::last_write_time(working, std::filesystem::last_write_time(working) + std::chrono::seconds(5));
  {
    CMetadataAnswered answered;
    Choose(*edit, id(C::kCheckIn), [&] { return iCheckedOutBy() == 0 && user().empty(); });
  }
  ASSERT_EQ(iCheckedOutBy(), 0);
  EXPECT_EQ(iQuery("SELECT max(issue) FROM files WHERE file_id = 1102"), 2);
  shown = mapShown(*edit);
  EXPECT_TRUE(shown[id(C::kCheckOut)]) << "after Check In the menu does not offer Check Out";
  EXPECT_FALSE(shown[id(C::kCheckIn)]);
  EXPECT_FALSE(shown[id(C::kUndoCheckout)]);
  EXPECT_EQ(user(), L"");

  // Checked out again, and given back through Undo Checkout.
  Choose(*edit, id(C::kCheckOut), [&] { return iCheckedOutBy() == devtest::kAuthor && user() == L"Sample Author"; });
  ASSERT_EQ(iCheckedOutBy(), devtest::kAuthor);
  Choose(*edit, id(C::kUndoCheckout), [&] { return iCheckedOutBy() == 0 && user().empty(); });
  ASSERT_EQ(iCheckedOutBy(), 0);
  EXPECT_EQ(user(), L"") << "after Undo Checkout the row still names the holder";
  shown = mapShown(*edit);
  EXPECT_TRUE(shown[id(C::kCheckOut)]) << "after Undo Checkout the menu does not offer Check Out";
  EXPECT_FALSE(shown[id(C::kCheckIn)]);
  EXPECT_FALSE(shown[id(C::kTempCheckIn)]);
  EXPECT_FALSE(shown[id(C::kUndoCheckout)]);
}

}  // namespace

namespace {

// The Project menu's "Recent Projects" popup is there and names the
// projects the recent-projects list holds, newest first.
TEST_F(CMenuEnablingTest, TheProjectMenuHasRecentProjectsFilledFromTheList) {
  LogOn(L"author");
  QMenu* project = pMenuOf(static_cast<std::uint32_t>(C::kOpenProject));
  ASSERT_NE(project, nullptr);
  QMenu* recent = nullptr;
  for (QAction* item : project->actions())
    if (item->menu() && item->text().remove(QLatin1Char('&')) == QStringLiteral("Recent Projects")) recent = item->menu();
  ASSERT_NE(recent, nullptr) << "the Project menu has no Recent Projects";
  CMruProjects& list = rGetMruProjects();
  for (const std::uint32_t id : {2u, 1u}) list.DeleteProject(id);
  mapShown(*project);
  EXPECT_TRUE(recent->menuAction()->isVisible());
  EXPECT_FALSE(recent->menuAction()->isEnabled()) << "an empty list offers nothing to open";

  list.UpdateNames();
  list.SetLatest(devtest::kSample);
  mapShown(*project);
  EXPECT_TRUE(recent->menuAction()->isVisible() && recent->menuAction()->isEnabled());
  recent->popup(Frame().mapToGlobal(QPoint(40, 40)));
  QApplication::processEvents();
  std::vector<std::wstring> named;
  for (QAction* item : recent->actions())
    if (item->isVisible()) named.push_back(item->text().toStdWString());
  recent->hide();
  EXPECT_EQ(named, std::vector<std::wstring>{L"&1 Sample  "});
}

}  // namespace
