// The metadata values dialog's in-place edits (offscreen): Return moves to
// the next row and opens its edit, the edited text is stored with its line
// breaks, and the language-neutral check follows the request.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "dialog_test_support.h"
#include "quillon/dialogs/dlg_file_meta_values.h"
#include "rpcmain/codec.h"
#include "rpcmain/free_value.h"

namespace {

// All three fields have kind 0, so table row n, field n and mvValues[n] belong together in these
// tests.
class MetaValuesDialogTest : public dialogtest::CBoxTest {
 protected:
  MetaValuesDialogTest() {
    mpFields = dialogtest::pNewMetaFields({{1, 0, L"Comment"}, {2, 0, L"Responsible"}, {3, 0, L"Remark"}});
    mRequest.mpFields = mpFields;
    mRequest.mpValues = &mvValues;
  }
  ~MetaValuesDialogTest() override { RpcFreeValue(mpFields); }
  // Finds the open edit through the current cell and gives null if that cell has none. The result
  // changes as the current row moves, so it has to be asked for again after each Return.
  static QLineEdit* pEditor(const CDlgFileMetaValues& dialog) {
    return qobject_cast<QLineEdit*>(dialog.pList()->indexWidget(dialog.pList()->currentIndex()));
  }
  SIdKindTextList* mpFields = nullptr;
  std::vector<std::wstring> mvValues{L"one\r\ntwo", L"", L""};
  SMetaValuesRequest mRequest;
};

TEST_F(MetaValuesDialogTest, ReturnStoresTheValueAndOpensTheNextRow) {
  CDlgFileMetaValues dialog(&mRequest, nullptr);
  dialog.show();
  // Lets the pending show events run before the table is looked at.
  QApplication::processEvents();
  // Column 1 holds the value, in its one-line form with the pilcrow.
  EXPECT_EQ(dialog.pList()->item(0, 1)->text(), QString::fromWCharArray(L"one\u00b6two"));
  dialog.EditRow(1);
  QLineEdit* editor = pEditor(dialog);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->maxLength(), 250);
  // The blanks around the text are there to show that it is trimmed before it is stored.
  editor->setText(QStringLiteral("  Team A  "));
  // Return closes this edit, so the editor pointer must not be used from here on; the code below
  // calls pEditor afresh.
  QTest::keyClick(editor, Qt::Key_Return);
  // The editor closes and the next row opens from the event loop.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.pList()->currentRow() == 2 && pEditor(dialog) != nullptr; }, 30000));
  EXPECT_EQ(mvValues[1], L"Team A");
  EXPECT_EQ(dialog.pList()->currentRow(), 2);
  // Stops the test here if no edit is open, since the next line dereferences the pointer.
  ASSERT_NE(pEditor(dialog), nullptr) << "the next row's edit is open";
  pEditor(dialog)->setText(QStringLiteral("x\u00b6y"));
  QTest::keyClick(pEditor(dialog), Qt::Key_Return);
  // Offscreen the window may not be active, and then no widget of the application has the focus.
  // That is accepted as well, because the button can't get it in that case.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.pOk()->hasFocus() || QApplication::focusWidget() == nullptr; }, 30000));
  EXPECT_EQ(mvValues[2], L"x\r\ny");
  EXPECT_TRUE(dialog.pOk()->hasFocus() || QApplication::focusWidget() == nullptr) << "after the last row OK";
  dialog.OnOK();
  EXPECT_TRUE(mRequest.mbConfirmed && mRequest.mbContinue);
}

TEST_F(MetaValuesDialogTest, LanguageNeutralIsOfferedForNewReferencedGraphicsOnly) {
  mRequest.mbReferencedGraphic = mRequest.mbNewGraphic = true;
  // A start language other than 0, so that switching to neutral and back can be told apart.
  mRequest.miLanguage = 2;
  {
    CDlgFileMetaValues dialog(&mRequest, nullptr);
    dialog.show();
    ASSERT_TRUE(dialog.pNeutral()->isVisible());
    dialog.pNeutral()->click();
    // The click writes straight into the request, without waiting for OK.
    EXPECT_EQ(mRequest.miLanguage, 0);
    dialog.pNeutral()->click();
    EXPECT_EQ(mRequest.miLanguage, 2) << "back to the language of the start";
  }
  // The two graphic flags are still set from above, so it is mbDocument alone that hides the check
  // here.
  mRequest.mbDocument = true;
  CDlgFileMetaValues documents(&mRequest, nullptr);
  documents.show();
  EXPECT_FALSE(documents.pNeutral()->isVisible());
}

}  // namespace
