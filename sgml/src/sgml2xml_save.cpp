// CParserSGML2XML::SaveAsXML: the XML file with its DOCTYPE.
#include "parsimo/sgml2xml.h"

#include "fundel/encodings.h"
#include "fundel/message_ids.h"
#include "xml_chars.h"

namespace {
// A system literal in quotation marks, or in apostrophes when it holds a
// quotation mark (it cannot hold both).
void AppendSystemLiteral(std::wstring& out, const std::wstring& literal) {
  const wchar_t quote = literal.find(L'"') == std::wstring::npos ? L'"' : L'\'';
  out += quote;
  parsimo_detail::AppendXmlChars(out, literal);
  out += quote;
}
}  // namespace

void CParserSGML2XML::SaveAsXML(const std::wstring& path) {
  std::wstring dtd;
  FindDocType(msPublicID, dtd);
  if (dtd.empty())
    throw CVXExceptionW(fundel_msg::kParserError, L"PublicID '" + msPublicID + L"' not found in DocTypeMap", eLogError);
  std::wstring file;
  file += L"<?xml version='1.0'?>\r\n<!DOCTYPE ";
  file += msMainTag;
  file += L" SYSTEM \"";
  file += dtd;
  file += L"\" [\r\n";
  for (const SSGMLEntity& entity : mvSEntities) {
    // An external text entity has no notation: its text is already in the
    // document, and "NDATA" without a name would not be well-formed.
    if (entity.sNotation.empty()) continue;
    file += L"<!ENTITY ";
    file += entity.sName;
    file += L" SYSTEM ";
    AppendSystemLiteral(file, entity.sSystemId);
    file += L" NDATA ";
    file += entity.sNotation;
    file += L">\r\n";
  }
  file += L"]>\r\n";
  file += msXML;
  WriteFileEncoding(file, path.c_str(), eEncodingUTF8, false);
}
