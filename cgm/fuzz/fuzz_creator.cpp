// The creator's converters of tile data on random data: sizes and the run
// count width from the first bytes, the rest as the tile data.
#include <cstdint>
#include <memory>
#include <vector>

#include "creator/cgm_creator.h"
#include "metafold/state.h"
#include "pictavo/image_api.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const unsigned long width = data[0] % 64 + 1, height = data[1] % 64 + 1, bits = data[2] % 24 + 1;
  const unsigned long faxType = data[3] % 6;
  // The tile data in a buffer of their own, so that reading past them shows.
  const std::vector<unsigned char> tile(data + 4, data + size);
  const unsigned char* begin = tile.data();
  const unsigned char* end = begin + tile.size();
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  CCgmCreator::FaxData2TifStream(begin, end, width, height, faxType, &buffer, length);
  std::unique_ptr<CxImageAPI> tiff(CCgmCreator::pCFaxData2Image(&buffer, length));
  delete[] buffer;
  bool consistent = false;
  CCgmCreator::FaxData2BmpMonoStream(begin, end, width, height, &buffer, length, consistent);
  delete[] buffer;
  CxImageAPI* image = nullptr;
  CCgmCreator::FaxData2BmpRleStream(begin, end, width, height, bits, image);
  delete image;
  SGlobalParams state;
  state.SetDefaults(nullptr, false, false);
  state.oDirectColor = (data[3] & 0x80) != 0;
  CCgmCreator::FaxData2BmpRleColrStream(begin, end, width, height, bits, state, image);
  delete image;
  CCgmCreator::FaxData2Bitmap(begin, static_cast<unsigned long>(tile.size()), width, height, &image);
  delete image;
  return 0;
}
