// The TOC editor's rules without widgets: document commands, the context
// menu's shape, the key table, the export name and the head check, the
// variable rules and the administration's buttons and copy request.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "quillon/base/commands.h"
#include "quillon/toc/toc_editor.h"
#include "quillon/toc/toc_model.h"
#include "quillon/toc/toc_rules.h"

namespace quillon {
namespace {

// The check commands are compared as one set, so a surplus command fails a case just as a missing
// one does. Read and edit are compared on their own because they don't simply follow each other:
// the document checked out by the user can be edited but not opened for reading, while the other
// refused states can be read but not edited.
TEST(TocDocCommands, FollowTheRecordTheRightsAndTheLabelView) {
  using V = eViewFlag;
  using Flags = std::set<eViewFlag>;
  const Flags checks = {V::kCheckIn, V::kTempCheckIn, V::kCheckOut, V::kUndoCheckOut};
  struct SCase {
    const char* name;
    STocDocState state;
    bool read, edit;
    Flags checksOn;
  };
  // Base state for the cases. The copies below change only what their case is about, so a
  // different result can be traced to that change. Keep the copies after miDocLevel is set, or
  // they start from level 0.
  STocDocState free{};
  free.miDocLevel = 3;
  // Both flags belong together here: moCheckedOut without moCheckedOutByMe is the state of a
  // document held by somebody else, which loses all four check commands.
  STocDocState mine = free;
  mine.moCheckedOut = mine.moCheckedOutByMe = true;
  STocDocState other = free;
  other.moCheckedOut = true;
  STocDocState label = free;
  label.moLabelView = true;
  // Level 5 must lose editing and check-out, which level 3 has. The cases use just these two
  // levels, so they don't show where between them the right ends.
  STocDocState reader = free;
  reader.miDocLevel = 5;
  STocDocState released = free;
  released.miStatus = 8;
  const SCase cases[] = {
      {"free", free, true, true, {V::kCheckOut}},
      {"checked out by me", mine, false, true, {V::kCheckIn, V::kTempCheckIn, V::kUndoCheckOut}},
      {"checked out by another", other, true, false, {}},
      {"label view", label, true, false, {}},
      {"reader", reader, true, false, {}},
      {"released", released, true, false, {}},
  };
  for (const SCase& c : cases) {
    const CommandFlags on = DocCommandsFor(c.state);
    EXPECT_EQ(oFlag(on, V::kRead), c.read) << c.name;
    EXPECT_EQ(oFlag(on, V::kEdit), c.edit) << c.name;
    // Gathers which of the four flags are on. For the document checked out by the user this gives
    // check-in, temporary check-in and undo, and no check-out. Flags outside the list aren't
    // looked at here.
    Flags checksOn;
    for (eViewFlag flag : checks)
      if (oFlag(on, flag)) checksOn.insert(flag);
    EXPECT_EQ(checksOn, c.checksOn) << c.name;
    EXPECT_TRUE(oFlag(on, V::kExport) && oFlag(on, V::kProperties)) << c.name;
    EXPECT_FALSE(oFlag(on, V::kDataModuleView)) << c.name << ": not an S1000D project";
  }
  // The data module view needs the project flag 0x10000 together with a parsable document. Adding
  // bit 2 makes the flags 0x10002 and turns the command off again, although the first bit is still
  // set.
  STocDocState module = free;
  module.muProjectFlags = 0x10000;
  module.moParsable = true;
  EXPECT_TRUE(oFlag(DocCommandsFor(module), V::kDataModuleView));
  module.muProjectFlags |= 2;
  EXPECT_FALSE(oFlag(DocCommandsFor(module), V::kDataModuleView));
}

// The texts of a popup's items, "-" for a separator.
std::vector<std::wstring> vTexts(const STocMenuItem& menu) {
  // Lists one level only: a popup appears by its own text and its items are left out. Each item
  // gives exactly one text, so an index into the result is also the item's position in the menu.
  std::vector<std::wstring> texts;
  for (const auto& item : menu.mvItems) texts.push_back(item.oIsSeparator() ? L"-" : item.msText);
  return texts;
}

// Searches depth first through nested popups. The text must match in full, including the ampersand
// of the access key, and a popup's own title counts as a hit. The title of the menu passed in
// isn't compared.
bool oHas(const STocMenuItem& menu, const std::wstring& text) {
  for (const auto& item : menu.mvItems)
    if (item.msText == text || (item.oIsPopup() && oHas(item, text))) return true;
  return false;
}

TEST(TocContextMenu, TheElementPopupFollowsTheEntryKind) {
  struct SCase {
    const char* name;
    STocMenuEntry entry;
    bool document, showSubToc, readWith, editWith;
  };
  // The entry's kind comes before its program flags: the chapter has both flags set and still gets
  // neither "Read With" nor "Edit With". For documents and title pages the third value brings
  // "Read With" and the fourth "Edit With", independently of each other.
  const SCase cases[] = {
      {"chapter", {eTocEntryChapter, false, true, true}, false, false, false, false},
      {"index list", {eTocEntryIndex, false, false, false}, false, false, false, false},
      {"sub-TOC reference", {eTocEntryDocument, true, false, false}, false, true, false, false},
      {"document without programs", {eTocEntryDocument, false, false, false}, true, false, false, false},
      {"document with programs", {eTocEntryDocument, false, true, true}, true, false, true, true},
      {"title page with a reader", {eTocEntryTitlePage, false, true, false}, true, false, true, false},
  };
  for (const SCase& c : cases) {
    const STocMenuItem menu = ElementMenu(c.entry, false);
    EXPECT_EQ(oHas(menu, L"Do&cument"), c.document) << c.name;
    EXPECT_EQ(oHas(menu, L"Sh&ow Sub TOC"), c.showSubToc) << c.name;
    EXPECT_EQ(oHas(menu, L"Read With"), c.readWith) << c.name;
    EXPECT_EQ(oHas(menu, L"Edit With"), c.editWith) << c.name;
    const auto texts = vTexts(menu);
    // Starts at 1 because each text is compared with the one before it; a menu with one item or
    // none has no pair to check.
    for (std::size_t i = 1; i < texts.size(); ++i)
      EXPECT_FALSE(texts[i] == L"-" && texts[i - 1] == L"-") << c.name << ": two separators in a row";
  }
  // The second argument true selects the German texts. Index 1 also pins the place: deleting must
  // be the second item of the popup.
  EXPECT_EQ(vTexts(ElementMenu({eTocEntryChapter, false, false, false}, true))[1], L"Eintrag &löschen");
  EXPECT_TRUE(oHas(NoElementMenu(false), L"Mark a&ll Documents"));
  EXPECT_TRUE(oHas(NoElementMenu(true), L"Varia&blen..."));
}

TEST(TocKeys, TheTableNeedsItsModifiersAndState) {
  // Full state with the rights to edit. The move flags and moCanRedo stay false, which is why
  // Ctrl+Shift+Up is swallowed and Ctrl+Shift+Z does nothing until the moving state sets them.
  STocKeyState open{};
  open.moTocOpen = true;
  open.miTocLevel = 4;
  open.moEntrySelected = open.moCanUndo = open.moSaveOn = open.moModified = true;
  STocKeyState renaming = open;
  renaming.moLabelEdit = true;
  // During a drag Escape ends it and other keys are swallowed, so Ctrl+N, which runs a command in
  // the open state, must not start a new TOC halfway through.
  STocKeyState dragging = open;
  dragging.moDragging = true;
  // Level 5 instead of 4 is enough to block Delete, F2 and Ctrl+S, even though moSaveOn and
  // moEntrySelected are still true.
  STocKeyState reader = open;
  reader.miTocLevel = 5;
  STocKeyState hidden = open;
  hidden.moPaneVisible = false;
  STocKeyState moving = open;
  moving.moMoveUpOn = moving.moMoveDownOn = moving.moCanRedo = true;
  STocKeyState root = open;
  root.moEntrySelected = false;
  using A = eTocKeyAction;
  using C = eCommand;
  struct SCase {
    const char* name;
    int key;
    unsigned mods;
    STocKeyState state;
    A action;
    // Cases without a command leave this at zero, and the loop then expects the result's key text
    // to give the same id as C{0}. A key that is refused or swallowed therefore can't carry a
    // command along unnoticed.
    C command = C{0};  // the command a chosen key runs
  };
  // Modifiers must match exactly for the letters: Ctrl+Alt+N and Ctrl+Shift+N aren't Ctrl+N.
  // Delete is looser and also works with Shift. None and Swallow both run no command but are
  // different results: Ctrl+E without an entry is swallowed, Ctrl+S for a reader is None.
  const SCase cases[] = {
      {"Delete", kKeyDelete, kModNone, open, A::Choose, C::kTocDeleteEntry},
      {"Shift+Delete", kKeyDelete, kModShift, open, A::Choose, C::kTocDeleteEntry},
      {"Delete while renaming edits text", kKeyDelete, kModNone, renaming, A::None},
      {"Return while renaming", kKeyReturn, kModNone, renaming, A::ToLabelEdit},
      {"Delete for a reader", kKeyDelete, kModNone, reader, A::None},
      {"Escape while dragging", kKeyEscape, kModNone, dragging, A::EndDrag},
      {"a letter while dragging", 'N', kModCtrl, dragging, A::Swallow},
      {"F1", kKeyF1, kModNone, open, A::Help},
      {"F2", kKeyF2, kModNone, open, A::Choose, C::kTocRenameEntry},
      {"F2 for a reader", kKeyF2, kModNone, reader, A::None},
      {"Ctrl+N", 'N', kModCtrl, open, A::Choose, C::kTocNew},
      {"Ctrl+Alt+N", 'N', kModCtrl | kModAlt, open, A::None},
      {"Ctrl+Shift+N", 'N', kModCtrl | kModShift, open, A::None},
      {"Ctrl+N with the pane hidden", 'N', kModCtrl, hidden, A::None},
      {"Ctrl+O", 'O', kModCtrl, open, A::Choose, C::kTocOpen},
      {"Ctrl+P", 'P', kModCtrl, open, A::Choose, C::kTocPublishing},
      {"Ctrl+S", 'S', kModCtrl, open, A::Choose, C::kTocSave},
      {"Ctrl+S for a reader", 'S', kModCtrl, reader, A::None},
      {"Ctrl+Shift+Up without the move", kKeyUp, kModCtrl | kModShift, open, A::Swallow},
      {"Ctrl+Shift+Up", kKeyUp, kModCtrl | kModShift, moving, A::Choose, C::kTocShiftUpwards},
      {"Ctrl+Shift+Down", kKeyDown, kModCtrl | kModShift, moving, A::Choose, C::kTocShiftDownwards},
      {"Ctrl+Z", 'Z', kModCtrl, open, A::Choose, C::kTocUndo},
      {"Ctrl+Shift+Z without redo", 'Z', kModCtrl | kModShift, open, A::None},
      {"Ctrl+Y", 'Y', kModCtrl, moving, A::Choose, C::kTocRedo},
      {"Ctrl+Shift+Z", 'Z', kModCtrl | kModShift, moving, A::Choose, C::kTocRedo},
      {"Ctrl+E", 'E', kModCtrl, open, A::Choose, C::kExport},
      {"Ctrl+E without an entry", 'E', kModCtrl, root, A::Swallow},
      {"Ctrl+H", 'H', kModCtrl, open, A::Choose, C::kDataModuleView},
      {"Ctrl+A", 'A', kModCtrl, open, A::Choose, C::kTocMarkAllDocuments},
      {"Ctrl+D", 'D', kModCtrl, open, A::Choose, C::kTocMarkDocuments},
  };
  for (const SCase& c : cases) {
    const STocKeyResult result = TocKeyAction(c.key, c.mods, c.state);
    EXPECT_EQ(result.meAction, c.action) << c.name;
    // The result names its key as text, and uTocKeyCommand turns that text into the command id.
    // This checks the key table and the lookup together, so a key text that the lookup doesn't
    // know fails here.
    EXPECT_EQ(uTocKeyCommand(result.mpcKeys), uCommandId(c.command)) << c.name;
  }
  EXPECT_EQ(uTocKeyCommand("Ctrl+Q"), 0u);
}

TEST(TocFiles, TheExportNameAndTheHeadCheck) {
  // Each character that is not allowed becomes one underscore and blanks stay. The slash and the
  // colon give "1_2_", and the closing quote, bar, star and question mark give the four
  // underscores after the x.
  EXPECT_EQ(sTocExportFileName(L"Manual 1/2: \"x\"|*?"), L"TOC_Manual 1_2_ _x____");
  struct SCase {
    const char* content;
    bool accepted;
  };
  // An XML declaration and a comment may come before the root element. The root's name is compared
  // with its case and to its end, so neither "tocstruct" nor the longer "TocStructs" passes, and
  // an empty file is refused.
  const SCase cases[] = {
      {"<?xml version=\"1.0\"?>\n<!-- c -->\n<TocStruct language=\"en\"/>", true},
      {"<tocstruct/>", false},
      {"<TocStructs/>", false},
      {"", false},
  };
  for (const SCase& c : cases) {
    const std::string path = ::testing::TempDir() + "toc_rules_head.xml";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // it is checked. All cases share one path; opening the stream cuts off what the previous case
    // wrote.
    std::ofstream(path, std::ios::binary) << c.content;
    EXPECT_EQ(oIsTocStructFile(std::wstring(path.begin(), path.end())), c.accepted) << c.content;
  }
  EXPECT_FALSE(oIsTocStructFile(L"/no/such/toc.xml"));
}

TEST(TocVariables, TheRulesByName) {
  struct SCase {
    const wchar_t* name;
    const wchar_t* value;
    DWORD message;
  };
  // Zero means accepted, any other number is the message to show. Names are matched with their
  // case: "issuer" with the value "K" passes because only "Issuer" has the rule. "Modelic" takes
  // two characters but neither one nor fifteen, and an empty value is refused for "Title" but not
  // for a name without a rule.
  const SCase cases[] = {
      {L"Issuer", L"K1234", 0},     {L"Issuer", L"K123", 50911}, {L"issuer", L"K", 0},
      {L"Issuer", L"K12\u00e94", 50911}, {L"Number", L"00001", 0}, {L"Number", L"0001a", 50912},
      {L"IssNo", L"001", 0},        {L"IssNo", L"01", 50913},    {L"SecClass", L"07", 0},
      {L"SecClass", L"00", 50914},  {L"SecClass", L"7", 50914},  {L"QA", L"0", 0},
      {L"QA", L"1TT+2OO", 0},       {L"QA", L"2TT", 50915},      {L"QA", L"1TT+", 50915},
      {L"QA", L"1TX", 50915},       {L"Modelic", L"ZS", 0},      {L"Modelic", L"Z", 50910},
      {L"Modelic", L"ABCDEFGHIJKLMNO", 50910}, {L"Title", L"", 50916}, {L"Title", L"x", 0},
      {L"Unknown", L"", 0},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(uTocVarRuleMessage(c.name, c.value), c.message) << std::string(c.name, c.name + wcslen(c.name));
}

TEST(TocVariables, StandardVariablesOnlyWhenMissingAndNamesAnyCase) {
  // The existing names are compared without regard to case, so "title" keeps a second Title from
  // being added. "Own" is no standard variable and has no effect on the result.
  const auto missing = MissingStandardVariables({L"title", L"QA", L"Own"}, L"Manual", L"K1234");
  std::vector<std::wstring> names;
  for (const auto& variable : missing) names.push_back(variable.msName);
  // The order is part of the expectation, and the check below relies on it: index 1 is Issuer,
  // which takes its value from the third argument.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Modelic", L"Issuer", L"Number", L"IssNo", L"SecClass", L"Rfu",
                                              L"Remarks"}));
  EXPECT_EQ(missing[1].msValue, L"K1234");
  EXPECT_EQ(MissingStandardVariables({}, L"Manual", L"").front().msValue, L"Manual");

  // The third argument is the index of the variable being renamed, which is left out of the
  // comparison. "number" at index 1 meets only itself and is free, "NUMBER" at index 0 meets the
  // other entry, and -1 leaves out nothing.
  const std::vector<std::wstring> list = {L"Title", L"Number"};
  EXPECT_TRUE(oHasOtherTocVarName(list, L"NUMBER", 0)) << "renaming Title to another's name";
  EXPECT_FALSE(oHasOtherTocVarName(list, L"number", 1)) << "keeping its own name";
  EXPECT_TRUE(oHasOtherTocVarName(list, L"title", -1)) << "a new variable";
}

TEST(TocAdministration, ButtonsByRowsProjectAndRights) {
  STocAdminState one{};
  one.miSelected = 1;
  one.moWorkflow = one.moWorkflowAdmin = true;
  STocAdminButtons b = TocAdminButtons(one);
  EXPECT_TRUE(b.moExport && b.moCopy && b.moDelete && b.moProperties && b.moNewLabel && b.moStatus && b.moShow);
  EXPECT_TRUE(b.moStartWorkflow && !b.moCancelWorkflow);
  // The three flags are set together, so the checks pin their joint result and not which flag
  // turns off which button.
  one.moActivity = true;
  one.moInReview = true;
  one.moOpenInEditor = true;
  b = TocAdminButtons(one);
  EXPECT_TRUE(!b.moStartWorkflow && b.moCancelWorkflow && !b.moStatus && !b.moShow);
  // The activity is still running, but without the administrator's right it can't be cancelled
  // either.
  one.moWorkflowAdmin = false;
  b = TocAdminButtons(one);
  EXPECT_FALSE(b.moStartWorkflow || b.moCancelWorkflow);
  STocAdminState none = one;
  none.miSelected = 0;
  b = TocAdminButtons(none);
  EXPECT_FALSE(b.moExport || b.moNewLabel || b.moVariables || b.moShow);
  // Copies the state as it is by now, with the activity running and no workflow right. With two
  // rows selected a new label is still possible, while exporting needs a single row.
  STocAdminState two = one;
  two.miSelected = 2;
  b = TocAdminButtons(two);
  EXPECT_TRUE(b.moNewLabel && !b.moExport && !b.moStatus);
  // The right is given back and the activity cleared, which offered the start button in the first
  // check. Only the project's missing workflow is left to keep both buttons off.
  STocAdminState noWorkflow = one;
  noWorkflow.moWorkflow = false;
  noWorkflow.moWorkflowAdmin = true;
  noWorkflow.moActivity = false;
  b = TocAdminButtons(noWorkflow);
  EXPECT_FALSE(b.moStartWorkflow || b.moCancelWorkflow);
}

TEST(TocAdministration, ACopyToAnotherProjectIsStructureOnly) {
  STocCopyChoice choice;
  choice.miSourceTocId = 3;
  choice.msNewName = L"Copy";
  choice.miProjectId = 7;
  choice.moSubTocs = true;
  // Within the same project the target stays 0 although miProjectId is 7, and the wish for
  // sub-TOCs is dropped. Once moOtherProject is set, the same choice gives target 7, keeps the
  // sub-TOCs and forces structure only.
  STocCopyValues v = TocCopyValues(choice);
  EXPECT_EQ(v.miTargetProject, 0);
  EXPECT_FALSE(v.moStructureOnly || v.moSubTocs) << "sub-TOCs only for another project";
  choice.moOtherProject = true;
  v = TocCopyValues(choice);
  EXPECT_EQ(v.miTargetProject, 7);
  EXPECT_TRUE(v.moStructureOnly && v.moSubTocs && v.moVariables);
}

}  // namespace
}  // namespace quillon
