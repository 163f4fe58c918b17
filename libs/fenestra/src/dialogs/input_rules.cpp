// When the input dialogs enable OK.
#include "fenestra/input_dialogs.h"

// Decides from the dialog kind, its rule and the texts whether OK is enabled. The trim helper
// strips blanks, tabs and line ends at both ends and makes a text of blanks alone empty.
std::wstring sTrimInput(const std::wstring& text) {
  const wchar_t* blanks = L" \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool oInputOKEnabled(eInputKind kind, bool atStart, const SInputOKRule& rule, const std::wstring& first,
                     const std::wstring& second) {
  switch (kind) {
    case eInputKind::Line:
      return atStart ? rule.bOKAtStart && !first.empty() : !sTrimInput(first).empty();
    case eInputKind::MultiLine:
      // The conditional binds last, so bEmptyAllowed counts only after the start.
      return atStart ? rule.bOKAtStart : rule.bEmptyAllowed || !sTrimInput(first).empty();
    case eInputKind::NameDescription:
    case eInputKind::NameDescriptionNote:
      return !atStart && !first.empty();
    case eInputKind::NameDescriptionSmall:
      // A field blocks OK when it is both required and empty.
      return !(rule.bNameRequired && first.empty()) && !(rule.bDescriptionRequired && second.empty());
  }
  return false;
}
