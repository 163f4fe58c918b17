// SGML and XML character replacement.
#include "fundel/special_chars.h"

#include <cstdio>
#include <cstdlib>

#include "special_chars_tables.h"

namespace {
template <class S>
S sLitAs(const char* ascii) {
  S out;
  for (; *ascii; ++ascii) out.push_back(static_cast<typename S::value_type>(*ascii));
  return out;
}

template <class S>
void AppendHexRef(S& out, unsigned long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "&#x%lX;", value);
  out += sLitAs<S>(buf);
}

// The unit as an unsigned value (narrow: the byte's Latin-1 code point).
unsigned long uUnit(char c) { return static_cast<unsigned char>(c); }
unsigned long uUnit(wchar_t c) { return static_cast<unsigned long>(static_cast<std::uint32_t>(c)); }

// The candidate between "&" and ";" as ASCII bytes; other units become "?".
template <class S>
std::string sCandidate(const S& text, std::size_t first, std::size_t length) {
  std::string out(length, '?');
  for (std::size_t i = 0; i < length; ++i) {
    unsigned long u = uUnit(text[first + i]);
    if (u < 0x100) out[i] = static_cast<char>(u);
  }
  return out;
}

// Value of a character reference body ("#65", "#x41"); 0 for a value that is
// negative or not below 0x10000.
long iCharRefValue(const std::string& candidate) {
  bool hex = candidate[1] == 'x' || candidate[1] == 'X';
  long value = std::strtol(candidate.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
  return value < 0 || value >= 0x10000 ? 0 : value;
}

template <class S>
void Resolve(S& text, bool asHexRef, const SEntityRow* table, std::size_t count, std::size_t longest) {
  std::size_t amp = text.find('&');
  if (amp == S::npos) return;
  S out;
  out.reserve(text.size());
  std::size_t copy = 0, semi = S::npos;
  for (; amp != S::npos; amp = text.find('&', amp + 1)) {
    if (amp < copy) continue;  // inside a reference already replaced
    if (semi == S::npos || semi < amp) {
      semi = text.find(';', amp + 1);
      if (semi == S::npos) break;
    }
    std::size_t length = semi - amp - 1;
    if (length > longest) continue;
    std::string candidate = sCandidate(text, amp + 1, length);
    long value = 0;
    if (length > 2 && candidate[0] == '#') {
      value = iCharRefValue(candidate);
    } else {
      const SEntityRow* row = pFindEntity(table, count, candidate);
      if (!row) continue;
      value = row->uValue;
    }
    if (value <= 0x20) continue;
    out.append(text, copy, amp - copy);
    if (asHexRef)
      AppendHexRef(out, static_cast<unsigned long>(value));
    else if (sizeof(typename S::value_type) == 1)
      out.push_back(static_cast<typename S::value_type>(value < 0x100 ? value : '?'));
    else
      out.push_back(static_cast<typename S::value_type>(value));
    copy = semi + 1;
  }
  out.append(text, copy, S::npos);
  text.swap(out);
}

template <class S>
void ForSGML(S& text) {
  const std::uint16_t* index = nullptr;
  S out;
  out.reserve(text.size());
  for (auto c : text) {
    unsigned long u = uUnit(c);
    if (u >= 0x20 && u <= 0x7E && c != '&' && c != '<') {
      out.push_back(c);
      continue;
    }
    if (!index) index = pGetEntityIndex();
    std::uint16_t row = u < 0x10000 ? index[u] : 0xFFFF;
    if (row == 0xFFFF) {
      out.push_back('?');
    } else {
      out.push_back('&');
      out += sLitAs<S>(gaGeneralEntities[row].pcName);
      out.push_back(';');
    }
  }
  text.swap(out);
}

// A unit XML allows on its own (surrogates are judged in pairs by the caller).
bool oXmlAllowed(unsigned long u) {
  if (u < 0x20) return u == 0x09 || u == 0x0A || u == 0x0D;
  return u != 0xFFFE && u != 0xFFFF && u <= 0xFFFF;
}
bool oHighSurrogate(unsigned long u) { return u >= 0xD800 && u <= 0xDBFF; }
bool oLowSurrogate(unsigned long u) { return u >= 0xDC00 && u <= 0xDFFF; }

template <class S>
S sForXML(const S& text, bool markup, bool nonAscii) {
  S out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = text[i];
    unsigned long u = uUnit(c);
    if (sizeof(c) > 1 && oHighSurrogate(u) && i + 1 < text.size() && oLowSurrogate(uUnit(text[i + 1]))) {
      if (nonAscii) {
        AppendHexRef(out, 0x10000 + ((u - 0xD800) << 10) + (uUnit(text[i + 1]) - 0xDC00));
      } else {
        out.push_back(c);
        out.push_back(text[i + 1]);
      }
      ++i;
      continue;
    }
    if (!oXmlAllowed(u) || (sizeof(c) > 1 && (oHighSurrogate(u) || oLowSurrogate(u)))) {
      out.push_back('?');
    } else if (u >= 0x80) {
      if (nonAscii)
        AppendHexRef(out, u);
      else
        out.push_back(c);
    } else if (markup && c == '"') {
      out += sLitAs<S>("&quot;");
    } else if (markup && c == '&') {
      out += sLitAs<S>("&amp;");
    } else if (markup && c == '\'') {
      out += sLitAs<S>("&apos;");
    } else if (markup && c == '<') {
      out += sLitAs<S>("&lt;");
    } else if (markup && c == '>') {
      out += sLitAs<S>("&gt;");
    } else {
      out.push_back(c);
    }
  }
  return out;
}

template <class S>
void ForXMLTag(S& text) {
  if (text.empty()) return;
  const std::uint8_t* table = pGetXmlNameTable();
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned long u = uUnit(text[i]);
    std::uint8_t cls = u < 0x10000 ? table[u] : 0;
    if (cls == 1 || (i > 0 && cls == 2)) continue;
    text[i] = '_';
  }
}

template <class S>
S sXMLAttr(const S& name, const S& value) {
  S out;
  out.reserve(name.size() + value.size() + 4);
  out.push_back(' ');
  out += name;
  out.push_back('=');
  out.push_back('"');
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto c = value[i];
    unsigned long u = uUnit(c);
    if (sizeof(c) > 1 && oHighSurrogate(u) && i + 1 < value.size() && oLowSurrogate(uUnit(value[i + 1]))) {
      out.push_back(c);
      out.push_back(value[++i]);
    } else if (!oXmlAllowed(u) || (sizeof(c) > 1 && (oHighSurrogate(u) || oLowSurrogate(u)))) {
      out.push_back('?');
    } else if (c == '&') {
      out += sLitAs<S>("&amp;");
    } else if (c == '<') {
      out += sLitAs<S>("&lt;");
    } else if (c == '"') {
      out += sLitAs<S>("&quot;");
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}
}  // namespace

void ReplaceCharSGML(std::string& text, bool asHexRef) {
  Resolve(text, asHexRef, gaGeneralEntities, guGeneralEntityCount, uLongestGeneralName());
}
void ReplaceCharSGML(std::wstring& text, bool asHexRef) {
  Resolve(text, asHexRef, gaGeneralEntities, guGeneralEntityCount, uLongestGeneralName());
}
void ReplaceCharSGMLISO(std::wstring& text) {
  Resolve(text, true, gaIsoEntities, guIsoEntityCount, uLongestIsoName());
}

void ReplaceCharForSGML(std::string& text) { ForSGML(text); }
void ReplaceCharForSGML(std::wstring& text) { ForSGML(text); }

std::string sReplaceCharForXML(const std::string& text, bool markup, bool nonAscii) {
  return sForXML(text, markup, nonAscii);
}
std::wstring sReplaceCharForXML(const std::wstring& text, bool markup, bool nonAscii) {
  return sForXML(text, markup, nonAscii);
}
void ReplaceCharForXML(std::string& text, bool markup, bool nonAscii) { text = sForXML(text, markup, nonAscii); }
void ReplaceCharForXML(std::wstring& text, bool markup, bool nonAscii) { text = sForXML(text, markup, nonAscii); }

std::string sReplaceCharForXMLTag(const std::string& text) {
  std::string out = text;
  ForXMLTag(out);
  return out;
}
std::wstring sReplaceCharForXMLTag(const std::wstring& text) {
  std::wstring out = text;
  ForXMLTag(out);
  return out;
}
void ReplaceCharForXMLTag(std::string& text) { ForXMLTag(text); }
void ReplaceCharForXMLTag(std::wstring& text) { ForXMLTag(text); }

std::string sFormatXMLAttr(const std::string& name, const std::string& value) { return sXMLAttr(name, value); }
std::wstring sFormatXMLAttr(const std::wstring& name, const std::wstring& value) { return sXMLAttr(name, value); }

void NormalizeDashesW(std::wstring& text) {
  for (wchar_t& c : text)
    if (c >= 0x2012 && c <= 0x2015) c = L'-';
}

bool oIsKnownEntity(const std::string& name) {
  return pFindEntity(gaGeneralEntities, guGeneralEntityCount, name) != nullptr;
}
bool oIsKnownEntity(const std::wstring& name) {
  return oIsKnownEntity(sCandidate(name, 0, name.size()));
}

void SpecCharCleanUp() { FreeCharTables(); }
