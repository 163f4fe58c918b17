#include <gtest/gtest.h>

#include "fenestra/input_dialogs.h"

TEST(FenestraInputRules, WhenOKIsEnabled) {
  SInputOKRule plain, okAtStart, emptyAllowed, nameOnly;
  okAtStart.bOKAtStart = true;
  emptyAllowed.bEmptyAllowed = true;
  nameOnly.bDescriptionRequired = false;
  const struct {
    const char* name;
    eInputKind kind;
    bool atStart;
    const SInputOKRule& rule;
    const wchar_t* first;
    const wchar_t* second;
    bool enabled;
  } cases[] = {
      {"line: initial text, start", eInputKind::Line, true, plain, L"text", L"", false},
      {"line: initial text, OK at start", eInputKind::Line, true, okAtStart, L"text", L"", true},
      {"line: empty, OK at start", eInputKind::Line, true, okAtStart, L"", L"", false},
      {"line: blanks", eInputKind::Line, false, plain, L"  \t ", L"", false},
      {"line: text", eInputKind::Line, false, plain, L" a ", L"", true},
      {"multi: start", eInputKind::MultiLine, true, okAtStart, L"", L"", true},
      {"multi: blank lines", eInputKind::MultiLine, false, plain, L"\r\n \r\n", L"", false},
      {"multi: empty allowed", eInputKind::MultiLine, false, emptyAllowed, L"", L"", true},
      {"name: start", eInputKind::NameDescription, true, plain, L"name", L"", false},
      {"name: blanks count", eInputKind::NameDescription, false, plain, L"   ", L"", true},
      {"name: empty", eInputKind::NameDescription, false, plain, L"", L"d", false},
      {"note: blanks count", eInputKind::NameDescriptionNote, false, plain, L" ", L"", true},
      {"small: name only, both required", eInputKind::NameDescriptionSmall, true, plain, L"n", L"", false},
      {"small: both", eInputKind::NameDescriptionSmall, true, plain, L"n", L"d", true},
      {"small: name only required", eInputKind::NameDescriptionSmall, false, nameOnly, L"n", L"", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(oInputOKEnabled(c.kind, c.atStart, c.rule, c.first, c.second), c.enabled) << c.name;
  EXPECT_EQ(sTrimInput(L" \t a b \r\n"), L"a b");
  EXPECT_EQ(sTrimInput(L"   "), L"");
}
