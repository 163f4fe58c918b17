// Opening, closing and refreshing a project and the document-language
// commands against the sample development server.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "quillon/base/globals.h"
#include "quillon/cache/local_cache.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/toc_link.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"

namespace {

using devtest::kHandbook;
using devtest::kSample;

class CProjectTest : public shelltest::CShellServerTest {
 protected:
  static bool oForbidden(std::uint32_t id) {
    const auto& list = rGetNonPermittedCommands();
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};

TEST_F(CProjectTest, OpenWithRightsAndWithoutAndClose) {
  LogOn(L"author");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample")) << (shelltest::Boxes().empty() ? L"" : shelltest::Boxes()[0]);
  EXPECT_EQ(gSession.miProjectId, kSample);
  EXPECT_EQ(std::tie(gUserRights.miDocuments, gUserRights.miGraphics, gUserRights.miToc), std::make_tuple(2, 3, 4));
  EXPECT_TRUE(gbProjectOpened);
  EXPECT_TRUE(Frame().windowTitle().contains(QStringLiteral("Sample")));
  EXPECT_EQ(mRecent.mvAdded, std::vector<std::int32_t>{kSample});
  EXPECT_TRUE(shelltest::Boxes().empty());

  // The author has no rights in the second project: 50256, and no project is left open.
  EXPECT_FALSE(View().oSwitchToProject(kHandbook, L"Handbook"));
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_EQ(shelltest::Boxes()[0], L"You have no rights to the project 'Handbook'");
  EXPECT_EQ(gSession.miProjectId, 0);
  EXPECT_TRUE(gProject.msName.empty());
  EXPECT_EQ(gUserRights.miDocuments, 6);
  EXPECT_FALSE(Frame().windowTitle().contains(QStringLiteral("Handbook")));

  // Closing empties the project and the command-enable flags.
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  View().rGetCommandFlags()[5] = 1;
  gActiveLabel.miId = 4;
  View().CloseProject();
  EXPECT_EQ(std::tie(gSession.miProjectId, gProject.miFlags, gActiveLabel.miId), std::make_tuple(0, 0, 0));
  EXPECT_EQ(View().rGetCommandFlags()[5], 0);
  EXPECT_EQ(gLocalCache.rsGetProjectName(), L"");
}

TEST_F(CProjectTest, RecentProjectElementGivesLanguageAndFolders) {
  LogOn(L"admin");
  // No element: the current language is stored for the project, folders 0.
  const std::int32_t current = giDocLanguage;
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  EXPECT_EQ(mRecent.mmapLanguage.at(kSample), current);
  EXPECT_EQ(mRecent.mvFolderReads, (std::vector<std::tuple<std::int32_t, int>>{{kSample, 2}, {kSample, 3}}));

  // A remembered language that differs: 50002 once, the language switched.
  CloseModalsAsTheyOpen();
  const std::int32_t other = current == 4 ? 5 : 4;
  mRecent.mmapLanguage[kHandbook] = other;
  ASSERT_TRUE(View().oSwitchToProject(kHandbook, L"Handbook"));
  EXPECT_EQ(giDocLanguage, other);
  EXPECT_EQ(miModalsClosed, 1);
  ASSERT_TRUE(View().oSwitchToProject(kHandbook, L"Handbook"));  // the same language: no box
  EXPECT_EQ(miModalsClosed, 1);
  // Asked not to be shown again: switched without the box.
  gsetDontAskAgain.insert(50002);
  mRecent.mmapLanguage[kSample] = 6;
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  EXPECT_EQ(giDocLanguage, 6);
  EXPECT_EQ(miModalsClosed, 1);
}

TEST_F(CProjectTest, OptionWordsPermitTheirCommands) {
  LogOn(L"admin");
  const std::uint32_t ids[] = {32813, 32831, 32933, 32934, 32829};
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));  // option words 0 and 0
  for (std::uint32_t id : ids) EXPECT_TRUE(oForbidden(id)) << id;
  ASSERT_TRUE(View().oSwitchToProject(kHandbook, L"Handbook"));  // 0x14 and 3
  EXPECT_EQ(std::tie(gProject.miOptions1, gProject.miOptions2, gProject.miFlags), std::make_tuple(20, 3, 65540));
  for (std::uint32_t id : ids) EXPECT_FALSE(oForbidden(id)) << id;
}

TEST_F(CProjectTest, RefreshStopsWhenTheTocEditorIsCancelled) {
  LogOn(L"admin");
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  const QString title = Frame().windowTitle();
  SetTocSaveModified([](bool withCancel) { return !withCancel; });
  testing::internal::CaptureStderr();
  View().RefreshProjectViews(false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Frame().windowTitle(), title);
  // Without the question the views are refilled.
  testing::internal::CaptureStderr();
  CDocumListCtrl* versions = rGetListPanes().pVersionsList();
  ASSERT_NE(versions, nullptr);
  versions->ShowForFile(1, true, L"x", 0);
  ASSERT_FALSE(versions->oIsCleared());
  View().RefreshProjectViews(true);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(versions->oIsCleared());  // the versions list is emptied
}

TEST_F(CProjectTest, DocumentLanguageOfTheDropDown) {
  LogOn(L"admin");
  // No project: title and button change, nothing is stored.
  Frame().RunCommand(34203);
  EXPECT_EQ(giDocLanguage, 3);
  EXPECT_TRUE(mRecent.mmapLanguage.empty());
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  EXPECT_EQ(mRecent.mmapLanguage.at(kSample), 3);
  // The current language does nothing; another one is stored for the project.
  mRecent.mmapLanguage.clear();
  Frame().RunCommand(34203);
  EXPECT_TRUE(mRecent.mmapLanguage.empty());
  Frame().RunCommand(34200);
  EXPECT_EQ(giDocLanguage, 0);
  EXPECT_EQ(mRecent.mmapLanguage.at(kSample), 0);
  EXPECT_EQ(Frame().windowTitle().toStdWString(), sFrameTitle());
  EXPECT_TRUE(Frame().windowTitle().endsWith(QStringLiteral(" - Sample - xx")));
  // The drop-down's entries run the same command (no 50002 box, stored for the project).
  QAction* french = nullptr;
  for (QMenu* menu : Frame().findChildren<QMenu*>())
    for (QAction* item : menu->actions())
      if (item->data().toUInt() == 34203 && menu->parentWidget() && qobject_cast<QToolButton*>(menu->parentWidget()))
        french = item;
  ASSERT_NE(french, nullptr);
  CloseModalsAsTheyOpen();
  french->trigger();
  QApplication::processEvents();
  EXPECT_EQ(giDocLanguage, 3);
  EXPECT_EQ(mRecent.mmapLanguage.at(kSample), 3);
  EXPECT_EQ(miModalsClosed, 0);
  // A cancelled TOC question changes nothing.
  SetTocSaveModified([](bool withCancel) { return !withCancel; });
  Frame().RunCommand(34202);
  EXPECT_EQ(giDocLanguage, 3);
}

}  // namespace
