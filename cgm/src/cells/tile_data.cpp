// The compressed data of TILE and BITONAL TILE and their place in the tile
// array.
#include <cstdint>
#include <string>

#include "cells/partitions.h"
#include "elements/primitives.h"
#include "fundel/exception.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace metafold_tile_data {

// Gives null when the parent is not a tile array; the callers then answer with 0 or false.
const CStrctBegTileArr* pArrayOf(const CStructBaseTile& tile) {
  return dynamic_cast<const CStrctBegTileArr*>(tile.pCGetParent());
}

}  // namespace metafold_tile_data

DWORD CStructBaseTile::uGetWidth() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  return array ? array->uGetTileWid() : 0;
}

DWORD CStructBaseTile::uGetHeight() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  return array ? array->uGetTileHei() : 0;
}

DWORD CStructBaseTile::uGetImgWidth() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  return array ? array->uGetImgWidth() : 0;
}

DWORD CStructBaseTile::uGetImgHeight() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  return array ? array->uGetImgHeight() : 0;
}

// The two bytes are read high byte first: 0x01 0x02 gives 258. Fewer than four parameter bytes
// give 0.
DWORD CStructBaseTile::uGetRowPad() const {
  if (uGetParamBytes() < 4) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(pcGetParams());
  return (static_cast<DWORD>(p[2]) << 8) | p[3];
}

DWORD CStructBaseTile::uGetBackground() const {
  return uGetParamBytes() < 5 ? 0 : static_cast<unsigned char>(pcGetParams()[4]);
}

DWORD CStructBaseTile::uGetForeground() const {
  return uGetParamBytes() < 6 ? 0 : static_cast<unsigned char>(pcGetParams()[5]);
}

// Finds where the compressed data start, counted in joined parameter bytes without partition
// words. The fixed part is the compression type, the row padding and then two colours for a
// bitonal tile or one integer otherwise. With 2-byte indexes and integers and 1-byte colours, a
// bitonal tile has 2 + 2 + 2 = 6 bytes.
DWORD CStructBaseTile::uGetFaxOffset() const {
  const SGlobalParams& state = rState();
  const std::uint64_t total = metafold_cells::uJoinedParamLen(SElemInfo);
  const DWORD n = state.uGetIntSize();
  std::uint64_t offset = state.uGetIndexSize() + n + (moBitonal ? 2 * state.uGetColorSize() : n);
  // The method-specific record, skipped as a string.
  unsigned char head[3] = {0, 0, 0};
  const std::uint64_t got = metafold_cells::uCopyJoinedParams(SElemInfo, offset, 3, reinterpret_cast<char*>(head));
  if (got == 0) return static_cast<DWORD>(std::min(offset, total));
  // A first byte of 255 announces a two-byte length: 255, 1, 4 skips 3 + 260 bytes. Any other
  // value is the length itself, so 10 skips 11 bytes.
  if (head[0] == 255)
    offset += 3 + ((static_cast<std::uint64_t>(head[1]) << 8) | head[2]);
  else
    offset += 1 + static_cast<std::uint64_t>(head[0]);
  // A record length reaching past the element is cut to its end, which makes uGetFaxLength return
  // 0.
  return static_cast<DWORD>(std::min(offset, total));
}

DWORD CStructBaseTile::uGetFaxLength() const {
  const std::uint64_t total = metafold_cells::uJoinedParamLen(SElemInfo);
  const DWORD offset = uGetFaxOffset();
  return total > offset ? static_cast<DWORD>(total - offset) : 0;
}

// Returns a copy joined across partitions, which the caller frees with delete[], or null when
// there are no data.
unsigned char* CStructBaseTile::pbGetFaxData() const {
  const DWORD length = uGetFaxLength();
  if (length == 0) return nullptr;
  auto* data = new unsigned char[length]();
  metafold_cells::uCopyJoinedParams(SElemInfo, uGetFaxOffset(), length, reinterpret_cast<char*>(data));
  return data;
}

const unsigned char* CStructBaseTile::pbGetFaxBeg() const {
  // Within the first partition, else the end of the parameters.
  const std::uint64_t offset = std::min<std::uint64_t>(uGetFaxOffset(), uGetParamBytes());
  return reinterpret_cast<const unsigned char*>(pcGetParams() + offset);
}

// The end of the raw element. In an element of several partitions, the bytes up to here still
// contain the partition words that pbGetFaxData leaves out.
const unsigned char* CStructBaseTile::pbGetFaxEnd() const {
  return reinterpret_cast<const unsigned char*>(SElemInfo.pcData + 2 + SElemInfo.uLen);
}

// Despite the name, this is the tile's place along x, counted from 0, while muSequence counts from
// 1. With 4 tiles across, tile 10 gives 9 % 4 = 1.
int CStructBaseTile::iGetRow() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  if (!array || array->uGetTilesX() == 0) return 0;
  return static_cast<int>((muSequence - 1) % array->uGetTilesX());
}

// The tile's place along y. With 4 tiles across and 3 down, tile 10 gives 9 / 4 = 2, or 3 - 1 - 2
// = 0 when the array is upside down.
int CStructBaseTile::iGetCol() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  if (!array || array->uGetTilesX() == 0) return 0;
  const auto k = static_cast<int>((muSequence - 1) / array->uGetTilesX());
  return array->oUpsideDown() ? static_cast<int>(array->uGetTilesY()) - 1 - k : k;
}

double CStructBaseTile::dGetPosX() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  if (!array) return 0.0;
  // The factor converts the tile width into the units of the array's point: width 256 and factor 2
  // move each tile by 128.
  return array->rSGetPoint().x + iGetRow() * static_cast<double>(array->uGetTileWid()) / array->dGetFactorX();
}

double CStructBaseTile::dGetPosY() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  if (!array) return 0.0;
  const double c = static_cast<double>(array->uGetTileHei()) / array->dGetFactorY();
  // The highest place lands on the array's point and lower ones lie below it in y. With 3 tiles
  // down, c = 100 and y = 500, places 0, 1 and 2 give 300, 400 and 500.
  return iGetCol() * c + (array->rSGetPoint().y - (static_cast<double>(array->uGetTilesY()) - 1.0) * c);
}

bool CStructBaseTile::oUpsideDown() const {
  const auto* array = metafold_tile_data::pArrayOf(*this);
  return array && array->oUpsideDown();
}

std::string CStructBaseTile::sGetComprName(DWORD type) {
  static const char* const kNames[] = {"null-is-background", "null-is-foreground", "T6", "T4 1-dimensional",
                                       "T4 2-dimensional", "Bitmap", "RLE", "JPG", "LZW", "PNG"};
  return type < 10 ? kNames[type] : "???";
}

std::string CStructBaseTile::sGetImgFormat(DWORD type) {
  // Indexed by the same type numbers as the names in sGetComprName, so both tables must keep the
  // same order. The T6 and T4 types share tiff, Bitmap and RLE share bmp.
  static const char* const kFormats[] = {"CPR_NULL_BG", "CPR_NULL_FG", "tiff", "tiff", "tiff",
                                         "bmp", "bmp", "jpg", "LZW", "png"};
  if (type > 9) throw CVXExceptionA(metafold_msg::kInvalidParameterAllowedValues, "(BITONAL)TILE", "Param 1 (Enum)", "0-" + std::to_string(10), eLogError);
  return kFormats[type];
}
