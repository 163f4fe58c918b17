// The publishing dialog, its copy dialog and a settings dialog, offscreen
// through Qt Test, against the development server.
#include "publish_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "fenestra/list_view.h"
#include "quillon/base/message_ids.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/pub_settings.h"
#include "quillon/toc/publish_folders.h"

namespace {

using namespace publish_test;

class PubDialogs : public CPublishServerTest {
 protected:
  PubDialogs() {
    if (QApplication::instance() == nullptr) {
      if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
      static int argc = 1;
      static char name[] = "QuillonApp_tests";
      static char* argv[] = {name, nullptr};
      mpApplication = std::make_unique<QApplication>(argc, argv);
    }
    miDdn = iCreate(L"Dispatch note", kPubDDN, kFormatXML);
    miViewer = iCreate(L"Viewer", kPubViewer, kFormatXML);
  }
  std::unique_ptr<QApplication> mpApplication;
  std::int32_t miDdn = 0, miViewer = 0;
};

TEST_F(PubDialogs, PublishingDialogEnablesByRowAndDeletesWithTheKey) {
  CDlgTocPublish dialog(true, true, nullptr, nullptr);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  CSortListView* list = dialog.pGetListView();
  ASSERT_EQ(dialog.rGetList().GetItemCount(), 2);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Publication - TOC"));
  EXPECT_FALSE(dialog.pGetButton(1335)->isEnabled());
  EXPECT_TRUE(dialog.pGetButton(1004)->isEnabled());
  dialog.SelectIndex(dialog.rCore().iIndexOfId(miViewer));
  EXPECT_TRUE(dialog.pGetButton(1335)->isEnabled());
  EXPECT_FALSE(dialog.pGetButton(1323)->isEnabled());  // no open-with for the viewer
  dialog.SelectIndex(dialog.rCore().iIndexOfId(miDdn));
  EXPECT_TRUE(dialog.pGetButton(1323)->isEnabled());
  EXPECT_TRUE(dialog.pGetButton(1136)->isEnabled());

  // A TOC reader: the Delete key does nothing.
  gUserRights.miToc = 5;
  dialog.SelectIndex(dialog.rCore().iIndexOfId(miViewer));
  EXPECT_FALSE(dialog.pGetButton(1136)->isEnabled());
  EXPECT_FALSE(dialog.pGetButton(1133)->isEnabled());
  list->setFocus();
  ASSERT_TRUE(list->hasFocus());
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_TRUE(mBoxes.rvTexts().empty());
  // Nor do Ctrl+C and Ctrl+N: a window that opens all the same is closed and counted.
  int opened = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&opened] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++opened;
      modal->close();
    }
  });
  closer.start(50);
  for (Qt::Key key : {Qt::Key_C, Qt::Key_N}) {
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    list->setFocus();
    QTest::keyClick(list, key, Qt::ControlModifier);
  }
  closer.stop();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(dialog.rCore().iCount(), 2);

  // With the right: asked, deleted, nothing selected after the re-read.
  gUserRights.miToc = 1;
  dialog.SelectIndex(dialog.rCore().iIndexOfId(miViewer));
  mBoxes.Script({IDYES});
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kReallyWantDeleteMarkedEntry));
  EXPECT_EQ(dialog.rCore().iCount(), 1);
  EXPECT_EQ(dialog.iSelectedIndex(), -1);
  EXPECT_FALSE(dialog.pGetButton(1136)->isEnabled());
  EXPECT_EQ(sQuery("SELECT count(*) FROM publications WHERE id = " + std::to_string(miViewer)), "0;");
}

TEST_F(PubDialogs, FileModeListsDispatchNotesOnly) {
  const std::vector<int> ids{4001};
  CDlgTocPublish dialog(false, true, &ids, nullptr);
  dialog.show();
  ASSERT_EQ(dialog.rGetList().GetItemCount(), 1);
  EXPECT_EQ(dialog.rGetList().GetItemText(0, 0), L"Dispatch note");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Publication - List"));
}

TEST_F(PubDialogs, NewInstructionDialogReadsKindAndFormatFromTheRow) {
  CDlgTocPublishNew choice(true, true, nullptr);
  choice.show();
  choice.OnOK();
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kSelectTypePublication));  // no row chosen: the dialog stays
  EXPECT_TRUE(choice.isVisible());
  CSortListCtrl& list = choice.rGetList();
  int viewer = -1;
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (list.GetItemText(row, 2) == std::to_wstring(kPubViewer)) viewer = row;
  ASSERT_GE(viewer, 0);
  list.SelectItem(viewer);
  QTest::keyClicks(choice.pGetName(), "Release");
  choice.OnOK();
  EXPECT_EQ(choice.eGetKind(), kPubViewer);
  EXPECT_EQ(choice.eGetFormat(), std::wcstol(list.GetItemText(viewer, 3).c_str(), nullptr, 10));
  EXPECT_EQ(choice.sGetName(), L"Release");
}

TEST_F(PubDialogs, CopyDialogEnablesOkByNameAndProject) {
  CPubInstructionCore list(true, true, 0x10004);
  ASSERT_TRUE(list.oUpdateList(nullptr));
  CDlgTocPublishCopy copy(L"Dispatch note", list, nullptr);
  copy.show();
  EXPECT_FALSE(copy.pGetOk()->isEnabled());
  EXPECT_FALSE(copy.pGetProjects()->isEnabled());
  EXPECT_TRUE(copy.pGetOther()->isEnabled());  // the administrator sees the sample's projects
  QTest::keyClicks(copy.pGetNewName(), "viewer");
  EXPECT_TRUE(copy.pGetOk()->isEnabled());
  copy.OnOK();
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kPublicationAlreadyExists));  // the name is taken here, ignoring case
  EXPECT_TRUE(copy.isVisible());
  copy.pGetOther()->click();
  EXPECT_TRUE(copy.pGetProjects()->isEnabled());
  EXPECT_FALSE(copy.pGetOk()->isEnabled());
  copy.pGetProjects()->setCurrentIndex(0);
  EXPECT_TRUE(copy.pGetOk()->isEnabled());
  copy.OnOK();
  EXPECT_NE(copy.iTargetProject(), 0);
  EXPECT_NE(copy.iTargetProject(), toc_test::kTocProject);
}

TEST_F(PubDialogs, TocExportSettingsFollowTheDtdBox) {
  CDlgTocPublishEditTocExport edit(0, L"Export", kPubTocExport, kFormatXML, true, nullptr);
  edit.SetNameTest([](const std::wstring&, std::int32_t) { return true; });
  edit.show();
  QWidget* file = edit.pGetField(1);
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(file->isEnabled());
  edit.pGetCheck(kPubFlagDtdRef)->click();
  EXPECT_TRUE(file->isEnabled());
  QCheckBox* graphics = edit.pGetCheck(kPubFlagGraphics);
  QCheckBox* sameIcn = edit.pGetCheck(kPubFlagSameIcn);
  EXPECT_TRUE(sameIcn->isEnabled());
  graphics->click();
  EXPECT_FALSE(sameIcn->isEnabled());
  edit.OnOK();
  SPubInstruction request{};
  edit.StoreInstruction(request);
  EXPECT_EQ(rpcmain::sTextOf(request.mpwText2), L"TocStruct.dtd");
  EXPECT_EQ(request.miNumber5, static_cast<std::int32_t>(kPubFlagDocuments | kPubFlagSubTocs | kPubFlagDtdRef));

  CDlgTocPublishEditTocExport view(3, L"Export", kPubTocExport, kFormatXML, false, nullptr);
  view.show();
  EXPECT_TRUE(view.pGetName()->isReadOnly());
  EXPECT_FALSE(view.pGetCheck(kPubFlagDocuments)->isEnabled());
  EXPECT_EQ(view.windowTitle(), QStringLiteral("Edit Publication Instruction - TOC-Export (XML)"));
}

}  // namespace
