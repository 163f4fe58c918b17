// A document laid out and written by one worker and by eight: pages are
// packed by their workers and placed in the file in whatever order the
// workers finish, yet the pages read the same and draw the same, also when
// the page numbers are filled beside the closing streams made ahead.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "folivo_test_files.h"
#include "temp_dir.h"

namespace folivo_worker_count_test {

// Sources of several pages each (the paragraphs of each), so that pages are
// written while their source is still being laid out, each page with its
// number and the page count in its header.
std::vector<std::string> vLongSources(const CTempDir& dir, const std::vector<int>& paragraphs) {
  std::vector<std::string> out;
  for (int i = 1; i <= static_cast<int>(paragraphs.size()); ++i) {
    std::string text =
        "<html><head/><body><headfoot><header><line><cell pos=\"right\">Page <pagenum/> of <pagecount/>"
        "</cell></line></header></headfoot>";
    for (int k = 1; k <= paragraphs[static_cast<std::size_t>(i - 1)]; ++k)
      text += "<p>Source " + std::to_string(i) + ", paragraph " + std::to_string(k) +
              ": long enough to wrap once on the printed page of the document.</p>";
    out.push_back(dir.sWrite("s" + std::to_string(i) + ".xml", text + "</body></html>"));
  }
  return out;
}

void WriteDocument(const std::vector<std::string>& sources, DWORD workers, const std::string& path,
                   bool lastSources = false) {
  CPDFMain doc;
  if (lastSources) doc.SetLastSources();
  doc.SetStandardSizeParams();
  doc.SetPrintDate(0);
  doc.SetCompress();
  doc.SetUsedCores(workers);
  ASSERT_TRUE(doc.oPrintOpen(path));
  doc.GoFiles(sources, nullptr);
  doc.PrintClose();
}

// The text of each page (pdftotext parts pages by form feeds).
std::vector<std::string> vPageTexts(const std::string& path) {
  std::string text;
  EXPECT_EQ(iFolivoRun("pdftotext -layout '" + path + "' -", &text), 0) << text;
  std::vector<std::string> pages;
  std::string page;
  std::istringstream in(text);
  while (std::getline(in, page, '\f')) pages.push_back(page);
  return pages;
}

// How often each drawing operator occurs in the file's uncompressed content.
std::map<std::string, int> mOperatorCounts(const std::string& path, const CTempDir& dir) {
  static const char* const kOperators[] = {"BT", "ET", "Tf", "Td", "TD", "Tm", "TL", "T*", "Tj", "TJ", "re", "m",
                                           "l",  "c",  "f",  "S",  "n",  "W",  "q",  "Q",  "cm", "rg", "RG", "g",
                                           "G",  "w",  "Do", "'",  "\""};
  const std::string plain = dir.sPath("plain-" + std::to_string(std::hash<std::string>{}(path)) + ".pdf");
  std::string output;
  EXPECT_EQ(iFolivoRun("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'", &output), 0) << output;
  std::map<std::string, int> counts;
  for (const char* op : kOperators) counts[op] = 0;
  const std::string text = sFolivoReadBytes(plain);
  std::string token;
  auto count = [&counts, &token] {
    auto found = counts.find(token);
    if (found != counts.end()) ++found->second;
    token.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') {  // a string: its words are no operators
      count();
      for (int depth = 1; depth > 0 && ++i < text.size();) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '(') ++depth;
        else if (text[i] == ')') --depth;
      }
    } else if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '[' || c == ']' || c == '<' || c == '>' ||
               c == '/') {
      count();
    } else {
      token += c;
    }
  }
  count();
  return counts;
}

// Sources of one size, and long sources among short ones: the workers done
// early pack the pages that the long ones hand over.
TEST(FolivoWorkerCount, OneAndEightWorkersWriteTheSamePages) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "qpdf and pdftotext are needed";
  const struct {
    const char* pcName;
    std::vector<int> vParagraphs;
  } cases[] = {{"equal", std::vector<int>(16, 90)},
               {"long among short", {900, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 600}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcName);
    CTempDir dir;
    const std::vector<std::string> sources = vLongSources(dir, c.vParagraphs);
    WriteDocument(sources, 1, dir.sPath("one.pdf"));
    WriteDocument(sources, 8, dir.sPath("eight.pdf"));
    WriteDocument(sources, 8, dir.sPath("eight-last.pdf"), true);

    const std::vector<std::string> one = vPageTexts(dir.sPath("one.pdf"));
    ASSERT_GT(one.size(), sources.size()) << "sources of several pages";
    for (const char* written : {"eight.pdf", "eight-last.pdf"}) {
      SCOPED_TRACE(written);
      const std::vector<std::string> eight = vPageTexts(dir.sPath(written));
      ASSERT_EQ(eight.size(), one.size());
      for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(eight[i], one[i]) << "page " << i + 1;
    }
    EXPECT_NE(one[1].find("Page 2 of "), std::string::npos) << one[1];

    const std::map<std::string, int> drawnByOne = mOperatorCounts(dir.sPath("one.pdf"), dir);
    EXPECT_GT(drawnByOne.at("'") + drawnByOne.at("Tj") + drawnByOne.at("TJ"), 0) << "text is shown";
    EXPECT_EQ(mOperatorCounts(dir.sPath("eight.pdf"), dir), drawnByOne);
    EXPECT_EQ(mOperatorCounts(dir.sPath("eight-last.pdf"), dir), drawnByOne);
  }
}

}  // namespace folivo_worker_count_test
