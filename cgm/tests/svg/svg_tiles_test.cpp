// SVG of tiles and bitonal tiles: pictures made by the CGM creator converted
// back (T6 with its padding columns white, JPEG embedded unchanged), the
// null types, invalid arrays and the refused compressions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "creator/cgm_creator.h"
#include "elements/primitives.h"
#include "fundel/base64.h"
#include "metafold/file.h"
#include "svg/svg_test_support.h"

namespace metafold_svg_tile_tests {

// The picture of the first data URL of the SVG, decoded.
std::unique_ptr<CxImageAPI> pTileFirstPicture(const std::string& svg, std::string& type, std::string& bytes) {
  // Without a data URL the result is null and both output strings keep what they held, so a caller
  // that reuses them has to check the pointer first.
  const std::size_t at = svg.find("href=\"data:image/");
  if (at == std::string::npos) return nullptr;
  // The searched text is 17 characters long, so the type starts right behind it. Three letters are
  // enough for png and jpg.
  type = svg.substr(at + 17, 3);
  // The Base64 data run from the comma to the quote that closes the attribute.
  const std::size_t from = svg.find(',', at) + 1;
  bytes = sDecodeBase64(svg.substr(from, svg.find('"', from) - from));
  // The last argument is the picture format, 4 for PNG and 3 for everything else. The decoded
  // bytes stay with the caller, who can compare them with the tile's own.
  return std::make_unique<CxImageAPI>(reinterpret_cast<unsigned char*>(bytes.data()),
                                      static_cast<DWORD>(bytes.size()), type == "png" ? 4u : 3u);
}

// Parsing and saving are given the same output kind, and the SVG goes to a string instead of a
// file.
std::string sTileConverted(const std::string& cgm) {
  CFileCGM file(cgm);
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  std::string svg;
  file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  return svg;
}

}  // namespace metafold_svg_tile_tests

using metafold_svg_tile_tests::pTileFirstPicture;
using metafold_svg_tile_tests::sTileConverted;

TEST(MetafoldSvgTiles, CreatedPicturesConvertBack) {
  CTempDir dir;
  // Bitonal, 100 columns: the T6 data are 112 wide, the padding is white.
  CxImageAPI stripes(100, 20, 24, 4);
  // Even columns are white and odd ones black, so a shift by a single column would swap the
  // colours.
  for (LONG y = 0; y < 20; ++y)
    for (LONG x = 0; x < 100; ++x) stripes.SetPixel(x, y, static_cast<COLORREF>(x % 2 ? 0 : 0xFFFFFF));
  const std::string bitonal = dir.sPath("stripes.png");
  ASSERT_TRUE(stripes.Save(bitonal.c_str(), 4));
  CCgmCreator(bitonal, dir.sPath("stripes.cgm")).Work(true);
  const std::string svg = sTileConverted(dir.sPath("stripes.cgm"));
  std::string type, bytes;
  const auto picture = pTileFirstPicture(svg, type, bytes);
  ASSERT_TRUE(picture && picture->IsValid()) << svg.substr(0, 600);
  EXPECT_EQ(type, "png");
  // 112 is the next multiple of 16 above 100, which leaves 12 columns of padding.
  ASSERT_EQ(picture->GetWidth(), 112u);
  // Columns 98 and 99 are the last of the picture. 105 and 111 are odd and would be black if the
  // stripes ran on into the padding.
  for (const LONG x : {0L, 1L, 98L, 99L, 100L, 105L, 111L}) {
    const bool black = picture->GetPixelColor(x, 10).rgbRed < 128;
    EXPECT_EQ(black, x < 100 && x % 2 == 1) << x;
  }
  // The image element covers the padding too: 112 * 8 = 896 wide and 20 * 8 = 160 high.
  EXPECT_NE(svg.find("<image x=\"0\" y=\"0\" width=\"896\" height=\"160\""),
            std::string::npos)
      << svg.substr(0, 600);

  // A colour picture: as JPEG the tile's bytes are embedded unchanged.
  CxImageAPI colours(40, 30, 24, 4);
  // Red grows with x up to 39 * 5 = 195 and green with y up to 29 * 7 = 203. Both stay below 256,
  // so neither spills into the next channel; blue is fixed at 128.
  for (LONG y = 0; y < 30; ++y)
    for (LONG x = 0; x < 40; ++x) colours.SetPixel(x, y, static_cast<COLORREF>(x * 5 | (y * 7) << 8 | 0x800000));
  const std::string colourPath = dir.sPath("colours.bmp");
  ASSERT_TRUE(colours.Save(colourPath.c_str(), 1));
  CCgmCreator(colourPath, dir.sPath("colours.cgm")).Work(true);
  const std::string colourSvg = sTileConverted(dir.sPath("colours.cgm"));
  // The drawing is parsed once more to get at the tile element itself. The pointer found below
  // belongs to this file object, which has to outlive it.
  CFileCGM file(dir.sPath("colours.cgm"));
  file.Parse(CStructCGM::eOutSaveSvg, nullptr);
  const CStructBaseTile* tile = nullptr;
  for (const CStructCGM* e : file.rGetElements())
    if (e->eGetType() == eCGMTile) tile = dynamic_cast<const CStructBaseTile*>(e);
  ASSERT_NE(tile, nullptr);
  const auto shown = pTileFirstPicture(colourSvg, type, bytes);
  ASSERT_TRUE(shown && shown->IsValid());
  EXPECT_EQ(shown->GetWidth(), 40u);
  // The creator decides on the compression, so the test asks the tile and accepts either way. Only
  // JPEG data can be compared byte for byte with what the SVG embeds.
  if (tile->uGetCompress() == CStructBaseTile::eJpg) {
    EXPECT_EQ(type, "jpg");
    // The caller owns the returned array and frees it here.
    const std::unique_ptr<unsigned char[]> data(tile->pbGetFaxData());
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(data.get()), tile->uGetFaxLength()));
  } else {
    EXPECT_EQ(type, "png");
  }
}

TEST(MetafoldSvgTiles, NullTypesInvalidArraysAndRefusedData) {
  // Type 0 writes one white rectangle, type 1 a second one on top in the foreground colour. For a
  // bitonal tile that one has no style, as black is SVG's default fill. The y of 60 is 100 - 20
  // for the flipped position, less the tile height of 20.
  struct {
    int iCompression;
    bool oBitonal;
    std::string sExpected;
    DWORD uThrown;
  } cases[] = {
      {0, false, "<rect x=\"10\" y=\"60\" width=\"40\" height=\"20\" style=\"fill:#FFF\"/>\r\n", 0},
      {1, false,
       "<rect x=\"10\" y=\"60\" width=\"40\" height=\"20\" style=\"fill:#FFF\"/>\r\n"
       "<rect x=\"10\" y=\"60\" width=\"40\" height=\"20\" style=\"fill:#000\"/>\r\n",
       0},
      {1, true,
       "<rect x=\"10\" y=\"60\" width=\"40\" height=\"20\" style=\"fill:#FFF\"/>\r\n"
       "<rect x=\"10\" y=\"60\" width=\"40\" height=\"20\"/>\r\n",
       0},
      {3, false, "", 38949},
      {8, false, "", 38903},
      {8, true, "", 38903},
      {6, false, "", 38935},
  };
  // The tile's top left corner: the array position moved up by the tile.
  for (const auto& c : cases) {
    CSvgState t;
    // Declared before the tile, which gets its address as parent, so that it is destroyed after
    // it.
    CStrctBegTileArr array(SPoint(10, 20), 40, 20, 40, 20, true, t.S);
    const char data[4] = {1, 2, 3, 4};
    std::unique_ptr<CStructBaseTile> tile;
    if (c.oBitonal)
      tile = std::make_unique<CStrctBitonalTile>(c.iCompression, 0, 0, 1, nullptr, data, 4, t.S);
    else
      tile = std::make_unique<CStrctTile>(data, 4, static_cast<CStructBaseTile::eCompression>(c.iCompression), t.S, 0,
                                          8, nullptr);
    tile->SetParent(&array);
    // When the conversion throws, the assignment never happens and the text stays empty, which is
    // what the refused cases expect.
    std::string text;
    const SThrown thrown = SThrownBy([&] { text = tile->sConvertSVG(); });
    EXPECT_EQ(thrown.uId, c.uThrown) << c.iCompression << " " << thrown.sParam1;
    EXPECT_EQ(text, c.sExpected) << c.iCompression;
  }
  // An array with a cell size 0 writes nothing.
  CSvgState t;
  // The tile is of a null type and has no data to refuse, so the empty result is due to the
  // array's sizes of 0.
  CStrctBegTileArr empty(SPoint(10, 20), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, t.S);
  CStrctTile tile(nullptr, 0, CStructBaseTile::eNullBackground, t.S, 0, 8, nullptr);
  tile.SetParent(&empty);
  EXPECT_EQ(tile.sConvertSVG(), "");
}
