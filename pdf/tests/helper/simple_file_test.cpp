// The one-page error PDF and line breaks of note texts.
#include <gtest/gtest.h>

#include <string>

#include "folivo/helper.h"
#include "folivo_test_files.h"
#include "fundel/files.h"
#include "temp_dir.h"

namespace folivo_simple_file_test {

// Checks the error PDF that WriteSimpleFile puts on disk and the line breaks that MultiLineStr
// appends to a wide string. The PDF is compared byte for byte with golden files, then by its
// content stream, which sContentOf cuts out between the stream markers, and by the offset it
// records. Where the external tools are installed, qpdf checks the structure and pdftotext the
// visible text. Each test writes into a temporary folder of its own.
std::string sContentOf(const std::string& pdf) {
  const std::size_t begin = pdf.find("stream\r\n") + 8;
  return pdf.substr(begin, pdf.find("endstream") - begin);
}

TEST(FolivoSimpleFile, FixedLayout) {
  CTempDir temp;
  struct SCase {
    const char* pcName;
    std::string sHeading, sMessage, sDetail;
    std::size_t uContent, uStartXref;
    std::vector<std::string> vText;  // pdftotext, in order
  } cases[] = {
      {"error", "Error", "", "", 157, 543, {"Error"}},
      {"empty", "", "", "", 147, 533, {}},
      {"lines", "Zeran\r\nPublisher (1)", "Please see the log\\file.", "Line a\r\nLine b\nstill b", 0, 0,
       {"Zeran", "Publisher (1)", "Please see the log\\file.", "Line a", "Line b"}},
  };
  for (const SCase& c : cases) {
    const std::string path = temp.sPath(std::string(c.pcName) + ".pdf");
    CPDFHelper::WriteSimpleFile(path, c.sHeading, c.sMessage, c.sDetail);
    const std::string pdf = sFolivoReadBytes(path);
    ExpectFolivoGolden(pdf, "helper/" + std::string(c.pcName) + ".pdf");
    const std::string content = sContentOf(pdf);
    // A zero size marks a row whose layout numbers are not pinned; its golden file and its text
    // are still checked.
    if (c.uContent) {
      EXPECT_EQ(content.size(), c.uContent) << c.pcName;
      // Everything in object 3 around the content takes 53 bytes, so the error page needs 157 + 53
      // = 210 from one object to the next.
      EXPECT_EQ(pdf.find("4 0 obj") - pdf.find("3 0 obj"), c.uContent + 53) << c.pcName;
      // The heading moves the table by its own length: "(Error)'" with CR LF is 10 bytes, hence
      // content 157 against 147 and offset 543 against 533.
      EXPECT_NE(pdf.find("startxref\r\n" + std::to_string(c.uStartXref) + "\r\n"), std::string::npos) << c.pcName;
    }
    // Without the tools the row passes on its byte checks alone.
    if (!oFolivoHaveTools()) continue;
    std::string out;
    EXPECT_EQ(iFolivoRun("qpdf --check '" + path + "'", &out), 0) << c.pcName << out;
    ASSERT_EQ(iFolivoRun("pdftotext -layout '" + path + "' -", &out), 0);
    std::size_t at = 0;
    for (const std::string& text : c.vText) {
      const std::size_t found = out.find(text, at);
      EXPECT_NE(found, std::string::npos) << c.pcName << ": " << text << " in\n" << out;
      // Searching on from the end of the last hit proves the order; after a miss the position
      // stays, so later texts are still looked for.
      if (found != std::string::npos) at = found + text.size();
    }
  }
  // The escaping and one "'" per CR LF line.
  const std::string lines = sContentOf(sFolivoReadBytes(temp.sPath("lines.pdf")));
  EXPECT_NE(lines.find("(Zeran)'\r\n(Publisher \\(1\\))'\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("(Please see the log\\\\file.)'\r\n"), std::string::npos);
  // A lone LF does not split the text: it stays inside one PDF string, and only CR LF starts
  // another.
  EXPECT_NE(lines.find("(Line b\nstill b)'\r\n"), std::string::npos);
}

TEST(FolivoSimpleFile, NoFileWhenItCannotBeMade) {
  CTempDir temp;
  const std::string path = temp.sPath("missing/folder/error.pdf");
  CPDFHelper::WriteSimpleFile(path, "Error", "a", "b");
  EXPECT_FALSE(oFileExist(path));
  // An existing file is replaced.
  const std::string old = temp.sWrite("old.pdf", std::string(5000, 'x'));
  // The arguments are those of the "error" row, so the same golden file applies; x bytes left
  // behind from the old 5000 would break the equality.
  CPDFHelper::WriteSimpleFile(old, "Error", "", "");
  EXPECT_EQ(sFolivoReadBytes(old), sFolivoReadBytes(sFolivoGoldenPath("helper/error.pdf")));
}

TEST(FolivoSimpleFile, MultiLineStr) {
  struct SCase {
    const wchar_t* pcText;
    const wchar_t* pcWant;
  } cases[] = {
      {L"a\nb\rc\r\n", L"a\r\nb\r\nc\r\n"},
      {L"\n", L"\r\n"},
      {L"\r", L"\r\n"},
      {L"x\r\n\r\ny", L"x\r\n\r\ny"},
      {L"", L""},
  };
  for (const SCase& c : cases) {
    // The prefix shows that the result is appended and that earlier text survives.
    std::wstring target = L"keep:";
    CPDFHelper::MultiLineStr(c.pcText, target);
    EXPECT_EQ(target, std::wstring(L"keep:") + c.pcWant);
  }
  std::wstring target = L"x";
  // A null text appends nothing and leaves the target as it was.
  CPDFHelper::MultiLineStr(nullptr, target);
  EXPECT_EQ(target, L"x");
}

}  // namespace folivo_simple_file_test
