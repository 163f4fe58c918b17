// The metadata page against the sample development server (offscreen):
// language columns, the pinned predefined rows, the twice-asked deletion of
// stored definitions, the 32-row limit and a cancelled definition dialog.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "admin_dialog_fixture.h"
#include "quillon/admin/dlg_proj_admin_meta.h"
#include "quillon/base/globals.h"
#include "quillon/server/project_calls.h"
#include "rpcmain/free.h"

namespace {

// Loads metadata definitions prepared by SQL into the page, then sorts, deletes and adds through
// it, with answers queued in advance for the message boxes. The constructor inserts two predefined
// definitions, ids 1 and 2, and an ordinary one, id 30, all for documents. Each row carries its
// definition's id as item data, which iRowOfId uses to find it after sorting or deletion.
class ProjAdminMetaTest : public admintest::CAdminDialogTest {
 protected:
  ProjAdminMetaTest() {
    ClearSampleMetadata();
    // The byte 0x1f separates the names by language. The Autor literal is split after each escape
    // because A is a hex digit: written in one piece, the escape would swallow it.
    Execute("INSERT INTO meta_fields (id, project_id, documents, name, rule, neutral, names) VALUES"
            " (1, 1, 1, 'Titel', '@title', 0, 'Titel\x1fTitle\x1fTitre'),"
            " (2, 1, 1, 'DMC', '@dmc', 1, 'DMC'),"
            " (30, 1, 1, 'Autor', '@author', 0, 'Autor\x1f" "Author\x1f" "Auteur')");
  }
  int iRowOfId(int id) {
    for (int row = 0; row < mPage.rGetList().GetItemCount(); ++row)
      if (static_cast<int>(mPage.rGetList().GetItemData(row)) == id) return row;
    return -1;
  }
  CProjAdminProtocol mProtocol;
  CDlgProjAdminMeta mPage{mProtocol};
};

TEST_F(ProjAdminMetaTest, ColumnsPinnedRowsAndTwiceAskedDelete) {
  mPage.Load(devtest::kSample, false);
  EXPECT_EQ(mPage.iLanguageCount(), 3);
  CSortListCtrl& list = mPage.rGetList();
  ASSERT_EQ(list.GetItemCount(), 3);
  list.SortAgain(0, false);  // "@title" would sort first, "@author" last
  EXPECT_EQ(list.GetItemData(0), 1u) << "the predefined rows stay on top after any sort";
  EXPECT_EQ(list.GetItemData(1), 2u);
  // Row 1 is DMC, which is neutral and has a single name, so dashes fill this column.
  EXPECT_EQ(list.GetItemText(1, 2), L"-------") << "a neutral definition's other languages";
  list.SelectItem(iRowOfId(2));
  EXPECT_FALSE(mPage.pDeleteButton()->isEnabled()) << "predefined";
  list.SelectItem(iRowOfId(30));
  ASSERT_TRUE(mPage.pDeleteButton()->isEnabled());
  // Yes to the first question and No to the second: the definition must survive.
  Answer({IDYES, IDNO});
  mPage.OnDelete();
  // Kept in a variable because reading the messages also empties them.
  const std::vector<std::wstring> asked = vShown();
  ASSERT_EQ(asked.size(), 2u) << "a stored definition asks twice";
  // The user reads the questions, not "Error No. N is unknown".
  EXPECT_NE(asked[0].find(L"Do you really want to delete the marked metadata definition?"), std::wstring::npos)
      << asked[0];
  EXPECT_NE(asked[1].find(L"Existing values of the selected metadata definition will be deleted as well."),
            std::wstring::npos)
      << asked[1];
  EXPECT_EQ(list.GetItemCount(), 3);
  Answer({IDYES, IDYES});
  mPage.OnDelete();
  EXPECT_EQ(list.GetItemCount(), 2);
  mPage.Save();
  SMetaDefList* stored = nullptr;
  ASSERT_TRUE(oRpcMetaDefList(gSession, true, nullptr, stored));
  EXPECT_EQ(stored->miCount, 2);
  FreeRpcMetaDefList(stored);

  // The definition dialog comes up; cancelled, it adds nothing.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  mPage.OnNew();
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_FALSE(mPage.oModified());
}

TEST_F(ProjAdminMetaTest, LimitOfThirtyTwoPerSetAndReadOnly) {
  // Ids 31 to 59 are 29 rows; with the three from the constructor that makes exactly 32.
  Execute("WITH RECURSIVE n(i) AS (SELECT 31 UNION ALL SELECT i + 1 FROM n WHERE i < 59)"
          " INSERT INTO meta_fields (id, project_id, documents, name, rule) SELECT i, 1, 1, 'f' || i, '@f' || i FROM n");
  mPage.Load(devtest::kSample, false);
  ASSERT_EQ(mPage.rGetList().GetItemCount(), 32);
  vShown();
  // No timer is queued here: the limit has to stop the command before a dialog opens, or the test
  // would hang.
  mPage.OnNew();
  const std::vector<std::wstring> shown = vShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(L"The number of metadata definitions is limited to 32."), std::wstring::npos) << shown[0];
  mPage.SetGraphics(true);
  EXPECT_EQ(mPage.rGetList().GetItemCount(), 0) << "graphics are a set of their own";
  mPage.Load(devtest::kSample, true);
  EXPECT_FALSE(mPage.pNewButton()->isEnabled());
  EXPECT_TRUE(mPage.pSetButton()->isEnabled());
}

}  // namespace
