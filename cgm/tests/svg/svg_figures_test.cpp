// The cache of converted SVG figures: one reader at a time, files changed
// since they were kept, spellings of one path, clearing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "metafold/svg_figures.h"
#include "temp_dir.h"
#include "xml/document.h"

namespace metafold_svg_figures_tests {

CXmlDocument Parsed(const std::string& text) {
  CXmlDocument document = CXmlDocument::create();
  EXPECT_TRUE(document.loadXMLUtf8(text));
  return document;
}

}  // namespace metafold_svg_figures_tests

TEST(MetafoldSvgFigures, LendsEachDocumentToOneReader) {
  using metafold_svg_figures_tests::Parsed;
  CTempDir dir;
  CSvgFigureCache cache;
  const std::string path = dir.sWrite("a.svg", "<svg/>");
  cache.Keep(path, Parsed("<svg id='kept'/>"));
  {
    const CSvgFigureCache::CLoan first = cache.Lend(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.rGetDocument().documentElement().sGetAttribute(L"id"), L"kept");
    EXPECT_FALSE(cache.Lend(path)) << "lent to another reader";
  }
  // Back after the loan, under any spelling of the path.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  EXPECT_TRUE(cache.Lend(folder + "/./sub/../a.svg"));
  EXPECT_EQ(cache.uGetServed(), 2u);
  EXPECT_FALSE(cache.Lend(dir.sPath("other.svg")));
  cache.Clear();
  EXPECT_FALSE(cache.Lend(path));
  cache.Keep(path, CXmlDocument());
  cache.Keep(dir.sPath("missing.svg"), Parsed("<svg/>"));
  EXPECT_FALSE(cache.Lend(path));
  EXPECT_FALSE(cache.Lend(dir.sPath("missing.svg")));
  EXPECT_EQ(cache.uGetServed(), 2u);
}

// A file written again after its document was kept is parsed by its reader:
// the document is dropped, also when the change comes while it is lent.
TEST(MetafoldSvgFigures, FileChangedSinceKept) {
  using metafold_svg_figures_tests::Parsed;
  CTempDir dir;
  CSvgFigureCache cache;
  const std::string path = dir.sWrite("a.svg", "<svg/>");
  cache.Keep(path, Parsed("<svg/>"));
  dir.sWrite("a.svg", "<svg width='2'/>");
  EXPECT_FALSE(cache.Lend(path));
  cache.Keep(path, Parsed("<svg width='2'/>"));
  {
    const CSvgFigureCache::CLoan loan = cache.Lend(path);
    ASSERT_TRUE(loan);
    cache.Keep(path, Parsed("<svg width='3'/>"));
  }
  const CSvgFigureCache::CLoan newer = cache.Lend(path);
  ASSERT_TRUE(newer) << "the newer document stands";
  EXPECT_EQ(newer.rGetDocument().documentElement().sGetAttribute(L"width"), L"3");
}
