/*
 * Turns wide text into the bytes of output files and puts the polyfill script into XML text or
 * documents. The append functions add to the end of the caller's buffer and keep what it holds, so
 * a row can be built up in one string. The script line and the script element take their address
 * from the same function, so both point at the same file. No state is kept between calls.
 */
#include "helpers/output_helpers.h"

#include <cstdint>

#include "fundel/convert.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "win/utf8.h"
#include "xml/doctype.h"
#include "xml/document.h"
#include "xml/node.h"

namespace pressel_annot {
const wchar_t* const kXhtmlNamespace = L"http://www.w3.org/1999/xhtml";

// Splits at the last "/"; without one the whole text is both parts.
void SplitAtLastSlash(const std::wstring& text, std::wstring& before, std::wstring& after) {
  // "a/b/c" gives "a/b" and "c"; the slash itself is in neither part.
  const std::size_t slash = text.rfind(L'/');
  if (slash == std::wstring::npos) {
    before = after = text;
  } else {
    before = text.substr(0, slash);
    after = text.substr(slash + 1);
  }
}
}  // namespace pressel_annot

void AppendCsvField(std::string& out, std::wstring_view text) {
  if (text.empty()) return;
  // Room for the quotes and every unit doubled; the ASCII units go straight in.
  const std::size_t at = out.size();
  // The worst case for ASCII: a"b reserves 8 bytes and uses 6, and the last resize cuts off the
  // rest.
  out.resize(at + 2 * text.size() + 2);
  char* p = out.data() + at;
  *p++ = '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (static_cast<std::uint32_t>(c) >= 0x80u) {
      // From the first unit above ASCII on, the rest goes through the codec.
      out.resize(static_cast<std::size_t>(p - out.data()));
      // The loop's own quote doubling ends here, so the remainder is doubled separately. It is
      // encoded in one call, which keeps the two halves of a surrogate pair together.
      std::wstring doubled;
      doubled.reserve(text.size() - i + 2);
      for (const wchar_t d : text.substr(i)) {
        doubled += d;
        if (d == L'"') doubled += d;
      }
      out += sEncodeUTF8(doubled);
      out += '"';
      return;
    }
    *p++ = static_cast<char>(c);
    if (c == L'"') *p++ = '"';
  }
  *p++ = '"';
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string sCsvField(const std::wstring& text) {
  std::string field;
  AppendCsvField(field, text);
  return field;
}

void AppendNarrow(std::string& out, std::wstring_view text) {
  const std::size_t at = out.size();
  out.resize(at + text.size());
  char* p = out.data() + at;
  // The cast matters where wchar_t is signed: a negative value would otherwise pass as below 256.
  // Each unit gives one byte, so the size set above is exact.
  for (const wchar_t c : text) *p++ = static_cast<std::uint32_t>(c) < 256u ? static_cast<char>(c) : '?';
}

void AppendLatin1Refs(std::string& out, std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto code = static_cast<std::uint32_t>(text[i]);
    if (code < 256u) {
      out += static_cast<char>(code);
      continue;
    }
    if (code >= 0xD800u && code <= 0xDBFFu && i + 1 < text.size() && static_cast<std::uint32_t>(text[i + 1]) >= 0xDC00u &&
        static_cast<std::uint32_t>(text[i + 1]) <= 0xDFFFu) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as "&#x1F600;". The low half
      // is then skipped, or it would be written again as a lone surrogate.
      code = 0x10000u + ((code - 0xD800u) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00u);
      ++i;
    } else if (code >= 0xD800u && code <= 0xDFFFu) {
      code = 0xFFFDu;
    }
    // Even eight hex digits make 12 characters and the terminator, so the buffer is large enough.
    char reference[16];
    out.append(reference, static_cast<std::size_t>(std::snprintf(reference, sizeof reference, "&#x%X;", code)));
  }
}

int uGetApplModelDBNum(unsigned long model) {
  switch (model) {
    case 1: return 1;
    case 2: return 2;
    case 16: return 3;
    case 32: return 4;
    case 256: return 5;
    case 512: return 6;
    default: return 0;
  }
}

void SetMultipleErrorMessages(CXmlDocument& document) { document.SetMultipleErrorMessages(true); }

std::wstring sGetXsltPolyfillURL(const std::wstring& styleSheet) {
  using namespace pressel_annot;
  const std::wstring url = sFileToURL(sNormalizeFilePath(styleSheet));
  std::wstring folder, name, parent, last;
  SplitAtLastSlash(url, folder, name);
  // A URL ending in "/p/xslt/a.xsl" leads to
  // "/p/js/xslt-polyfill.bootstrap.js#stylesheet=../xslt/a.xsl". The folder's own name is dropped;
  // the fragment has "xslt" fixed.
  SplitAtLastSlash(folder, parent, last);
  return parent + L"/js/xslt-polyfill.bootstrap.js#stylesheet=../xslt/" + name;
}

std::wstring sGetXsltPolyfillScript(const std::wstring& styleSheet) {
  return L"<script src=\"" + sGetXsltPolyfillURL(styleSheet) + L"\" xmlns=\"" + pressel_annot::kXhtmlNamespace +
         L"\"></script>\r\n";
}

void InsertXsltPolyfillScript(std::wstring& text, std::size_t start, const std::wstring& styleSheet) {
  // The first "<" counts whatever it opens, a declaration or comment too, so start must lie behind
  // the prolog.
  const std::size_t open = text.find(L'<', start);
  const std::size_t close = text.find(L'>', open == std::wstring::npos ? 0 : open);
  // Without a ">" the script goes to the front of the text.
  std::size_t point = close == std::wstring::npos ? 0 : close + 1;
  if (point + 1 < text.size() && text[point] == L'\r') ++point;
  if (point + 1 < text.size() && text[point] == L'\n') ++point;
  text.insert(point, sGetXsltPolyfillScript(styleSheet));
}

void AddXsltPolyfillScript(CXmlDocument& document, const std::wstring& styleSheet) {
  CXmlNode root = document.documentElement();
  CXmlNode script = document.createElement(L"script");
  script.SetAttribute(L"src", sGetXsltPolyfillURL(styleSheet));
  script.SetAttribute(L"xmlns", pressel_annot::kXhtmlNamespace);
  CXmlNode first = root.firstChild();
  while (first && first.eType() != eXmlElement) first = first.nextSibling();
  if (first) {
    root.insertBefore(script, first);
  } else {
    root.appendChild(script);
  }
  // Needs the script in the tree already, since its next sibling marks the place.
  root.insertBefore(document.createTextNode(L"\r\n\t"), script.nextSibling());
}

void RemoveDocTypeDecls(CXmlDocument& document) {
  const CXmlDocType docType = CXmlDocType::FromDocument(document);
  // A declaration with neither entities nor notations stays, and the document is left untouched.
  if (!docType || (docType.vEntities().empty() && docType.vNotations().empty())) return;
  CXmlDocument copy = CXmlDocument::create();
  copy.SetAsync(false);
  copy.SetValidateOnParse(false);
  copy.SetResolveExternals(false);
  copy.SetProhibitDTD(false);
  const CXmlNode root = document.documentElement();
  // Just the document element is carried over, so comments and processing instructions outside it
  // are lost. When the copy does not load, the caller keeps the old document.
  if (!copy.loadXML(L"<?xml version='1.0'?>" + (root ? root.sXml() : std::wstring()))) return;
  document = copy;
}
