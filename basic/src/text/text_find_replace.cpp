// Literal find and replace, and counting.
#include "fundel/find_replace.h"
#include "text_generic.h"

using namespace text_detail;

namespace {

// Left to right, non-overlapping, never rescanning inserted text.
template <typename Ch>
void findRepl(Str<Ch>& text, View<Ch> search, View<Ch> repl) {
  // An empty search would match at the same position forever, as pos would not move; a text
  // shorter than search cannot match.
  if (search.empty() || text.size() < search.size()) return;
  std::size_t hit = text.find(search.data(), 0, search.size());
  if (hit == Str<Ch>::npos) return;
  Str<Ch> out;
  // Room for growth is a guess of a quarter: 100 characters with a longer repl reserve 125, and
  // append grows out beyond that if needed.
  out.reserve(text.size() + (repl.size() > search.size() ? text.size() / 4 : 0));
  std::size_t pos = 0;
  do {
    // With "aa" replaced by "a", "aaa" gives a hit at 0, pos 2 and no further hit; the rest "a" is
    // added below, giving "aa".
    out.append(text, pos, hit - pos);
    out.append(repl);
    pos = hit + search.size();
  } while ((hit = text.find(search.data(), pos, search.size())) != Str<Ch>::npos);
  out.append(text, pos, Str<Ch>::npos);
  // text stays unchanged up to here, so search and repl may be views into it, and an append that
  // throws leaves it whole.
  text.swap(out);
}


template <typename Ch>
void findReplChar(Str<Ch>& text, Ch search, Ch repl, std::size_t start) {
  for (std::size_t i = start; i < text.size(); ++i)
    if (text[i] == search) text[i] = repl;
}

template <typename Ch>
Str<Ch> findReplToPos(const Str<Ch>& text, const Ch* search, const Ch* repl, std::size_t pos) {
  Str<Ch> tail = text.substr(pos);  // throws std::out_of_range beyond the end
  Str<Ch> head = text.substr(0, pos);
  // Only the head is searched, so a match that crosses pos is left alone: "a-b-c" with "-" to "+"
  // and pos 2 gives "a+b-c".
  findRepl<Ch>(head, cview(search), cview(repl));
  return head + tail;
}

// Counts without overlap, so the result is the number of replacements findRepl would make: "aaaa"
// holds "aa" twice.
template <typename Ch>
DWORD countOccurence(const Str<Ch>& text, View<Ch> search) {
  if (search.empty()) return 0;
  DWORD count = 0;
  for (std::size_t pos = text.find(search.data(), 0, search.size()); pos != Str<Ch>::npos;
       pos = text.find(search.data(), pos + search.size(), search.size()))
    ++count;
  return count;
}

}  // namespace

void FindRepl(std::string& text, const std::string& search, const std::string& repl) {
  // Passing c_str() ends search and repl at their first NUL, though text itself is worked on in
  // full.
  findRepl<char>(text, search.c_str(), repl.c_str());
}
// A null search leaves text as it is; a null repl deletes the matches.
void FindRepl(std::string& text, const char* search, const char* repl) {
  findRepl<char>(text, cview(search), cview(repl));
}
void FindRepl(std::wstring& text, const std::wstring& search, const std::wstring& repl) {
  findRepl<wchar_t>(text, search.c_str(), repl.c_str());
}
void FindRepl(std::wstring& text, const wchar_t* search, const wchar_t* repl) {
  findRepl<wchar_t>(text, cview(search), cview(repl));
}
void FindRepl(std::string& text, char search, char repl, std::size_t start) {
  findReplChar(text, search, repl, start);
}
void FindRepl(std::wstring& text, wchar_t search, wchar_t repl, std::size_t start) {
  findReplChar(text, search, repl, start);
}

std::string sFindReplConst(const std::string& text, const std::string& search, const std::string& repl) {
  std::string out = text;
  FindRepl(out, search, repl);
  return out;
}
std::string sFindReplConst(const std::string& text, const char* search, const char* repl) {
  std::string out = text;
  FindRepl(out, search, repl);
  return out;
}
std::wstring sFindReplConst(const std::wstring& text, const std::wstring& search, const std::wstring& repl) {
  std::wstring out = text;
  FindRepl(out, search, repl);
  return out;
}
std::wstring sFindReplConst(const std::wstring& text, const wchar_t* search, const wchar_t* repl) {
  std::wstring out = text;
  FindRepl(out, search, repl);
  return out;
}

// pos counts in the original text; pos equal to its size covers the whole of it, a larger one
// throws.
std::string sFindReplToPosConst(const std::string& text, const char* search, const char* repl, std::size_t pos) {
  return findReplToPos(text, search, repl, pos);
}
std::wstring sFindReplToPosConst(const std::wstring& text, const wchar_t* search, const wchar_t* repl,
                                 std::size_t pos) {
  return findReplToPos(text, search, repl, pos);
}

DWORD uCountOccurence(const std::string& text, const char* search) {
  return countOccurence<char>(text, cview(search));
}
DWORD uCountOccurence(const std::wstring& text, const wchar_t* search) {
  return countOccurence<wchar_t>(text, cview(search));
}
