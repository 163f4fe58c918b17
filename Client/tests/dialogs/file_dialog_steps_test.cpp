// The note and properties steps run their dialogs modally and carry the
// request's texts in and the user's answers back.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialog_test_support.h"
#include "quillon/dialogs/dlg_file_note.h"
#include "quillon/dialogs/dlg_file_prop.h"
#include "quillon/dialogs/file_dialog_steps.h"

namespace file_dialog_steps_test {
namespace {

using quillon::CDlgFileNote;
using quillon::CDlgFileProp;

class FileDialogSteps : public dialogtest::CBoxTest {};

TEST_F(FileDialogSteps, NoteDialogHandsBackTheTextAndTheMessageChoice) {
  SNoteDialogRequest request;
  request.msName = L"a.xml, ...";
  request.msTime = L"today";
  request.msAuthor = L"Ann";
  request.msText = L"given";
  QString shownText, title;
  dialogtest::OnModal<CDlgFileNote>([&](CDlgFileNote& dialog) {
    shownText = dialog.pGetEdit()->toPlainText();
    title = dialog.windowTitle();
    dialog.pGetEdit()->setPlainText(QStringLiteral("typed"));
    dialog.pGetNotify()->setChecked(true);
    dialog.OnOK();
  });
  ASSERT_TRUE(oRunNoteDialog(request));
  EXPECT_EQ(shownText, QStringLiteral("given"));
  EXPECT_TRUE(title.contains(QStringLiteral("a.xml, ..."))) << title.toStdString();
  EXPECT_EQ(request.msText, L"typed");
  EXPECT_TRUE(request.mbMessage);
  EXPECT_FALSE(request.mbDelete);

  SNoteDialogRequest cancelled;
  cancelled.msText = L"kept";
  dialogtest::OnModal<CDlgFileNote>([](CDlgFileNote& dialog) {
    dialog.pGetEdit()->setPlainText(QStringLiteral("dropped"));
    dialog.reject();
  });
  EXPECT_FALSE(oRunNoteDialog(cancelled));
  EXPECT_EQ(cancelled.msText, L"kept");
}

TEST_F(FileDialogSteps, PropertiesDialogShowsTheTextsAndReturnsAChangedLanguage) {
  SFilePropRequest request;
  request.msCaptionName = L"a.xml";
  request.msFileText = L"a.xml";
  request.msFolder = L"Root\\Sub";
  request.msSize = L"2 KB";
  request.mbLanguageEditable = true;
  request.miLanguage = 1;
  QString file;
  std::vector<std::pair<std::wstring, std::wstring>> rows;
  dialogtest::OnModal<CDlgFileProp>([&](CDlgFileProp& dialog) {
    file = dialog.findChild<QLineEdit*>()->text();
    rows = dialog.rGetProperties().mvRows;
    dialog.ChooseLanguage(2);
    dialogtest::rAnswers().push_back(IDYES);  // keep the new language
    dialog.OnOK();
  });
  ASSERT_TRUE(oRunFilePropDialog(request));
  EXPECT_EQ(file, QStringLiteral("a.xml"));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].second, L"Root\\Sub");
  EXPECT_EQ(rows[1].second, L"2 KB");
  EXPECT_EQ(request.miLanguage, 2);
  EXPECT_EQ(vBoxes().size(), 1u);

  // OK without a change leaves the language as it was given.
  request.miLanguage = 1;
  dialogtest::OnModal<CDlgFileProp>([](CDlgFileProp& dialog) { dialog.OnOK(); });
  ASSERT_TRUE(oRunFilePropDialog(request));
  EXPECT_EQ(request.miLanguage, 1);
  EXPECT_TRUE(vBoxes().empty());
}

}  // namespace
}  // namespace file_dialog_steps_test
