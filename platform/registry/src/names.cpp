/*
 * Turns UTF-16 names into the stored and compared forms and cuts key paths into components.
 */
#include <locale.h>
#include <wctype.h>

#include "store.h"
#include "win/utf8.h"

namespace {

locale_t utf8Locale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::string sRegStoredName(const std::wstring& name) { return sUtf16ToUtf8(name); }

// Maps unit by unit, so the length in units never changes: "ö" becomes "Ö". Surrogates stay as
// they are, and without the locale only a to z are folded.
std::string sRegFoldedName(const std::wstring& name) {
  std::wstring upper(name);
  locale_t locale = utf8Locale();
  for (wchar_t& unit : upper) {
    if (unit < 0x80) {
      if (unit >= L'a' && unit <= L'z') unit = static_cast<wchar_t>(unit - 32);
    } else if (locale && unit <= 0xFFFF && (unit < 0xD800 || unit > 0xDFFF)) {
      wint_t mapped = towupper_l(static_cast<wint_t>(unit), locale);
      if (mapped <= 0xFFFF) unit = static_cast<wchar_t>(mapped);
    }
  }
  return sUtf16ToUtf8(upper);
}

// An empty path gives no parts, and one trailing backslash is accepted: "A\B\" yields A and B.
bool oRegSplitPath(const std::wstring& path, std::vector<std::wstring>& parts) {
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find(L'\\', start);
    if (end == std::wstring::npos) end = path.size();
    if (end == start) return false;  // leading or doubled backslash
    parts.emplace_back(path, start, end - start);
    start = end + 1;
  }
  return true;
}
