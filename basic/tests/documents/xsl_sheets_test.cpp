#include "fundel/xsl_sheets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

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

// The names in the folder.
std::set<std::string> FolderNames(const CTempFolder& tmp) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.Path())) names.insert(entry.path().filename());
  return names;
}

// The sheet "one" in a temporary folder and its output for the fixture
// module, compiled for the call, in plain.xml.
struct SPlainRun {
  SPlainRun() { EXPECT_TRUE(oTransformXSLWithParams(W(sheet), input, params, W(tmp / "plain.xml"))); }
  CTempFolder tmp;
  std::string sheet = sWriteTemp(tmp, "s.xsl", sSheet("one"));
  std::wstring input = wXmlFixture("dm_issue2.xml");
  std::vector<std::wstring> params{L"lang", L"de"};
};

// For each of the threads, how many of its transformations, all at once
// through the cache, replaced its file with the expected bytes.
std::vector<int> vSameOnThreads(CXslSheetCache& sheets, const CTempFolder& tmp, const std::string& sheet,
                                const std::wstring& input, const std::vector<std::wstring>& params,
                                const std::string& expected, int threads, int runs) {
  std::vector<int> same(static_cast<std::size_t>(threads), 0);
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      const std::string out = tmp / ("t" + std::to_string(t) + ".xml");
      for (int i = 0; i < runs; ++i)
        if (oTransformXSLReplacing(sheets, W(sheet), input, params, W(out)) && sReadAll(out) == expected)
          ++same[static_cast<std::size_t>(t)];
    });
  for (std::thread& thread : running) thread.join();
  return same;
}

// A kept sheet gives the same bytes as one compiled for the call; it is read
// again only when its file's modification time changes.
TEST(XslSheetCache, KeepsTheSheetUntilItsFileChanges) {
  const SPlainRun run;
  const auto& [tmp, sheet, input, params] = run;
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
      sheets.CompileAhead(W(sheet));
      FAIL();
    } catch (const CVXExceptionW& e) {
      EXPECT_EQ(e.uGetErrID(), 39042u);
      EXPECT_EQ(e.rsGetParam3(), W(sheet));
    }
  const auto time = std::filesystem::last_write_time(sheet);
  PutFile(sheet, sSheet("fixed"));
  std::filesystem::last_write_time(sheet, time);
  EXPECT_TRUE(oTransformXSLWithParams(sheets, W(sheet), wXmlFixture("dm_issue2.xml"), {}, W(tmp / "out.xml")));
  EXPECT_THROW(sheets.CompileAhead(W(tmp / "missing.xsl")), CVXExceptionW);
}

// Threads transform through one sheet cache and each gets the output of a lone run,
// written into its file or replacing it (no temporary file is left over);
// a kept sheet still writes no files of its own.
TEST(XslSheetCache, ThreadsTransformThroughOneCacheUnderTheSecurityPreferences) {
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
        const bool done = i % 2 == 0 ? oTransformXSLWithParams(sheets, W(sheet), input, {L"lang", L"x"}, W(out))
                                     : oTransformXSLReplacing(sheets, W(sheet), input, {L"lang", L"x"}, W(out));
        if (done && sReadAll(out) == expected) ++same[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(same, std::vector<int>(8, 20));
  EXPECT_EQ(FolderNames(tmp).size(), 10u);  // the sheet, plain.xml and the threads' files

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


// One compiled sheet serves the transformations of many threads at once:
// its unions under a first or last filter (whose evaluation in the XML
// library reorders the union's branches in the compiled expression), in
// selections, attribute value templates, keys and an included file, give
// every transformation what a lone run writes.
TEST(XslSheetCache, OneSheetServesThreadsAtOnce) {
  CTempFolder tmp;
  std::string items;
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(i);
    items += i % 3 == 0 ? "<ref no=\"a" + n + "\" mark=\"1\"/>" : "<ref no=\"b" + n + "\"><link no=\"c" + n + "\"/></ref>";
  }
  const std::string input = sWriteTemp(tmp, "in.xml", "<refs>" + items + "</refs>");
  const std::string included = sWriteTemp(
      tmp, "inc.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template name=\"t\"><xsl:value-of select=\"(@no[../@mark] | link/@no)[1]\"/></xsl:template>"
      "</xsl:stylesheet>");
  const std::string sheet = sWriteTemp(
      tmp, "s.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:include href=\"" + included + "\"/>"
      "<xsl:key name=\"k\" match=\"ref\" use=\"(link/@no | @no[../@mark])[last()]\"/>"
      "<xsl:template match=\"/\"><r><xsl:for-each select=\"//ref\">"
      "<n v=\"{(@no | link/@no)[last()]}\" k=\"{count(key('k', (link/@no | @no)[ 1.0 ]))}\">"
      "<xsl:value-of select=\"(link/@no | @no[../@mark] | @no[not(../link)])[1]\"/>"
      "<xsl:call-template name=\"t\"/></n>"
      "</xsl:for-each></r></xsl:template></xsl:stylesheet>");
  ASSERT_TRUE(oTransformXSLWithParams(W(sheet), W(input), {}, W(tmp / "lone.xml")));
  const std::string lone = sReadAll(tmp / "lone.xml");
  ASSERT_NE(lone.find("<n v=\"a0\" k=\"1\">a0a0</n><n v=\"c1\" k=\"0\">c1c1</n>"), std::string::npos) << lone;

  CXslSheetCache sheets;
  EXPECT_EQ(vSameOnThreads(sheets, tmp, sheet, W(input), {}, lone, 12, 25), std::vector<int>(12, 25));
}

// A sheet the XSLT library writes into while it runs (here a sort whose
// data type the run computes) is kept as copies, each serving one
// transformation at a time: threads at once all write what a lone run
// writes.
TEST(XslSheetCache, SheetsForOneTransformationAtATimeAreCopies) {
  CTempFolder tmp;
  std::string items;
  for (int i = 0; i < 200; ++i) items += "<i>" + std::to_string((i * 37) % 101) + "</i>";
  const std::string input = sWriteTemp(tmp, "in.xml", "<r>" + items + "</r>");
  const std::string sheet = sWriteTemp(
      tmp, "s.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:param name=\"type\" select=\"'number'\"/><xsl:template match=\"/\"><r>"
      "<xsl:for-each select=\"//i\"><xsl:sort select=\".\" data-type=\"{$type}\"/><xsl:value-of select=\".\"/>,"
      "</xsl:for-each></r></xsl:template></xsl:stylesheet>");
  ASSERT_TRUE(oTransformXSLWithParams(W(sheet), W(input), {}, W(tmp / "lone.xml")));
  const std::string lone = sReadAll(tmp / "lone.xml");
  ASSERT_NE(lone.find("<r>0,0,1,1,2,"), std::string::npos) << lone;
  CXslSheetCache sheets;
  EXPECT_EQ(vSameOnThreads(sheets, tmp, sheet, W(input), {}, lone, 8, 10), std::vector<int>(8, 10));
}

// A sheet compiled ahead serves the transformations that follow: with the
// file's text changed under the same modification time, every
// transformation of threads at once writes the text compiled ahead. After a
// clear the file is compiled again.
TEST(XslSheetCache, TransformationsUseTheSheetCompiledAhead) {
  const SPlainRun run;
  const CTempFolder& tmp = run.tmp;
  const std::string& sheet = run.sheet;
  const std::string ahead = sReadAll(tmp / "plain.xml");
  CXslSheetCache sheets;
  sheets.CompileAhead(W(sheet));
  const auto time = std::filesystem::last_write_time(sheet);
  PutFile(sheet, sSheet("changed"));
  std::filesystem::last_write_time(sheet, time);

  EXPECT_EQ(vSameOnThreads(sheets, tmp, sheet, run.input, run.params, ahead, 6, 10), std::vector<int>(6, 10));

  sheets.Clear();
  ASSERT_TRUE(oTransformXSLReplacing(sheets, W(sheet), run.input, run.params, W(tmp / "out.xml")));
  EXPECT_NE(sReadAll(tmp / "out.xml").find("changed"), std::string::npos);
}

// The replacing write: the new file takes the old one's place whole (a
// second name of the old file keeps the old bytes), a new target is made
// with the usual permissions, a failed or ended transformation leaves the
// old file, and no temporary file is left over.
TEST(XslSheetCache, ReplacingPutsTheWholeResultInPlaceOfTheOldFile) {
  const SPlainRun run;
  const auto& [tmp, sheet, input, params] = run;
  const std::string expected = sReadAll(tmp / "plain.xml");
  const std::string old = "old output\n";
  PutFile(tmp / "out.xml", old);
  std::filesystem::create_hard_link(tmp / "out.xml", tmp / "link.xml");
  CXslSheetCache sheets;
  ASSERT_TRUE(oTransformXSLReplacing(sheets, W(sheet), input, params, W(tmp / "out.xml")));
  EXPECT_EQ(sReadAll(tmp / "out.xml"), expected);
  EXPECT_EQ(sReadAll(tmp / "link.xml"), old);
  ASSERT_TRUE(oTransformXSLReplacing(sheets, W(sheet), input, params, W(tmp / "new.xml")));
  EXPECT_EQ(sReadAll(tmp / "new.xml"), expected);
  std::string told = "not told";
  const auto tell = [&](std::string_view bytes) { told = bytes; };
  ASSERT_TRUE(oTransformXSLReplacing(sheets, W(sheet), input, params, W(tmp / "new.xml"), false, tell));
  EXPECT_EQ(told, expected) << "the bytes of the file written";
  told = "not told";
  EXPECT_EQ(std::filesystem::status(tmp / "new.xml").permissions(),
            std::filesystem::status(tmp / "plain.xml").permissions());
  EXPECT_EQ(FolderNames(tmp), (std::set<std::string>{"s.xsl", "plain.xml", "out.xml", "link.xml", "new.xml"}));

  const std::string ending = sWriteTemp(
      tmp, "end.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\">"
      "<xsl:message terminate=\"yes\">stop</xsl:message></xsl:template></xsl:stylesheet>");
  EXPECT_FALSE(oTransformXSLReplacing(sheets, W(ending), input, {}, W(tmp / "out.xml"), false, tell));
  EXPECT_EQ(told, "not told") << "nothing written, nothing told";
  const std::string broken = sWriteTemp(tmp, "broken.xml", "<a><b></a>");
  try {
    oTransformXSLReplacing(sheets, W(sheet), W(broken), {}, W(tmp / "out.xml"));
    ADD_FAILURE();
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 39042u);
  }
  EXPECT_EQ(sReadAll(tmp / "out.xml"), expected);

  std::filesystem::create_directory(tmp / "folder.xml");
  for (const std::string& target : {tmp / "folder.xml", tmp / "missing/out.xml"}) try {
      oTransformXSLReplacing(sheets, W(sheet), input, {}, W(target));
      ADD_FAILURE() << target;
    } catch (const CVXExceptionW& e) {
      EXPECT_EQ(e.uGetErrID(), 39018u);
    }
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "folder.xml"));
  EXPECT_EQ(FolderNames(tmp), (std::set<std::string>{"s.xsl", "end.xsl", "broken.xml", "plain.xml", "out.xml",
                                                     "link.xml", "new.xml", "folder.xml"}));
}

// The bytes handed to the caller are the file's whatever their size, also
// when a large result hands over the thread's own buffer and the next
// transformation on the thread starts without it.
TEST(XslSheetCache, ReplacingHandsOverResultsOfAnySize) {
  CTempFolder tmp;
  const std::string sheet = sWriteTemp(
      tmp, "copy.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\"><r><xsl:value-of select=\"/a\"/></r></xsl:template></xsl:stylesheet>");
  CXslSheetCache sheets;
  for (const std::size_t size : {std::size_t{17} << 20, std::size_t{10}, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    const std::string text(size, static_cast<char>('a' + size % 7));
    const std::string input = sWriteTemp(tmp, "in.xml", "<a>" + text + "</a>");
    std::string told;
    const auto keep = [&](std::string bytes) { told = std::move(bytes); };
    ASSERT_TRUE(oTransformXSLReplacing(sheets, W(sheet), W(input), {}, W(tmp / "out.xml"), false, keep));
    EXPECT_EQ(told.size(), sReadAll(tmp / "out.xml").size());
    EXPECT_TRUE(told == sReadAll(tmp / "out.xml"));
    EXPECT_NE(told.find("<r>" + text + "</r>"), std::string::npos);
  }
}

}  // namespace
