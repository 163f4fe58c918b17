/*
 * Checks how property grid items turn typed text into stored values, and how grid cells are
 * validated. The item tests go through sTypeInto, which plays an edit from typing to leaving the
 * editor. The cell tests call uGridNumberCheck and oCheckGridValue, where a failure is reported in
 * a message box. SBoxRecorder catches those boxes in gvShown and switches to English for its
 * lifetime, so the texts can be compared.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "dbdialogs/db_entry.h"
#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fenestra/prop_grid_items.h"
#include "fundel/exception.h"

namespace fenestra_prop_items_test {

std::vector<std::wstring> gvShown;
int RecordBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  gvShown.push_back(text ? text : L"");
  return 1;
}

// Created first in a test that expects boxes. The destructor puts back the earlier box function
// and German, also when an ASSERT leaves the test early.
struct SBoxRecorder {
  SBoxRecorder() : mPrevious(SetMessageBoxFunction(&RecordBox)) {
    gvShown.clear();
    SetUserLanguage(eLangEnglish, false);
  }
  ~SBoxRecorder() {
    SetMessageBoxFunction(mPrevious);
    SetUserLanguage(eLangGerman, false);
  }
  PFN_MessageBoxExW mPrevious;
};

// The value after the user typed `typed` into the editor and left it.
std::wstring sTypeInto(CMFCPropertyGridProperty& property, const std::wstring& typed) {
  // The order matters: the text must be in the editor before OnUpdateValue takes it over, and
  // OnEndEdit closes the edit before the value is read.
  property.SetEditText(typed);
  property.OnUpdateValue();
  property.OnEndEdit();
  return property.GetValue();
}

}  // namespace fenestra_prop_items_test

using namespace fenestra_prop_items_test;

TEST(FenestraPropItems, FreeTextBecomesAContainsPattern) {
  // Text without special characters is trimmed and put between stars. A "*", "?" or "|" anywhere
  // marks it as a finished pattern that is left alone, and empty input becomes "*", which matches
  // anything.
  struct SCase {
    std::wstring typed, stored;
  } cases[] = {
      {L"report", L"*report*"}, {L"rep?rt", L"rep?rt"}, {L"*report", L"*report"},
      {L"", L"*"},              {L"  a b  ", L"*a b*"}, {L"x|y", L"x|y"},
  };
  for (const auto& c : cases) {
    CPropertyGridPropertyEx property(L"Title", L"*", 250, false);
    EXPECT_EQ(sTypeInto(property, c.typed), c.stored) << std::string(c.typed.begin(), c.typed.end());
  }
  CPropertyGridPropertyEx property(L"Title", L"*", 250, false);
  // The limit of 250 includes the added stars: 300 characters are cut to 248, plus 2.
  EXPECT_EQ(sTypeInto(property, std::wstring(300, L'x')), L"*" + std::wstring(248, L'x') + L"*");
  EXPECT_TRUE(property.IsModified());
  EXPECT_EQ(sTypeInto(property, L"*"), L"*");
  EXPECT_FALSE(property.IsModified());  // back at the original
}

TEST(FenestraPropItems, FixedOptionsAndBadDates) {
  SBoxRecorder boxes;
  CPropertyGridPropertyEx fixed(L"Kind", L"*", 250, false);
  fixed.AddOption(L"  Manual ");
  fixed.AllowEdit(false);
  EXPECT_EQ(sTypeInto(fixed, L"  Manual "), L"  Manual ");  // neither trimmed nor made a pattern

  CPropertyGridPropertyEx date(L"Since", L"01.02.2020", 250, true);
  // A text that is no date is refused with one box, and the item falls back to its previous value,
  // so it does not count as modified.
  EXPECT_EQ(sTypeInto(date, L"no date"), L"01.02.2020");
  ASSERT_EQ(gvShown.size(), 1u);
  EXPECT_EQ(gvShown[0], L"Error entering the date.");
  EXPECT_FALSE(date.IsModified());
}

TEST(FenestraPropItems, FileGroupSplitsAndShowsItsParts) {
  // The group keeps no text of its own for the parts: typing splits the text among its sub items,
  // and FormatProperty joins their values again.
  CPropertyGridFileGroupEx group(L"File", 250);
  auto* first = new CPropertyGridFileItemEx(L"Name", L"*", 250);
  auto* second = new CPropertyGridFileItemEx(L"Extension", L"", 250);
  group.AddSubItem(first);
  group.AddSubItem(second);
  // Parts are split at "|" and trimmed. Without a "|" the whole text goes to the first part as a
  // pattern and the second is emptied, also if it held a value from the case before. A third part,
  // as in "x | y |z", is dropped. An empty second part is shown without its separator.
  struct SCase {
    std::wstring typed, first, second, shown;
  } cases[] = {
      {L"a|b", L"a", L"b", L"a|b"},
      {L"abc", L"*abc*", L"", L"*abc*"},
      {L"*", L"*", L"", L"*"},
      {L" x | y |z", L"x", L"y", L"x|y"},
  };
  for (const auto& c : cases) {
    group.SetEditText(c.typed);
    EXPECT_EQ(group.OnUpdateValue(), TRUE);
    EXPECT_EQ(first->GetValue(), c.first);
    EXPECT_EQ(second->GetValue(), c.second);
    EXPECT_EQ(group.FormatProperty(), c.shown);
  }
  CPropertyGridFileGroupEx tiny(L"File", 1);
  tiny.AddSubItem(new CPropertyGridFileItemEx(L"Name", L"abc", 1));
  // The joined text "abc" does not fit the limit of 1, and the result is empty instead of a cut
  // text.
  EXPECT_EQ(tiny.FormatProperty(), L"");
  // A file item is trimmed and cut but never made a pattern.
  CPropertyGridFileItemEx item(L"Name", L"", 5);
  // Cutting comes before trimming: the first 5 characters are two blanks and "abc", and trimming
  // leaves "abc". The other way round would give "abcde".
  EXPECT_EQ(sTypeInto(item, L"  abcdef "), L"abc");
}

TEST(FenestraGridChecks, NumberForms) {
  // An id of 0 means accepted; otherwise it is the number of the message to show. The sign flags
  // also work without a number kind, as for "-0.5" and "0.5", and with no flags even "abc" passes.
  // Zero fails guGridPositive but meets guGridNotNegative.
  struct SCase {
    const wchar_t* value;
    DWORD flags, id;
  } cases[] = {
      {L"12.5e3", guGridDecimal, 0},
      {L"-.5", guGridDecimal, 0},
      {L"5-3", guGridDecimal, 0},
      {L"1,5", guGridDecimal, 38107},
      {L"+5", guGridDecimal, 38107},
      {L"-0", guGridInteger, 0},
      {L"1.0", guGridInteger, 38108},
      {L"- 1", guGridInteger, 38108},
      {L"0", guGridInteger | guGridPositive, 38109},
      {L"0", guGridInteger | guGridNotNegative, 0},
      {L"-1", guGridInteger | guGridNotNegative, 38110},
      {L"-0.5", guGridNotNegative, 38110},
      {L"0.5", guGridPositive, 0},
      {L"abc", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(uGridNumberCheck(c.value, c.flags), c.id) << std::string(c.value, c.value + std::wcslen(c.value));
}

namespace fenestra_prop_items_test {
int giCheckCalls = 0;
// Gives the three outcomes a check function can have: true, false, or an exception. The counter
// shows whether it was called at all.
bool CheckNotLamp(const CWnd*, const std::wstring&, const std::wstring& value, void*) {
  ++giCheckCalls;
  if (value == L"bad") throw CVXExceptionW(fenestra_msg::kDataFieldMustNotEmpty, std::wstring(L"thrown"));
  return value != L"Lamp";
}
}  // namespace fenestra_prop_items_test

TEST(FenestraGridChecks, ChecksInOrder) {
  SBoxRecorder boxes;
  SGridColW column;  // nullable
  column.mpfCheck = &CheckNotLamp;
  std::wstring value;
  giCheckCalls = 0;
  EXPECT_TRUE(oCheckGridValue(nullptr, value, L"Name", column, nullptr));
  EXPECT_EQ(giCheckCalls, 0);  // empty and nullable: no check function

  // Clearing the flags takes away guGridNullable, so the same empty value is now an error.
  column.muFlags = 0;
  EXPECT_FALSE(oCheckGridValue(nullptr, value, L"Name", column, nullptr));
  EXPECT_EQ(gvShown.back(), L"The data field 'Name' must not be empty.");

  column.muFlags = guGridNullable | guGridList;
  // In a nullable list column "<null>" is the entry for no value, and the check rewrites the
  // caller's string to empty.
  value = L"<null>";
  EXPECT_TRUE(oCheckGridValue(nullptr, value, L"Kind", column, nullptr));
  EXPECT_EQ(value, L"");

  column.muFlags = guGridNullable;
  column.muMaxLen = 10;
  value = L"abcdefghijkl";
  std::wstring shortened;
  // The value has 12 characters and the limit is 10. The check fails and hands the first 10 to the
  // last parameter, leaving the value itself as typed; the caller decides whether to take the
  // short form.
  EXPECT_FALSE(oCheckGridValue(nullptr, value, L"Name", column, &shortened));
  EXPECT_EQ(shortened, L"abcdefghij");
  EXPECT_EQ(value.size(), 12u);
  EXPECT_EQ(gvShown.back(), L"The data field 'Name' was reduced to the length of 10 characters.");

  value = L"Lamp";
  EXPECT_FALSE(oCheckGridValue(nullptr, value, L"Name", column, nullptr));
  value = L"bad";
  // The exception does not leave oCheckGridValue: it is shown as a box and counts as a failure.
  // The box names 'thrown', the exception's own parameter, and not the column.
  EXPECT_FALSE(oCheckGridValue(nullptr, value, L"Name", column, nullptr));
  EXPECT_EQ(gvShown.back(), L"The data field 'thrown' must not be empty.");
  value = L"lamp";
  EXPECT_TRUE(oCheckGridValue(nullptr, value, L"Name", column, nullptr));
}

TEST(FenestraGridChecks, PropGridModified) {
  std::vector<SGridCol2W*> none;
  // An empty grid counts as unmodified; otherwise one changed column is enough.
  EXPECT_FALSE(oIsPropGridModified(none));
  SGridCol2W a(L"A", L"1", 1), b(L"B", L"2", 1);
  std::vector<SGridCol2W*> two{&a, &b};
  EXPECT_FALSE(oIsPropGridModified(two));
  b.moModified = true;
  EXPECT_TRUE(oIsPropGridModified(two));
}
