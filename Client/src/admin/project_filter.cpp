/*
 * Decides which projects the open and administration dialogs list. Typed column filters with
 * wildcards are turned into regular expressions, which CProjectFilter compiles once and applies to
 * name, description and note. The row functions combine visibility, group assignment and DTD
 * class, and return indexes into the caller's project array in its order. The class comes from
 * iGetProjectImage, which delivers the image number and the class bit together.
 */
#include "quillon/admin/project_filter.h"

#include "fundel/strings.h"

// The lowest of the bits 1, 2 and 4 decides the base. Bit 2 with kDtdKindS1000D gives 2 + 3 = 5,
// or 12 without groups, and the S1000D class replaces the simple one.
int iGetProjectImage(unsigned dtdKind, unsigned& classBit, bool noGroups) {
  int base = 0;
  classBit = kClassNoDtd;
  if (dtdKind & 1) {
    classBit = kClassSimpleDtd, base = 1;
  } else if (dtdKind & 2) {
    classBit = kClassSimpleDtd, base = 2;
  } else if (dtdKind & 4) {
    classBit = kClassSimpleDtd, base = 3;
  }
  if (dtdKind & kDtdKindS1000D) classBit = kClassS1000D, base += 3;
  return noGroups ? base + 7 : base;
}

namespace {

// One alternative, to be searched: leading and trailing "*" become an open
// start or end (searching is much faster than matching them), any other
// alternative is anchored there.
void AppendAlternative(std::wstring& pattern, const std::wstring& wildcards) {
  if (wildcards.empty()) {
    pattern += L"^$";  // an empty alternative: the empty text
    return;
  }
  const std::size_t first = wildcards.find_first_not_of(L'*');
  if (first == std::wstring::npos) return;  // only "*": any text
  const std::size_t last = wildcards.find_last_not_of(L'*');
  // Anchors appear only where no star was typed: ab*c* becomes ^(?:ab[\s\S]*c) with an open end.
  pattern += first == 0 ? L"^(?:" : L"(?:";
  for (const wchar_t c : wildcards.substr(first, last - first + 1)) {
    // Any character, line breaks too: descriptions and notes may hold them.
    if (c == L'*')
      pattern += L"[\\s\\S]*";
    else if (c == L'?')
      pattern += L"[\\s\\S]";
    else if (std::wstring_view(L"\\.$^+()[]{}").find(c) != std::wstring_view::npos)
      pattern += L'\\', pattern += c;
    else
      pattern += c;
  }
  pattern += L')';
  if (last + 1 == wildcards.size()) pattern += L'$';
}

}  // namespace

std::wstring sWildcardToPattern(const std::wstring& wildcards) {
  std::wstring pattern;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = wildcards.find(L'|', start);
    // start is 0 in the first round only, even if the text begins with a bar, so an empty first
    // alternative still gets its separator.
    if (start != 0) pattern += L'|';
    AppendAlternative(pattern, wildcards.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
    if (bar == std::wstring::npos) return pattern;
    start = bar + 1;
  }
}

SColumnFilter sMakeColumnFilter(const std::wstring& typed) {
  std::wstring text = typed;
  TrimBlanks(text);  // blanks and tabs at both ends
  // Without a pattern the column is not tested at all, so projects whose text is null pass as
  // well.
  if (text.empty() || text == L"*") return {L"*", std::nullopt};
  // Plain text is looked for anywhere: abc becomes *abc*. Once the user types a wildcard or a bar
  // the text is taken as it is, so abc* has to match at the start.
  if (text.find_first_of(L"*?|") == std::wstring::npos) text = L"*" + text + L"*";
  return {text, sWildcardToPattern(text)};
}

CProjectFilter::CProjectFilter(std::array<std::wstring, 3>& typed) {
  for (std::size_t column = 0; column < typed.size(); ++column) {
    SColumnFilter filter = sMakeColumnFilter(typed[column]);
    // The caller's text is replaced by the normalised form, ready to be shown again.
    typed[column] = filter.msShown;
    if (!filter.moPattern) continue;
    mPatterns[column].emplace(*filter.moPattern, std::regex_constants::ECMAScript | std::regex_constants::icase |
                                                     std::regex_constants::optimize);
    // The filter counts as active once one column has a pattern.
    moActive = true;
  }
}

bool CProjectFilter::oMatches(const SProject& project) const {
  const wchar_t* texts[3] = {project.mpwName, project.mpwDescription, project.mpwNote};
  for (std::size_t column = 0; column < mPatterns.size(); ++column) {
    if (!mPatterns[column]) continue;
    // All filtered columns must match, and a null text fails even a pattern that would accept
    // empty text.
    if (texts[column] == nullptr || !std::regex_search(texts[column], *mPatterns[column])) return false;
  }
  return true;
}

bool oProjectVisible(const SProject& project) {
  return project.miAccessLevel <= kLastAccessLevel || project.mbAdministrable;
}

namespace {

bool oClassListed(const SProject& project, unsigned classMask) {
  unsigned classBit = 0;
  // Only the class bit matters here; the returned image number is dropped.
  iGetProjectImage(static_cast<unsigned>(project.miDtdKind), classBit, project.miAssignedGroups == 0);
  return (classBit & classMask) != 0;
}

}  // namespace

std::vector<int> vOpenDialogRows(const SProject* projects, int count, unsigned classMask, const CProjectFilter& filter) {
  std::vector<int> rows;
  for (int i = 0; i < count; ++i) {
    const SProject& project = projects[i];
    // Projects without groups are never offered for opening, whereas vAdminDialogRows can include
    // them on request.
    if (!oProjectVisible(project) || project.miAssignedGroups == 0) continue;
    if (filter.oActive() && !filter.oMatches(project)) continue;
    // A project with no recognised DTD has the bit kClassNoDtd, so it is listed only if the mask
    // holds that bit.
    if (oClassListed(project, classMask)) rows.push_back(i);
  }
  return rows;
}

std::vector<int> vAdminDialogRows(const SProject* projects, int count, unsigned classMask, bool withoutGroups) {
  std::vector<int> rows;
  for (int i = 0; i < count; ++i) {
    const SProject& project = projects[i];
    if (!oProjectVisible(project) || (project.miAssignedGroups == 0 && !withoutGroups)) continue;
    if (oClassListed(project, classMask)) rows.push_back(i);
  }
  return rows;
}
