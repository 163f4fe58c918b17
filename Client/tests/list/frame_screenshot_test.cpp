// The documents pane with its folder tree beside the list, the note pane and
// the preview pane of the sample, drawn into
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
bool SamplePreview(const std::wstring&, DWORD, std::wstring& localPath) {
  localPath = gsSamplePreview;
  return !localPath.empty();
}

class FrameScreenshotTest : public listtest::CSampleServerTest {};

TEST_F(FrameScreenshotTest, FoldersNoteAndPreviewOfTheSample) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder.rPath() / "Files"))
    if (entry.path().extension() == ".gif") gsSamplePreview = entry.path().wstring();
  ASSERT_FALSE(gsSamplePreview.empty());
  CPreviewCtrl::SetFetchPreview(&SamplePreview);
  listtest::CRecordingPanes panes;
  listtest::CFakeCache cache;
  {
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
    QCoreApplication::processEvents();
    ASSERT_TRUE(folders->oFillFolderTree(true, false, true));
    folders->pGetTree()->expandAll();
    CDocum row = listtest::Record(1101, L"DMC-ZS-A-00-40-00-00A-040A-A_002-00_EN-US.XML");
    row.miNote = 1;
    note->oShowFileNote(row);
    EXPECT_TRUE(preview->ShowFile(1201, L"ICN-sample.cgm"));
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillon_screenshots");
    QDir().mkpath(folder);
    const QImage shot = frame.grab().toImage();
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/folders_note_preview.png")));
    EXPECT_EQ(shot.size(), frame.size() * shot.devicePixelRatio());
    EXPECT_GT(shot.convertToFormat(QImage::Format_Mono).colorCount(), 1);
  }
  CPreviewCtrl::SetFetchPreview(nullptr);
}

}  // namespace
