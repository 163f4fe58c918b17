// The folder-name checks of the folder tree and the proposed new name.
#include "quillon/list/folder_names.h"

#include "fundel/numbers.h"
#include "fundel/strings.h"

// The tab is among the forbidden characters, but an empty name passes, so emptiness must be tested
// elsewhere.
bool oHasForbiddenFolderChar(const std::wstring& name) {
  return name.find_first_of(L"/:\"<>|*?\\\t") != std::wstring::npos;
}

// Measures the name and then the path as each ancestor is put in front with one separator, so
// ancestors must come nearest first. The length only grows: a name of 200 under ancestors of 60
// and 10 measures 200, 261 and 272, which raises miLevelsUp twice. Exactly 255 is already too
// long.
SFolderPathCheck CheckFolderPathLength(const std::wstring& name, const std::vector<std::wstring>& ancestors) {
  constexpr std::size_t kLimit = 255;
  SFolderPathCheck check;
  std::size_t length = name.size();
  const auto measure = [&] {
    if (length < kLimit) return;
    check.mbTooLong = true;
    ++check.miLevelsUp;
  };
  measure();
  for (const std::wstring& ancestor : ancestors) {
    length += ancestor.size() + 1;
    measure();
  }
  return check;
}

// Tries base itself, then base with (2), (3) and so on, comparing without regard to case. "New"
// beside "new" and "NEW (2)" becomes "New (3)". The siblings are finite, so a free number is
// found.
std::wstring sProposedFolderName(const std::wstring& base, const std::vector<std::wstring>& siblings) {
  const auto taken = [&](const std::wstring& candidate) {
    const std::wstring key = sToLower(candidate);
    for (const std::wstring& sibling : siblings)
      if (sToLower(sibling) == key) return true;
    return false;
  };
  std::wstring candidate = base;
  for (int n = 2; taken(candidate); ++n) candidate = base + L" (" + sGetStrIntW(n) + L")";
  return candidate;
}
