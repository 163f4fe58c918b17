#include "fundel/xsl_sheets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "fundel/exception.h"
#include "fundel/xml_dom.h"
#include "xml_test_util.h"

namespace {

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string sSheet(const std::string& text) {
  return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:param name=\"lang\" select=\"'none'\"/><xsl:template match=\"/\"><r lang=\"{$lang}\">" +
         text + "<xsl:value-of select=\"//avee/modelic\"/></r></xsl:template></xsl:stylesheet>";
}

// A kept sheet gives the same bytes as one compiled for the call; it is read
// again only when its file's modification time changes.
TEST(XslSheetCache, KeepsTheSheetUntilItsFileChanges) {
  CTempFolder tmp;
  const std::string sheet = sWriteTemp(tmp, "s.xsl", sSheet("one"));
  const std::wstring input = wXmlFixture("dm_issue2.xml");
  const std::vector<std::wstring> params{L"lang", L"de"};
  ASSERT_TRUE(oTransformXSLWithParams(W(sheet), input, params, W(tmp / "plain.xml")));
  CXslSheetCache sheets;
  ASSERT_TRUE(oTransformXSLWithParams(sheets, W(sheet), input, params, W(tmp / "kept.xml")));
  EXPECT_EQ(sReadAll(tmp / "kept.xml"), sReadAll(tmp / "plain.xml"));
  EXPECT_NE(sReadAll(tmp / "kept.xml").find("<r lang=\"de\">onezx9</r>"), std::string::npos);

  const auto time = std::filesystem::last_write_time(sheet);
  struct SStep {
    const char* text;
    bool newTime;
    const char* expected;
  };
  for (const SStep& step : {SStep{"two", false, "onezx9"}, SStep{"three", true, "threezx9"}}) {
    SCOPED_TRACE(step.text);
    PutFile(sheet, sSheet(step.text));
    std::filesystem::last_write_time(sheet, step.newTime ? time + std::chrono::seconds(5) : time);
    ASSERT_TRUE(oTransformXSLWithParams(sheets, W(sheet), input, {}, W(tmp / "out.xml")));
    EXPECT_NE(sReadAll(tmp / "out.xml").find(std::string("<r lang=\"none\">") + step.expected + "</r>"),
              std::string::npos)
        << sReadAll(tmp / "out.xml");
  }
  sheets.Clear();
  ASSERT_TRUE(oTransformXSLWithParams(sheets, W(sheet), input, {}, W(tmp / "out.xml")));
  EXPECT_NE(sReadAll(tmp / "out.xml").find("threezx9"), std::string::npos);
}

// A sheet that does not compile is not kept: the fixed file is used at once.
TEST(XslSheetCache, FailuresAreNotKept) {
  CTempFolder tmp;
  const std::string sheet = sWriteTemp(tmp, "s.xsl", "<xsl:stylesheet");
  CXslSheetCache sheets;
  for (int i = 0; i < 2; ++i) try {
      sheets.GetSheet(W(sheet));
      FAIL();
    } catch (const CVXExceptionW& e) {
      EXPECT_EQ(e.uGetErrID(), 39042u);
      EXPECT_EQ(e.rsGetParam3(), W(sheet));
    }
  const auto time = std::filesystem::last_write_time(sheet);
  PutFile(sheet, sSheet("fixed"));
  std::filesystem::last_write_time(sheet, time);
  EXPECT_TRUE(oTransformXSLWithParams(sheets, W(sheet), wXmlFixture("dm_issue2.xml"), {}, W(tmp / "out.xml")));
  EXPECT_THROW(sheets.GetSheet(W(tmp / "missing.xsl")), CVXExceptionW);
}

// Threads share one compiled sheet and each gets the output of a lone run;
// a kept sheet still writes no files of its own.
TEST(XslSheetCache, ThreadsShareTheSheetUnderTheSecurityPreferences) {
  CTempFolder tmp;
  const std::string sheet = sWriteTemp(tmp, "s.xsl", sSheet("<xsl:for-each select=\"//*\"><xsl:number/></xsl:for-each>"));
  const std::wstring input = wXmlFixture("dm_issue2.xml");
  ASSERT_TRUE(oTransformXSLWithParams(W(sheet), input, {L"lang", L"x"}, W(tmp / "plain.xml")));
  const std::string expected = sReadAll(tmp / "plain.xml");
  CXslSheetCache sheets;
  std::vector<std::thread> threads;
  std::vector<int> same(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        const std::string out = tmp / ("t" + std::to_string(t) + ".xml");
        if (oTransformXSLWithParams(sheets, W(sheet), input, {L"lang", L"x"}, W(out)) && sReadAll(out) == expected)
          ++same[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(same, std::vector<int>(8, 20));

  const std::string target = tmp / "written.txt";
  const std::string writer = sWriteTemp(
      tmp, "w.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
      "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\"><xsl:template match=\"/\">"
      "<exsl:document href=\"" + target + "\">x</exsl:document><r/></xsl:template></xsl:stylesheet>");
  for (int i = 0; i < 2; ++i) {
    EXPECT_ANY_THROW(oTransformXSLWithParams(sheets, W(writer), input, {}, W(tmp / "w.xml")));
    EXPECT_FALSE(std::filesystem::exists(target));
  }
}

}  // namespace
