// The note pane against the sample server and the preview pane with a
// counting fetch: hidden panes read nothing, the same row is read once,
// Ctrl+C copies the whole note, an undecodable preview gives 50211.
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMainWindow>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "../tools/qt_app.h"
#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "list_server_test.h"
#include "list_test_support.h"
#include "quillon/list/note_ctrl.h"
#include "quillon/list/preview_ctrl.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/globals.h"

namespace {

template <class T>
T* Docked(QMainWindow& frame, T* control) {
  auto* pane = new QDockWidget(QStringLiteral("pane"), &frame);
  pane->setWidget(control);
  frame.addDockWidget(Qt::RightDockWidgetArea, pane);
  return control;
}

class NotePaneTest : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    CSampleServerTest::SetUp();
    if (HasFatalFailure()) return;
  }
  void TearDown() override { gSession = {}; }
  listtest::CRecordingPanes mPanes;
};

TEST_F(NotePaneTest, ANoteIsReadOnceOnlyWithItsFlagAndCopiedWhole) {
  QMainWindow frame;
  CNoteCtrl* note = Docked(frame, new CNoteCtrl);
  note->InitCtrl();
  frame.show();
  // DocListID 1101 of the sample has a note.
  CDocum row = listtest::Record(1101, L"DMC-A.xml");
  row.miNote = 0;
  ASSERT_TRUE(note->oShowFileNote(row));
  EXPECT_FALSE(note->toPlainText().contains(QStringLiteral("Please check")));  // no flag: no server call
  EXPECT_NE(note->parentWidget()->windowTitle().toStdWString().find(L"DMC-A.xml"), std::wstring::npos);
  note->Clear();
  row.miNote = 1;
  ASSERT_TRUE(note->oShowFileNote(row));
  const QString text = note->toPlainText();
  EXPECT_EQ(text, QStringLiteral("Please check the figures."));
  note->setPlainText(QStringLiteral("changed"));
  ASSERT_TRUE(note->oShowFileNote(row));  // the same row is not read again
  EXPECT_EQ(note->toPlainText(), QStringLiteral("changed"));
  QTest::keyClick(note, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("changed"));
}

int giFetches = 0;
std::wstring gsPreviewFile;
bool CountingFetch(const std::wstring&, DWORD, std::wstring& localPath) {
  ++giFetches;
  localPath = gsPreviewFile;
  return true;
}

TEST(PreviewPane, TheSameGraphicIsFetchedOnceAgainAfterClearAndAHiddenPaneFetchesOnShow) {
  EnsureQtApp();
  listtest::CRecordingPanes panes;
  SetUserLanguage(eLangEnglish, false);
  listtest::CAnsweredBoxes boxes(IDOK);
  std::vector<std::wstring>& shown = boxes.rvTexts();
  CPreviewCtrl::SetFetchPreview(&CountingFetch);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "zeran_preview_test.gif";
  std::ofstream(file, std::ios::binary) << "not a picture";
  gsPreviewFile = file.wstring();
  giFetches = 0;
  shown.clear();
  {
    QMainWindow frame;
    CPreviewCtrl* preview = Docked(frame, new CPreviewCtrl);
    frame.show();
    EXPECT_FALSE(preview->ShowFile(7, L"fig.cgm"));  // undecodable: 50211
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(L"preview graphic cannot be displayed"), std::wstring::npos);
    EXPECT_TRUE(preview->ShowFile(7, L"fig.cgm"));  // the same graphic: no fetch
    EXPECT_EQ(giFetches, 1);
    preview->Clear();
    preview->ShowFile(7, L"fig.cgm");
    EXPECT_EQ(giFetches, 2);
    preview->parentWidget()->hide();
    EXPECT_TRUE(preview->ShowFile(8, L"other.cgm"));
    EXPECT_EQ(giFetches, 2);  // hidden: nothing fetched
    preview->parentWidget()->show();
    preview->oLoadImage();
    EXPECT_EQ(giFetches, 3);
  }
  std::filesystem::remove(file);
  CPreviewCtrl::SetFetchPreview(nullptr);
}

}  // namespace
