// A TOC opened and published from the TOC menu of the main window, as the
// author does it against the sample development server: TOC > Open chooses
// the sample's TOC, the TOC commands follow their rules in the menu, in the
// tree's context menu and in the editor alike, and TOC > Publishing runs the
// TOC export into the publication folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../shell/shell_server_fixture.h"
#include "menu_publish_support.h"
#include "fenestra/toolbars.h"
#include "quillon/base/commands.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/shell/command_update.h"
#include "quillon/shell/main_frame.h"
#include "quillon/base/profile_store.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/publish_folders.h"
#include "quillon/toc/publish_worker.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/toc_rules.h"

namespace {

using namespace quillon;
namespace fs = std::filesystem;
using namespace menu_publish;

constexpr int kSampleToc = 1;

std::vector<std::wstring> gvOpenedResults;

class TocMenuPublish : public shelltest::CShellServerTest {
 protected:
  TocMenuPublish() {
    gvOpenedResults.clear();
    mPreviousOpener = SetPublishResultOpener(
        [](const std::wstring& file, const std::wstring&, const std::wstring&) { gvOpenedResults.push_back(file); });
  }
  ~TocMenuPublish() override { SetPublishResultOpener(mPreviousOpener); }

  void SetUp() override {
    // The cache and the publication folder of the client below the test's folder.
    oWriteProfileString(L"Path", L"ExportMain", (Root() / "cache").wstring());
    oWriteProfileString(L"Path", L"Publish", (Root() / "pub").wstring());
    LogOn(L"author");
    ASSERT_TRUE(View().oSwitchToProject(devtest::kSample, L"Sample"));
    Frame().pGetPane(CMainFrame::kPaneToc)->show();
    ASSERT_NE(gpTocCtrl, nullptr);
  }
  fs::path Root() const { return mFolder.rPath() / "client"; }
  // The command's enabling in the main window: its menu item's after the
  // update pass, or its rule for a command only the tree's context menu has.
  bool oMenuOn(std::uint32_t id) {
    Frame().UpdateCommandStates();
    const QAction* item = Frame().pGetCommand(id);
    return item != nullptr ? item->isEnabled() : oIsCommandEnabled(id, ReadCommandState(&Frame(), &View()));
  }
  // The files of the server's publication runs.
  std::vector<fs::path> vRunFiles() const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(mFolder.rPath() / "Temp" / "Publish", error))
      if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
  }
  std::size_t uRuns() const {
    std::error_code error;
    std::size_t runs = 0;
    for (const auto& entry : fs::directory_iterator(mFolder.rPath() / "Temp" / "Publish", error))
      runs += entry.is_directory() ? 1 : 0;
    return runs;
  }

 private:
  FnOpenResult mPreviousOpener = nullptr;
};

// Every command of the menu and its popups with its enabling.
void CollectItems(const QMenu& menu, std::vector<std::pair<std::uint32_t, bool>>& items) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr) CollectItems(*action->menu(), items);
    else if (!action->isSeparator()) items.emplace_back(uGetCommandID(action), action->isEnabled());
  }
}

TEST_F(TocMenuPublish, TheTocOpenedFromTheMenuIsPublishedFromTheMenu) {
  CModalTimeOut timeOut(std::chrono::seconds(60));
  CTocCtrl& tree = *gpTocCtrl;
  struct SCommand {
    std::uint32_t muId;
    bool mbBefore, mbAfter;  // without a TOC, with the sample's TOC open (the author's rights)
  };
  const SCommand commands[] = {
      {kOpen, true, true},     {kPublishing, false, true}, {32900, false, true}, {32873, false, true},
      {32890, false, true},    {32897, false, true},       {32898, false, true}, {32870, false, true},
      {32959, false, true},    {32895, false, false},      {32899, false, false}, {32892, false, false},
      {32879, false, false}};
  for (const SCommand& command : commands) EXPECT_EQ(oMenuOn(command.muId), command.mbBefore) << command.muId;

  // TOC > Open: the project's TOCs, the sample's chosen.
  ASSERT_TRUE(oOpenTocFromMenu(Frame(), QStringLiteral("Sample publication")));
  ASSERT_EQ(tree.rEditor().iGetActiveToc(), kSampleToc);
  for (const SCommand& command : commands) {
    EXPECT_EQ(oMenuOn(command.muId), command.mbAfter) << command.muId;
    if (command.muId != kOpen && command.muId != 32879) {
      EXPECT_EQ(tree.rEditor().oIsCommandOn(command.muId), command.mbAfter) << "the editor's own state of " << command.muId;
    }
  }
  // The tree's context menu beside the entries follows the same rules as the TOC menu.
  std::unique_ptr<QMenu> context(tree.pCreateContextMenu(QPoint(2, tree.viewport()->height() - 2)));
  ASSERT_NE(context, nullptr);
  std::vector<std::pair<std::uint32_t, bool>> items;
  CollectItems(*context, items);
  ASSERT_FALSE(items.empty());
  for (const auto& [id, enabled] : items) EXPECT_EQ(enabled, oMenuOn(id)) << "context menu item " << id;

  // TOC > Publishing: the project's instructions; the TOC export (the one a
  // project without a DTD allows) goes to the TOC's publication folder,
  // offered by the folder choice.
  const fs::path target = Root() / "pub" / "Sample publication";
  std::vector<std::wstring> shown;
  bool ended = false, asked = false;
  CReportsSeen reports;
  OnModal<CDlgTocPublish>([&](CDlgTocPublish& dialog) {
    for (std::int32_t index : dialog.rCore().vShown()) shown.push_back(dialog.rCore().vCells(index)[0]);
    dialog.SelectIndex(dialog.rCore().iIndexOfName(L"TOC export"));
    OnModal<CDlgTocPublishFolder>([&](CDlgTocPublishFolder& folder) {
      asked = true;
      EXPECT_EQ(fs::path(folder.rCore().msFolder), target);
      folder.OnOK();
    });
    dialog.OnPublish();
    ended = oRunEventsUntil([&] { return reports.oHas(kReportCloseProgress2); }, std::chrono::seconds(40));
    dialog.reject();
  });
  Frame().RunCommand(kPublishing);
  EXPECT_TRUE(timeOut.mvClosed.empty()) << "left open: " << timeOut.mvClosed.front();
  EXPECT_TRUE(asked) << "the folder choice";
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Data dispatch note", L"Structure export", L"TOC export"}));
  for (const std::wstring& box : shelltest::Boxes()) ADD_FAILURE() << "box: " << std::string(box.begin(), box.end());
  ASSERT_TRUE(ended);

  // The server prepared one run and its files were fetched from it; the
  // folder holds the publication with the TOC's three modules.
  EXPECT_EQ(uRuns(), 1u);
  EXPECT_TRUE(vRunFiles().empty()) << vRunFiles().front();
  std::ifstream result(target / "Sample_publication.xml");
  const std::string text((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<publication kind=\"5\">"), std::string::npos) << text;
  std::size_t modules = 0;
  for (const auto& entry : fs::directory_iterator(target)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("DMC-", 0) != 0) continue;
    ++modules;
    EXPECT_NE(text.find("<document>" + name + "</document>"), std::string::npos) << name;
  }
  EXPECT_EQ(modules, 3u);
  EXPECT_EQ(gvOpenedResults.size(), 1u);
  // The TOC stays open and unchanged.
  EXPECT_EQ(tree.rEditor().iGetActiveToc(), kSampleToc);
  EXPECT_FALSE(oMenuOn(32895));
}

int AnswerYes(const wchar_t*, const wchar_t*, UINT, LANGID) { return IDYES; }

// What the tree chooses, its menu's new entries and its keys, goes the main
// window's way to the command's handler row, which runs the editor's step.
TEST_F(TocMenuPublish, TheTreesNewEntriesAndKeysRunTheEditorsSteps) {
  CModalTimeOut timeOut(std::chrono::seconds(60));
  const PFN_MessageBoxExW previous = SetMessageBoxFunction(AnswerYes);
  CTocCtrl& tree = *gpTocCtrl;
  CTocEditor& editor = tree.rEditor();
  tree.SetToc(kSampleToc, false);
  tree.LoadToc(false);
  ASSERT_EQ(editor.iGetActiveToc(), kSampleToc);
  const auto count = [&editor](std::uint32_t kind) {
    int entries = 0;
    ForEachEntry(*editor.pGetRoot(), [&](STocNode& node, int) { entries += uKind(&node) == kind ? 1 : 0; });
    return entries;
  };
  const auto total = [&editor] {
    int entries = 0;
    ForEachEntry(*editor.pGetRoot(), [&](STocNode&, int) { ++entries; });
    return entries;
  };
  // Delete takes the selected entry out, Ctrl+Z brings it back, Ctrl+Y takes it out again.
  STocNode* last = editor.pGetRoot()->pLastChild();
  ASSERT_NE(last, nullptr);
  editor.Select(last);
  editor.UpdateCommandState();
  const int all = total(), without = all - static_cast<int>(last->mvChildren.size()) - 1;
  const struct {
    int key;
    unsigned modifiers;
    int entries;
  } keys[] = {{kKeyDelete, kModNone, without}, {'Z', kModCtrl, all}, {'Y', kModCtrl, without}};
  for (const auto& key : keys) {
    EXPECT_TRUE(tree.oHandleKey(key.key, key.modifiers));
    EXPECT_EQ(total(), key.entries) << key.key;
  }
  // The new entries of the tree's menu, each of its kind.
  const struct {
    eCommand command;
    std::uint32_t kind;
  } entries[] = {{eCommand::kTocChapter, eTocEntryChapter},
                 {eCommand::kTocAppendix, eTocEntryAppendix},
                 {eCommand::kTocDocument, eTocEntryDocument},
                 {eCommand::kTocSparePartsCatalog, eTocEntrySpareParts}};
  for (const auto& entry : entries) {
    editor.Select(editor.pGetRoot());
    const int before = count(entry.kind);
    tree.ChooseCommand(uCommandId(entry.command));
    EXPECT_EQ(count(entry.kind), before + 1) << uCommandId(entry.command);
  }
  SetMessageBoxFunction([](const wchar_t*, const wchar_t*, UINT, LANGID) { return IDNO; });
  editor.oSaveModified(false);
  SetMessageBoxFunction(previous);
}

}  // namespace
