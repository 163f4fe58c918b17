// The language choice against the sample development server: the rows of
// the server's list, the preselection that leaves OK disabled, the neutral
// row, double click and the languages that have no flag.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "../list/list_server_test.h"
#include "quillon/dialogs/dlg_file_lang_sel.h"

namespace dialogs_test {
namespace {

using namespace quillon;

using LanguageSelection = listtest::CSampleServerTest;

TEST_F(LanguageSelection, PresetNeutralAndTheChoice) {
  struct SCase {
    bool neutral;
    std::int32_t preset;
    int rows, preselected;
    int chosenRow;
    std::int32_t id;
    const wchar_t* code;
  };
  // The sample server has three languages. The neutral row comes first, so it makes four rows and
  // answers to id 0. Without it language 2 moves up to row 1, and the preset 0 matches no row,
  // which gives -1.
  const SCase cases[] = {
      {true, 0, 4, 0, 0, 0, L"xx"},
      {false, 2, 3, 1, 1, 2, L"en"},
      {false, 0, 3, -1, 2, 3, L"fr"},
  };
  for (const SCase& c : cases) {
    CDlgFileLangSel dialog(c.neutral);
    // The language must be set before OnInitDialog(), which fills the list and preselects the row.
    dialog.SetLanguage(c.preset);
    dialog.OnInitDialog();
    QListWidget* list = dialog.pGetList();
    ASSERT_EQ(list->count(), c.rows) << c.preset;
    EXPECT_EQ(list->selectedItems().isEmpty() ? -1 : list->row(list->selectedItems().front()), c.preselected);
    // Neither the preselected row nor an emptied selection enables OK; it takes a selection made
    // afterwards.
    EXPECT_FALSE(dialog.pGetOk()->isEnabled());
    list->clearSelection();
    EXPECT_FALSE(dialog.pGetOk()->isEnabled());
    list->item(c.chosenRow)->setSelected(true);
    EXPECT_TRUE(dialog.pGetOk()->isEnabled());
    dialog.OnOK();
    // Starts at -1 so that the neutral id 0 can be told from a value that was not written.
    std::int32_t id = -1;
    ASSERT_TRUE(dialog.oGetLanguage(&id));
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(dialog.rsGetCode(), c.code);
  }
  EXPECT_EQ(CDlgFileLangSel(true).windowTitle(), QStringLiteral("Change Document Language"));
}

TEST_F(LanguageSelection, DoubleClickChoosesAndNoRowNoChoice) {
  CDlgFileLangSel dialog(false);
  dialog.OnInitDialog();
  QListWidget* list = dialog.pGetList();
  ASSERT_EQ(list->item(0)->text(), QStringLiteral("Deutsch"));
  list->item(0)->setSelected(true);
  // The signal alone must store the choice: OnOK() is not called here.
  emit list->itemDoubleClicked(list->item(0));
  std::int32_t id = -1;
  ASSERT_TRUE(dialog.oGetLanguage(&id));
  EXPECT_EQ(id, 1);

  CDlgFileLangSel none(false);
  none.OnInitDialog();
  none.OnOK();
  EXPECT_FALSE(none.oGetLanguage(&id));
}

TEST(LanguageChoice, LanguagesWithoutAFlagGetNoRow) {
  std::vector<SLanguageEntry> languages;
  // Of eight languages the first six get a row. With the neutral row at 0, language 6 sits at
  // index 6, while language 7 has no row to preselect. The image for position 9 is 7.
  for (std::int32_t id = 1; id <= 8; ++id) languages.push_back({id, L"L" + std::to_wstring(id), L"c"});
  const CLanguageChoice choice(true, languages, 6);
  ASSERT_EQ(choice.rvRows().size(), 7u);  // neutral and positions 1 to 6
  EXPECT_EQ(choice.rvRows().back().msName, L"L6");
  EXPECT_EQ(choice.rvRows().back().miImage, 6);
  EXPECT_EQ(choice.iPreselected(), 6);
  EXPECT_EQ(CLanguageChoice(false, languages, 7).iPreselected(), -1);
  EXPECT_EQ(iLanguageImage(9), 7);
}

}  // namespace
}  // namespace dialogs_test
