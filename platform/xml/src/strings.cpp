// Conversions at the border to libxml2 and name checks.
#include <libxml/parser.h>

#include <cstring>

#include "doc_impl.h"
#include "win/utf8.h"

// Null gives an empty string, so callers cannot tell an absent value from an empty one.
std::wstring sFromXml(const xmlChar* text) {
  if (text == nullptr) return {};
  return sUtf8ToUtf16(reinterpret_cast<const char*>(text));
}

std::wstring sFromXml(const char* text, std::size_t len) { return sUtf8ToUtf16(std::string_view(text, len)); }

std::string sToXml(const std::wstring& text) { return sUtf16ToUtf8(text); }

bool oIsXmlName(const std::wstring& name, bool qualified) {
  if (name.empty()) return false;
  std::string utf8 = sToXml(name);
  // The validators stop at the first NUL, so L"a\0b" would otherwise pass as "a".
  if (utf8.find('\0') != std::string::npos) return false;
  if (!qualified) return xmlValidateNCName(pXml(utf8), 0) == 0;
  return xmlValidateQName(pXml(utf8), 0) == 0;
}

[[noreturn]] void ThrowXml(HRESULT hr, const std::wstring& fallback) {
  const xmlError* err = xmlGetLastError();
  std::wstring text = fallback;
  if (err != nullptr && err->message != nullptr) {
    std::wstring msg = sFromXml(reinterpret_cast<const xmlChar*>(err->message));
    while (!msg.empty() && (msg.back() == L'\n' || msg.back() == L' ')) msg.pop_back();
    if (!msg.empty()) text = fallback.empty() ? msg : fallback + L": " + msg;
  }
  // Comes after the message is copied, because the reset frees the string err points to.
  xmlResetLastError();
  throw CXmlError(hr, text);
}

// Renames the encoding in a leading XML declaration to UTF-8 in place and returns the former name;
// the other bytes are not converted. With no encoding declared, the text stays unchanged and the
// result is empty.
std::string DeclareUtf8(std::string& text) {
  if (text.rfind("<?xml", 0) != 0) return {};
  std::size_t end = text.find("?>");
  std::size_t enc = text.find("encoding");
  // A match past the declaration's end is document content.
  if (end == std::string::npos || enc == std::string::npos || enc > end) return {};
  std::size_t q1 = text.find_first_of("\"'", enc);
  std::size_t q2 = q1 == std::string::npos ? q1 : text.find(text[q1], q1 + 1);
  if (q2 == std::string::npos || q2 > end) return {};
  std::string declared = text.substr(q1 + 1, q2 - q1 - 1);
  text.replace(q1 + 1, q2 - q1 - 1, "UTF-8");
  return declared;
}
