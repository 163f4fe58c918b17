// A drawing of GNU plotutils written from one plot in both encodings reads
// into the same elements and nesting.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "text/text_parser.h"
#include "text_test_support.h"

namespace {

// The names listing, without the elements that clear text does not read.
std::string sReadableNames(const CFileCGM& file) {
  std::string text;
  for (const CStructCGM* e : file.rGetElements()) {
    SInfo info;
    info.eType = e->eGetType();
    info.pSGlobalParams = nullptr;
    const char end = ';';
    std::unique_ptr<CStrctTextCGM> parser(CFileCGM::pCCreateTextStructAll(&end, &end, info));
    if (!parser) continue;
    CStructCGM::OutStruct(e, CStructCGM::eOutParseHotspots, nullptr, text);
  }
  return text;
}

}  // namespace

TEST(MetafoldTextPlot, BothEncodingsGiveTheSameElements) {
  const std::string data = ZERAN_METAFOLD_DATA;
  CFileCGM text(data + "/pair_clear_text.cgm");
  CFileCGM binary(data + "/pair_binary.cgm");
  std::set<std::string> textMessages, binaryMessages;
  text.Parse(CStructCGM::eOutSaveSvg, &textMessages);
  binary.Parse(CStructCGM::eOutSaveSvg, &binaryMessages);
  EXPECT_FALSE(text.oIsBinary());
  const std::string names = sReadableNames(text);
  EXPECT_EQ(names, sReadableNames(binary));
  EXPECT_NE(names.find("    RESTRICTED TEXT\n"), std::string::npos);
  EXPECT_GT(text.rGetElements().size(), 50u);
  // The hotspot reading of the text file finds the texts as well.
  CFileCGM hotspots(data + "/pair_clear_text.cgm");
  hotspots.Parse(CStructCGM::eOutParseHotspots, nullptr);
  std::size_t texts = 0;
  for (const CStructCGM* e : hotspots.rGetElements()) texts += e->eGetType() == eCGMRestrictedText;
  EXPECT_GT(texts, 3u);
}
