// The row menu of the documents list opened on a marked document beside the
// references pane showing that document's graphics (mode 1), drawn into
// <build>/quillon_screenshots/menus_references.png.
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "list_server_test.h"
#include "list_test_support.h"
#include "quillon/list/combo_list_ctrl.h"
#include "quillon/list/doc_list_ctrl.h"

namespace listmenushot {

// Opens a documents list and a references pane side by side in a real main window, fills them from
// the sample server and saves one picture of both with the row menu on top. The order matters:
// global language and project settings come first, then panes, then the filled list, because the
// references and the menu both depend on the row found there. The menu is grabbed separately and
// painted into the frame's picture.
class MenusScreenshotTest : public listtest::CSampleServerTest {};

TEST_F(MenusScreenshotTest, TheDocumentMenuAndTheReferencesPane) {
  SetUserLanguage(eLangEnglish, false);
  gProject.msName = L"Sample";
  gProject.miFlags = 0x10000;
  gProject.miOptions1 = 4 | 16 | 64;
  gProject.miOptions2 = 1 | 2;
  // Declared outside the block that holds the frame, so both outlive the widgets created in it.
  listtest::CRecordingPanes panes;
  listtest::CFakeCache cache;
  {
    QMainWindow frame;
    // The frame is the parent of the dock widget and deletes it. The id goes into the object name,
    // so 122 gives Pane122.
    auto dock = [&](const char* title, Qt::DockWidgetArea area, int id) {
      auto* pane = new QDockWidget(QString::fromUtf8(title), &frame);
      pane->setObjectName(QStringLiteral("Pane%1").arg(id));
      frame.addDockWidget(area, pane);
      return pane;
    };
    QDockWidget* documentsPane = dock("List of Documents", Qt::LeftDockWidgetArea, 122);
    auto* documents = new CDocumListCtrl;
    documents->oCreate(documentsPane, 124, eDocListDocuments, false);
    documents->oInit(true, true);
    documentsPane->setWidget(documents);
    QDockWidget* referencesPane = dock("References", Qt::RightDockWidgetArea, 125);
    auto* references = new CComboListCtrl;
    references->oCreate(referencesPane, CComboListCtrl::kControlId, eDocListReferences);
    references->oInit(true, true);
    references->pGetToolBar()->AddButtons(references);
    referencesPane->setWidget(references);
    panes.mpDocuments = documents;
    panes.mpDocumentsPane = documentsPane;
    frame.resize(1400, 700);
    frame.show();
    frame.resizeDocks({documentsPane, referencesPane}, {800, 600}, Qt::Horizontal);
    // Lets the pending show and layout events run before positions are read from the widgets.
    QCoreApplication::processEvents();
    ASSERT_TRUE(documents->oFill(false, false));
    const std::wstring marked = L"DMC-ZS-A-00-70-00-00A-040A-A_001-00_EN-US.XML";
    // The value -1 marks a file name that is not in the list; the assertion after the loop stops
    // the test before such a row is used.
    int row = -1;
    for (int r = 0; r < documents->rGetInner().GetItemCount(); ++r)
      if (documents->rGetInner().GetItemText(r, documents->rGetColumns().miFile) == marked) row = r;
    ASSERT_GE(row, 0);
    documents->rGetInner().SelectItem(row);
    CDocum record;
    documents->GetRow(record, row);
    references->OnCommand(32782);
    ASSERT_TRUE(references->ShowForFile(record.miFileID, false, record.msFileName, 0));
    EXPECT_EQ(references->rGetInner().GetItemCount(), 2);
    panes.mFlags.fill(1);
    CSortListView* view = documents->pGetView();
    // visualRect answers in viewport coordinates, so the viewport, not the list view, must map the
    // centre to the screen.
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QPoint at;
    std::unique_ptr<QMenu> menu = documents->pBuildContextMenu(view->viewport()->mapToGlobal(cell.center()), false, at);
    ASSERT_NE(menu, nullptr);
    // popup returns at once, whereas exec would wait for a user's choice and block the test.
    menu->popup(at);
    QCoreApplication::processEvents();
    // The pop-up is a window of its own: drawn over the frame where it opened.
    QImage shot = frame.grab().toImage();
    {
      // The inner block ends the painter before the image is saved.
      QPainter painter(&shot);
      painter.drawPixmap(frame.mapFromGlobal(menu->pos()), menu->grab());
    }
    menu->close();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillon_screenshots");
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/menus_references.png")));
    // The grabbed image counts device pixels: a 1400 by 700 frame at ratio 2 gives 2800 by 1400.
    EXPECT_EQ(shot.size(), frame.size() * shot.devicePixelRatio());
    EXPECT_GT(shot.convertToFormat(QImage::Format_Mono).colorCount(), 1);
  }
  gProject = {};
}

}  // namespace listmenushot
