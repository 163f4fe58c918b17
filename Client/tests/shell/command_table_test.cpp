// The command table of the main window: texts and shortcuts, owners and
// ranges (the routing, accelerators and update pass: main_frame_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "quillon/shell/command_rules.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/command_texts.h"
#include "quillon/shell/view_operations.h"

namespace {

// The second argument picks the language: 2 gives English, 1 German. A tab parts the menu text
// from its shortcuts, and a command without a shortcut has no tab at all. The German texts write
// Strg for Ctrl but keep Shift.
TEST(CommandTable, TextsInBothLanguagesWithTheirShortcuts) {
  struct SCase {
    std::uint32_t id;
    const wchar_t* english;
    const wchar_t* german;
  };
  const SCase cases[] = {
      {32792, L"&Compare file versions\tCtrl+2", L"Dateiversionen &vergleichen\tStrg+2"},
      {32853, L"Filter &Data...\tF4/Ctrl+Shift+F", L"&Daten filtern...\tF4/Strg+Shift+F"},
      {32849, L"&New Folder\tCtrl+Shift+N", L"&Neuer Ordner\tStrg+Shift+N"},
      {32958, L"Search &Backward\tShift+F3", L"&Rückwärts Suchen\tShift+F3"},
      {32912, L"Re&fresh\tF5", L"&Aktualisieren\tF5"},
      {32811, L"&Document Language...", L"&Dokumenten-Sprache..."},
      {34221, L"Copy Value(s) to &Clipboard", L"Wert(e) in &Zwischenablage kopieren"},
      {32844, L"&Generate new Language...", L"&Generiere Sprachversion..."},
  };
  for (const SCase& c : cases) {
    EXPECT_STREQ(pcGetCommandText(c.id, 2), c.english) << c.id;
    EXPECT_STREQ(pcGetCommandText(c.id, 1), c.german) << c.id;
  }
  // Every command with a rule stands in a menu in both languages.
  std::size_t count = 0;
  // The call also sets count. If it stayed 0, the loop below would pass without checking a single
  // rule.
  const SCommandRule* rules = pGetCommandRules(count);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_NE(pcGetCommandText(rules[i].muId, 1), nullptr) << rules[i].muId;
    EXPECT_NE(pcGetCommandText(rules[i].muId, 2), nullptr) << rules[i].muId;
  }
}

TEST(CommandTable, OwnersAndRanges) {
  struct SCase {
    std::uint32_t id;
    eCommandOwner owner;
  };
  // The pairs of neighbouring ids pin the edges: 34206 still belongs to the view while 34207 has
  // no owner, and 57664 goes to the application while 57665 goes to the view.
  const SCase cases[] = {
      {32827, eCommandOwner::kView},           {32772, eCommandOwner::kView},  {32867, eCommandOwner::kView},
      {32912, eCommandOwner::kView},           {34001, eCommandOwner::kView},  {34060, eCommandOwner::kView},
      {34170, eCommandOwner::kView},           {34206, eCommandOwner::kView},  {34207, eCommandOwner::kNone},
      {32914, eCommandOwner::kFrame},          {59392, eCommandOwner::kFrame}, {32904, eCommandOwner::kFrame},
      {57664, eCommandOwner::kApplication},    {57665, eCommandOwner::kView},  {32844, eCommandOwner::kLanguageDialog},
      {32846, eCommandOwner::kLanguageDialog}, {32967, eCommandOwner::kNone},
  };
  for (const SCase& c : cases) EXPECT_EQ(eGetCommandOwner(c.id), c.owner) << c.id;
}

// Each descriptor has its texts in both languages or in neither.
TEST(CommandTable, DescriptorsHaveTextsInBothLanguagesOrNone) {
  // Comparing the two null tests lets a descriptor without any text pass and fails one that has a
  // text in just one language.
  for (const SCommandDescriptor& command : CommandDescriptors())
    EXPECT_EQ(command.mpcEnglish == nullptr, command.mpcGerman == nullptr) << uCommandId(command.meId);
}

// The input is a run of text|pattern pairs closed by "||". Semicolons between patterns become
// spaces, and pairs are joined by ";;". A text that already ends in its pattern, as the first case
// does, doesn't get it a second time; "Tables" does get its "(*.xlsx *.xls)" appended.
TEST(CommandTable, FileFiltersInQtForm) {
  EXPECT_EQ(sQtFileFilter(L"Workflow Definition Files (*.xpdl)|*.xpdl||"), L"Workflow Definition Files (*.xpdl)");
  EXPECT_EQ(sQtFileFilter(L"Tables|*.xlsx;*.xls||"), L"Tables (*.xlsx *.xls)");
  EXPECT_EQ(sQtFileFilter(L"A|*.a|B|*.b||"), L"A (*.a);;B (*.b)");
  EXPECT_EQ(sQtFileFilter(L""), L"");
}

}  // namespace
