// Cell arrays, tiles and fonts: cell decoding of both representations, tile
// data and positions, and the mapping of font names.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "../file/cgm_writer.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"

namespace metafold_cells_tests {

// A CELL ARRAY read from bytes: corners, nx, ny, local precision, mode and
// the stream.
struct CCellFile {
  // Members are destroyed in reverse order, so the cells go before the framed bytes and the state
  // they were built from.
  CTestState T;
  std::unique_ptr<CFramed> Framed;
  std::unique_ptr<CStrctCellArr> Cells;
  CCellFile(int nx, int ny, int localPrec, bool packed, const std::string& stream, bool direct = false) {
    using namespace cgmw;
    // The colour mode lives in the state and not in the element's bytes, so it has to be set
    // before the element is read.
    T.S.oDirectColor = direct;
    const std::string params = I16(0) + I16(0) + I16(10) + I16(0) + I16(0) + I16(10) + I16(nx) + I16(ny) +
                               I16(localPrec) + I16(packed ? 1 : 0) + stream;
    Framed = std::make_unique<CFramed>(Elem(4, 9, params), T.S, eCGMCellArray);
    Cells = std::make_unique<CStrctCellArr>(Framed->Info);
  }
};

// The protected name tables of the tiles.
struct CTileNames : CStructBaseTile {
  using CStructBaseTile::sGetComprName;
  using CStructBaseTile::sGetImgFormat;
};

}  // namespace metafold_cells_tests

using metafold_cells_tests::CCellFile;

TEST(MetafoldCells, DecodesRunLengthAndPackedStreams) {
  // Pad is the number of filler cells per row. Three 4-bit cells take 12 bits, the row is filled
  // up to 16, and the fourth nibble stays in the vector as one pad cell: 123f becomes 1, 2, 3, 15.
  // In direct colour the first component lands in the low byte, so 10 20 30 becomes 0x302010. When
  // the stream ends early, the missing cells become 0 for indexes and 0xFFFFFF for direct colours.
  struct {
    const char* Name;
    int Nx, Ny, Prec;
    bool Packed, Direct;
    std::string Stream;
    std::vector<int> Cells;
    int Pad;
  } cases[] = {
      {"runs", 3, 2, 0, false, false, sBytes("0002 0a 0001 0b 0003 0c 00"), {10, 10, 11, 12, 12, 12}, 0},
      // A row of one run ends at 24 bits: the next row starts at 32.
      {"runs realign", 3, 2, 0, false, false, sBytes("0003 0a ff 0003 0b ff"), {10, 10, 10, 11, 11, 11}, 0},
      {"runs short", 2, 2, 0, false, false, sBytes("0002 07"), {7, 7, 0, 0}, 0},
      {"runs direct 24", 2, 1, 8, false, true, sBytes("0002 102030"), {0x302010, 0x302010}, 0},
      {"runs direct 12", 1, 1, 4, false, true, sBytes("0001 123 0"), {0x321}, 0},
      {"packed 8 odd rows", 3, 2, 8, true, false, sBytes("010203 ff 040506 ff"), {1, 2, 3, 4, 5, 6}, 0},
      {"packed 16 signed", 2, 1, 16, true, false, sBytes("ffff 0102"), {-1, 258}, 0},
      {"packed 24", 1, 1, 24, true, false, sBytes("102030 00"), {0x302010}, 0},
      {"packed 32", 1, 1, 32, true, false, sBytes("01020304"), {0x01020304}, 0},
      {"packed short", 3, 2, 8, true, false, sBytes("0102"), {1, 2, 0, 0, 0, 0}, 0},
      {"packed short direct", 2, 1, 8, true, true, sBytes("102030 00"), {0x302010, 0xFFFFFF}, 0},
      {"packed 1 bit nx 16", 16, 1, 1, true, false, sBytes("8001"),
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0},
      {"packed 1 bit nx 10", 10, 1, 1, true, false, sBytes("ffc0"),
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 6},
      {"packed 4 bit", 3, 2, 4, true, false, sBytes("123f 456f"), {1, 2, 3, 15, 4, 5, 6, 15}, 1},
      {"packed 2 bit", 3, 1, 2, true, false, sBytes("e400"), {3, 2, 1, 0, 0, 0, 0, 0}, 5},
      // 12-bit rows start on 16-bit boundaries, without filler cells.
      {"packed 12 bit", 3, 2, 12, true, false, sBytes("001002003fff 004005006fff"), {1, 2, 3, 4, 5, 6}, 0},
  };
  for (const auto& c : cases) {
    CCellFile f(c.Nx, c.Ny, c.Prec, c.Packed, c.Stream, c.Direct);
    // Reading the element does not decode it; the cells exist only after InitCellVector.
    EXPECT_FALSE(f.Cells->oCellsInitialized()) << c.Name;
    f.Cells->InitCellVector();
    EXPECT_EQ(f.Cells->rviGetCells(), c.Cells) << c.Name;
    EXPECT_EQ(f.Cells->iGetPadCells(), c.Pad) << c.Name;
    // This holds for the run-length rows too, so after decoding it no longer tells which form the
    // stream had.
    EXPECT_TRUE(f.Cells->oIsPacked()) << c.Name;
    EXPECT_TRUE(f.Cells->oCellsInitialized()) << c.Name;
  }
}

TEST(MetafoldCells, RefusesRunsPastTheRowAndUnsupportedPrecisions) {
  // The row is 3 wide and the first run fills 2 cells. The second run starts at x = 3 and would
  // need 2 more where only 1 is left, so it is refused before any of its cells are stored.
  CCellFile past(3, 1, 0, false, sBytes("0002 0a 0002 0b"));
  const SThrown thrown = SThrownBy([&] { past.Cells->InitCellVector(); });
  EXPECT_EQ(thrown.uId, 38910u);
  EXPECT_EQ(thrown.sParam1, "CELLARRAY, Width=3, at cell(x=3, y=1): runlength of '2");
  EXPECT_EQ(past.Cells->rviGetCells(), (std::vector<int>{10, 10}));  // decoded so far

  // In direct mode the precision counts per component: 3 times 16 gives the 48 bits named in the
  // message.
  CCellFile wide(1, 1, 16, false, sBytes("0001 102030405060"), true);
  const SThrown unsupported = SThrownBy([&] { wide.Cells->InitCellVector(); });
  EXPECT_EQ(unsupported.uId, 38910u);
  EXPECT_EQ(unsupported.sParam1, "CELLARRAY, LocalColorPrecision=48 is not supported (direct color selection mode)");

  // These dimensions ask for 1.6 billion cells, several gigabytes as ints, from a single byte of
  // data. The empty vector shows that the refusal comes before any cell is filled.
  CCellFile huge(40000, 40000, 8, true, sBytes("00"));
  EXPECT_EQ(SThrownBy([&] { huge.Cells->InitCellVector(); }).uId, 38910u);
  EXPECT_TRUE(huge.Cells->rviGetCells().empty());
}

TEST(MetafoldCells, ZeroDimensionsAreNotInitialised) {
  CTestState t;
  CStrctCellArr cells(SPoint(0, 0), SPoint(1, 0), SPoint(0, 1), 0, 0, 8, {}, t.S);
  // With no cells to decode the call returns quietly and leaves the element marked as not
  // initialised.
  cells.InitCellVector();
  EXPECT_FALSE(cells.oCellsInitialized());
  // This element was given its cells directly, so decoding must not add a second copy and end up
  // with six.
  CStrctCellArr built(SPoint(0, 0), SPoint(1, 0), SPoint(0, 1), 3, 1, 8, {4, 5, 6}, t.S);
  built.InitCellVector();
  EXPECT_EQ(built.rviGetCells(), (std::vector<int>{4, 5, 6}));  // decoded once, not appended
}

TEST(MetafoldTiles, RowsColumnsAndPositions) {
  CTestState t;
  // Tile numbers start at 1. Number 5 has index 4; with 2 tiles along the path that is row 4 % 2 =
  // 0 and column 4 / 2 = 2. With line direction 1 the columns count from the other end, so column
  // 2 of 3 becomes 0 and Y drops from 100 to 92, 4 units per column.
  struct {
    int LineDir;
    DWORD Number;
    int Row, Col;
    double X, Y;
  } cases[] = {
      {0, 5, 0, 2, 10, 100},
      {1, 5, 0, 0, 10, 92},  // upside down
      {0, 2, 1, 0, 14, 92},
      {1, 2, 1, 2, 14, 100},
  };
  for (const auto& c : cases) {
    // 2 tiles along the path, 3 along the line; 8 x 4 cells of 2 x 1 VDC.
    CStrctBegTileArr array(SPoint(10, 100), 0, c.LineDir, 2, 3, 8, 4, 2.0, 1.0, 0, 0, 16, 12, t.S);
    CStrctBitonalTile tile("ab", 2, t.S);
    // Size, row and column all come from the parent array, so it has to be set before they are
    // asked for. The tile without a parent below reads 0 for each of them.
    tile.SetParent(&array);
    tile.SetSequence(c.Number);
    EXPECT_EQ(tile.iGetRow(), c.Row);
    EXPECT_EQ(tile.iGetCol(), c.Col);
    EXPECT_DOUBLE_EQ(tile.dGetPosX(), c.X);
    EXPECT_DOUBLE_EQ(tile.dGetPosY(), c.Y);
    EXPECT_EQ(tile.oUpsideDown(), c.LineDir != 0);
    EXPECT_EQ(tile.iGetCount(), static_cast<int>(c.Number) - 1);
    EXPECT_EQ(tile.uGetWidth(), 8u);
    EXPECT_EQ(tile.uGetHeight(), 4u);
    EXPECT_EQ(tile.uGetImgWidth(), 16u);
    EXPECT_EQ(tile.uGetImgHeight(), 12u);
  }
  CStrctBitonalTile alone("ab", 2, t.S);
  EXPECT_EQ(alone.uGetWidth() + alone.uGetHeight() + alone.uGetImgWidth() + alone.uGetImgHeight(), 0u);
  EXPECT_EQ(alone.iGetRow() + alone.iGetCol(), 0);
}

TEST(MetafoldTiles, CompressedDataStaysWithinTheElement) {
  using namespace cgmw;
  CTestState t;
  CStrctBitonalTile made("\x01\x02\x03", 3, t.S);
  EXPECT_EQ(made.uGetFaxLength(), 3u);
  // The returned array belongs to the caller and must be released with delete[], which this
  // pointer type does.
  std::unique_ptr<unsigned char[]> data(made.pbGetFaxData());
  ASSERT_TRUE(data);
  EXPECT_EQ(sHex(reinterpret_cast<const char*>(data.get()), 3), "01 02 03");
  EXPECT_EQ(made.pbGetFaxEnd() - made.pbGetFaxBeg(), 3);
  EXPECT_EQ(made.uGetCompress(), 2u);
  EXPECT_EQ(made.uGetRowPad(), 16u);

  // compression 6, row padding 0, colours 200 and 7, an empty record, 2 bytes.
  CFramed framed(Elem(4, 28, I16(6) + I16(0) + I8(200) + I8(7) + I8(0) + "xy"), t.S, eCGMBitonalTile);
  CStrctBitonalTile read(framed.Info);
  EXPECT_EQ(read.uGetBackground(), 200u);
  EXPECT_EQ(read.uGetForeground(), 7u);
  // The data starts after 2 + 2 + 1 + 1 + 1 = 7 parameter bytes, and the 2 bytes left over are its
  // length.
  EXPECT_EQ(read.uGetFaxOffset(), 7u);
  EXPECT_EQ(read.uGetFaxLength(), 2u);
  // A record length beyond the element: nothing to read.
  for (const std::string& head : {sBytes("ff ff ff"), sBytes("fe")}) {
    // The position skips the 2-byte element header and 6 parameter bytes, which leads to the
    // record's length byte. The tile sees the change because it works out offset and length from
    // these bytes on each call. A length such as fe, 254 bytes, overshoots the 9 parameter bytes,
    // so the offset stops at 9 and no data remains.
    framed.Bytes.replace(2 + 6, head.size(), head);
    EXPECT_EQ(read.uGetFaxOffset(), 9u);
    EXPECT_EQ(read.uGetFaxLength(), 0u);
    EXPECT_EQ(read.pbGetFaxData(), nullptr);
  }

  // A long-form tile of two partitions joins its data.
  const std::string head = I16(5) + I16(0) + I8(0) + I8(1) + I8(0);
  const std::string bitmap(40, 'b');
  // A length field of 31 announces the long form, and the high bit of the next word says that
  // another partition follows. The first partition holds 20 bytes, 7 of head and 13 of bitmap; the
  // second holds the other 27. The length word between them must not end up in the joined data.
  std::string bytes = I16((4 << 12) | (28 << 5) | 31) + I16(0x8000 | 20) + head + bitmap.substr(0, 13) +
                      I16(static_cast<int>(head.size() + bitmap.size() - 20)) + bitmap.substr(13);
  CFramed parts(bytes, t.S, eCGMBitonalTile);
  CStrctBitonalTile joined(parts.Info);
  EXPECT_EQ(joined.uGetFaxLength(), 40u);
  std::unique_ptr<unsigned char[]> all(joined.pbGetFaxData());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(all.get()), 40), bitmap);
}

TEST(MetafoldTiles, CompressionNamesAndFormats) {
  using metafold_cells_tests::CTileNames;
  EXPECT_EQ(CTileNames::sGetComprName(0), "null-is-background");
  EXPECT_EQ(CTileNames::sGetComprName(4), "T4 2-dimensional");
  EXPECT_EQ(CTileNames::sGetComprName(9), "PNG");
  EXPECT_EQ(CTileNames::sGetComprName(10), "???");
  EXPECT_EQ(CTileNames::sGetImgFormat(3), "tiff");
  EXPECT_EQ(CTileNames::sGetImgFormat(6), "bmp");
  EXPECT_EQ(CTileNames::sGetImgFormat(8), "LZW");
  const SThrown thrown = SThrownBy([] { CTileNames::sGetImgFormat(10); });
  EXPECT_EQ(thrown.uId, 38936u);
  EXPECT_EQ(thrown.sParam1, "(BITONAL)TILE");
}

TEST(MetafoldFonts, FontListMapsNamesToSystemFonts) {
  CTestState t;
  // A substitution is not always reported: Helvetica-Bold changes silently, while ArialMT is
  // announced. ABCMT stays as it is, so an MT ending alone does not cause a mapping.
  struct {
    const char* Given;
    const char* Result;
    bool Reported;
  } cases[] = {
      {"Helvetica-Bold", "Arial Bold", false},
      {"Hershey Simplex", "Arial", true},
      {"ArialMT", "Arial", true},
      {"Times_Roman", "Times New Roman", true},
      {"Courier-BoldOblique", "Courier Bold Italic", true},
      {"FUTURA MD BT", "Tw Cen MT", true},
      {"ABCMT", "ABCMT", false},
  };
  std::vector<std::string> names;
  for (const auto& c : cases) names.push_back(c.Given);
  CStrctFontList list(names, t.S);
  list.PostConstructor();
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(list.rvGetNames()[i], cases[i].Result) << cases[i].Given;
    EXPECT_EQ(t.Messages.count(sCgmMsg(metafold_msg::kGraphicUsesFontBetterCompatibility, cases[i].Given, cases[i].Result)), cases[i].Reported ? 1u : 0u)
        << cases[i].Given;
  }
  // The state receives the mapped names, not the ones given.
  EXPECT_EQ(t.S.vsFontList, list.rvGetNames());
  EXPECT_EQ(CStrctFontList::gwFontMapping.size(), 51u);
  // The mapping table is static and shared by all font lists. Once emptied it must be filled again
  // by the next list, or "swiss" would come back unchanged.
  CStrctFontList::CleanUp();
  EXPECT_TRUE(CStrctFontList::gwFontMapping.empty());
  CStrctFontList again(std::vector<std::string>{"swiss"}, t.S);
  again.PostConstructor();
  EXPECT_EQ(again.rvGetNames()[0], "Arial");
}

TEST(MetafoldCells, PackedCellsAcrossPartitions) {
  CTestState t;
  // A partition length has 15 bits, at most 32767 bytes. Rows of 101 single-byte cells are filled
  // up to 102, so 400 rows need 40800 bytes, and 3 x 6000 cells of 2 bytes need 36000. Both must
  // be split, and the decoder has to carry on across the boundary.
  for (const auto& [nx, ny, prec] : {std::tuple<DWORD, DWORD, int>{101, 400, 8}, {3, 6000, 16}, {7, 1000, 32}}) {
    std::vector<int> cells(static_cast<std::size_t>(nx) * ny);
    // Values stay below 256 for 8 bits and below 30000 otherwise, because 16-bit cells are read as
    // signed and larger ones would come back negative. The step of 37 makes neighbours differ, so
    // a shift by one cell shows up.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i * 37 % (prec == 8 ? 256 : 30000));
    CStrctCellArr array(SPoint(0, 0), SPoint(1, 0), SPoint(0, 1), nx, ny, prec, cells, t.S);
    ASSERT_TRUE(array.rSGetInfo().oLongForm);
    array.InitCellVector();
    EXPECT_EQ(array.rviGetCells(), cells) << prec;
  }
}
