// URI escapes, file URLs, MFC ampersand escapes and hexadecimal texts.
#include <charconv>

#include "fundel/convert.h"
#include "fundel/find_replace.h"
#include "text_generic.h"
#include "win/utf8.h"

using namespace text_detail;

namespace {

// Converts texts to and from percent escapes, file URLs, doubled ampersands and hexadecimal
// digits. Encoding writes characters beyond ASCII as the escapes of their UTF-8 bytes. Decoding
// first restores the raw bytes in place and converts their character set only afterwards, since
// one character may span several escapes.
const char kHexUpper[] = "0123456789ABCDEF";

template <typename Ch>
void appendEscape(Str<Ch>& out, unsigned char byte) {
  out.push_back(Ch('%'));
  out.push_back(Ch(kHexUpper[byte >> 4]));
  out.push_back(Ch(kHexUpper[byte & 0xF]));
}

// Gates both encoders: a text with neither "%" nor a character beyond ASCII is returned as it is,
// reserved characters included.
template <typename Ch>
bool needsEncoding(View<Ch> v) {
  for (Ch c : v)
    if (c == Ch('%') || code(c) >= 0x80) return true;
  return false;
}

template <typename Ch>
Str<Ch> fileToURL(const Str<Ch>& path) {
  Str<Ch> out = path;
  for (Ch& c : out)
    if (c == Ch('\\')) c = Ch('/');
  if (out.size() >= 3 && out[1] == Ch(':')) out.insert(0, lit<Ch>("file:///"));
  return out;
}

template <typename Ch>
Str<Ch> toHex(DWORD value, DWORD width, bool upper, DWORD maxWidth) {
  // A 32-bit value has at most 8 hexadecimal digits, so to_chars always has room. It writes
  // lower-case letters, which the loop below raises on request.
  char digits[8];
  auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  std::size_t n = static_cast<std::size_t>(end - digits);
  Str<Ch> out;
  // Widths beyond the formatting buffer of the interface are capped.
  std::size_t w = width > maxWidth ? maxWidth : width;
  // The width only pads and never cuts: 0x12345 with width 4 still gives five digits.
  if (w > n) out.assign(w - n, Ch('0'));
  for (std::size_t i = 0; i < n; ++i) {
    char c = digits[i];
    if (upper && c >= 'a') c = static_cast<char>(c - 'a' + 'A');
    out.push_back(Ch(c));
  }
  return out;
}

}  // namespace

// The space is not in this list, so the encoders leave it unescaped.
bool oIsReservedUriCharacter(char c) {
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '(': case ')': case '*': case '+':
    case ',': case '/': case ':': case ';': case '=': case '?': case '@': case '[': case ']':
      return true;
    default:
      return false;
  }
}

// Any character that is no hexadecimal digit gives 0, the same as '0'.
unsigned char nibbleToByte(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned char>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned char>(c - 'A' + 10);
  return 0;
}

char nibblesToChar(char high, char low) {
  return static_cast<char>((nibbleToByte(high) << 4) + nibbleToByte(low));
}

std::string sEncodeURI(const std::string& text) {
  View<char> v = untilNul(text);
  if (!needsEncoding(v)) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char c : v) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      // Takes the byte as a code point from U+0080 to U+00FF and writes its two UTF-8 bytes: 0xE4
      // gives 0xC3 and 0xA4, so "%C3%A4".
      appendEscape(out, static_cast<unsigned char>(0xC0 | (b >> 6)));
      appendEscape(out, static_cast<unsigned char>(0x80 | (b & 0x3F)));
    } else if (oIsReservedUriCharacter(c)) {
      appendEscape(out, b);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::wstring sEncodeURI(const std::wstring& text) {
  View<wchar_t> v = untilNul(text);
  if (!needsEncoding(v)) return text;
  std::wstring out;
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < v.size(); ++i) {
    auto u = code(v[i]);
    if (u < 0x80) {
      if (oIsReservedUriCharacter(static_cast<char>(u))) appendEscape(out, static_cast<unsigned char>(u));
      else out.push_back(v[i]);
      continue;
    }
    // A surrogate pair is one character: its UTF-8 form is one 4-byte sequence.
    std::size_t len = (u >= 0xD800 && u <= 0xDBFF && i + 1 < v.size() && code(v[i + 1]) >= 0xDC00 &&
                       code(v[i + 1]) <= 0xDFFF) ? 2 : 1;
    // The pair 0xD83D 0xDE00 goes through as one piece and gives "%F0%9F%98%80"; converted one by
    // one, its halves would not form that sequence.
    for (char byte : sUtf16ToUtf8(v.substr(i, len))) appendEscape(out, static_cast<unsigned char>(byte));
    // Steps over the second half of a pair; the loop adds the last step itself.
    i += len - 1;
  }
  return out;
}

void decodeURI(std::string& text) {
  // Must run before the escapes are decoded, or a "+" that came from "%2B" would turn into a space
  // as well.
  for (char& c : text)
    if (c == '+') c = ' ';
  std::size_t w = 0, r = 0;
  const std::size_t n = text.size();
  while (r < n) {
    // Two characters must follow the "%"; a cut-off escape such as "%4" at the end is copied
    // unchanged. Decoding only shortens the text, so writing at w never overtakes reading at r.
    if (text[r] == '%' && r + 2 < n) {
      char byte = nibblesToChar(text[r + 1], text[r + 2]);
      if (byte != '\0') {  // an escape of a NUL byte stays as written
        text[w++] = byte;
        r += 3;
        continue;
      }
    }
    text[w++] = text[r++];
  }
  text.resize(w);
}

std::string sDecodeURI(const std::string& text) {
  std::string out = text;
  decodeURI(out);
  return sUtf8ToAnsi(out);
}

std::wstring sDecodeURI(const std::wstring& text) {
  std::string bytes = sToString(text);
  decodeURI(bytes);
  return sMultiByteToWString(bytes);
}

std::string sFileToURL(const std::string& path) { return fileToURL(path); }
std::wstring sFileToURL(const std::wstring& path) { return fileToURL(path); }

// MFC reads a single "&" in a label as the mark of its shortcut key, so a literal one is doubled:
// "R&D" becomes "R&&D".
std::string sEscapeMfc(const std::string& text) { return sFindReplConst(text, "&", "&&"); }
std::wstring sEscapeMfc(const std::wstring& text) { return sFindReplConst(text, L"&", L"&&"); }
std::string sUnEscapeMfc(const std::string& text) { return sFindReplConst(text, "&&", "&"); }
std::wstring sUnEscapeMfc(const std::wstring& text) { return sFindReplConst(text, L"&&", L"&"); }

// The caps differ: a width of 20 pads to 14 characters here but to 10 in the wide form.
std::string sToHexA(DWORD value, DWORD width, bool upper) { return toHex<char>(value, width, upper, 14); }
std::wstring sToHexW(DWORD value, DWORD width, bool upper) { return toHex<wchar_t>(value, width, upper, 10); }
