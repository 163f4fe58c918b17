/*
 * Checks the SAX layer. Parse wires a recorder and an error handler into a reader for one run; the
 * tests then compare the logged events, the returned code and the message and position the handler
 * kept.
 */
#include "fundel/xml_sax.h"

#include <gtest/gtest.h>

namespace {

struct SRecorder : CSAXContentCallBack {
  std::wstring log;
  bool stopAtFirst = false;
  bool oStartElem(const std::wstring& name, ISAXAttributes*) override {
    log += L"<" + name + L">";
    // Returning true ends the parse, so with stopAtFirst the log holds the first start tag and
    // nothing more.
    return stopAtFirst;
  }
  bool oEndElem(const std::wstring& name) override {
    log += L"</" + name + L">";
    return false;
  }
  void Characters(const std::wstring& text) override { log += text; }
};

HRESULT Parse(SRecorder& rec, SAXErrorHandler& errors, const std::wstring& text) {
  CSAXReader reader;
  CSAXContent content(&rec);
  reader.PutContentHandler(&content);
  reader.PutErrorHandler(&errors);
  return reader.parse(text);
}

TEST(SaxHandlers, LocalNamesAndStopWithoutMessage) {
  SRecorder rec;
  SAXErrorHandler errors;
  EXPECT_EQ(Parse(rec, errors, L"<xsi:x xmlns:xsi='u'>a&amp;b</xsi:x>"), S_OK);
  EXPECT_EQ(rec.log, L"<x>a&b</x>");
  rec.log.clear();
  rec.stopAtFirst = true;
  EXPECT_EQ(Parse(rec, errors, L"<a><b/></a>"), E_FAIL);
  EXPECT_EQ(rec.log, L"<a>");
  // A stop requested by the callback returns E_FAIL but leaves no message, which tells it apart
  // from a broken document.
  EXPECT_TRUE(errors.rsGetMessage().empty());
}

TEST(SaxHandlers, ErrorKeepsMessageAndPosition) {
  SRecorder rec;
  SAXErrorHandler errors;
  EXPECT_NE(Parse(rec, errors, L"<a>\n  <b></a>"), S_OK);
  EXPECT_FALSE(errors.rsGetMessage().empty());
  EXPECT_EQ(errors.iGetLine(), 2);
  EXPECT_GT(errors.iGetColumn(), 0);
  std::wstring message = errors.rsGetMessage();
  errors.ignorableWarning(nullptr, L"later", E_FAIL);
  errors.error(nullptr, L"no locator", S_OK);
  EXPECT_EQ(errors.rsGetMessage(), L"no locator");
  EXPECT_EQ(errors.iGetLine(), 2);  // kept without a locator
  SAXErrorHandler fresh;
  // E_FAIL, the code of a requested stop, is ignored here; the other failure code below is kept.
  fresh.fatalError(nullptr, L"stop", E_FAIL);
  EXPECT_TRUE(fresh.rsGetMessage().empty());
  fresh.fatalError(nullptr, L"bad", static_cast<HRESULT>(0xC00CE501u));
  EXPECT_EQ(fresh.rsGetMessage(), L"bad");
  EXPECT_EQ(fresh.iGetLine(), 0);
}

}  // namespace
