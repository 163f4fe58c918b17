#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <string.h>

#include "fundel/convert.h"
#include "fundel/messages.h"
#include "win/utf8.h"

namespace {

// The system's message for an errno value in German or English; empty when
// the system has no text for the code or no messages in that language.
std::wstring systemErrorText(int code, bool german) {
  if (!strerrorname_np(code)) return {};  // a code the system does not know
  std::wstring text;
  if (german) {
    locale_t loc = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (!loc) return {};
    std::string message = strerror_l(code, loc);
    freelocale(loc);
    // glibc falls back to the untranslated English text when no German
    // catalogue is installed: that is no German text.
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    bool untranslated = c && message == strerror_l(code, c);
    if (c) freelocale(c);
    if (untranslated) return {};
    text = sUtf8ToUtf16(message);
  } else {
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!c) return {};
    text = sUtf8ToUtf16(strerror_l(code, c));
    freelocale(c);
  }
  auto isBlank = [](wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n'; };
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace

std::wstring sGetLastErrorTextW() {
  int code = errno;
  std::wstring text = systemErrorText(code, geBasicLanguage == eLangGerman);
  if (!text.empty()) return text;
  return L"last error text could not be determined! (ErrorID = " +
         std::to_wstring(static_cast<unsigned>(code)) + L")";
}

std::string sGetLastErrorTextA() { return sToString(sGetLastErrorTextW()); }
