// CParserBase: parser strings and attribute values.
#include "fundel/convert.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "parsimo/parser.h"

namespace {

// "[name  ]" SDATA texts of known entities become "&name;" (SGML documents).
template <class S>
void ReplaceSdataTexts(S& value) {
  using C = typename S::value_type;
  std::size_t scan = 0;
  for (;;) {
    const std::size_t open = value.find(C('['), scan);
    if (open == S::npos) return;
    const std::size_t close = value.find(C(']'), open);
    if (close == S::npos) return;
    // The form has a fixed width: a bracket, six characters padded with blanks, a bracket. In
    // "[mdash ]" open is 0 and close is 7, so the eight characters become "&mdash;".
    if (close != open + 7) {
      // Only the opening bracket is passed over, since a text of the right width may start inside:
      // in "[a[mdash ]" the bracket at 2 still matches the one at 9.
      scan = open + 1;
      continue;
    }
    S name = value.substr(open + 1, 6);
    TrimBlanks(name);
    if (!oIsKnownEntity(name)) {
      scan = close + 1;
      continue;
    }
    S reference;
    reference += C('&');
    reference += name;
    reference += C(';');
    value.replace(open, 8, reference);
    // The scan resumes behind the new reference, so text already replaced is not looked at again.
    scan = open + reference.size();
  }
}

template <class S, class Convert>
S sAttrValue(const SGMLApplication::Attribute& attr, bool bSGML, Convert convert) {
  S value;
  switch (attr.type) {
    case SGMLApplication::Attribute::tokenized:
      value = convert(attr.tokens);
      break;
    case SGMLApplication::Attribute::cdata:
      // The chunks are joined whatever their kind, so the replacement text of an SDATA entity
      // lands in the value, where the bracket form is then looked for.
      for (std::size_t i = 0; i < attr.nCdataChunks; ++i) value += convert(attr.cdataChunks[i].data);
      break;
    default:
      // Any other type, such as an implied attribute, has no value to convert and gives an empty
      // string.
      return value;
  }
  if (bSGML) ReplaceSdataTexts(value);
  return value;
}

template <class S, class Convert, class Data>
S sFindAttr(const SGMLApplication::StartElementEvent& event, const S& name, bool bUpper, Convert convert,
            Data data) {
  for (std::size_t i = 0; i < event.nAttributes; ++i) {
    S attrName = convert(event.attributes[i].name);
    // Only the attribute's name is folded, not the name searched for, so a caller that sets bUpper
    // must pass an upper-case name.
    if (bUpper) ToUpper(attrName);
    if (attrName == name) return data(event.attributes[i]);
  }
  // An absent attribute gives the same empty string as one that is present with an empty value.
  return S();
}

}  // namespace

std::string CParserBase::sConvertA(const CharString& chars) {
  // Filling with '?' first means that a character above 0xFF, which has no Latin-1 byte, keeps
  // that mark and the length stays the same.
  std::string out(chars.len, '?');
  for (std::size_t i = 0; i < chars.len; ++i)
    if (chars.ptr[i] < 0x100) out[i] = static_cast<char>(chars.ptr[i]);
  return out;
}

std::wstring CParserBase::sConvertW(const CharString& chars) {
  std::wstring out;
  out.reserve(chars.len);
  for (std::size_t i = 0; i < chars.len; ++i) {
    const Char c = chars.ptr[i];
    if (c < 0x10000) {
      out += static_cast<wchar_t>(c);
    } else if (c <= 0x10FFFF) {
      // Wide strings hold UTF-16 units even where wchar_t is wider, so a character beyond the BMP
      // takes two: 0x1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
      out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<wchar_t>(0xFFFD);
    }
  }
  return out;
}

bool CParserBase::oStrComp(std::string& text, const CharString& chars) {
  // The length test comes first, so strings of different length are told apart without a
  // conversion.
  return text.size() == chars.len && text == sConvertA(chars);
}

bool CParserBase::oStrComp(std::wstring& text, const CharString& chars) {
  return text.size() == chars.len && text == sConvertW(chars);
}

std::string CParserBase::sGetAttrDataA(SGMLApplication::Attribute attr) const {
  return sAttrValue<std::string>(attr, mbSGML, &CParserBase::sConvertA);
}

std::wstring CParserBase::sGetAttrDataW(SGMLApplication::Attribute attr) const {
  return sAttrValue<std::wstring>(attr, mbSGML, &CParserBase::sConvertW);
}

std::string CParserBase::sGetAttr(const StartElementEvent& event, const std::string& name, bool bUpper) const {
  return sFindAttr(event, name, bUpper, &CParserBase::sConvertA,
                   [this](const Attribute& attr) { return sGetAttrDataA(attr); });
}

std::wstring CParserBase::sGetAttr(const StartElementEvent& event, const std::wstring& name, bool bUpper) const {
  return sFindAttr(event, name, bUpper, &CParserBase::sConvertW,
                   [this](const Attribute& attr) { return sGetAttrDataW(attr); });
}
