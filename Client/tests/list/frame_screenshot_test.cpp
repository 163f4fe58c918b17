// The documents pane with the sample's folder tree beside the list of all
// documents, the note of the marked row and the preview of a graphic with a
// transparent ground, drawn into
// <build>/quillon_screenshots/folders_note_preview.png.
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QMainWindow>

#include <filesystem>

#include "list_server_test.h"
#include "list_test_support.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/note_ctrl.h"
#include "quillon/list/preview_ctrl.h"
#include "quillon/list/splitter_list_ctrl.h"

namespace {

std::wstring gsSamplePreview;
// Ignores which file is asked for and reports failure while no path has been set.
bool SamplePreview(const std::wstring&, DWORD, std::wstring& localPath) {
  localPath = gsSamplePreview;
  return !localPath.empty();
}

class FrameScreenshotTest : public listtest::CSampleServerTest {};

TEST_F(FrameScreenshotTest, FoldersNoteAndPreviewOfTheSample) {
  // The checked-out graphic: its preview has a transparent ground.
  const std::string graphic = "ICN-ZS-A-000000-A-00003-00001-A-001-01";
  // The 2101 in the file name is the id passed to ShowFile further down.
  gsSamplePreview = (mFolder.rPath() / "Files" / "1" / "Prvw" / (graphic + "_2101.gif")).wstring();
  ASSERT_TRUE(std::filesystem::exists(gsSamplePreview));
  CPreviewCtrl::SetFetchPreview(&SamplePreview);
  listtest::CRecordingPanes panes;
  listtest::CFakeCache cache;
  {
    // The inner block destroys the window and its controls before panes and cache unregister and
    // before the fetch function is taken away.
    QMainWindow frame;
    auto dock = [&](QWidget* widget, const char* title, Qt::DockWidgetArea area) {
      auto* pane = new QDockWidget(QString::fromUtf8(title), &frame);
      pane->setWidget(widget);
      frame.addDockWidget(area, pane);
      return pane;
    };
    auto* folders = new CSplitterListCtrl;
    QDockWidget* documents = dock(folders, "Documents", Qt::LeftDockWidgetArea);
    folders->oCreate(documents, 1138, 0);
    folders->Init(true, true);
    documents->setWidget(folders);
    auto* note = new CNoteCtrl;
    QDockWidget* notePane = dock(note, "Note", Qt::RightDockWidgetArea);
    note->InitCtrl();
    auto* preview = new CPreviewCtrl;
    QDockWidget* previewPane = dock(preview, "Preview", Qt::RightDockWidgetArea);
    panes.mpDocuments = folders->pGetList();
    panes.mpDocumentsPane = documents;
    frame.resize(1100, 600);
    frame.show();
    frame.resizeDocks({notePane, previewPane}, {150, 400}, Qt::Vertical);
    frame.resizeDocks({documents, notePane}, {650, 450}, Qt::Horizontal);
    // Lets the docks take their new sizes first, so that the folder width is set within the final
    // pane.
    QCoreApplication::processEvents();
    folders->SetFolderWidth(190);
    ASSERT_TRUE(folders->oFillFolderTree(true, false, true));
    folders->pGetTree()->expandAll();
    // The row with a note marked in the list of all documents.
    CFilterListCtrlEx& rows = folders->pGetList()->rGetInner();
    // Passes true or false for every row, so any mark set earlier is removed in the same pass.
    for (int row = 0; row < rows.GetItemCount(); ++row)
      rows.SetItemSelected(row, rows.GetItemText(row, 0) == L"DMC-ZS-A-00-40-00-00A-040A-A_002-00_EN-US.XML");
    CDocum* marked = nullptr;
    ASSERT_TRUE(folders->pGetList()->oGetFirstSelected(marked));
    EXPECT_TRUE(note->oShowFileNote(*marked));
    EXPECT_TRUE(preview->ShowFile(2101, std::wstring(graphic.begin(), graphic.end()) + L".CGM"));
    // Handles the pending layout and paint events, so that the note and the preview are in the
    // picture.
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillon_screenshots");
    QDir().mkpath(folder);
    const QImage shot = frame.grab().toImage();
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/folders_note_preview.png")));
    // A grab counts device pixels: a frame of 1100 by 600 at a ratio of 2 gives 2200 by 1200.
    EXPECT_EQ(shot.size(), frame.size() * shot.devicePixelRatio());
    EXPECT_GT(shot.convertToFormat(QImage::Format_Mono).colorCount(), 1);
  }
  CPreviewCtrl::SetFetchPreview(nullptr);
}

}  // namespace
