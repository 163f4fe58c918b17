#include "win/utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kBlock = 4096;  // units of the cache-resident output buffer

char* writeUtf8(char* dst, char32_t cp) {
  if (cp < 0x80) {
    *dst++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *dst++ = static_cast<char>(0xC0 | (cp >> 6));
    *dst++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *dst++ = static_cast<char>(0xE0 | (cp >> 12));
    *dst++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *dst++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *dst++ = static_cast<char>(0xF0 | (cp >> 18));
    *dst++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *dst++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *dst++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return dst;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
// Leads whose continuation bytes may take any value 0x80-0xBF.
bool isLead2(unsigned char c) { return c >= 0xC2 && c <= 0xDF; }
bool isPlainLead3(unsigned char c) { return (c & 0xF0) == 0xE0 && c != 0xE0 && c != 0xED; }

constexpr std::size_t kAsciiStep = 16;  // bytes the ASCII path looks at per step

// Widens the ASCII bytes at the start of src[0, n) into dst, one step at a
// time while a whole step is left and dst has not passed full; returns the
// bytes taken. Each step may write kAsciiStep units, of which only those of
// the leading ASCII bytes count.
std::size_t widenAscii(const unsigned char* src, std::size_t n, wchar_t*& dst, const wchar_t* full) {
  static_assert(sizeof(wchar_t) == 4, "wide units are 32 bits");
  std::size_t i = 0;
  while (i + kAsciiStep <= n && dst <= full) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    const __m128i zero = _mm_setzero_si128();
    const __m128i low8 = _mm_unpacklo_epi8(bytes, zero), high8 = _mm_unpackhi_epi8(bytes, zero);
    auto* out = reinterpret_cast<__m128i*>(dst);
    _mm_storeu_si128(out, _mm_unpacklo_epi16(low8, zero));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low8, zero));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high8, zero));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high8, zero));
#else
    unsigned high = 0;
    for (std::size_t k = 0; k < kAsciiStep; ++k) {
      dst[k] = static_cast<wchar_t>(src[i + k]);
      high |= static_cast<unsigned>(src[i + k] >> 7) << k;
    }
#endif
    if (high != 0) {
      const auto ascii = static_cast<std::size_t>(__builtin_ctz(high));
      dst += ascii;
      return i + ascii;
    }
    dst += kAsciiStep;
    i += kAsciiStep;
  }
  return i;
}

}  // namespace

// Both directions write into a small buffer that stays in cache and append it
// block by block; runs of ASCII move several units per step, and runs of
// well-formed two- and three-byte sequences skip the full validation.

std::string sUtf16ToUtf8(std::wstring_view text) {
  const std::size_t n = text.size();
  std::string out;
  out.reserve(n + n / 2);
  char buf[kBlock];
  char* dst = buf;
  char* const end = buf + kBlock;
  const wchar_t* src = text.data();
  std::size_t i = 0;
  while (i < n) {
    if (end - dst < 8) {
      out.append(buf, static_cast<std::size_t>(dst - buf));
      dst = buf;
    }
    // ASCII fast path, four units at a time.
    while (i + 4 <= n && end - dst >= 4 &&
           (static_cast<std::uint32_t>(src[i]) | static_cast<std::uint32_t>(src[i + 1]) |
            static_cast<std::uint32_t>(src[i + 2]) | static_cast<std::uint32_t>(src[i + 3])) < 0x80) {
      dst[0] = static_cast<char>(src[i]);
      dst[1] = static_cast<char>(src[i + 1]);
      dst[2] = static_cast<char>(src[i + 2]);
      dst[3] = static_cast<char>(src[i + 3]);
      dst += 4;
      i += 4;
    }
    if (i >= n) break;
    if (end - dst < 4) continue;  // room for the longest sequence: flush first
    auto unit = static_cast<std::uint32_t>(src[i++]);
    if (unit < 0x80) {
      *dst++ = static_cast<char>(unit);
    } else if (unit < 0x800) {
      dst[0] = static_cast<char>(0xC0 | (unit >> 6));
      dst[1] = static_cast<char>(0x80 | (unit & 0x3F));
      dst += 2;
    } else if (unit < 0xD800 || (unit > 0xDFFF && unit <= 0xFFFF)) {
      dst[0] = static_cast<char>(0xE0 | (unit >> 12));
      dst[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      dst[2] = static_cast<char>(0x80 | (unit & 0x3F));
      dst += 3;
    } else {
      char32_t cp = kReplacement;
      if (unit <= 0xDBFF && i < n) {
        auto low = static_cast<std::uint32_t>(src[i]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
      // A lone surrogate or a unit above 0xFFFF is no UTF-16: U+FFFD.
      dst = writeUtf8(dst, cp);
    }
  }
  out.append(buf, static_cast<std::size_t>(dst - buf));
  return out;
}

std::wstring sUtf8ToUtf16(std::string_view text) {
  const std::size_t n = text.size();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  // No byte gives more than one unit (a four-byte sequence gives two), so n
  // units always suffice; reserving them leaves the pages untouched until
  // the blocks are appended.
  std::wstring out;
  out.reserve(n);
  wchar_t buf[kBlock];
  wchar_t* dst = buf;
  // Past this the block is appended: every step below writes at most
  // kAsciiStep units.
  wchar_t* const full = buf + kBlock - kAsciiStep;
  std::size_t i = 0;
  while (i < n) {
    if (dst > full) {
      out.append(buf, static_cast<std::size_t>(dst - buf));
      dst = buf;
    }
    i += widenAscii(p + i, n - i, dst, full);
    if (i >= n || dst > full) continue;
    unsigned char c = p[i];
    if (c < 0x80) {
      // The last bytes, fewer than one step.
      do *dst++ = static_cast<wchar_t>(p[i++]);
      while (i < n && p[i] < 0x80 && dst <= full);
      continue;
    }
    // Runs of well-formed two- or three-byte sequences (a word of one script).
    if (isLead2(c) && i + 1 < n && isContinuation(p[i + 1])) {
      do {
        *dst++ = static_cast<wchar_t>(((p[i] & 0x1F) << 6) | (p[i + 1] & 0x3F));
        i += 2;
      } while (i + 1 < n && dst <= full && isLead2(p[i]) && isContinuation(p[i + 1]));
      continue;
    }
    if (isPlainLead3(c) && i + 2 < n && isContinuation(p[i + 1]) && isContinuation(p[i + 2])) {
      do {
        *dst++ = static_cast<wchar_t>(((p[i] & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
        i += 3;
      } while (i + 2 < n && dst <= full && isPlainLead3(p[i]) && isContinuation(p[i + 1]) &&
               isContinuation(p[i + 2]));
      continue;
    }
    // Everything else, validated in full. Expected length and the valid range of the second byte (RFC 3629 table),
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
      *dst++ = static_cast<wchar_t>(kReplacement);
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
      *dst++ = static_cast<wchar_t>(kReplacement);
      i += k;
      continue;
    }
    if (cp < 0x10000) {
      *dst++ = static_cast<wchar_t>(cp);
    } else {
      cp -= 0x10000;
      dst[0] = static_cast<wchar_t>(0xD800 + (cp >> 10));
      dst[1] = static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
      dst += 2;
    }
    i += len;
  }
  out.append(buf, static_cast<std::size_t>(dst - buf));
  return out;
}

std::string sLatin1ToUtf8(std::string_view text) {
  std::string out(text.size() * 2, '\0');
  char* dst = out.data();
  for (unsigned char c : text) dst = writeUtf8(dst, c);
  out.resize(static_cast<std::size_t>(dst - out.data()));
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
