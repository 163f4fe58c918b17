// The creator's records and the converters of tile pixel data.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "creator/cgm_creator.h"
#include "fundel/base64.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "metafold/state.h"
#include "pictavo/image_api.h"

namespace metafold_creator {

constexpr DWORD kBmpType = 1;
constexpr DWORD kTifType = 6;
constexpr COLORREF kWhite = 0xFFFFFF;

void Put16(unsigned char* out, DWORD value) {
  out[0] = static_cast<unsigned char>(value & 0xFF);
  out[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void Put32(unsigned char* out, DWORD value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Bits of [data, end), the most significant first; never past end.
class CBoundedBits {
 public:
  CBoundedBits(const unsigned char* data, const unsigned char* end)
      : muBits(end > data ? static_cast<std::uint64_t>(end - data) * 8 : 0), mpData(data) {}
  bool oCanRead(std::uint64_t count) const { return muPos + count <= muBits; }
  bool oAtEnd() const { return muPos >= muBits; }
  std::uint64_t uRead(unsigned count) {
    std::uint64_t value = 0;
    for (unsigned i = 0; i < count; ++i, ++muPos)
      value = (value << 1) | ((mpData[muPos / 8] >> (7 - muPos % 8)) & 1);
    return value;
  }

 private:
  std::uint64_t muBits;
  std::uint64_t muPos = 0;
  const unsigned char* mpData;
};

// Runs of countBits counts and valueBits values over the rows; set(x, row,
// value) paints; false: the data ended with rows left (row, x where).
template <class F>
bool oDecodeRuns(CBoundedBits& bits, unsigned long width, unsigned long height, unsigned countBits,
                 unsigned valueBits, unsigned long& row, unsigned long& x, F set) {
  row = 0;
  x = 0;
  while (row < height) {
    if (!bits.oCanRead(static_cast<std::uint64_t>(countBits) + valueBits)) return false;
    const std::uint64_t count = bits.uRead(countBits);
    // Values wider than 64 bits keep their low 64.
    if (valueBits > 64) bits.uRead(valueBits - 64);
    const std::uint64_t value = bits.uRead(valueBits > 64 ? 64 : valueBits);
    const std::uint64_t left = width - x;
    const unsigned long n = static_cast<unsigned long>(count < left ? count : left);
    for (unsigned long i = 0; i < n; ++i) set(x + i, row, value);
    x += n;
    if (x == width) {
      x = 0;
      ++row;
    }
    if (row < height && bits.oAtEnd()) return false;
  }
  return true;
}

}  // namespace metafold_creator

CCgmCreator::CCgmCreator(const std::string& imagePath, const std::string& cgmPath)
    : sImagePath(imagePath), sCgmPath(cgmPath) {}

CCgmCreator::CCgmCreator(const CCgmCreator& other)
    : sImagePath(other.sImagePath), sCgmPath(other.sCgmPath), oIcnLabel(other.oIcnLabel) {
  for (const auto& record : other.vHotspotRecs) vHotspotRecs.push_back(std::make_unique<SCreatorHotspot>(*record));
}

CCgmCreator& CCgmCreator::operator=(const CCgmCreator& other) {
  if (this != &other) {
    CCgmCreator copy(other);
    *this = std::move(copy);
  }
  return *this;
}

CCgmCreator::CCgmCreator(CCgmCreator&& other) noexcept
    : sImagePath(std::move(other.sImagePath)), sCgmPath(std::move(other.sCgmPath)), oIcnLabel(other.oIcnLabel),
      vHotspotRecs(std::move(other.vHotspotRecs)) {
  other.sImagePath.clear();
  other.sCgmPath.clear();
  other.vHotspotRecs.clear();
}

CCgmCreator& CCgmCreator::operator=(CCgmCreator&& other) noexcept {
  if (this == &other) return *this;
  sImagePath = std::move(other.sImagePath);
  sCgmPath = std::move(other.sCgmPath);
  oIcnLabel = other.oIcnLabel;
  vHotspotRecs = std::move(other.vHotspotRecs);
  other.sImagePath.clear();
  other.sCgmPath.clear();
  other.vHotspotRecs.clear();
  return *this;
}

CCgmCreator::~CCgmCreator() = default;

void CCgmCreator::AddHotspot(double x1, double y1, double x2, double y2, const std::string& id,
                             const std::string& name, const std::string& text) {
  auto record = std::make_unique<SCreatorHotspot>();
  record->dX1 = x1;
  record->dY1 = y1;
  record->dX2 = x2;
  record->dY2 = y2;
  record->sId = id;
  record->sName = name;
  record->sText = text;
  vHotspotRecs.push_back(std::move(record));
}

std::string CCgmCreator::ImageToBase64(const char* data, unsigned long length) const {
  if (data) return sEncodeBase64(data, length);
  const std::int64_t size = iGetFileSize(sImagePath);
  if (size <= 0) throw CVXExceptionA(fundel_msg::kFileEmpty, sImagePath, eLogError);
  FILE* file = std::fopen(sImagePath.c_str(), "rb");
  if (!file) throw CVXExceptionA(fundel_msg::kFileCannotRead, sImagePath, eLogError);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (read != bytes.size()) throw CVXExceptionA(fundel_msg::kFileCannotRead, sImagePath, eLogError);
  return sEncodeBase64(bytes);
}

void CCgmCreator::FaxData2TifStream(const unsigned char* data, const unsigned char* end, unsigned long width,
                                    unsigned long height, unsigned long faxType, unsigned char** result,
                                    unsigned long& resultLength) {
  using metafold_creator::Put16;
  using metafold_creator::Put32;
  const DWORD len = end > data ? static_cast<DWORD>(end - data) : 0;
  const bool known = faxType >= 2 && faxType <= 4;
  const DWORD c = known ? 11 : 10;
  resultLength = len + 12 * c + 30;
  auto* out = new unsigned char[resultLength]();
  out[0] = out[1] = 'I';
  Put16(out + 2, 42);
  Put32(out + 4, len + 8);
  if (len) std::memcpy(out + 8, data, len);
  Put16(out + len + 8, c);
  unsigned char* entry = out + len + 10;
  auto add = [&entry](DWORD tag, DWORD type, DWORD value) {
    Put16(entry, tag);
    Put16(entry + 2, type);
    Put32(entry + 4, 1);
    Put32(entry + 8, value);
    entry += 12;
  };
  constexpr DWORD kShort = 3, kLong = 4, kRational = 5;
  add(256, kShort, static_cast<DWORD>(width));
  add(257, kShort, static_cast<DWORD>(height));
  add(259, kShort, faxType == 2 ? 4 : known ? 3 : 0xFFFFFFFF);
  add(262, kShort, 0);
  add(273, kLong, 8);
  add(278, kShort, static_cast<DWORD>(height));
  add(279, kLong, len);
  add(282, kRational, len + 12 * c + 14);
  add(283, kRational, len + 12 * c + 22);
  if (faxType == 2) add(293, kLong, 0);
  if (faxType == 3 || faxType == 4) add(292, kLong, faxType == 4 ? 1 : 0);
  add(296, kShort, 2);
  Put32(out + len + 12 * c + 10, 0);
  for (DWORD at : {len + 12 * c + 14, len + 12 * c + 22}) {
    Put32(out + at, 300);
    Put32(out + at + 4, 1);
  }
  *result = out;
}

void CCgmCreator::FaxData2BmpMonoStream(const unsigned char* data, const unsigned char* end, unsigned long width,
                                        unsigned long height, unsigned char** result, unsigned long& resultLength,
                                        bool& consistent) {
  using metafold_creator::Put16;
  using metafold_creator::Put32;
  const std::uint64_t bytesPerRow = (static_cast<std::uint64_t>(width) + 7) / 8;
  const std::uint64_t stride = (bytesPerRow + 3) / 4 * 4;
  const std::uint64_t given = end > data ? static_cast<std::uint64_t>(end - data) : 0;
  consistent = given <= height * bytesPerRow;
  resultLength = static_cast<unsigned long>(62 + height * stride);
  auto* out = new unsigned char[resultLength]();
  out[0] = 'B';
  out[1] = 'M';
  Put32(out + 2, resultLength);
  Put32(out + 10, 62);
  Put32(out + 14, 40);
  Put32(out + 18, static_cast<DWORD>(width));
  Put32(out + 22, static_cast<DWORD>(height));
  Put16(out + 26, 1);
  Put16(out + 28, 1);
  Put32(out + 34, static_cast<DWORD>(height * stride));
  out[58] = out[59] = out[60] = 255;  // palette: 0 black, 1 white
  // Stored bottom-up: the last input row first. Rows before the start of
  // short data are white.
  for (std::uint64_t k = 0; k < height; ++k) {
    unsigned char* row = out + 62 + k * stride;
    const std::uint64_t back = (k + 1) * bytesPerRow;
    if (back > given) {
      std::memset(row, 0xFF, static_cast<std::size_t>(bytesPerRow));
      continue;
    }
    const unsigned char* from = data + (given - back);
    for (std::uint64_t b = 0; b < bytesPerRow; ++b) row[b] = static_cast<unsigned char>(~from[b]);
  }
  *result = out;
}

void CCgmCreator::FaxData2BmpRleStream(const unsigned char* data, const unsigned char* end, unsigned long width,
                                       unsigned long height, unsigned long countBits, CxImageAPI*& image) {
  image = new CxImageAPI(width, height, 1, metafold_creator::kBmpType);
  image->SetPaletteColor(0, 255, 255, 255);
  image->SetPaletteColor(1, 0, 0, 0);
  for (unsigned long y = 0; y < height; ++y)
    for (unsigned long x = 0; x < width; ++x) image->SetPixel(static_cast<LONG>(x), static_cast<LONG>(y), false);
  if (width == 0 || height == 0 || countBits < 1 || countBits > 64) return;
  metafold_creator::CBoundedBits bits(data, end);
  unsigned long row = 0, x = 0;
  metafold_creator::oDecodeRuns(bits, width, height, static_cast<unsigned>(countBits), 1, row, x,
                                [&](unsigned long px, unsigned long py, std::uint64_t value) {
                                  image->SetPixel(static_cast<LONG>(px), static_cast<LONG>(height - 1 - py), value != 0);
                                });
}

void CCgmCreator::FaxData2BmpRleColrStream(const unsigned char* data, const unsigned char* end, unsigned long width,
                                           unsigned long height, unsigned long countBits, SGlobalParams& state,
                                           CxImageAPI*& image) {
  image = new CxImageAPI(width, height, 24, metafold_creator::kBmpType);
  if (width == 0 || height == 0 || countBits < 1 || countBits > 64) return;
  const unsigned valueBits = 8 * state.uGetColorSize();
  metafold_creator::CBoundedBits bits(data, end);
  unsigned long row = 0, x = 0;
  const bool complete = metafold_creator::oDecodeRuns(
      bits, width, height, static_cast<unsigned>(countBits), valueBits, row, x,
      [&](unsigned long px, unsigned long py, std::uint64_t value) {
        COLORREF colour = 0;
        if (state.oDirectColor) {
          colour = static_cast<COLORREF>(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16));
        } else {
          const int index = static_cast<int>(value);
          const auto found = state.mpColorTable.find(index);
          if (found == state.mpColorTable.end()) state.mpColorTable[index] = 0;
          colour = found == state.mpColorTable.end() ? 0 : (found->second & 0xFFFFFF);
        }
        image->SetPixel(static_cast<LONG>(px), static_cast<LONG>(height - 1 - py), colour);
      });
  if (complete) return;
  for (; row < height; ++row, x = 0)
    for (; x < width; ++x)
      image->SetPixel(static_cast<LONG>(x), static_cast<LONG>(height - 1 - row), metafold_creator::kWhite);
}

void CCgmCreator::FaxData2Bitmap(const unsigned char* data, unsigned long length, unsigned long width,
                                 unsigned long height, CxImageAPI** image) {
  *image = new CxImageAPI(width, height, 24, metafold_creator::kBmpType);
  for (std::uint64_t i = 0; i < height; ++i)
    for (std::uint64_t j = 0; j < width; ++j) {
      const std::uint64_t at = (i * width + j) * 3;
      COLORREF colour = metafold_creator::kWhite;
      if (data && at + 3 <= length) colour = data[at] | (data[at + 1] << 8) | (static_cast<DWORD>(data[at + 2]) << 16);
      (*image)->SetPixel(static_cast<LONG>(j), static_cast<LONG>(height - 1 - i), colour);
    }
}

CxImageAPI* CCgmCreator::pCFaxData2Image(unsigned char** data, unsigned long length) {
  if (!data || !*data || length == 0) return nullptr;
  return new CxImageAPI(*data, length, metafold_creator::kTifType);
}
