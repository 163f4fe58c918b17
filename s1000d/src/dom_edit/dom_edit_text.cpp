// Text helpers of the XML editing engine.
#include "dom_edit/dom_edit_text.h"

#include <cstdio>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "writer/writer_text.h"

namespace dom_edit {

// Escaping comes before narrowing: after it the text is plain ASCII, so the step to 8 bits loses
// no character.
std::string sOut(const std::wstring& text) { return sToString(sReplaceCharForXML(text, true, true)); }

namespace {

// The percent sign is missing on purpose, as sUriOut decides about it by what follows. Ampersand
// and apostrophe pass here and are escaped as markup at the end.
bool oUriKeeps(unsigned char c) {
  static const std::string kKept = "-._~:/?#[]@!$&'()*+,;=";
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kKept.find(static_cast<char>(c)) != std::string::npos;
}

bool oIsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Takes values of at most 21 bits, which the caller has to ensure. U+00E9 takes the two-byte form:
// 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, unsigned long c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string sUriOut(const std::wstring& uri) {
  std::string bytes;
  // The mask limits the value to what the four-byte form can hold.
  for (wchar_t c : uri) AppendUtf8(bytes, static_cast<unsigned long>(c) & 0x1FFFFF);
  std::string escaped;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // A percent sign stays if two hex digits follow, so an existing escape is not escaped twice:
    // "%41" is kept, "100%" becomes "100%25".
    const bool escape = c == '%' ? !(i + 2 < bytes.size() && oIsHexDigit(bytes[i + 1]) && oIsHexDigit(bytes[i + 2]))
                                 : !oUriKeeps(c);
    if (escape) {
      // Room for the percent sign, two digits and the terminating null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      escaped += hex;
    } else {
      escaped += static_cast<char>(c);
    }
  }
  return sOut(sToWString(escaped));
}

std::string sKey(const std::wstring& text) { return sToString(text); }

std::string sName(const std::wstring& name) {
  // Refused and not escaped, because XML allows no character reference inside a name.
  for (wchar_t c : name)
    if (static_cast<unsigned long>(c) >= 0x80)
      throw CVXExceptionA(fundel_msg::kParserErrorSourceLine, std::string("The name cannot be written in ISO-8859-1."), sOut(name),
                          std::string("0"), eLogError);
  return sToString(name);
}

std::string sRecordValue(const std::string& text, char quote) {
  return sReplaceCharForXML(sEscapeWriterValue(text, quote), false, true);
}

std::string sUpperKeepRefs(const std::string& text) {
  // "a&amp;b" becomes "A&amp;B". Letters after an ampersand stay as they are up to the next
  // semicolon, since entity names are case-sensitive.
  std::string out = text;
  bool inRef = false;
  for (char& c : out) {
    if (c == '&') inRef = true;
    if (!inRef && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == ';') inRef = false;
  }
  return out;
}

std::string sLower(const std::string& text) { return sToLower(text); }

bool oIsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* item : names)
    if (name == item) return true;
  return false;
}

}  // namespace dom_edit
