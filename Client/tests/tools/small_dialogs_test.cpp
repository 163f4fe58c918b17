// The graphics folder, selection and About dialogs.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "fenestra/combos.h"
#include "fenestra/edits.h"
#include "fenestra/messages.h"
#include "qt_app.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/server/call_context.h"
#include "quillon/tools/dlg_about.h"
#include "quillon/tools/dlg_path_image.h"
#include "quillon/tools/dlg_selection.h"
#include "rpcmain/free.h"
#include "temp_dir.h"

namespace {

// Tests the graphics folder choice as plain logic, and the dialogs through their real modal loops.
// DoModal returns only when the dialog ends, so each modal test first queues its clicks and checks
// with WhenReady, which runs them inside that loop, and looks at the result afterwards. Message
// boxes are replaced by Record, which collects their texts here for the tests to compare.
std::vector<std::wstring> gvShown;
// Answers IDOK at once, so no real box waits for a user in the middle of a test.
int Record(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  gvShown.emplace_back(text);
  return IDOK;
}

class CSmallDialogsTest : public ::testing::Test {
 protected:
  // Installing the recorder returns the former function, which the destructor puts back for the
  // other tests of the program.
  CSmallDialogsTest() : mPrevious(SetMessageBoxFunction(&Record)) {
    EnsureQtApp();
    // The vector outlives the single test, so texts of an earlier one must go.
    gvShown.clear();
    gSession.miLanguage = 2;
    // The tests compare English message texts.
    SetUserLanguage(eLangEnglish, false);
    std::filesystem::create_directories(Pics());
  }
  std::string Pics() const { return mTemp.sPath("pics"); }
  ~CSmallDialogsTest() override {
    SetMessageBoxFunction(mPrevious);
    gSession = {};
  }
  CTempDir mTemp;
  PFN_MessageBoxExW mPrevious;
};

TEST_F(CSmallDialogsTest, GraphicsFolderChoices) {
  const std::wstring existing = std::filesystem::path(Pics()).wstring();
  struct SCase {
    SPathImageChoice::eMode mode;
    std::wstring custom;
    DWORD error;
    std::wstring result;
  };
  // Only a custom folder has to exist. The result is filled in even when 50210 is returned, so
  // callers have to go by the error.
  const SCase cases[] = {
      {SPathImageChoice::kStandard, L"", 0, L"/import/missing"},  // accepted even when missing
      {SPathImageChoice::kDocument, L"", 0, L"/docs/a"},
      {SPathImageChoice::kCustom, existing, 0, existing},
      {SPathImageChoice::kCustom, existing + L"/gone", 50210, existing + L"/gone"},
  };
  for (const SCase& c : cases) {
    SPathImageChoice choice{c.mode, L"/import/missing", L"/docs/a", c.custom};
    std::wstring result;
    EXPECT_EQ(choice.uAccept(result), c.error) << c.mode;
    EXPECT_EQ(result, c.result) << c.mode;
  }
}

TEST_F(CSmallDialogsTest, GraphicsFolderDialogModesAndTheMissingCustomFolder) {
  CDlgPathImage dialog;
  dialog.msStandard = L"/import";
  dialog.msDocument = L"/docs/a";
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              EXPECT_TRUE(dialog.pGetModeButton(SPathImageChoice::kDocument)->isChecked());
              // The document's folder is preselected, and msResult already holds it before OK.
              EXPECT_EQ(dialog.msResult, L"/docs/a");
              EXPECT_FALSE(dialog.pGetCustomEdit()->isEnabled());
              QTest::mouseClick(dialog.pGetModeButton(SPathImageChoice::kStandard), Qt::LeftButton);
              // A click on a mode changes msResult at once, not only on acceptance.
              EXPECT_EQ(dialog.msResult, L"/import");
              QTest::mouseClick(dialog.pGetModeButton(SPathImageChoice::kCustom), Qt::LeftButton);
              EXPECT_TRUE(dialog.pGetCustomEdit()->isEnabled());
              dialog.pGetCustomEdit()->setText(QString::fromStdString(mTemp.sPath("gone")));
              // Refused because the folder is missing. The loop goes on, so the same dialog can be
              // corrected and accepted below.
              dialog.accept();
              EXPECT_TRUE(dialog.isVisible()) << "a missing custom folder keeps the dialog open";
              ASSERT_EQ(gvShown.size(), 1u);
              EXPECT_EQ(gvShown[0], L"The path for the import of graphics does not exist.");
              dialog.pGetCustomEdit()->setText(QString::fromStdString(Pics()));
              dialog.accept();
            });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.msResult, std::filesystem::path(Pics()).wstring());
}

TEST_F(CSmallDialogsTest, CancelHandsAnEmptyFolderToTheCheckIn) {
  std::wstring folder = L"/docs/a";
  // ChooseGraphicsFolder creates its dialog itself, so the test reaches it as the active modal
  // widget. Closing it counts as a cancel.
  WhenReady([] { return QApplication::activeModalWidget() != nullptr; },
            [] { QApplication::activeModalWidget()->close(); });
  ChooseGraphicsFolder(folder);
  // The folder passed in is emptied, not kept, which lets the caller recognise the cancel.
  EXPECT_TRUE(folder.empty());
}

SIdNameList* Members() {
  // The ids differ from the row numbers, so a mix-up of the two would show: id 7 is in row 1. The
  // caller has to free the list.
  return MakeRpcIdNameArray({{4, L"Anna"}, {7, L"Bert"}, {9, L"Cleo"}});
}

TEST_F(CSmallDialogsTest, SelectionPresetAndChoice) {
  SIdNameList* members = Members();
  // Declared before the dialogs and so destroyed after them: the list stays valid as long as they
  // use it.
  DeleteRpcIdNameList guard(members);
  struct SCase {
    std::int32_t preset;
    int row;  // selected on opening, -1 none
  };
  // Preset 7 selects row 1, Bert. Preset 5 is not in the list, so nothing is selected and OK stays
  // disabled until row 2, Cleo with id 9, is chosen.
  for (const SCase c : {SCase{7, 1}, SCase{5, -1}}) {
    CDlgSelection dialog(quillon_msg::kAssignActivity, L"Members of the group", 128, members, c.preset);
    WhenReady([&] { return dialog.isVisible(); },
              [&] {
                const auto selected = dialog.pGetList()->selectedItems();
                EXPECT_EQ(selected.isEmpty() ? -1 : dialog.pGetList()->row(selected.front()), c.row) << c.preset;
                EXPECT_EQ(dialog.pGetOK()->isEnabled(), c.row >= 0) << c.preset;
                if (c.row < 0) {
                  // Called directly, because a mouse click on the disabled button would not reach
                  // it.
                  dialog.OnOK();  // nothing selected: stays open
                  EXPECT_TRUE(dialog.isVisible());
                  dialog.pGetList()->setCurrentRow(2);
                }
                EXPECT_TRUE(dialog.pGetOK()->isEnabled());
                QTest::mouseClick(dialog.pGetOK(), Qt::LeftButton);
              });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.iGetSelection(), c.row >= 0 ? 7 : 9);
    EXPECT_EQ(dialog.rsGetName(), c.row >= 0 ? L"Bert" : L"Cleo");
  }
  CDlgSelection cancelled(quillon_msg::kAssignActivity, L"", 128, members, 4);
  WhenReady([&] { return cancelled.isVisible(); }, [&] { cancelled.reject(); });
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.iGetSelection(), 4) << "the preset after a cancel";
}

TEST_F(CSmallDialogsTest, AboutShowsTheVersionAndTheCredits) {
  CDlgAbout dialog;
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              EXPECT_EQ(dialog.pGetVersion()->text().toStdWString(), sAboutVersion());
              EXPECT_EQ(dialog.pGetIcon()->cursor().shape(), Qt::PointingHandCursor);
              dialog.accept();
            });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const std::wstring credits = sAboutCredits();
  // A search from position 0 only succeeds at the very start, so this tests the prefix.
  EXPECT_EQ(credits.rfind(L"Team actual:\n", 0), 0u) << credits;
  EXPECT_NE(credits.find(L"\n\nfurthermore involved:\n"), std::wstring::npos);
  // Equal addresses: each call returns the same font object, not a new one.
  EXPECT_EQ(&CDlgAbout::rGetFont14(), &CDlgAbout::rGetFont14());
  EXPECT_EQ(CDlgAbout::rGetFont9().pixelSize(), 9);
}

}  // namespace
