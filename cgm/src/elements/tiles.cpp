// TILE and BITONAL TILE built from values.
#include <algorithm>
#include <cstring>
#include <string>

#include "elements/primitives.h"
#include "metafold/state.h"

namespace {

// The image's leading bytes as one bit-stream item.
CSDR::CValue* pNewTileBitStream(const char* data, DWORD length) {
  auto* value = new CSDR::CValue(CSDR::eSdrBitStream);
  value->SBits.pucData = new unsigned char[length ? length : 1];
  std::memcpy(value->SBits.pucData, data, length);
  value->SBits.uLen = length;
  return value;
}

CSDR::CValue* pNewTileIndex(int v) {
  auto* value = new CSDR::CValue(CSDR::eSdrIndex);
  value->iValue = v;
  return value;
}

constexpr DWORD kPngHeadBytes = 25;

}  // namespace

CStrctBitonalTile::CStrctBitonalTile(int compression, int rowPadding, int background, int foreground,
                                     const CSDR* record, const char* bitmap, DWORD length, SGlobalParams& state)
    : CStructBaseTile(true, eCGMBitonalTile, compression, state, record), miBackground(background),
      miForeground(foreground) {
  const DWORD c = state.uGetColorSize();
  std::string colours(2 * c, '\0');
  state.WriteColor(colours.data(), background);
  state.WriteColor(colours.data() + c, foreground);
  WriteTile(rowPadding, colours, bitmap, length);
}

CStrctBitonalTile::CStrctBitonalTile(const char* bitmap, DWORD length, SGlobalParams& state)
    : CStrctBitonalTile(eT6, 16, state.oDirectColor ? 0xFFFFFF : 0, state.oDirectColor ? 0 : 1, nullptr, bitmap,
                        length, state) {}

CStrctTile::CStrctTile(unsigned long countPath, unsigned long countLine, const unsigned char* cells,
                       SGlobalParams& state)
    : CStructBaseTile(false, eCGMTile, eBitmap, state) {
  std::string precision(state.uGetIntSize(), '\0');
  state.WriteInt(precision.data(), 8);
  WriteTile(0, precision, reinterpret_cast<const char*>(cells), static_cast<DWORD>(3 * countPath * countLine));
}

CStrctTile::CStrctTile(const char* image, DWORD length, eCompression compression, SGlobalParams& state,
                       int rowPadding, int cellColorPrec, const CSDR* record)
    : CStructBaseTile(false, eCGMTile, compression, state, record) {
  DWORD skip = 0;
  if (!record && compression == eJpg) {
    mpCSDR->Add(pNewTileIndex(5));
    mpCSDR->Add(pNewTileIndex(0));
  } else if (!record && compression == ePng) {
    skip = std::min(length, kPngHeadBytes);
    mpCSDR->Add(pNewTileBitStream(image, skip));
  }
  std::string precision(state.uGetIntSize(), '\0');
  state.WriteInt(precision.data(), cellColorPrec);
  WriteTile(rowPadding, precision, image + skip, length - skip);
}
