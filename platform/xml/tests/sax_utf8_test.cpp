// The streaming reader's UTF-8 content handler: names and texts as the
// parser has them, and a stop asked for by the handler.
#include <gtest/gtest.h>

#include <string>

#include "xml/error.h"
#include "xml/sax.h"

namespace {

// Writes the events back as markup, so that the order of the calls and their arguments can be
// compared as one string.
struct SEventLog : ISAXContentHandlerUtf8 {
  std::string log;
  std::string stopAt;  // the start tag whose event answers E_FAIL
  HRESULT startElement(std::string_view name, ISAXAttributes* a) override {
    log.append("<").append(name);
    // An attribute appears as the length of its value only: U+00E4 is one unit and the character
    // beyond the basic plane two, hence "<a 3>". The single number also shows that xmlns:p is not
    // passed as an attribute.
    for (int i = 0; i < a->iGetLength(); ++i) log.append(" ").append(std::to_string(a->sGetValue(i).size()));
    log.append(">");
    // The tag is logged before the answer is given, so a refused start tag is the last entry of
    // the log.
    return name == stopAt ? E_FAIL : S_OK;
  }
  HRESULT endElement(std::string_view name) override {
    log.append("</").append(name).append(">");
    return S_OK;
  }
  HRESULT characters(std::string_view text) override {
    log.append(text);
    return S_OK;
  }
};

TEST(SaxReaderUtf8, NamesAndTextsUnconvertedAndTheHandlersStop) {
  struct SCase {
    const char* name;
    std::string bytes;
    std::string stopAt;
    HRESULT result;
    std::string log;
  } cases[] = {
      {"local names of prefixed elements, attribute values counted in UTF-16 units",
       "<p:a xmlns:p='u' v='\xC3\xA4\xF0\x9F\x98\x80'><p:b>x&amp;y</p:b></p:a>", "", S_OK,
       "<a 3><b>x&y</b></a>"},
      {"non-ASCII names and texts pass as UTF-8", "<\xC3\xA4><\xC3\xA9>\xE2\x82\xAC</\xC3\xA9></\xC3\xA4>", "", S_OK,
       "<\xC3\xA4><\xC3\xA9>\xE2\x82\xAC</\xC3\xA9></\xC3\xA4>"},
      {"latin-1 arrives as UTF-8", "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE4</a>", "", S_OK,
       "<a>\xC3\xA4</a>"},
      {"a stop ends the events", "<a><b/><c>t</c><d/></a>", "c", E_FAIL, "<a><b></b><c>"},
  };
  for (const SCase& c : cases) {
    SEventLog handler;
    handler.stopAt = c.stopAt;
    CSAXReader reader;
    reader.PutContentHandler(&handler);
    // The handler's own E_FAIL is expected back as the result of the parse.
    EXPECT_EQ(reader.parseBytes(c.bytes.data(), c.bytes.size()), c.result) << c.name;
    // The log is compared after a stop too: in the last case neither the text t, nor the end of c,
    // nor d may follow "<c>".
    EXPECT_EQ(handler.log, c.log) << c.name;
  }
}

}  // namespace
