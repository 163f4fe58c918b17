// Text helpers of the XML editing engine.
#include "dom_edit/dom_edit_text.h"

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "tessaly/writer_text.h"

namespace dom_edit {

std::string sOut(const std::wstring& text) { return sToString(sReplaceCharForXML(text, true, true)); }

std::string sKey(const std::wstring& text) { return sToString(text); }

std::string sName(const std::wstring& name) {
  for (wchar_t c : name)
    if (static_cast<unsigned long>(c) >= 0x80)
      throw CVXExceptionA(39031, std::string("The name cannot be written in ISO-8859-1."), sOut(name),
                          std::string("0"), eLogError);
  return sToString(name);
}

std::string sRecordValue(const std::string& text, char quote) {
  return sReplaceCharForXML(sEscapeWriterValue(text, quote), false, true);
}

std::string sUpperKeepRefs(const std::string& text) {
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
