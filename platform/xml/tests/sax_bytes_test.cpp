// The streaming reader over encoded bytes in memory.
#include <gtest/gtest.h>

#include <string>

#include "xml/error.h"
#include "xml/sax.h"

namespace {

// Attribute values and character data run into one string in document order, so a case needs a
// single comparison. The other events only answer S_OK, which lets the parse go on.
struct TextCollector : ISAXContentHandler {
  std::wstring text;
  HRESULT putDocumentLocator(ISAXLocator*) override { return S_OK; }
  HRESULT startDocument() override { return S_OK; }
  HRESULT endDocument() override { return S_OK; }
  HRESULT startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT endPrefixMapping(const wchar_t*, int) override { return S_OK; }
  // The values of a start tag are added before the element's content: the first case gives U+00E4
  // from v, then the euro sign and the ampersand from the text.
  HRESULT startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int, ISAXAttributes* a) override {
    for (int i = 0; i < a->iGetLength(); ++i) text += a->sGetValue(i);
    return S_OK;
  }
  HRESULT endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  // The text is bounded by n, and it is appended because one run of text may arrive in several
  // calls, for instance around an entity reference.
  HRESULT characters(const wchar_t* c, int n) override {
    text.append(c, static_cast<std::size_t>(n));
    return S_OK;
  }
  HRESULT ignorableWhitespace(const wchar_t*, int) override { return S_OK; }
  HRESULT processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT skippedEntity(const wchar_t*, int) override { return S_OK; }
};

TEST(SaxReaderBytes, EncodingsAndSafety) {
  struct Case {
    const char* name;
    std::string bytes;
    HRESULT result;
    std::wstring text;
  } cases[] = {
      {"utf-8 without declaration", "<a v='\xC3\xA4'>\xE2\x82\xAC&amp;</a>", S_OK, L"\u00E4\u20AC&"},
      {"latin-1 declared", "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE4</a>", S_OK, L"\u00E4"},
      {"utf-8 byte order mark", "\xEF\xBB\xBF<a>x</a>", S_OK, L"x"},
      {"doctype refused", "<!DOCTYPE a [<!ENTITY e 'boom'>]><a>&e;</a>", XML_E_DTD_PROHIBITED, L""},
  };
  // Collector and reader are new for each case, so no text or state carries over into the next
  // one.
  for (const Case& c : cases) {
    TextCollector collector;
    CSAXReader reader;
    reader.PutContentHandler(&collector);
    EXPECT_EQ(reader.parseBytes(c.bytes.data(), c.bytes.size()), c.result) << c.name;
    // A refused document is judged by its result code alone.
    if (c.result == S_OK) {
      EXPECT_EQ(collector.text, c.text) << c.name;
    }
  }
  // No handler is set here, only the result counts: an element left open and a null buffer of
  // length zero must both fail.
  CSAXReader reader;
  EXPECT_NE(reader.parseBytes("<a>", 3), S_OK);
  EXPECT_NE(reader.parseBytes(nullptr, 0), S_OK);
}

}  // namespace
