#include "win/utf8.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void appendUtf16(std::wstring& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<wchar_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
  }
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string sUtf16ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto unit = static_cast<std::uint32_t>(text[i]);
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
      continue;
    }
    char32_t cp;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 < n) {
        auto low = static_cast<std::uint32_t>(text[i + 1]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          ++i;
          appendUtf8(out, cp);
          continue;
        }
      }
      cp = kReplacement;
    } else if ((unit >= 0xDC00 && unit <= 0xDFFF) || unit > 0xFFFF) {
      cp = kReplacement;
    } else {
      cp = unit;
    }
    appendUtf8(out, cp);
  }
  return out;
}

std::wstring sUtf8ToUtf16(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      out.push_back(static_cast<wchar_t>(c));
      ++i;
      continue;
    }
    // Expected length and the valid range of the second byte (RFC 3629 table),
    // which rules out overlong forms, surrogates and values above U+10FFFF.
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2; cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3; cp = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4; cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      out.push_back(static_cast<wchar_t>(kReplacement));
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k < len && i + k < n; ++k) {
      unsigned char b = p[i + k];
      if (k == 1 ? (b < lo || b > hi) : !isContinuation(b)) break;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (k < len) {
      // Maximal subpart of an invalid sequence: one U+FFFD, resume at the offending byte.
      out.push_back(static_cast<wchar_t>(kReplacement));
      i += k;
      continue;
    }
    appendUtf16(out, cp);
    i += len;
  }
  return out;
}

std::string sLatin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) appendUtf8(out, c);
  return out;
}

std::string sUtf8ToLatin1(std::string_view text) {
  std::wstring wide = sUtf8ToUtf16(text);
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    auto unit = static_cast<std::uint32_t>(wide[i]);
    out.push_back(unit < 256 ? static_cast<char>(unit) : '?');
    // A character beyond the BMP is one "?", not one per surrogate.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size()) ++i;
  }
  return out;
}
