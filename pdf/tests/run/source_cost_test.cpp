// The cost by which the workers take the sources: the source's own bytes
// weighed by twelve, plus the bytes of each picture its img tags name, once
// each, found where the layout looks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folivo/document.h"
#include "run/source_cost.h"
#include "temp_dir.h"

namespace folivo_source_cost_test {

TEST(FolivoSourceCost, TextWeighedAndEachNamedPictureOnce) {
  CTempDir dir;
  CTempDir images;
  CTempDir alternative;
  dir.sWrite("near.svg", std::string(1000, 'n'));
  images.sWrite("a.svg", std::string(300, 'a'));
  alternative.sWrite("b.png", std::string(70, 'b'));
  CPDFMain doc;
  doc.SetImagePath(images.sPath(""));
  doc.SetImagePathAlt(alternative.sPath(""));
  const std::string near = dir.sPath("near.svg");
  const struct {
    const char* pcCase;
    std::string sBody;
    std::uint64_t uPictures;
  } cases[] = {
      {"no picture", "<p>text</p>", 0},
      {"double and single quotes, from both folders", "<img src=\"a.svg\"/><img alt='x' src='b.png'/>", 370},
      {"tags back to back", "<img src='b.png'/><img src='a.svg'/><img src='" + near + "'/>", 1370},
      {"a picture named twice counts once", "<img src='a.svg'/><p/><img src = \"a.svg\" />", 300},
      {"an absolute name", "<img src='" + near + "'/>", 1000},
      {"a missing picture adds nothing", "<img src='none.svg'/><img/><img src=''/>", 0},
      {"other attributes and text are no pictures", "<image src='a.svg'/><p src='a.svg'>src='b.png'</p>"
                                                    "<img data-src='a.svg' title='src=b.png'/>", 0},
  };
  for (const auto& c : cases) {
    const std::string text = "<html><body>" + c.sBody + "</body></html>";
    const std::string source = dir.sWrite("source.xml", text);
    EXPECT_EQ(uFolivoSourceCost(doc, source), text.size() * 12 + c.uPictures) << c.pcCase;
  }
  EXPECT_EQ(uFolivoSourceCost(doc, dir.sPath("missing.xml")), 0u);
  // The pictures named, each once, in the order of the text.
  EXPECT_EQ(vFolivoImageSources("<img src='b.png'/><p/><img src=\"a.svg\"/><img src='b.png'/><img src=''/>"),
            (std::vector<std::string>{"b.png", "a.svg"}));
}

}  // namespace folivo_source_cost_test
