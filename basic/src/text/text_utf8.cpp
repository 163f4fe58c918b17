// UTF-8 conversions of both widths and the UTF-8 size cut, all over the one
// codec of win/utf8.h.
#include <new>

#include "fundel/convert.h"
#include "text_generic.h"
#include "win/utf8.h"

using namespace text_detail;

namespace {

bool isHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Estimated UTF-8 bytes of one unit: narrow bytes of 0x80 and above weigh 3
// (room for any code-page character), wide units 1, 2 or 3.
unsigned weight(char c) { return static_cast<unsigned char>(c) < 0x80 ? 1 : 3; }
unsigned weight(wchar_t c) {
  auto u = static_cast<unsigned>(c);
  return u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
}

template <typename Ch>
bool truncateValUtf8(const Str<Ch>& text, Str<Ch>& out, DWORD limit) {
  View<Ch> v = untilNul(text);
  std::uint64_t sum = 0;
  std::size_t i = 0;
  for (; i < v.size(); ++i) {
    if (sum + weight(v[i]) > limit) break;
    sum += weight(v[i]);
  }
  if (i == v.size()) return false;
  std::size_t keep = i;
  if (limit < 3) {
    if constexpr (sizeof(Ch) > 1) {
      if (keep > 0 && isHighSurrogate(v[keep - 1])) --keep;  // never half a pair
    }
    out = keep ? Str<Ch>(v.substr(0, keep)) : lit<Ch>("...").substr(0, limit);
    return true;
  }
  while (keep > 0 && sum > limit - 3) sum -= weight(v[--keep]);
  if constexpr (sizeof(Ch) > 1) {
    if (keep > 0 && isHighSurrogate(v[keep - 1])) --keep;
  }
  out = Str<Ch>(v.substr(0, keep)) + lit<Ch>("...");
  return true;
}

}  // namespace

// Only a NUL byte decodes to U+0000, and it ends any pending sequence, so
// decoding the bytes before the first NUL gives the text up to the first NUL.
// An output that cannot be allocated gives an empty text.
std::wstring sMultiByteToWString(const std::string& utf8) {
  try {
    return sUtf8ToUtf16(std::string_view(utf8).substr(0, utf8.find('\0')));
  } catch (const std::bad_alloc&) {
    return {};
  }
}
std::wstring sMultiByteToWString(const std::wstring& text) { return text; }

bool oContainsUnicode(const std::wstring& text) { return oContainsUnicode(text.c_str()); }
bool oContainsUnicode(const wchar_t* text) {
  if (!text) return false;
  for (; *text; ++text)
    if (static_cast<unsigned>(*text) > 255) return true;
  return false;
}
bool oContainsUnicode(const std::string&) { return false; }
bool oContainsUnicode(const char*) { return false; }

std::string sEncodeUTF8(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] != L'\0' && static_cast<unsigned>(text[i]) < 0x80) ++i;
  if (i == text.size() || text[i] == L'\0') return sToString(text);
  // Only U+0000 encodes as a zero byte, so cutting there ends the text at its
  // first NUL.
  std::string out = sUtf16ToUtf8(text);
  std::size_t nul = out.find('\0');
  if (nul != std::string::npos) out.resize(nul);
  return out;
}
std::string sEncodeUTF8(const std::string& latin1) { return sEncodeUTF8(sToWString(latin1)); }

std::string sUtf8ToAnsi(const std::string& utf8) { return sUtf8ToLatin1(utf8); }

bool oTruncateValUtf8(const std::string& text, std::string& out, DWORD limit) {
  return truncateValUtf8(text, out, limit);
}
bool oTruncateValUtf8(const std::wstring& text, std::wstring& out, DWORD limit) {
  return truncateValUtf8(text, out, limit);
}
std::string sTruncateValUtf8(const std::string& text, DWORD limit) {
  std::string out;
  return oTruncateValUtf8(text, out, limit) ? out : text;
}
std::wstring sTruncateValUtf8(const std::wstring& text, DWORD limit) {
  std::wstring out;
  return oTruncateValUtf8(text, out, limit) ? out : text;
}
