/*
 * Checks the rules behind the combo boxes and trees without creating a widget: tooltip shortening,
 * the look of grouped items, the selection colours and the text shown for COM errors. The
 * functions under test return plain values, except ShowComError, whose message box is replaced by
 * a recorder.
 */
#include <gtest/gtest.h>

#include "fenestra/combos.h"
#include "fenestra/messages.h"
#include "fenestra/trees.h"

TEST(FenestraComboRules, ToolTipsOf79And80Characters) {
  std::wstring shortTip(79, L'x'), longTip(80, L'y');
  EXPECT_EQ(sListBoxTipText(shortTip), shortTip);
  // From 80 characters on, the first 76 are kept and three dots added, which makes 79 again.
  EXPECT_EQ(sListBoxTipText(longTip), std::wstring(76, L'y') + L"...");
  EXPECT_EQ(sListBoxTipText(L""), L"");
}

TEST(FenestraComboRules, GroupedItemLook) {
  constexpr DWORD none = CGroupedComboBox::guDefaultColor;
  // Indent only with groups and left alignment.
  EXPECT_EQ(sGroupedItemLook(false, none, 0, false, 0).iIndent, 0);
  // The last argument is the number of groups. With groups, an ordinary item is indented by 16 and
  // a heading, marked by the first argument, by 6; the style bits 0x10 and 0x20 each take the
  // indent away.
  EXPECT_EQ(sGroupedItemLook(false, none, 0, false, 2).iIndent, 16);
  EXPECT_EQ(sGroupedItemLook(true, none, 0, false, 2).iIndent, 6);
  EXPECT_EQ(sGroupedItemLook(false, none, 0x10, false, 2).iIndent, 0);
  EXPECT_EQ(sGroupedItemLook(false, none, 0x20, false, 2).iIndent, 0);
  EXPECT_EQ(sGroupedItemLook(false, none, 0x30, false, 2).eAlign, Qt::AlignHCenter);
  EXPECT_EQ(sGroupedItemLook(false, none, 0x20, false, 2).eAlign, Qt::AlignRight);
  SGroupedItemLook heading = sGroupedItemLook(true, none, 0x03, true, 1);
  EXPECT_TRUE(heading.oBold);
  EXPECT_TRUE(heading.oItalic);
  EXPECT_EQ(heading.uBackground, RGB(240, 240, 240));  // headings never show the selection
  EXPECT_EQ(heading.uText, RGB(90, 90, 90));
  SGroupedItemLook own = sGroupedItemLook(false, RGB(1, 2, 3), 0, true, 1);
  // An item's own colour wins over the selection: the fourth argument says selected, yet the
  // background stays RGB(1, 2, 3).
  EXPECT_EQ(own.uBackground, RGB(1, 2, 3));
  EXPECT_EQ(own.uText, 0u);
  SGroupedItemLook selected = sGroupedItemLook(false, none, 0, true, 1);
  EXPECT_EQ(selected.uBackground, guSelectionColor);
  EXPECT_TRUE(sGroupedItemLook(false, none, 0, false, 1).oSystemColors);
}

TEST(FenestraComboRules, TreeSelectionColours) {
  // The value 7 is neither of the colours that can be set, so finding it again shows that the
  // false case wrote nothing.
  COLORREF text = 7, back = 7;
  EXPECT_FALSE(oTreeItemColors(false, false, text, back));
  EXPECT_EQ(text, 7u);
  EXPECT_TRUE(oTreeItemColors(false, true, text, back));
  EXPECT_EQ(text, 0u);
  EXPECT_EQ(back, RGB(144, 200, 246));
}

TEST(FenestraComboRules, ComErrorText) {
  // Without a description the error text is built from the place and line passed in; with one, as
  // below, the description stands alone.
  EXPECT_EQ(sComErrorText(_com_error(E_FAIL), "libs\\fenestra\\DialogDB", 918),
            L"General error in libs\\fenestra\\DialogDB(918)");
  EXPECT_EQ(sComErrorText(_com_error(E_FAIL, L"Timeout expired"), "x.cpp", 1), L"Timeout expired");
}

namespace {
std::wstring gsFenestraComErrorShown;
int RecordComErrorBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  gsFenestraComErrorShown = text ? text : L"";
  return 1;
}
}  // namespace

TEST(FenestraComboRules, ShowComErrorShowsTheTextAsError39035) {
  // The box function is shared by the whole program, so the previous one is kept and put back
  // right after the call.
  PFN_MessageBoxExW previous = SetMessageBoxFunction(RecordComErrorBox);
  _com_error error(E_FAIL);
  ShowComError(error, "libs\\fenestra\\DialogDB", 918);
  SetMessageBoxFunction(previous);
  EXPECT_EQ(gsFenestraComErrorShown, L"General error in libs\\fenestra\\DialogDB(918)");
}
