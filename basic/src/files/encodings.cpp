/*
 * Converts between wide text and file bytes in 8-bit, UTF-8 and both UTF-16 byte orders. Writers
 * first build the whole byte string with oEncodeText and only then touch the stream or file.
 * Readers load the whole file and let sDecodeText choose the encoding from a byte order mark, then
 * from a zero byte near the start, then from an XML declaration, with one byte per character as
 * the last resort. The encoding and mark found go back to the caller, who can pass them on to
 * write the text in the same form.
 */
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports a false "may be used uninitialized" inside std::regex when
// building with the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "fundel/encodings.h"

#include <regex>

#include "file_system.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "sys_text.h"

// Empty text gives no bytes, not even a mark, and succeeds. False comes from the 8-bit cases when
// a character is above 0xFF, and bytes is then empty rather than half filled.
bool oEncodeText(const std::wstring& text, eEncoding encoding, bool bMark, std::string& bytes) {
  bytes.clear();
  if (text.empty()) return true;
  switch (encoding) {
    case eEncoding8Bit:
    case eEncodingLatin1:
      bytes.reserve(text.size());
      for (wchar_t c : text) {
        // The unsigned cast makes a negative value, possible where wchar_t is signed, count as too
        // large instead of passing the test.
        if (static_cast<std::uint32_t>(c) > 0xFF) {
          bytes.clear();
          return false;
        }
        bytes += static_cast<char>(c);
      }
      return true;
    case eEncodingUTF8:
      if (bMark) bytes = "\xEF\xBB\xBF";
      bytes += sUtf16ToUtf8(text);
      return true;
    case eEncodingUTF16LE:
    case eEncodingUTF16BE: {
      bool big = encoding == eEncodingUTF16BE;
      if (bMark) bytes = big ? "\xFE\xFF" : "\xFF\xFE";
      bytes.reserve(bytes.size() + 2 * text.size());
      for (wchar_t c : text) {
        auto u = static_cast<std::uint32_t>(c);
        // U+20AC splits into lo 0xAC and hi 0x20, written as AC 20 in little endian and 20 AC in
        // big endian.
        char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>((u >> 8) & 0xFF);
        bytes += big ? hi : lo;
        bytes += big ? lo : hi;
      }
      return true;
    }
  }
  return true;
}

// Text that cannot be encoded writes nothing. The flush is part of the result because a full disk
// may show only when the buffer is written out.
bool WriteFileEncoding(const std::wstring& text, std::FILE* stream, eEncoding encoding, bool bMark) {
  std::string bytes;
  if (!oEncodeText(text, encoding, bMark, bytes)) return false;
  if (!stream) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0;
}

namespace {
template <class S>
void WritePathT(const std::wstring& text, const S& path, eEncoding encoding, bool bMark) {
  std::string bytes;
  // Encoding comes first, so text that does not fit the encoding leaves the existing file
  // untouched. Both failures throw the same message, with the path in the caller's own width.
  if (!oEncodeText(text, encoding, bMark, bytes) || fundel::iReplaceFile(fundel::sSys(path), bytes) != 0)
    fundel::Throw(fundel_msg::kFileCannotSaved, path);
}

// encoding="name" in the XML declaration (the bytes before the first '>').
eEncoding eFromDeclaration(const std::string& bytes) {
  if (bytes.size() <= 21 || bytes.compare(0, 5, "<?xml") != 0) return eEncoding8Bit;
  std::size_t close = bytes.find('>');
  if (close == std::string::npos) return eEncoding8Bit;
  static const std::regex attribute("encoding\\s*=\\s*['\"]([-_a-zA-Z0-9]+)['\"]");
  std::smatch match;
  std::string head = bytes.substr(0, close);
  // A declaration that names no encoding means UTF-8, the default of XML; text without a
  // declaration stays 8-bit.
  if (!std::regex_search(head, match, attribute)) return eEncodingUTF8;
  std::string name = match[1];
  for (char& c : name) c = fundel::cLower(c);
  // The name is compared in lower case, so "UTF-8" matches; another name, such as iso-8859-1, is
  // read one byte per character.
  return name == "utf-8" ? eEncodingUTF8 : eEncoding8Bit;
}
}  // namespace

// A null path becomes an empty one here, since a std::wstring must not be built from null.
void WriteFileEncoding(const std::wstring& text, const wchar_t* path, eEncoding e, bool m) {
  WritePathT(text, std::wstring(path ? path : L""), e, m);
}
void WriteFileEncoding(const std::wstring& text, const char* path, eEncoding e, bool m) {
  WritePathT(text, std::string(path ? path : ""), e, m);
}
void WriteFileEncoding(const std::string& text, const char* path, eEncoding e, bool m) {
  WritePathT(sToWString(text), std::string(path ? path : ""), e, m);
}

std::wstring sDecodeText(const std::string& bytes, eEncoding& encoding, bool& bMark) {
  encoding = eEncoding8Bit;
  bMark = false;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  // Tested before oIsUnicodeByte, which knows only the two-byte marks; the three mark bytes are
  // cut off so they do not turn up as a character in the text.
  if (bytes.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    encoding = eEncodingUTF8;
    bMark = true;
    return sUtf8ToUtf16(std::string_view(bytes).substr(3));
  }
  bool big = false;
  if (oIsUnicodeByte(b, static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 0xFFFFFFFFu)), big, bMark)) {
    encoding = big ? eEncodingUTF16BE : eEncodingUTF16LE;
    std::size_t start = bMark ? 2 : 0;
    std::wstring text;
    text.reserve((bytes.size() - start) / 2);
    // Works in pairs, so an odd last byte is dropped. FE FF 20 AC starts at 2 and gives 0x20 << 8
    // | 0xAC = 0x20AC.
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2)
      text += static_cast<wchar_t>(big ? (b[i] << 8) | b[i + 1] : b[i] | (b[i + 1] << 8));
    return text;
  }
  encoding = eFromDeclaration(bytes);
  if (encoding == eEncodingUTF8) return sUtf8ToUtf16(bytes);
  std::wstring text(bytes.size(), L'\0');
  // b is unsigned, so byte 0xE9 becomes 0x00E9 and not a negative value; the 8-bit case of
  // oEncodeText turns it back into the same byte.
  for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<wchar_t>(b[i]);
  return text;
}

namespace {
// If the path is empty or the file cannot be read, encoding and bMark keep the values the caller
// gave them.
std::wstring sFromFileSys(const std::string& path, eEncoding& encoding, bool& bMark) {
  std::string bytes;
  if (path.empty() || !fundel::oReadAll(path, bytes)) return {};
  return sDecodeText(bytes, encoding, bMark);
}
}  // namespace

std::wstring sFromEncoding(const wchar_t* path, eEncoding& encoding, bool& bMark) {
  return sFromFileSys(fundel::sSys(path), encoding, bMark);
}
std::wstring sFromEncoding(const char* path, eEncoding& encoding, bool& bMark) {
  return sFromFileSys(fundel::sSys(path), encoding, bMark);
}
std::wstring sFromEncoding(const wchar_t* path) {
  eEncoding e = eEncoding8Bit;
  bool m = false;
  return sFromEncoding(path, e, m);
}

// True means UTF-16, by mark or by guess; bMark tells which, and the caller skips two bytes only
// when it is set.
bool oIsUnicodeByte(const unsigned char* bytes, DWORD size, bool& bBigEndian, bool& bMark) {
  bBigEndian = false;
  bMark = false;
  if (!bytes) return false;
  if (size >= 2) {
    if (bytes[0] == 0xFF && bytes[1] == 0xFE) return bMark = true;
    if (bytes[0] == 0xFE && bytes[1] == 0xFF) return bMark = bBigEndian = true;
  }
  // Without a mark the first zero byte decides: Latin letters have a zero high byte, so "A" is 00
  // 41 in big endian (index 0, even) and 41 00 in little endian (index 1, odd). Text with no zero
  // in its first 20 bytes is not recognised.
  for (DWORD i = 0; i < size && i < 20; ++i) {
    if (bytes[i] != 0) continue;
    bBigEndian = i % 2 == 0;
    return true;
  }
  return false;
}

namespace {
// Only a mark counts here, so UTF-16 text without one gives false although sDecodeText may still
// detect it.
bool oUnicodeFileSys(const std::string& path) {
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char head[2];
  bool two = std::fread(head, 1, 2, f) == 2;
  std::fclose(f);
  return two && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF));
}
}  // namespace

bool oIsUnicodeFile(const wchar_t* path) { return oUnicodeFileSys(fundel::sSys(path)); }
bool oIsUnicodeFile(const char* path) { return oUnicodeFileSys(fundel::sSys(path)); }

void BigEndianSwitch(unsigned char* bytes, DWORD size) {
  for (DWORD i = 0; bytes && i + 1 < size; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

// Appends to text without clearing it; null bytes add nothing and an odd last byte is ignored.
void BigEndianSwitch(const unsigned char* bytes, DWORD size, std::wstring& text) {
  for (DWORD i = 0; bytes && i + 1 < size; i += 2) text += static_cast<wchar_t>((bytes[i] << 8) | bytes[i + 1]);
}
