// The note pane against the sample server and the preview pane with a
// counting fetch: hidden panes read nothing, the same row is read once,
// Ctrl+C copies the whole note, an undecodable preview gives 50211. The
// sample's previews fetched through a cache and drawn: the hatch shows
// through a transparent ground only.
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
#include "pictavo/image_api.h"
#include "quillon/base/globals.h"
#include "quillon/cache/local_cache.h"
#include "quillon/list/note_ctrl.h"
#include "quillon/list/preview_ctrl.h"
#include "quillon/list/preview_scaling.h"
#include "quillon/server/session_calls.h"
#include "quillon/tools/client_resources.h"

namespace {

// Checks when the note and preview panes ask for data and what they then display. Each control is
// put into a dock widget of a shown main window, since the tests read the dock's title and hide
// the dock to hide the control. The preview pane gets its files through a replaceable fetch
// function: one version counts calls and hands out a prepared file, the other goes through a test
// cache. Both keep their state in globals, which a test or fixture must set before the first
// ShowFile.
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
  // The session is global, so it is emptied here to keep it from reaching the next test.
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
  // The server has a note for this row, so the missing text below can only come from the cleared
  // flag.
  row.miNote = 0;
  ASSERT_TRUE(note->oShowFileNote(row));
  EXPECT_FALSE(note->toPlainText().contains(QStringLiteral("Please check")));  // no flag: no server call
  // The title names the file even when no note is read.
  EXPECT_NE(note->parentWidget()->windowTitle().toStdWString().find(L"DMC-A.xml"), std::wstring::npos);
  // Without this the next call could pass for a repeat of the row already displayed.
  note->Clear();
  row.miNote = 1;
  ASSERT_TRUE(note->oShowFileNote(row));
  const QString text = note->toPlainText();
  EXPECT_EQ(text, QStringLiteral("Please check the figures."));
  // The local text acts as a marker: a second read would replace it with the server's note.
  note->setPlainText(QStringLiteral("changed"));
  ASSERT_TRUE(note->oShowFileNote(row));  // the same row is not read again
  EXPECT_EQ(note->toPlainText(), QStringLiteral("changed"));
  // Nothing is selected at this point, so the copied text has to be the whole note.
  QTest::keyClick(note, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("changed"));
}

// CountingFetch has no state of its own; the test sets the count and the path here before the pane
// first fetches.
int giFetches = 0;
std::wstring gsPreviewFile;
// Succeeds for whatever name and id it gets, so a failing ShowFile in this test is due to the
// file's content and not to the fetch.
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
  // Refers to the list inside boxes, so it is valid only as long as boxes lives.
  std::vector<std::wstring>& shown = boxes.rvTexts();
  CPreviewCtrl::SetFetchPreview(&CountingFetch);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "zeran_preview_test.gif";
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // pane reads it.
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
    // The repeat succeeds although the first attempt failed: the graphic is remembered even when
    // it could not be decoded, and no second message or fetch follows.
    EXPECT_TRUE(preview->ShowFile(7, L"fig.cgm"));  // the same graphic: no fetch
    EXPECT_EQ(giFetches, 1);
    // Clear makes the pane forget the graphic, so the same id and name raise the count from 1 to
    // 2.
    preview->Clear();
    preview->ShowFile(7, L"fig.cgm");
    EXPECT_EQ(giFetches, 2);
    preview->parentWidget()->hide();
    // A hidden pane accepts the request and reports success, but leaves the fetch for later.
    EXPECT_TRUE(preview->ShowFile(8, L"other.cgm"));
    EXPECT_EQ(giFetches, 2);  // hidden: nothing fetched
    preview->parentWidget()->show();
    // Showing the pane and this call together add exactly one fetch, 2 to 3, so the delayed load
    // does not run twice.
    preview->oLoadImage();
    EXPECT_EQ(giFetches, 3);
  }
  std::filesystem::remove(file);
  CPreviewCtrl::SetFetchPreview(nullptr);
}

// Points to the fixture's cache without owning it and is set only between SetUp and TearDown.
CLocalCache* gpPreviewCache = nullptr;
std::wstring gsFetchedPreview;
bool FetchThroughTestCache(const std::wstring& name, DWORD docId, std::wstring& localPath) {
  std::wstring localName;
  const bool fetched = gpPreviewCache->oFetchPreview(name, docId, localPath, localName);
  // Stored so that the test can open the very file the pane has drawn and compare pixels.
  gsFetchedPreview = localPath;
  return fetched;
}

class PreviewPaneServerTest : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    CSampleServerTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this check the cache
    // would be set up and installed regardless.
    if (HasFatalFailure()) return;
    mCache.SetRootPath(mRoot.rPath().wstring());
    mCache.SetProjectName(L"Sample");
    gpPreviewCache = &mCache;
    CPreviewCtrl::SetFetchPreview(&FetchThroughTestCache);
  }
  void TearDown() override {
    // The pane's fetch function is removed before the pointer it dereferences is cleared.
    CPreviewCtrl::SetFetchPreview(nullptr);
    gpPreviewCache = nullptr;
    gSession = {};
  }
  // Members are destroyed in reverse order, so the cache goes before the folder it works in.
  devtest::CTempFolder mRoot;
  CLocalCache mCache;
  listtest::CRecordingPanes mPanes;
};

// Pixels of the hatch colour in the square of eight pixels at (x, y).
int iHatchPixels(const QImage& shot, int x, int y) {
  // Adds 1 for each exact colour match, so the result runs from 0 to 64. The whole square must lie
  // inside the image.
  int count = 0;
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 8; ++dx) count += shot.pixelColor(x + dx, y + dy) == QColor(224, 224, 224);
  return count;
}

TEST_F(PreviewPaneServerTest, TheHatchShowsThroughATransparentGroundOnly) {
  struct SCase {
    const char* what;
    std::int32_t id;
    const wchar_t* name;
    bool transparent;
  } const cases[] = {
      {"transparent ground", 2101, L"ICN-ZS-A-000000-A-00003-00001-A-001-01.CGM", true},
      {"opaque ground", 2001, L"ICN-ZS-A-000000-A-00001-00001-A-002-01.CGM", false},
  };
  for (const SCase& c : cases) {
    QMainWindow frame;
    CPreviewCtrl* preview = Docked(frame, new CPreviewCtrl);
    preview->setMinimumSize(200, 150);
    frame.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(preview->ShowFile(c.id, c.name)) << c.what;
    const CxImageAPI gif(gsFetchedPreview.c_str(), 2);
    ASSERT_TRUE(gif.IsValid()) << c.what;
    // Confirms that the sample picture really has the ground the case claims; otherwise the hatch
    // checks would prove nothing.
    ASSERT_EQ(gif.IsTransparent(), c.transparent) << c.what;
    const QImage shot = preview->grab().toImage();
    const SPreviewPlacement at = PlacePreview(static_cast<int>(gif.GetWidth()), static_cast<int>(gif.GetHeight()),
                                              preview->width(), preview->height());
    // The pixel comparisons below rely on a scale of one: picture pixel (22, 12) is then found at
    // the placement's corner plus (22, 12).
    ASSERT_EQ(at.miWidth, static_cast<int>(gif.GetWidth())) << c.what << ": drawn unscaled";
    // The picture's top left corner is ground; the pane's margin is no picture.
    EXPECT_EQ(iHatchPixels(shot, at.miX + 1, at.miY + 1) > 0, c.transparent) << c.what;
    EXPECT_EQ(iHatchPixels(shot, 0, 0) > 0, c.transparent) << c.what;
    // The pump's body is opaque either way and keeps its colour.
    const RGBQUAD body = gif.GetPixelColor(22, static_cast<LONG>(gif.GetHeight()) - 1 - 12);
    EXPECT_EQ(shot.pixelColor(at.miX + 22, at.miY + 12), QColor(body.rgbRed, body.rgbGreen, body.rgbBlue)) << c.what;
  }
}

// Without a graphic the pane shows its background picture, centred: the
// default 150 or the one the frame gives (the greeting).
TEST(PreviewPane, TheBackgroundPictureIsTheBitmapResourceOfItsId) {
  EnsureQtApp();
  for (const int id : {150, 152, 154}) {
    QMainWindow frame;
    CPreviewCtrl* preview = Docked(frame, new CPreviewCtrl);
    preview->setMinimumSize(300, 200);
    // For 150 nothing is set, so that round tests the pane's own default.
    if (id != 150) preview->SetBitmapID(id);
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview->iGetBitmapID(), id);
    const QImage picture(qsBitmapResource(id));
    ASSERT_FALSE(picture.isNull()) << id;
    const QImage shot = preview->grab().toImage();
    // The same whole-number centring as the pane's: a 300 wide pane and a 200 wide picture give x
    // = 50.
    const int x = (preview->width() - picture.width()) / 2, y = (preview->height() - picture.height()) / 2;
    // The points are picture coordinates. The last one is fixed, so each picture must be wider
    // than 200 and higher than 120 pixels.
    for (const QPoint at : {QPoint(3, 3), QPoint(picture.width() / 2, picture.height() / 2), QPoint(200, 120)})
      EXPECT_EQ(shot.pixelColor(x + at.x(), y + at.y()), picture.pixelColor(at)) << id << " at " << at.x() << "," << at.y();
  }
}

}  // namespace
