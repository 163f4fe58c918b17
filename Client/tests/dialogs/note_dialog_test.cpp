// The note dialog: the length limit by database kind, the read-only form,
// deleting after an edit, and a user name shown as it is.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "../tools/qt_app.h"
#include "../model/dmrl_fixture.h"
#include "fenestra/messages.h"
#include "quillon/dialogs/dlg_file_note.h"
#include "quillon/base/globals.h"

namespace dialogs_test {
namespace {

using namespace quillon;

// Sets the session to English, since window title and button text are compared literally, and puts
// the global database kind back after each test.
class NoteDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    SetUserLanguage(eLangEnglish, false);
  }
  void TearDown() override { giDatabaseKind = 0; }
};

TEST_F(NoteDialog, LengthLimitFollowsTheDatabaseKind) {
  struct SCase {
    int kind, kept;
  };
  // Kinds 3 and 4 have their own limits, and others, tried with 0 and 5, get 1950. For kind 3 the
  // case shows that all 2500 characters fit, not where its limit lies.
  const SCase cases[] = {{3, 2500}, {4, 2000}, {0, 1950}, {5, 1950}};
  for (const SCase& c : cases) {
    // The kind is a global and must be set before the dialog is created, as the limit follows from
    // it.
    giDatabaseKind = c.kind;
    CDlgFileNote dialog(L"a.xml", L"today", L"Ann", L"", false);
    dialog.OnInitDialog();
    // A text that is too long is cut to the limit, not refused: with kind 4, 2000 of the 2500
    // characters remain.
    dialog.pGetEdit()->setPlainText(QString(2500, QLatin1Char('x')));
    EXPECT_EQ(dialog.pGetEdit()->toPlainText().size(), c.kept) << c.kind;
  }
}

TEST_F(NoteDialog, ReadOnlyFormOnlyCloses) {
  // The last argument makes the form read-only.
  CDlgFileNote dialog(L"a.xml", L"today", L"R&D", L"old note", true);
  dialog.OnInitDialog();
  EXPECT_TRUE(dialog.pGetEdit()->isReadOnly());
  EXPECT_TRUE(dialog.pGetOk()->isHidden());
  EXPECT_TRUE(dialog.pGetDelete()->isHidden());
  EXPECT_FALSE(dialog.pGetNotify()->isEnabled());
  ASSERT_NE(dialog.pGetCancel(), nullptr);
  EXPECT_EQ(dialog.pGetCancel()->text(), QStringLiteral("Close"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Note - a.xml"));
  // "&" is doubled so that the static shows it.
  EXPECT_EQ(dialog.pGetUser()->text(), QStringLiteral("R&&D"));
}

TEST_F(NoteDialog, DeleteAfterEditReturnsTheGivenText) {
  CDlgFileNote dialog(L"a.xml", L"today", L"Ann", L"given", false);
  dialog.OnInitDialog();
  EXPECT_FALSE(dialog.pGetDelete()->isHidden());
  // The typed text must not come back from GetNote after deleting: the caller gets the text the
  // dialog was opened with, plus the deleted flag. The notify choice is kept.
  dialog.pGetEdit()->setPlainText(QStringLiteral("typed"));
  dialog.pGetNotify()->setChecked(true);
  // The answer to the question in OnDelete has to be in place before the call.
  quillon_test::CScriptedBoxes boxes({IDYES});
  dialog.OnDelete();
  std::wstring text;
  bool deleted = false, notify = false;
  dialog.GetNote(text, deleted, notify);
  EXPECT_EQ(text, L"given");
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(notify);

  // Without a given note there is nothing to delete, so the button stays hidden. On OK the new
  // text is returned and the flag, still true from above, must be overwritten with false.
  CDlgFileNote empty(L"a.xml", L"", L"", L"", false);
  empty.OnInitDialog();
  EXPECT_TRUE(empty.pGetDelete()->isHidden());
  empty.pGetEdit()->setPlainText(QStringLiteral("new"));
  empty.OnOK();
  empty.GetNote(text, deleted, notify);
  EXPECT_EQ(text, L"new");
  EXPECT_FALSE(deleted);
}

}  // namespace
}  // namespace dialogs_test
