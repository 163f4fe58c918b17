// Regular expressions: ECMAScript, case-sensitive, compiled on every call.
// libstdc++ 12's <regex> trips a false -Wmaybe-uninitialized when built with
// the sanitizers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

#include "fundel/find_replace.h"
#include "text_generic.h"

using namespace text_detail;

namespace {

// Finds, extracts, replaces and tests regular expressions, with one template per task shared by
// the narrow and wide overloads. Each task compiles its pattern first, so a malformed one throws
// std::regex_error before the text is searched or changed. Both finders pass their match to one
// helper that picks the wanted group. Matches hold iterators into the searched text, so results
// are copied out as strings while that text is alive.
template <typename Ch>
Str<Ch> groupText(const std::match_results<typename Str<Ch>::const_iterator>& m, DWORD group) {
  // Group 0 is the whole match. A group number the pattern does not have, or a group that took no
  // part in the match, gives an empty text instead of an error.
  if (group >= m.size() || !m[group].matched) return {};
  return m[group].str();
}

template <typename Ch>
void findRegex(const Str<Ch>& text, const Ch* pattern, std::vector<Str<Ch>>& out, DWORD group) {
  std::basic_regex<Ch> re(pattern);
  using It = std::regex_iterator<typename Str<Ch>::const_iterator>;
  // A default-constructed iterator marks the end. Results are appended, so entries already in out
  // stay, and every match adds one entry even when its group is empty.
  for (It it(text.begin(), text.end(), re), end; it != end; ++it) out.push_back(groupText<Ch>(*it, group));
}

template <typename Ch>
Str<Ch> findRegexFirst(const Str<Ch>& text, const Ch* pattern, DWORD group) {
  std::basic_regex<Ch> re(pattern);
  std::match_results<typename Str<Ch>::const_iterator> m;
  // No match and an empty group both return an empty text, so the caller cannot tell them apart.
  if (!std::regex_search(text.begin(), text.end(), m, re)) return {};
  return groupText<Ch>(m, group);
}

template <typename Ch>
void findReplRegex(Str<Ch>& text, const Ch* pattern, const Ch* format) {
  std::basic_regex<Ch> re(pattern);
  // Every match is replaced, and the format may refer to groups as $1 or to the whole match as $&.
  text = std::regex_replace(text, re, format);
}

template <typename Ch>
bool matchesRegex(const Str<Ch>& text, const Ch* pattern) {
  std::basic_regex<Ch> re(pattern);
  // A match anywhere in the text is enough; a pattern meant for the whole text needs ^ and $.
  return std::regex_search(text, re);
}

}  // namespace

void FindRegex(const std::string& text, const char* pattern, std::vector<std::string>& out, DWORD group) {
  findRegex(text, pattern, out, group);
}
void FindRegex(const std::wstring& text, const wchar_t* pattern, std::vector<std::wstring>& out, DWORD group) {
  findRegex(text, pattern, out, group);
}
std::string sFindRegex(const std::string& text, const char* pattern, DWORD group) {
  return findRegexFirst(text, pattern, group);
}
std::wstring sFindRegex(const std::wstring& text, const wchar_t* pattern, DWORD group) {
  return findRegexFirst(text, pattern, group);
}
void FindReplRegex(std::string& text, const char* pattern, const char* format) {
  findReplRegex(text, pattern, format);
}
void FindReplRegex(std::wstring& text, const wchar_t* pattern, const wchar_t* format) {
  findReplRegex(text, pattern, format);
}
bool oMatchesRegex(const std::string& text, const char* pattern) { return matchesRegex(text, pattern); }
bool oMatchesRegex(const std::wstring& text, const wchar_t* pattern) { return matchesRegex(text, pattern); }
