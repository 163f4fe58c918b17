// CParserSGML2XML: the event handlers that write the XML text.
#include "parsimo/sgml2xml.h"

#include <cstdint>
#include <cwctype>
#include <filesystem>

#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "sgml2xml_tables.h"
#include "win/utf8.h"
#include "xml_chars.h"

namespace {

// Attributes lower-cased only on some elements.
bool oLowerCaseValue(const std::wstring& element, const std::wstring& attr) {
  // The names tested here give their answer at once and never reach the general set. The literals
  // are lower case, which fits SGML mode, where both names arrive already lower-cased.
  if (attr == L"uom") return element == L"thi" || element == L"threshold";
  if (attr == L"type")
    return element == L"issno" || element == L"limittype" || element == L"firstver" || element == L"secver" ||
           element == L"caption";
  if (attr == L"prefix") return element == L"randlist";
  return parsimo_detail::rLowerCaseAttrs().count(attr) != 0;
}

// References resolved to characters, then appended with the markup
// characters escaped.
void AppendResolved(std::wstring& out, std::wstring text) {
  // Resolving must come before escaping: escaping first would turn the '&' of a reference into
  // markup text, and the reference would no longer be recognised.
  ReplaceCharSGML(text, false);
  parsimo_detail::AppendEscapedXml(out, text.data(), text.size());
}

}  // namespace

CParserSGML2XML::CParserSGML2XML(bool bSGML) : CParserBase(bSGML) {}

CParserSGML2XML::~CParserSGML2XML() = default;

void CParserSGML2XML::ReserveFor(const std::string& utf8File) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(utf8File, ec);
  // A hint only: when the size cannot be read, or is 4 GiB or more, the text simply grows as
  // needed. The error_code overload keeps a missing file from throwing here, so that the parse
  // itself reports it.
  if (!ec && bytes < (std::uintmax_t{1} << 32)) msXML.reserve(msXML.size() + 2 * static_cast<std::size_t>(bytes));
}

void CParserSGML2XML::Parse(const char* file, const char* displayName) {
  // Null is skipped here because the base class accepts it and treats it as an empty name.
  if (file) ReserveFor(sLatin1ToUtf8(file));
  CParserBase::Parse(file, displayName);
}

void CParserSGML2XML::Parse(const wchar_t* file, const wchar_t* displayName) {
  if (file) ReserveFor(sUtf16ToUtf8(file));
  CParserBase::Parse(file, displayName);
}

void CParserSGML2XML::EvalComments() { mCKit.setOption(ParserEventGeneratorKit::outputCommentDecls); }

void CParserSGML2XML::EvalEntities() { mCKit.setOption(ParserEventGeneratorKit::outputGeneralEntities); }

std::wstring CParserSGML2XML::sName(const CharString& chars) const {
  std::wstring name;
  AppendName(name, chars);
  return name;
}

void CParserSGML2XML::AppendName(std::wstring& out, const CharString& chars) const {
  if (!mbSGML) {
    out += sConvertW(chars);
    return;
  }
  for (std::size_t i = 0; i < chars.len; ++i) {
    const Char c = chars.ptr[i];
    // ASCII letters are folded by arithmetic, whatever the locale. Other characters go through
    // towlower, which depends on the thread's locale; during a parse that is the one set by
    // RunIsolated.
    if (c < 0x80)
      out += static_cast<wchar_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    else
      out += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
}

void CParserSGML2XML::startDtd(const StartDtdEvent& event) {
  // The name gets the same case folding as the element tags, so the DOCTYPE written later agrees
  // with the root element.
  msMainTag = sName(event.name);
  if (event.haveExternalId && event.externalId.havePublicId) msPublicID = sConvertW(event.externalId.publicId);
}

void CParserSGML2XML::startElement(const StartElementEvent& event) {
  // Buffers kept between events: no allocation per tag.
  std::wstring& element = msElementBuffer;
  // Both are references to members, so clear() keeps their capacity from one tag to the next. Each
  // must be cleared before AppendName, which only adds to what is there.
  std::wstring& name = msNameBuffer;
  element.clear();
  AppendName(element, event.gi);
  msXML += L'<';
  msXML += element;
  for (std::size_t i = 0; i < event.nAttributes; ++i) {
    const Attribute& attr = event.attributes[i];
    // Without this test an attribute that was given no value would be written as an empty one,
    // because sGetAttrDataW returns an empty string for it.
    if (attr.type == Attribute::implied) continue;
    name.clear();
    AppendName(name, attr.name);
    std::wstring value = sGetAttrDataW(attr);
    // This runs while references are still unresolved, so their names are folded too: "&Auml;"
    // becomes "&auml;" and then resolves to the small letter.
    if (oLowerCaseValue(element, name)) ToLower(value);
    msXML += L' ';
    msXML += name;
    msXML += L"='";
    AppendResolved(msXML, std::move(value));
    msXML += L'\'';
  }
  msXML += L'>';
}

void CParserSGML2XML::endElement(const EndElementEvent& event) {
  msXML += L"</";
  AppendName(msXML, event.gi);
  msXML += L">\r\n";
}

void CParserSGML2XML::data(const DataEvent& event) {
  // The parser reports the end of a record as a lone carriage return; it is written as a full line
  // end, like those after end tags.
  if (event.data.len == 1 && event.data.ptr[0] == '\r') {
    msXML += L"\r\n";
    return;
  }
  parsimo_detail::AppendEscapedXml(msXML, event.data.ptr, event.data.len);
}

void CParserSGML2XML::sdata(const SdataEvent& event) {
  // The entity name is dressed as a reference so that it takes the same route as references in
  // attribute values. A name that cannot be resolved stays visible as escaped text.
  AppendResolved(msXML, L"&" + sConvertW(event.entityName) + L";");
}

void CParserSGML2XML::commentDecl(const CommentDeclEvent& event) {
  std::wstring text;
  // One SGML declaration may hold several comments; they are joined without a separator into a
  // single XML comment.
  for (std::size_t i = 0; i < event.nComments; ++i) text += sConvertW(event.comments[i]);
  msXML += L"<!--";
  parsimo_detail::AppendXmlChars(msXML, text);
  msXML += L"-->";
}

void CParserSGML2XML::generalEntity(const GeneralEntityEvent& event) {
  const Entity& entity = event.entity;
  // Internal entities are already expanded in the events, so only external ones are recorded for
  // the DOCTYPE.
  if (entity.isInternal) return;
  SSGMLEntity record;
  record.sName = sConvertW(entity.name);
  if (entity.externalId.haveSystemId) record.sSystemId = sConvertW(entity.externalId.systemId);
  record.sNotation = sConvertW(entity.notation.name);
  mvSEntities.push_back(std::move(record));
}

void CParserSGML2XML::FindDocType(std::wstring publicId, std::wstring& result) {
  const auto& map = parsimo_detail::rDocTypeMap();
  auto row = map.find(publicId);
  // A miss clears whatever the caller had in result; SaveAsXML relies on the empty string to
  // detect an unmapped identifier.
  result = row == map.end() ? std::wstring() : row->second;
}
