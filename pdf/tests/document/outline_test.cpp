// The outline a caller gives: items nested by level, titles beyond ASCII,
// each at the first page of its source, and entries without a page of their
// own at the next one's.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "folivo_test_files.h"
#include "temp_dir.h"

namespace folivo_outline_test {
// An outline item as qpdf reads it back: depth, page (1-based) and title.
struct SItem {
  std::size_t uDepth;
  int iPage;
  std::string sTitle;
  bool operator==(const SItem&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SItem& item) {
  return out << item.uDepth << " p" << item.iPage << " '" << item.sTitle << "'";
}

// The items in order from qpdf's JSON: an item's page comes before its kids
// and its title after them, both at the item's indentation.
std::vector<SItem> vReadOutline(const std::string& pdf) {
  std::string json;
  iFolivoRun("qpdf --json --json-key=outlines '" + pdf + "'", &json);
  std::vector<SItem> items;
  std::vector<std::pair<std::size_t, std::size_t>> open;  // indentation, item
  const std::regex page(R"re(^( *)"destpageposfrom1": ([0-9]+))re");
  const std::regex title(R"re(^( *)"title": "(.*)")re");
  std::istringstream lines(json);
  std::smatch match;
  std::size_t base = 0;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, page)) {
      const std::size_t indent = match[1].length();
      if (items.empty()) base = indent;
      open.emplace_back(indent, items.size());
      items.push_back({(indent - base) / 4, std::stoi(match[2]), ""});
    } else if (std::regex_search(line, match, title)) {
      const std::size_t indent = match[1].length();
      while (!open.empty() && open.back().first > indent) open.pop_back();
      if (open.empty()) continue;
      items[open.back().second].sTitle = match[2];
      open.pop_back();
    }
  }
  return items;
}

TEST(FolivoOutline, NestedEntriesAtTheirSourcesFirstPages) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "qpdf";
  CTempDir dir;
  // Source b has two pages, so c starts on page 4.
  const std::string a = dir.sWrite("a.xml", "<html><body><p>A</p></body></html>");
  const std::string b =
      dir.sWrite("b.xml", "<html><body><p>B</p><pagebreak/><p>B2</p></body></html>");
  const std::string c = dir.sWrite("c.xml", "<html><body><p>C</p></body></html>");
  // On one core, and on several where the entries are placed beside the
  // closing streams (in the closing sequence, or after the last sources).
  const struct {
    DWORD uCores;
    bool oLastSources;
  } runs[] = {{1, false}, {4, false}, {4, true}};
  for (const auto& run : runs) {
    SCOPED_TRACE(std::to_string(run.uCores) + (run.oLastSources ? " cores, last sources" : " cores"));
    const std::string path = dir.sPath("outline-" + std::to_string(run.uCores) + std::to_string(run.oLastSources) + ".pdf");
    CPDFMain doc;
    doc.SetStandardSizeParams();
    doc.SetUsedCores(run.uCores);
    if (run.oLastSources) doc.SetLastSources();
    doc.SetDocumentOutlineEnabled(true);
    doc.SetOutline({{0, L"Contents", "a.xml"},
                    {0, L"1 Chapter", ""},
                    {1, L"1.1 Caf\u00E9 (b) \u2013 \u0416", "B.XML"},
                    {2, L"1.1.1 Deeper", "c.xml"},
                    {1, L"1.2 Sea", "/elsewhere/c.xml"},
                    {0, L"2 Gone", "none.xml"}});
    ASSERT_TRUE(doc.oPrintOpen(path));
    doc.GoFiles({}, {a, b, c}, nullptr);
    doc.PrintClose();
    EXPECT_EQ(iFolivoRun("qpdf --check '" + path + "'"), 0);
    const std::vector<SItem> want = {{0, 1, "Contents"},    {0, 2, "1 Chapter"}, {1, 2, "1.1 Caf\u00E9 (b) \u2013 \u0416"},
                                     {2, 4, "1.1.1 Deeper"}, {1, 4, "1.2 Sea"},   {0, 4, "2 Gone"}};
    EXPECT_EQ(vReadOutline(path), want);
  }

  // Without sources no entry has a page: no outline at all.
  const std::string empty = dir.sPath("empty.pdf");
  CPDFMain none;
  none.SetStandardSizeParams();
  none.SetDocumentOutlineEnabled(true);
  none.SetOutline({{0, L"Nothing", "x.xml"}});
  ASSERT_TRUE(none.oPrintOpen(empty));
  none.PrintClose();
  EXPECT_TRUE(vReadOutline(empty).empty());
}
}  // namespace folivo_outline_test
