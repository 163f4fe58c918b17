// Comparisons without case, substring tests, list membership, local hosts and
// web addresses.
#include <cctype>
#include <cwctype>

#include "fundel/machine.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "text_generic.h"

using namespace text_detail;

namespace {

// The cast to unsigned char comes first because tolower is undefined for negative values other
// than EOF, which a signed char above 127 would give.
unsigned lowerCode(char c) { return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c))); }
unsigned lowerCode(wchar_t c) { return static_cast<unsigned>(std::towlower(static_cast<wint_t>(c))); }

// As the C runtime's case-insensitive compare: lowered, unsigned, up to NUL.
template <typename Ch>
int compareNoCase(const Str<Ch>& a, const Str<Ch>& b) {
  // An embedded NUL ends the comparison here, whatever size() says.
  const Ch* pa = a.c_str();
  const Ch* pb = b.c_str();
  for (;; ++pa, ++pb) {
    unsigned ca = lowerCode(*pa), cb = lowerCode(*pb);
    // Tested before the end of text, so the loop never runs past the shorter one: "ab" against
    // "abc" meets 0 against 'c' and gives -1.
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

// A null needle is contained in nothing, while an empty one is found at position 0 of any text
// when case counts.
template <typename Ch>
bool contains(const Str<Ch>& text, const Ch* needle, bool caseSensitive) {
  if (!needle) return false;
  if (caseSensitive) return text.find(needle) != Str<Ch>::npos;
  return sToLower(text).find(sToLower(Str<Ch>(needle))) != Str<Ch>::npos;
}

// Null and empty prefixes both match, unlike the null needle of contains.
template <typename Ch>
bool startsWith(const Str<Ch>& text, const Ch* prefix, bool caseSensitive) {
  if (!prefix || !*prefix) return true;
  Str<Ch> p(prefix);
  if (p.size() > text.size()) return false;
  if (caseSensitive) return text.compare(0, p.size(), p) == 0;
  return sToLower(text.substr(0, p.size())) == sToLower(p);
}

template <typename Ch>
bool endsWith(const Str<Ch>& text, const Ch* suffix, bool caseSensitive) {
  if (!suffix || !*suffix) return true;
  Str<Ch> s(suffix);
  // Must precede the subtraction below, which is unsigned and would wrap for a suffix longer than
  // the text.
  if (s.size() > text.size()) return false;
  // For "report.pdf" and ".pdf" this is 10 - 4 = 6, the position where the tail begins.
  std::size_t from = text.size() - s.size();
  if (caseSensitive) return text.compare(from, s.size(), s) == 0;
  return sToLower(text.substr(from)) == sToLower(s);
}

template <typename Ch>
bool inListNoCase(const std::vector<Str<Ch>>& list, const Str<Ch>& text) {
  for (const Str<Ch>& item : list)
    if (compareNoCase(item, text) == 0) return true;
  return false;
}

template <typename Ch>
bool isLocalhost(const Str<Ch>& host, const Str<Ch>& computerName) {
  // The two addresses are matched as exact text, so another spelling of the same address, such as
  // "0:0:0:0:0:0:0:1", does not match here.
  if (host == lit<Ch>("127.0.0.1") || host == lit<Ch>("::1")) return true;
  return compareNoCase(host, lit<Ch>("localhost")) == 0 || compareNoCase(host, lit<Ch>("loopback")) == 0 ||
         compareNoCase(host, computerName) == 0;
}

template <typename Ch>
bool isValidHttpUrl(const Str<Ch>& text) {
  return text.starts_with(lit<Ch>("http://")) || text.starts_with(lit<Ch>("https://"));
}

}  // namespace

bool oCompEqualNoCase(const std::string& a, const std::string& b) { return compareNoCase(a, b) == 0; }
bool oCompEqualNoCase(const std::wstring& a, const std::wstring& b) { return compareNoCase(a, b) == 0; }
// A strict order: texts equal but for case give false both ways round, as an ordered container
// asks of its comparison.
bool oCompLessNoCase(const std::string& a, const std::string& b) { return compareNoCase(a, b) < 0; }
bool oCompLessNoCase(const std::wstring& a, const std::wstring& b) { return compareNoCase(a, b) < 0; }

bool oContains(const std::string& text, const char* needle, bool caseSensitive) {
  return contains(text, needle, caseSensitive);
}
bool oContains(const std::wstring& text, const wchar_t* needle, bool caseSensitive) {
  return contains(text, needle, caseSensitive);
}
bool oStartsWith(const std::string& text, const char* prefix, bool caseSensitive) {
  return startsWith(text, prefix, caseSensitive);
}
bool oStartsWith(const std::wstring& text, const wchar_t* prefix, bool caseSensitive) {
  return startsWith(text, prefix, caseSensitive);
}
bool oEndsWith(const std::string& text, const char* suffix, bool caseSensitive) {
  return endsWith(text, suffix, caseSensitive);
}
bool oEndsWith(const std::wstring& text, const wchar_t* suffix, bool caseSensitive) {
  return endsWith(text, suffix, caseSensitive);
}
bool oIsInListNoCase(const std::vector<std::string>& list, const std::string& text) {
  return inListNoCase(list, text);
}
bool oIsInListNoCase(const std::vector<std::wstring>& list, const std::wstring& text) {
  return inListNoCase(list, text);
}

// The computer name is read anew on each call. It is the host name's first label, cut to 15 UTF-16
// units, so a host given with its domain does not match it.
bool oIsLocalhost(const std::string& host) { return isLocalhost(host, sGetComputerNameA()); }
bool oIsLocalhost(const std::wstring& host) { return isLocalhost(host, sGetComputerNameW()); }
bool oIsValidHttpUrl(const std::string& text) { return isValidHttpUrl(text); }
bool oIsValidHttpUrl(const std::wstring& text) { return isValidHttpUrl(text); }
