// The folder import's file search, summary and Excel file cells.
#include <gtest/gtest.h>

#include <filesystem>

#include "quillon/operations/import_file_search.h"
#include "temp_dir.h"
#include "win/utf8.h"

namespace quillon_test {
namespace {

using namespace quillon;

TEST(ImportFileSearch, ShortcutsAndNamesWithoutExtensionAreNeverImported) {
  CTempDir dir;
  dir.sWrite("a.lnk", "shortcut");
  dir.sWrite("README", "text");
  dir.sWrite("target.sgm", "<doc/>");
  // The link's own name ends in .sgm, so it can be told from a real file only by its type, not by
  // its extension.
  std::filesystem::create_symlink(dir.sPath("target.sgm"), dir.sPath("linked.sgm"));
  SImportFiles files;
  ASSERT_TRUE(oFindImportFiles(sUtf8ToUtf16(dir.sPath("")), files));
  EXPECT_EQ(files.mvNames, std::vector<std::wstring>{L"target.sgm"});
  // The order counts in this comparison: the symbolic link comes before a.lnk, although its name
  // sorts after it.
  EXPECT_EQ(files.mvShortcuts, (std::vector<std::wstring>{L"linked.sgm", L"a.lnk"}));
  EXPECT_EQ(files.mvNoExtension, std::vector<std::wstring>{L"README"});
}

TEST(ImportFileSearch, CountsExtensionsAndMatchesWildcards) {
  CTempDir dir;
  for (const char* name : {"a.sgm", "b.sgm", "c.xml", "x.TIF"}) dir.sWrite(name, "x");
  SImportFiles all;
  // An empty last part after the folder takes in the whole folder; a pattern such as *.sgm in its
  // place narrows the search.
  ASSERT_TRUE(oFindImportFiles(sUtf8ToUtf16(dir.sPath("")), all));
  // Extensions are counted in lower case, so x.TIF appears under tif. The summary follows the
  // map's key order, with a line break before each entry.
  EXPECT_EQ(all.mCounts, (std::map<std::wstring, int>{{L"sgm", 2}, {L"tif", 1}, {L"xml", 1}}));
  EXPECT_TRUE(all.mbGraphicExtension);
  EXPECT_EQ(sImportSummaryLines(all.mCounts), L"\n              2 x *.sgm\n              1 x *.tif\n              1 x *.xml");

  SImportFiles sgml;
  ASSERT_TRUE(oFindImportFiles(sUtf8ToUtf16(dir.sPath("*.sgm")), sgml));
  EXPECT_EQ(sgml.mvNames, (std::vector<std::wstring>{L"a.sgm", L"b.sgm"}));
  EXPECT_FALSE(sgml.mbGraphicExtension);
  SImportFiles none;
  // A pattern that matches no file makes the search return false.
  EXPECT_FALSE(oFindImportFiles(sUtf8ToUtf16(dir.sPath("*.pdf")), none));
}

TEST(ImportFileSearch, ExcelCellsMustStayBelowTheFolder) {
  // Two dots inside a name, as in a..b.sgm, are not a step to the parent folder and stay allowed.
  for (const wchar_t* good : {L"a.sgm", L"sub/a.sgm", L"sub\\a.sgm", L"a..b.sgm"})
    EXPECT_TRUE(oIsSafeRelativeCell(good)) << good;
  // Both kinds of slash count as separators. A dot component is refused even where the path would
  // stay below the folder, as with ./a.sgm.
  for (const wchar_t* bad : {L"", L"../x", L"sub/../../x", L"/etc/passwd", L"\\share\\x", L"C:\\x", L"./a.sgm", L"sub/.."})
    EXPECT_FALSE(oIsSafeRelativeCell(bad)) << bad;
}

}  // namespace
}  // namespace quillon_test
