// CCgmCreator::Work: canvas, image position and tile kind, label, hotspots
// and the refused inputs; the CGM it writes is read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "creator/cgm_creator.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "metafold/file.h"
#include "pictavo/image_api.h"
#include "temp_dir.h"

namespace metafold_creator_work_tests {

// An image of w x h pixels: colours 0 (black and white stripes) or three.
std::string sCreatorImage(const CTempDir& dir, const std::string& name, DWORD w, DWORD h, int colours) {
  CxImageAPI image(w, h, 24, 4);
  for (DWORD y = 0; y < h; ++y)
    for (DWORD x = 0; x < w; ++x) {
      // Stripes are three pixels wide: x = 0 to 2 is white, 3 to 5 black, 6 to 8 white again.
      COLORREF c = (x / 3) % 2 ? 0x000000 : 0xFFFFFF;
      // Only the value 3 adds red, which COLORREF keeps in its low byte. With h = 30 the rows y =
      // 16 to 29 turn red and rows 0 to 15 keep their stripes.
      if (colours == 3 && y > h / 2) c = 0x0000FF;
      image.SetPixel(static_cast<LONG>(x), static_cast<LONG>(y), c);
    }
  const std::string path = dir.sPath(name);
  EXPECT_TRUE(image.Save(path.c_str(), 4));
  return path;
}

// Parses a written CGM and picks out the elements to check. The raw pointers come from the element
// list of pFile, so use them only while this object lives. A pointer stays null if no such element
// was read, which is why the tests assert it first.
struct SCreatorRead {
  std::unique_ptr<CFileCGM> pFile;
  const CStrctBegTileArr* pArray = nullptr;
  const CStructBaseTile* pTile = nullptr;
  const CStrctResText* pLabel = nullptr;
  explicit SCreatorRead(const std::string& path) : pFile(new CFileCGM(path)) {
    pFile->Parse(CStructCGM::eOutSaveSvg, nullptr);
    for (const CStructCGM* e : pFile->rGetElements()) {
      if (e->eGetType() == eCGMBeginTileArray) pArray = static_cast<const CStrctBegTileArr*>(e);
      // Both tile kinds are read through their common base. A later tile replaces an earlier one,
      // while the label below keeps the first text found.
      if (e->eGetType() == eCGMTile || e->eGetType() == eCGMBitonalTile) pTile = dynamic_cast<const CStructBaseTile*>(e);
      if (e->eGetType() == eCGMRestrictedText && !pLabel) pLabel = static_cast<const CStrctResText*>(e);
    }
  }
};

}  // namespace metafold_creator_work_tests

using metafold_creator_work_tests::sCreatorImage;
using metafold_creator_work_tests::SCreatorRead;

TEST(MetafoldCreatorWork, CanvasLabelAndImage) {
  CTempDir dir;
  CCgmCreator creator(sCreatorImage(dir, "abcde.png", 50, 30, 3), dir.sPath("out/abcde.cgm"));
  creator.AddICN();
  // Work(false) must leave no file behind, so this check has to come before the same creator runs
  // again with true.
  creator.Work(false);
  EXPECT_FALSE(std::filesystem::exists(dir.sPath("out/abcde.cgm")));
  creator.Work(true);
  SCreatorRead read(dir.sPath("out/abcde.cgm"));
  const SPoint* extent = read.pFile->pSGetVdcExtent();
  EXPECT_EQ(extent[0], SPoint(0, 0));
  // The canvas is larger than the 50 x 30 image, and the tile array starts at x = 50 on the edge y
  // = 86.
  EXPECT_EQ(extent[1], SPoint(100, 86));
  ASSERT_NE(read.pArray, nullptr);
  EXPECT_EQ(read.pArray->rSGetPoint(), SPoint(50, 86));
  EXPECT_EQ(read.pArray->iGetCellsPath(), 50);
  ASSERT_NE(read.pLabel, nullptr);
  // The label is the file name without its extension. Input and output share the stem here, so the
  // check does not tell which of them supplies it.
  EXPECT_EQ(read.pLabel->rsGetText(), "abcde");
  EXPECT_EQ(read.pLabel->rSGetPoint(), SPoint(100, 8));
  // Three colours: JPEG or PNG, whichever is shorter.
  ASSERT_NE(read.pTile, nullptr);
  const DWORD compression = read.pTile->uGetCompress();
  EXPECT_TRUE(compression == CStructBaseTile::eJpg || compression == CStructBaseTile::ePng) << compression;
}

TEST(MetafoldCreatorWork, BitonalImagesAndHotspots) {
  CTempDir dir;
  CCgmCreator creator(sCreatorImage(dir, "stripes.png", 100, 20, 2), dir.sPath("stripes.cgm"));
  creator.AddHotspot(1, 2, 30, 12, "H1", "first", "A");
  creator.AddHotspot(40, 2, 60, 12, "H2", "second", "");
  creator.Work(true);
  SCreatorRead read(dir.sPath("stripes.cgm"));
  ASSERT_NE(read.pTile, nullptr);
  // Two colours lead to a bitonal T.6 tile, three to a JPEG or PNG one.
  EXPECT_EQ(read.pTile->eGetType(), eCGMBitonalTile);
  EXPECT_EQ(read.pTile->uGetCompress(), static_cast<DWORD>(CStructBaseTile::eT6));
  ASSERT_NE(read.pArray, nullptr);
  EXPECT_EQ(read.pArray->iGetCellsPath(), 100);  // the columns before widening to 112
  const std::vector<CStrctBegAppStr*>& hotspots = read.pFile->rvGetHotspots();
  ASSERT_EQ(hotspots.size(), 2u);
  EXPECT_EQ(hotspots[0]->rsGetHSName(), "first");
  // AddHotspot was given no separate tooltip, so the name serves as both.
  EXPECT_EQ(hotspots[0]->rsGetHSTooltip(), "first");
  EXPECT_EQ(hotspots[0]->rsGetHSText(), "A");
  EXPECT_EQ(hotspots[1]->rsGetHSName(), "second");
  EXPECT_EQ(hotspots[1]->rsGetHSText(), "");
  EXPECT_EQ(hotspots[1]->iGetRegionType(), CStrctBegAppStr::HOTSPOT_TYPE_RECTANGLE);
}

TEST(MetafoldCreatorWork, RefusedInputs) {
  CTempDir dir;
  // The content is a single letter, so the refusal rests on the extension alone.
  CCgmCreator cgm(dir.sWrite("picture.CGM", "x"), dir.sPath("o.cgm"));
  const SThrown asCgm = SThrownBy([&] { cgm.Work(true); });
  EXPECT_EQ(asCgm.uId, 38905u);
  EXPECT_EQ(asCgm.sParam1, "CGM");
  CCgmCreator text(dir.sWrite("notes.txt", "no picture"), dir.sPath("o.cgm"));
  EXPECT_EQ(SThrownBy([&] { text.Work(true); }).uId, 38906u);
  EXPECT_FALSE(std::filesystem::exists(dir.sPath("o.cgm")));
}
