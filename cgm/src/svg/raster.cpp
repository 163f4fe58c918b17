// The SVG of tiles, bitonal tiles and cell arrays.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "creator/cgm_creator.h"
#include "elements/primitives.h"
#include "fundel/base64.h"
#include "fundel/exception.h"
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "pictavo/image_api.h"
#include "svg/svg_text.h"

namespace metafold_svg_raster {

constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kPngType = 4;
// The limit itself still gives rects: 512 cells are written one by one, 513 become a single PNG.
constexpr std::uint64_t kMaxRectCells = 512;

// The RGB value (red in the low byte) of a cell of a large cell array.
DWORD uCellColor(SGlobalParams& state, int cell) {
  // With direct colour the cell value is the colour itself, so it is cut to 24 bits and the colour
  // table is not asked.
  if (state.oDirectColor) return static_cast<DWORD>(cell) & 0xFFFFFF;
  // Under the default table, 0 is white and 1 black whatever the map holds; other indices go on to
  // the map.
  if (state.oDefaultColorTable && (cell == 0 || cell == 1)) return cell == 0 ? 0xFFFFFF : 0;
  // This only reports; the index is still looked up below.
  if (cell > 255) AddCgmMessage(state, metafold_msg::kUsageColourIndices255Not);
  const auto found = state.mpColorTable.find(cell);
  if (found != state.mpColorTable.end()) return found->second & 0xFFFFFF;
  // An index without an entry is entered as black, so this lookup changes the state and later ones
  // find the entry.
  state.mpColorTable[cell] = 0;
  return 0;
}

constexpr DWORD kBmpType = 1;
constexpr DWORD kJpgType = 3;
constexpr DWORD kTifType = 6;
constexpr COLORREF kWhite = 0xFFFFFF;
const unsigned char kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Reads four bytes, high byte first, as PNG stores its chunk lengths: 0, 0, 0, 13 gives 13.
// Callers make sure that four bytes are there.
DWORD uBe32(const unsigned char* p) {
  return (static_cast<DWORD>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The first bit-stream item of the tile's record; empty without.
std::string sRecordBits(const CStructBaseTile& tile) {
  CSDR* record = const_cast<CSDR*>(tile.pCGetCSDR());
  if (!record) return {};
  for (DWORD i = 0; i < record->uGetValueLen(); ++i)
    if (record->eGetTypeAt(i) == CSDR::eSdrBitStream) {
      // The first bit-stream item decides, even when its pointer is null; later ones are not
      // tried.
      const auto& bits = record->rSGetValueAt(i);
      return bits.pucData ? std::string(reinterpret_cast<const char*>(bits.pucData), bits.uLen) : std::string();
    }
  return {};
}

// The PNG chunks before the image data of a TILE: each chunk of the record
// is followed by the separator of the next item, which is removed.
std::string sTileChunks(const std::string& b, const SGlobalParams& state) {
  const std::size_t n = b.size();
  std::string out;
  std::size_t i = 0;
  for (;;) {
    // Fewer than four bytes cannot hold a chunk length. The remainder is kept and reported; an
    // empty record ends here without a message.
    if (i + 4 > n) {
      if (i < n) AddCgmMessage(state, metafold_msg::kEmbeddedPNGGraphicFaultyHeader);
      out += b.substr(std::min(i, n));
      break;
    }
    // Offset just past the chunk: its data length plus 12 bytes for the length, type and checksum
    // fields. An IHDR with 13 data bytes at offset 0 ends at 25.
    const std::size_t e = i + uBe32(reinterpret_cast<const unsigned char*>(b.data()) + i) + std::size_t{12};
    if (e == n) {
      out += b.substr(i);
      break;
    }
    // The stated length runs past the record. The bytes are kept as they stand and the conversion
    // goes on after the message.
    if (e > n) {
      AddCgmMessage(state, metafold_msg::kEmbeddedPNGGraphicFaultyHeader);
      out += b.substr(i);
      break;
    }
    out += b.substr(i, e - i);
    // The separator is an index, a pad byte when the chunk ends at an odd offset, and an integer.
    // With e = 25 and both precisions 16, the next chunk starts at 25 + 2 + 1 + 2 = 30.
    const std::size_t next = e + state.uIndexPrec / 8 + e % 2 + state.uIntPrec / 8;
    if (next < n) {
      i = next;
      continue;
    }
    // Too little is left for a separator and another chunk, so only the pad byte is dropped and
    // the rest is appended.
    out += b.substr(std::min(n, e + e % 2));
    break;
  }
  return out;
}

// The header chunks (IHDR, PLTE) of a BITONAL TILE's record; other bytes
// between them are dropped.
std::string sBitonalChunks(std::string b, const SGlobalParams& state) {
  // Bytes before n are accepted header chunks. At n either a whole chunk is accepted and n moves
  // on, or one byte is erased and the following bytes slide into its place, so the loop ends in
  // both cases.
  std::size_t n = 0;
  bool ended = false;
  while (n < b.size()) {
    // The type follows the four length bytes. With fewer than eight bytes left it stays empty, so
    // a short tail is erased byte by byte.
    const std::string type = n + 8 <= b.size() ? b.substr(n + 4, 4) : std::string();
    if (type == "IHDR" || type == "PLTE") {
      const std::size_t length = uBe32(reinterpret_cast<const unsigned char*>(b.data()) + n) + std::size_t{12};
      // A chunk longer than the rest stops the scan; the chunks accepted before it are still
      // returned.
      if (n + length > b.size()) {
        ended = true;
        break;
      }
      n += length;
    } else {
      b.erase(n, 1);
    }
  }
  if (ended || n != b.size()) AddCgmMessage(state, metafold_msg::kEmbeddedPNGGraphicFaultyHeader);
  // Two stray bytes, a 25-byte IHDR chunk and three more stray bytes give just the 25 bytes. If
  // nothing was accepted, what is left of the record is returned whole.
  return n == 0 ? b : b.substr(0, n);
}

// The PNG bytes of a facade image; throws 38939 with the name.
std::string sPngOf(CxImageAPI* image, const char* name) {
  unsigned char* png = nullptr;
  LONG size = 0;
  // The null test must come first. The buffer belongs to this function and comes from the C heap,
  // so it is released with free both before the throw and after the copy; free accepts null.
  if (!image || !image->IsValid() || !image->Encode(png, size, kPngType) || !png) {
    std::free(png);
    ThrowCgm(metafold_msg::kStructureCouldNotConvertedInto, name);
  }
  std::string bytes(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size));
  std::free(png);
  return bytes;
}

// Whitens the columns from "from" up to but not including "to", which exist only because rows were
// rounded up. With 10 real cells in a row of 16 these are columns 10 to 15; equal bounds paint
// nothing.
void PaintPadding(CxImageAPI& image, unsigned long from, unsigned long to, unsigned long rows) {
  for (unsigned long x = from; x < to; ++x)
    image.DrawLine(static_cast<int>(x), 0, static_cast<int>(x), static_cast<int>(rows), kWhite);
}

// An empty fill leaves the style out, and SVG then fills the rect black.
std::string sRect(const std::string& x, const std::string& y, double width, double height, const std::string& fill) {
  return "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"" + metafold_svg::sComp(width) + "\" height=\"" +
         metafold_svg::sComp(height) + "\"" + (fill.empty() ? "" : " style=\"fill:" + fill + "\"") + "/>\r\n";
}

}  // namespace metafold_svg_raster

// Sizes come from the parent array, the compression picks a decoder, and the decoded picture is
// encoded again as PNG and embedded as base64. JPEG data are embedded as they are, and null tiles
// become plain rects. An empty string means that there is nothing to draw; data that cannot be
// parsed raise an exception.
std::string CStructBaseTile::sConvertSVG() {
  using metafold_svg::sComp;
  using namespace metafold_svg_raster;
  const auto* array = dynamic_cast<const CStrctBegTileArr*>(pCGetParent());
  if (!array) return {};
  const double dp = array->dGetCellSizePath(), dl = array->dGetCellSizeLine();
  // Negative counts are raised to 0 before the cast, which would otherwise turn them into huge
  // unsigned values.
  const auto cp = static_cast<unsigned long>(std::max(array->iGetCellsPath(), 0));
  const auto cl = static_cast<unsigned long>(std::max(array->iGetCellsLine(), 0));
  // Written as a negated comparison so that a NaN cell size is refused too; both sizes are
  // divisors below.
  if (!(dp > 0) || !(dl > 0) || cp == 0 || cl == 0 || array->iGetTilesPath() == 0 || array->iGetTilesLine() == 0)
    return {};
  SGlobalParams& state = rState();
  const std::string px = sComp(state.dGetSvgX(dGetPosX())), py = sComp(state.dGetSvgY(dGetPosY()));
  const double s = state.dScale;
  // 200 cells at dp = 4 and scale 2 give a width of 100. The factor d stays 1 except for very flat
  // JPEGs.
  const double w = cp / dp * s;
  double h = cl / dl * s, d = 1;
  const bool up = oUpsideDown();
  const DWORD c = uGetCompress();
  const DWORD length = uGetFaxLength();
  // Only compressions 0 and 1 go on without data.
  if (length == 0 && c > 1) return {};
  const DWORD r = uGetRowPad();
  const unsigned long m = moBitonal ? 16 : r;
  // Rounds the row up to a multiple of m: 10 cells with m = 16 give 16, and 32 stay 32. A row pad
  // of 0 means no rounding and also keeps the modulo from dividing by zero.
  const unsigned long padded = r == 0 ? cp : cp + (m - cp % m) % m;
  // The buffer is owned here and must outlive the switch, since the branches read it through data.
  const std::unique_ptr<unsigned char[]> fax(pbGetFaxData());
  const unsigned char* data = fax.get();
  // Extent of the whole tile array, used for the background; w and h are those of this tile alone.
  const double imageW = array->iGetNumPath() / dp * s, imageH = array->iGetNumLine() / dl * s;
  const char* name = moBitonal ? "BITONALTILE" : "TILE";
  // Null tiles carry no picture. The background rect covers the whole array, and a foreground tile
  // adds its own rect on top, so the order of the two matters.
  if (c == eNullBackground || c == eNullForeground) {
    if (!moBitonal) {
      const std::string background = sRect(px, py, imageW, imageH, state.sGetSvgIndexColor(static_cast<DWORD>(
                                                                        state.iColorTableStart)));
      if (c == eNullBackground) return background;
      return sRect(px, py, imageW, imageH, state.sGetSvgIndexColor(0)) +
             sRect(px, py, w, h, state.sGetSvgIndexColor(1));
    }
    const std::string colour = state.sGetBackgroundColor();
    const std::string background = sRect(px, py, imageW, imageH, colour == "#000" ? "" : colour);
    return c == eNullBackground ? background : background + sRect(px, py, w, h, "");
  }
  // Each decoder case fills image, while JPEG fills bytes and changes type, which skips the PNG
  // encoding after the switch.
  std::unique_ptr<CxImageAPI> image;
  std::string bytes;       // the picture written
  std::string type = "png";
  switch (c) {
    case eT6:
    case eT4TwoDim: {
      unsigned char* tiff = nullptr;
      unsigned long tiffLength = 0;
      CCgmCreator::FaxData2TifStream(data, data + length, padded, cl, c, &tiff, tiffLength);
      image.reset(new CxImageAPI(tiff, tiffLength, kTifType));
      delete[] tiff;
      // An invalid bitonal picture passes here and is reported by sPngOf, which throws under the
      // tile's name.
      if (!image->IsValid()) {
        if (!moBitonal) ThrowCgm(metafold_msg::kGraphicCannotParsed, "TILE (CompressType = " + std::to_string(c) + ")");
      } else {
        PaintPadding(*image, cp, padded, cl);
      }
      break;
    }
    case eT4OneDim: ThrowCgm(metafold_msg::kEmbeddedTIFFGraphicCompressionType);
    case eBitmap:
      if (!moBitonal) {
        CxImageAPI* made = nullptr;
        CCgmCreator::FaxData2Bitmap(data, length, padded, cl, &made);
        image.reset(made);
        if (!image->IsValid()) ThrowCgm(metafold_msg::kGraphicCannotParsed, "TILE (Compression = Bitmap)");
      } else {
        unsigned char* bmp = nullptr;
        unsigned long bmpLength = 0;
        bool consistent = true;
        CCgmCreator::FaxData2BmpMonoStream(data, data + length, padded, cl, &bmp, bmpLength, consistent);
        // Inconsistent data are reported only; the picture is still built.
        if (!consistent) AddCgmMessage(state, metafold_msg::kGraphicContainsInconsistentBinaryInformation);
        image.reset(new CxImageAPI(bmp, bmpLength, kBmpType));
        delete[] bmp;
        if (image->IsValid()) PaintPadding(*image, cp, padded, cl);
      }
      break;
    case eRunLength: {
      const CSDR* record = pCGetCSDR();
      // The run length is the first item of the record. A missing record, or a first item that is
      // a bit stream or fixed string, counts as 0 and is refused below.
      const int k = record && record->uGetValueLen() > 0 && record->eGetTypeAt(0) != CSDR::eSdrBitStream &&
                            record->eGetTypeAt(0) != CSDR::eSdrStringFixed
                        ? record->iGetValueAt(0)
                        : 0;
      if (k < 1) throw CVXExceptionA(metafold_msg::kInvalidParameterWrongValue, std::string(name), std::string("RunLength"), std::to_string(k), eLogError);
      CxImageAPI* made = nullptr;
      if (moBitonal) {
        CCgmCreator::FaxData2BmpRleStream(data, data + length, padded, cl, static_cast<unsigned long>(k), made);
        image.reset(made);
        if (image->IsValid()) PaintPadding(*image, cp, padded, cl);
      } else {
        CCgmCreator::FaxData2BmpRleColrStream(data, data + length, padded, cl, static_cast<unsigned long>(k), state,
                                              made);
        image.reset(made);
        if (!image->IsValid()) ThrowCgm(metafold_msg::kGraphicCannotParsed, "TILE (Compression = RLE)");
      }
      break;
    }
    case eJpg: {
      if (moBitonal) ThrowCgm(guCgmErrNotImplemented, "BITONALTILE (CompressionType = 7)");
      // The decoder takes writable bytes, so it gets a copy; the bytes embedded are the originals.
      std::string copy(reinterpret_cast<const char*>(data), length);
      CxImageAPI decoded(reinterpret_cast<unsigned char*>(copy.data()), length, kJpgType);
      // A JPEG of one or two rows takes its height from its own aspect. With 100 by 2 pixels, w =
      // 50 and h = 10, a is 0.02, d becomes 0.02 / 0.2 * 1.333 = 0.1333 and h becomes 1. d needs
      // the old h, so it is computed first.
      if (decoded.IsValid() && decoded.GetHeight() <= 2 && decoded.GetWidth() > 0 && h != 0) {
        const double a = static_cast<double>(decoded.GetHeight()) / decoded.GetWidth();
        d = a / (h / w) * 1.333;
        h = a * w;
      }
      bytes.assign(reinterpret_cast<const char*>(data), length);
      type = "jpg";
      break;
    }
    case ePng: {
      const std::string b = sRecordBits(*this);
      // The tile holds a PNG in parts: the signature is put in front, the header chunks come from
      // the record, and the image data follow.
      std::string png(reinterpret_cast<const char*>(kPngSignature), 8);
      png += moBitonal ? sBitonalChunks(b, state) : sTileChunks(b, state);
      png.append(reinterpret_cast<const char*>(data), length);
      image.reset(new CxImageAPI(reinterpret_cast<unsigned char*>(png.data()), static_cast<DWORD>(png.size()), kPngType));
      if (!image->IsValid()) ThrowCgm(metafold_msg::kGraphicCannotParsed, std::string(name) + " (CompressType = PNG)");
      if (moBitonal) PaintPadding(*image, cp, padded, cl);
      break;
    }
    default:
      ThrowCgm(guCgmErrNotImplemented, moBitonal ? "BITONALTILE (CompressionType = " + std::to_string(c) + ")"
                                                 : "TILE (Compression = " + std::to_string(c) + ")");
  }
  if (type == "png") bytes = sPngOf(image.get(), name);
  const std::string href = "\" href=\"data:image/" + type + ";base64," + sEncodeBase64(bytes) + "\"/>\r\n";
  if (!moBitonal) {
    // A plain position serves only an unflipped, unstretched picture. Otherwise the origin is
    // moved to the position first, so that the vertical scale or mirror acts about that point.
    const std::string position = up && d == 1 ? " x=\"" + px + "\" y=\"" + py + "\""
                                              : " transform=\"translate(" + px + " " + py + ") scale(1 " +
                                                    sComp(up ? d : -d) + ")\"";
    return "<image" + position + " width=\"" + sComp(w) + "\" height=\"" + sComp(h) + href;
  }
  // The bitonal picture still contains its padding columns, so its width counts them too;
  // otherwise the real cells would be squeezed.
  double width = padded / dp * s, height = h;
  // Unequal cell densities are evened out on one side only. With dp / dl = 2 a picture wider than
  // high gets half the height, any other twice the width.
  if (dp / dl != 1 && image && image->GetHeight() > 0) {
    if (static_cast<double>(image->GetWidth()) / image->GetHeight() > 1)
      height /= dp / dl;
    else
      width *= dp / dl;
  }
  const std::string position =
      up ? " x=\"" + px + "\" y=\"" + py + "\"" : " transform=\"translate(" + px + " " + py + ") scale(1 -1)\"";
  return "<image" + position + " width=\"" + sComp(width) + "\" height=\"" + sComp(height) + href;
}


// Small arrays become one rect per cell inside a skewed group, others a PNG stretched to the row
// length. The cells are loaded on first use.
std::string CStrctCellArr::sConvertSVG() {
  using metafold_svg::sComp;
  using namespace metafold_svg_raster;
  SGlobalParams& state = rState();
  if (!oCellsInitialized()) InitCellVector();
  const SPoint& p = maSPoints[0];
  const SPoint& q = maSPoints[1];
  const SPoint& r = maSPoints[2];
  const std::string px = sComp(state.dGetSvgX(p.x)), py = sComp(state.dGetSvgY(p.y));
  const bool flip = (r - q).y < 0;
  const double row = (r - p).dNorm();
  // Widened to 64 bits before multiplying, so that large counts do not wrap.
  const std::uint64_t cells = static_cast<std::uint64_t>(muNx) * muNy;
  // Rows in the cell vector may end in padding cells, which the stride steps over; a negative
  // padding counts as none.
  const std::uint64_t stride = static_cast<std::uint64_t>(muNx) + static_cast<std::uint64_t>(std::max(miPadCells, 0));
  // Skew angles repeat every 180 degrees: a in (-90, 90].
  double a = 90 - (r - q).dGetWinkel() * 0.5 / kPi * 360;
  while (a > 90) a -= 180;
  while (a <= -90) a += 180;
  // Divisor of the cell width below. It is 1 without skew and reaches 0 at 45 degrees, where the
  // PNG form is taken instead.
  const double k = std::cos(2 * a * kPi / 180);
  auto cell = [&](std::uint64_t i, std::uint64_t j) -> int {
    // A vector shorter than the grid reads as index 0 past its end.
    const std::uint64_t at = i * stride + j;
    return at < mviCells.size() ? mviCells[static_cast<std::size_t>(at)] : 0;
  };
  if (cells > kMaxRectCells || std::fabs(k) < 1e-6) {
    CxImageAPI image(muNx, muNy, 24, kPngType);
    // The picture counts its rows from the bottom, so the first cell row goes to the highest y:
    // with three rows, row 0 is set at y = 2.
    for (std::uint64_t i = 0; i < muNy; ++i)
      for (std::uint64_t j = 0; j < muNx; ++j)
        image.SetPixel(static_cast<LONG>(j), static_cast<LONG>(muNy - 1 - i),
                       static_cast<COLORREF>(uCellColor(state, cell(i, j))));
    unsigned char* png = nullptr;
    LONG size = 0;
    if (!image.IsValid() || !image.Encode(png, size, kPngType) || !png) {
      std::free(png);
      ThrowCgm(metafold_msg::kStructureCouldNotConvertedInto, "CELLARRAY");
    }
    const std::string data = sEncodeBase64(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size));
    std::free(png);
    const std::string position =
        flip ? " transform=\"translate(" + px + " " + py + ") scale(1 -1)\"" : " x=\"" + px + "\" y=\"" + py + "\"";
    const double width = row * state.dScale;
    // Keeps the cells square: 4 by 2 cells on a width of 100 give a height of 50.
    const double height = muNx == 0 ? 0 : static_cast<double>(muNy) / muNx * width;
    return "<image" + position + " width=\"" + sComp(width) + "\" height=\"" + sComp(height) +
           "\" href=\"data:image/png;base64," + data + "\"/>\r\n";
  }
  const double cw = std::fabs(p.x - r.x) / k / muNx, ch = std::fabs(r.y - q.y) * k / muNy;
  // Zero is passed on its own because negating 0.0 gives a negative zero.
  std::string text = "<g transform=\"translate(" + px + ", " + py + ") skewX(" + sComp(a == 0 ? 0.0 : -a) + ")\">\r\n";
  for (std::uint64_t i = 0; i < muNy; ++i)
    for (std::uint64_t j = 0; j < muNx; ++j) {
      const int c = cell(i, j);
      if (c > 255) AddCgmMessage(state, metafold_msg::kUsageColourIndices255Not);
      // Transparent cells leave a gap in the grid; positions come from i and j, so the following
      // cells do not move.
      if (c == state.iTranspCellColor) continue;
      const DWORD colour = static_cast<DWORD>(c);
      // Passing the colour by pointer makes sGetSvgFill return a plain colour, whatever interior
      // style is set.
      text += "<rect x=\"" + sComp(static_cast<double>(j) * cw * state.dScale) + "\" y=\"" +
              sComp(static_cast<double>(i) * ch * state.dScale) + "\" width=\"" + sComp(cw * state.dScale) +
              "\" height=\"" + sComp(ch * state.dScale) + "\" style=\"fill:" + state.sGetSvgFill(&colour) + "\"/>\r\n";
    }
  return text + "</g>\r\n";
}
