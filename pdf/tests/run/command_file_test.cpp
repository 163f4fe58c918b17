// Command files, single-document runs and the style sheets of a document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>

#include "folivo/document.h"
#include "folivo/helper.h"
#include "folivo_test_logger.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "temp_dir.h"

namespace folivo_cmd_test {

// Drives whole runs from files in a temporary folder: command files with one job per line, single
// documents, and lists of style sheets. What was parsed is read from the debug output on stdout,
// since the order and number of parses cannot be seen in the result. Progress and errors are
// checked through a writer and through the English text of the exceptions. Each test starts with a
// new document object, because sources and paths stay in it between runs.
const char* const gpcCmdBody = "<html><head/><body/></html>";

// The "[DEBUG] Parsing CSS Stylesheet File" paths written while the call runs.
std::vector<std::string> vParsedCss(const std::function<void()>& call) {
  CPDFHelper::SetPdfDebugging(true);
  testing::internal::CaptureStdout();
  try {
    call();
  } catch (...) {
    // The capture must end on this path too: GoogleTest allows one stdout capture at a time, and
    // the next call would abort.
    testing::internal::GetCapturedStdout();
    CPDFHelper::SetPdfDebugging(false);
    throw;
  }
  const std::string out = testing::internal::GetCapturedStdout();
  CPDFHelper::SetPdfDebugging(false);
  std::vector<std::string> paths;
  const std::string key = "Parsing CSS Stylesheet File...: \"";
  for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
    // The path runs from behind the key to the next quote. Only its file name is kept, as the
    // temporary folder differs between runs.
    const std::size_t begin = at + key.size();
    const std::string path = out.substr(begin, out.find('"', begin) - begin);
    paths.push_back(std::filesystem::path(path).filename().string());
  }
  return paths;
}

std::string sFolivoReadAll(const std::string& path) {
  // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps the style-file messages as "i/n name".
struct CFolivoRecorderLite : IMessageWriter {
  std::vector<std::wstring> vLines;
  DWORD Write(eMessageType, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
              const wchar_t*) override {
    // Other messages of a run are dropped, so the tests compare style file progress alone.
    if (id == 38319) vLines.push_back(std::wstring(p1) + L"/" + p2 + L" " + p3);
    return 0;
  }
};

std::string sEnglish(const CVXExceptionA& e) { return e.sGetMsg(static_cast<DWORD>(eLangEnglish)); }

TEST(FolivoCmdFile, BadCommandFiles) {
  CTempDir dir;
  const std::string src = dir.sWrite("s1.xml", gpcCmdBody);
  const std::string css = dir.sWrite("a.css", "p{color:red}");
  const std::string good = src + "\t" + css + "\t" + dir.sPath("") + "\t-\t-\n";
  struct Case {
    // A tab at the end of a line does not start another field, so four names and a tab still count
    // as 4. A byte order mark is not skipped but becomes part of the first path, which is then not
    // found.
    std::string text;
    std::string message;
  } cases[] = {
      {"", "PDFMain: No Commands found"},
      {"\r\n\n", "PDFMain: No Commands found"},
      {"a\tb\tc\td\n", "PDFMain: Invalid command count in line 1 error: number of commands is not 5 but 4"},
      {"a\tb\tc\td\t\n", "PDFMain: Invalid command count in line 1 error: number of commands is not 5 but 4"},
      {good + "a\tb\tc\td\te\tf\tg\n", "PDFMain: Invalid command count in line 2 error: number of commands is not 5 but 7"},
      {"\xEF\xBB\xBF" + good, "File(s) not found"},
  };
  for (const Case& c : cases) {
    CPDFMain doc;
    try {
      doc.GoCmdFile(dir.sWrite("cmd.txt", c.text), {}, nullptr, 0, false);
      // A run that ends without an exception is a failure as well.
      ADD_FAILURE() << c.message;
    } catch (const CVXExceptionA& e) {
      EXPECT_NE(sEnglish(e).find(c.message), std::string::npos) << sEnglish(e);
    }
  }
}

TEST(FolivoCmdFile, BatchesShareTheirStyleList) {
  CTempDir dir;
  dir.sWrite("a.css", "p{color:red}");
  dir.sWrite("b.css", "p{color:red}");
  const std::string list1 = dir.sWrite("one.txt", "a.css\n");
  const std::string list2 = dir.sWrite("two.txt", "a.css\nb.css\n");
  const std::string folder = dir.sPath("");
  std::string text;
  for (int i = 1; i <= 3; ++i) {
    const std::string src = dir.sWrite("s" + std::to_string(i) + ".xml", gpcCmdBody);
    // The first two lines name the same style list and the third another one. The second line ends
    // in an extra tab, which must neither be an error nor split the batch.
    text += src + "\t" + (i < 3 ? list1 : list2) + "\t" + folder + "\timg\t-" + (i == 2 ? "\t" : "") + "\r\n";
  }
  CPDFMain doc;
  doc.SetUsedCores(2);
  const std::string cmd = dir.sWrite("cmd.txt", text);
  // Each list is parsed once for its batch: a.css serves documents one and two, then a.css and
  // b.css are read afresh for the third.
  EXPECT_EQ(vParsedCss([&] { doc.GoCmdFile(cmd, {}, nullptr, 0, false); }),
            (std::vector<std::string>{"a.css", "a.css", "b.css"}));
  // The sources are gone after the run, but the image and style paths taken from the command lines
  // remain set.
  EXPECT_TRUE(doc.rvGetSources().empty());
  EXPECT_EQ(doc.rsGetImagePath(), "img");
  EXPECT_EQ(doc.rsGetStylePath(), folder);
}

TEST(FolivoCmdFile, TransformOnlyIntoTemporaryFiles) {
  CTempDir dir;
  const std::string xsl = dir.sWrite(
      "t.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:param name=\"RBSupplements\"/><xsl:param name=\"who\"/><xsl:template match=\"/\"><html><body>"
      "<xsl:value-of select=\"$who\"/>[<xsl:value-of select=\"$RBSupplements\"/>]</body></html>"
      "</xsl:template></xsl:stylesheet>");
  const std::string css = dir.sWrite("a.css", "p{color:red}");
  const std::string a = dir.sWrite("a.xml", "<doc/>");
  const std::string b = dir.sWrite("b.xml", "<doc/>");
  // The optional sixth field reaches the style sheet as the parameter RBSupplements. The first
  // line gives SUPP and yields W[SUPP]; the second has no such field and yields W[], so the value
  // must not carry over from line to line.
  const std::string cmd = dir.sWrite("cmd.txt", a + "\t" + css + "\t\t-\t" + xsl + "\tSUPP\n" + b + "\t" + css +
                                                    "\t\t-\t" + xsl + "\n");
  CPDFMain doc;
  std::vector<std::string> temporary;
  doc.GoCmdFile(cmd, {L"who", L"W"}, &temporary, 1, true);
  ASSERT_EQ(temporary.size(), 2u);
  EXPECT_NE(sFolivoReadAll(temporary[0]).find("W[SUPP]"), std::string::npos) << sFolivoReadAll(temporary[0]);
  EXPECT_NE(sFolivoReadAll(temporary[1]).find("W[]"), std::string::npos) << sFolivoReadAll(temporary[1]);
  EXPECT_TRUE(doc.rvGetSources().empty());
  EXPECT_EQ(doc.uGetPageCount(), 0u);
  // The run leaves its temporary files in place and returns their names, so the caller has to
  // delete them.
  for (const std::string& file : temporary) std::filesystem::remove(file);
}

TEST(FolivoSingleRuns, BadXmlTextIsNamedShortened) {
  const std::string text = "<a>\r\n<b>" + std::string(300, 'x');
  // The message quotes the first 256 characters without their line breaks. The two tags and the
  // line break take 8 of them, which leaves 248 of the 300 x, and then " ..." marks the cut.
  const std::string name = "<a><b>" + std::string(256 - 8, 'x') + " ...";
  CPDFMain doc;
  try {
    doc.GoXML(text);
    ADD_FAILURE();
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39042u);
    EXPECT_NE(sEnglish(e).find(name), std::string::npos) << sEnglish(e);
  }
  try {
    // The wide overload reports the same error id and text, but with the wide exception type, so
    // it needs its own catch.
    doc.GoXML(sToWString(text));
    ADD_FAILURE();
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 39042u);
    EXPECT_NE(sToString(e.sGetMsg(static_cast<DWORD>(eLangEnglish))).find(name), std::string::npos);
  }
  EXPECT_EQ(doc.pCGetSource(), nullptr);
}

TEST(FolivoSingleRuns, GoFileReadsStylesPlacesNotesAndUnmaps) {
  CTempDir dir;
  dir.sWrite("a.css", "p{color:red}");
  const std::string file =
      dir.sWrite("one.xml", "<html><head><link rel='stylesheet' href='a.css'/></head><body><p/></body></html>");
  CPDFMain doc;
  doc.SetStylePath(dir.sPath(""));
  EXPECT_EQ(vParsedCss([&] { doc.GoFile(file); }), std::vector<std::string>{"a.css"});
  ASSERT_EQ(doc.rvGetSources().size(), 1u);
  // A document read by GoFile is listed under "-" instead of its path, and unlike those of a
  // command file it stays in the list.
  EXPECT_EQ(doc.rvGetSources()[0]->rsGetFile(), "-");
  EXPECT_EQ(doc.pCGetSource(), nullptr);
  // The "-" source counts as laid out: a later run does not load it.
  EXPECT_NO_THROW(doc.GoFiles({dir.sWrite("two.xml", gpcCmdBody)}, nullptr));
  EXPECT_THROW(doc.GoFile(dir.sPath("missing.xml")), CVXExceptionA);
  EXPECT_EQ(doc.pCGetSource(), nullptr) << "the mapping goes also on errors";
}

TEST(FolivoDocStyles, FilesOnceLinksInOrderFirstStyleBlock) {
  CTempDir dir;
  // Each sheet styles an element named after itself, ea for a.css, so a lookup shows whether that
  // sheet was loaded.
  for (const char* name : {"a", "b", "c", "d"}) dir.sWrite(std::string(name) + ".css", std::string("e") + name + "{color:red}");
  const std::string src = dir.sWrite(
      "s.xml",
      "<html><head><link rel='stylesheet' href='d.css'/><link rel='other' href='a.css'/>"
      "<link rel='stylesheet' href='c.css'/><link rel='stylesheet' href='d.css'/><link rel='stylesheet' "
      "href='none.css'/><style>p{color:red}</style><style>q{color:red}</style></head><body/></html>");
  CFolivoTestLogger logger;
  CPDFMain doc;
  doc.SetLogging(&logger, "T");
  doc.SetStylePath(dir.sPath(""));
  CFolivoRecorderLite writer;
  // Files passed to the call come before the links of the document. The second a.css and the
  // second d.css are not parsed again, files that do not exist are passed over, and "/b.css" is
  // found in the style folder.
  EXPECT_EQ(vParsedCss([&] { doc.GoFiles({"a.css", "missing.css", "a.css", "/b.css"}, {src}, &writer); }),
            (std::vector<std::string>{"a.css", "b.css", "d.css", "c.css"}));
  // Progress counts the four names as passed, including the missing and the repeated one; linked
  // sheets are not counted.
  EXPECT_EQ(writer.vLines, (std::vector<std::wstring>{L"1/4 a.css", L"2/4 missing.css", L"3/4 a.css", L"4/4 b.css"}));
  for (const char* element : {"ea", "eb", "ec", "ed", "p"})
    EXPECT_NE(doc.rCGetCSS().pCGetList(element, ""), nullptr) << element;
  EXPECT_EQ(doc.rCGetCSS().pCGetList("q", ""), nullptr) << "only the first style block";
}

}  // namespace folivo_cmd_test
