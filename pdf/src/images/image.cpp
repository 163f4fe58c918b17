// Picture analysis and image XObjects.
#include "images/image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "folivo/helper.h"
#include "folivo/message_ids.h"
#include "fundel/exception.h"
#include "fundel/file_head_reader.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "images/jpeg_frame.h"
#include "metafold/file.h"
#include "objects/flate.h"
#include "pictavo/image_api.h"

namespace {

// A block from the image facade's Encode, freed with free().
struct SFolivoEncoded {
  unsigned char* pData = nullptr;
  LONG iSize = 0;
  ~SFolivoEncoded() { std::free(pData); }
  bool Encode(CxImageAPI& image, DWORD type) {
    std::free(pData);
    pData = nullptr;
    iSize = 0;
    if (!image.Encode(pData, iSize, type) || !pData || iSize <= 0) {
      std::free(pData);
      pData = nullptr;
      iSize = 0;
    }
    return pData != nullptr;
  }
};

std::unique_ptr<CxImageAPI> pFolivoOpenImage(const std::string& file, const std::string* data,
                                             CxImageAPI::eRead read = CxImageAPI::eRead::eWhole) {
  if (data)
    return std::make_unique<CxImageAPI>(reinterpret_cast<unsigned char*>(const_cast<char*>(data->data())),
                                        static_cast<DWORD>(data->size()), 0u, read);
  return std::make_unique<CxImageAPI>(file.c_str(), 0u, read);
}

std::uint32_t uFolivoLE32(const unsigned char* p) {
  return p[0] | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
         (static_cast<std::uint32_t>(p[3]) << 24);
}

// The strip of a little-endian single-strip TIFF whose strip follows the
// header; false when the layout is any other.
bool oFolivoTiffStrip(const unsigned char* data, std::size_t size, std::size_t& stripLength, bool& minIsBlack) {
  if (size < 8) return false;
  const std::uint64_t dir = uFolivoLE32(data + 4);
  if (dir + 2 > size || dir < 8) return false;
  const std::uint64_t count = data[dir] | (data[dir + 1] << 8);
  if (count == 0 || dir + 6 + 12 * count > size) return false;
  if (uFolivoLE32(data + dir + 2 + 12 * count) != 0) return false;
  bool found = false;
  for (std::uint64_t i = 0; i < count; ++i) {
    const unsigned char* entry = data + dir + 2 + 12 * i;
    const unsigned tag = entry[0] | (entry[1] << 8);
    if (tag == 273 && uFolivoLE32(entry + 8) == 8) found = true;
    if (tag == 262) minIsBlack = (entry[8] | (entry[9] << 8)) == 1;
  }
  if (!found) return false;
  stripLength = static_cast<std::size_t>(dir - 8);
  return true;
}

// The colour space a JPEG's own bytes are written with, from its frame
// header; null when the analysis decides. Inverted CMYK is what an Adobe
// segment in a four-component JPEG stands for.
const char* pcFolivoJpegColourSpace(const SJpegFrame& frame) {
  switch (frame.iComponents) {
    case 1: return "DeviceGray";
    case 3: return "DeviceRGB";
    case 4: return frame.oAdobe ? "DeviceCMYK /Decode [1 0 1 0 1 0 1 0]" : "DeviceCMYK";
    default: return nullptr;
  }
}

}  // namespace

CPDFObjImage::CPDFObjImage(const std::string& file, std::uint64_t index, const std::string* data)
    : CPDFObj(0), msFile(file), muIndex(index), mpsData(data) {}

CPDFObjImage::~CPDFObjImage() { delete mpsData; }

bool CPDFObjImage::oAnalyse(bool keepPicture) {
  std::string ext;
  SplitPath(msFile, nullptr, nullptr, &ext);
  ext = sToLower(ext);
  if (ext == "pdf") return false;
  if (!mpsData && !oFileExist(msFile)) throw CVXExceptionA(fundel_msg::kFileNotFound, msFile);
  if (ext == "jpg" || ext == "jpeg")
    meType = eImageJPG;
  else if (ext == "gif")
    meType = eImageGIF;
  else if (ext == "tif" || ext == "tiff")
    meType = eImageTIF;
  else if (ext == "png")
    meType = eImagePNG;
  else if (ext == "bmp")
    meType = eImageBMP;
  else if (ext == "svg")
    meType = eImageSVG;
  else if (ext == "cgm")
    meType = eImageCGM;
  else
    throw CVXExceptionA(folivo_msg::kUnknownGraphicType, ext);

  if (meType == eImageSVG) {
    CFileHeadContent head;
    std::string width, height, viewBox, error;
    head.AddXPath(std::string("/svg/@width"), &width, eStrOpNone);
    head.AddXPath(std::string("/svg/@height"), &height, eStrOpNone);
    head.AddXPath(std::string("/svg/@viewBox"), &viewBox, eStrOpNone);
    if (!head.oParseFile(msFile, error)) throw CVXExceptionA(folivo_msg::kFileInvalidGraphic, msFile + " - " + error);
    std::int64_t w = static_cast<std::int64_t>(std::atoi(width.c_str())) * 1000;
    std::int64_t h = static_cast<std::int64_t>(std::atoi(height.c_str())) * 1000;
    if (w == 0 || h == 0) {
      std::vector<std::string> parts;
      std::size_t at = 0;
      for (std::size_t blank = viewBox.find(' '); blank != std::string::npos; blank = viewBox.find(' ', at)) {
        parts.push_back(viewBox.substr(at, blank - at));
        at = blank + 1;
      }
      parts.push_back(viewBox.substr(at));
      parts.resize(4);
      w = std::llabs(static_cast<long long>(std::atoi(parts[2].c_str()))) * 1000;
      h = std::llabs(static_cast<long long>(std::atoi(parts[3].c_str()))) * 1000;
      if (w == 0) w = h = 800000;
    }
    // Sizes beyond 32 bits are no usable picture.
    muWidth = w > 0xFFFFFFFFll ? 0 : static_cast<DWORD>(w);
    muHeight = h > 0xFFFFFFFFll ? 0 : static_cast<DWORD>(h);
  } else if (meType == eImageCGM) {
    try {
      CFileCGM cgm(msFile);
      cgm.Parse(CStructCGM::eOutParseHotspots, nullptr);
      double w = 0, h = 0;
      cgm.GetSize(w, h);
      const double r = h != 0 ? w / h : 1;
      const double cw = r > 1 ? 800 : std::trunc(800 * r);
      const double ch = r > 1 ? std::trunc(800 / r) : 800;
      muWidth = std::isfinite(cw) && cw >= 0 && cw <= 4e6 ? static_cast<DWORD>(cw) * 1000 : 0;
      muHeight = std::isfinite(ch) && ch >= 0 && ch <= 4e6 ? static_cast<DWORD>(ch) * 1000 : 0;
    } catch (...) {
      // An unreadable CGM is drawn as its placeholder: a plain size.
      muWidth = muHeight = 800;
    }
  } else {
    // A JPEG goes into the PDF as its own bytes, so its data is only
    // checked; the other pictures are decoded whole.
    std::unique_ptr<CxImageAPI> image = pFolivoOpenImage(msFile, mpsData, CxImageAPI::eRead::eChecked);
    FixImgType(image.get());
    muWidth = image->GetWidth();
    muHeight = image->GetHeight();
    // A sound checked JPEG has no pixels to hold its palette: a palette
    // there is the grey one a decode makes.
    const bool checkedJpeg = image->oIsSound() && !image->IsValid() && image->GetType() == IMAGE_TYPE_JPG;
    moGrayscale = checkedJpeg ? image->IsIndexed() : image->IsGrayScale();
    moIndexed = image->IsIndexed();
    muBpp = image->GetBpp();
    if (keepPicture && oIsRaster()) mpDecoded = std::move(image);
  }
  if (muWidth == 0 || muHeight == 0) throw CVXExceptionA(folivo_msg::kFileInvalidGraphic, msFile);
  return true;
}

void CPDFObjImage::FixImgType(const CxImageAPI* image) {
  if (!image) return;
  eImageType fixed = meType;
  switch (image->GetType()) {
    case 1: fixed = eImageBMP; break;
    case 2: fixed = eImageGIF; break;
    case 3: fixed = eImageJPG; break;
    case 4: fixed = eImagePNG; break;
    case 6: fixed = eImageTIF; break;
    default: break;
  }
  if (fixed == meType) return;
  if (CPDFHelper::oIsPdfDebugging()) {
    std::printf("[WARNING] Graphic '%s' has invalid file extension (orig=%d, fixed=%d)\n", msFile.c_str(),
                static_cast<int>(meType), static_cast<int>(fixed));
    std::fflush(stdout);
  }
  meType = fixed;
}

DWORD CPDFObjImage::uGetCxFormat() const {
  static const DWORD kFormats[] = {0, 3, 2, 6, 4, 1, 0, 0};
  return meType >= 0 && meType <= eImageCGM ? kFormats[meType] : 0;
}

std::string CPDFObjImage::sGetHead(std::size_t length, const std::string& filter, const char* colourSpace) const {
  const DWORD bits = (moGrayscale || moIndexed) ? muBpp : muBpp / 3;
  if (!colourSpace) colourSpace = moGrayscale ? "DeviceGray" : "DeviceRGB";
  return std::string(" /ColorSpace/") + colourSpace + " /BitsPerComponent " +
         std::to_string(bits) + " /Filter/" + filter + " /Interpolate true /Width " + std::to_string(muWidth) +
         " /Height " + std::to_string(muHeight) + " /Length " + std::to_string(length) + ">>\r\nstream\r\n";
}

std::string CPDFObjImage::sGetJPG() const {
  std::string data;
  if (mpsData) {
    data = *mpsData;
  } else {
    const std::int64_t size = iGetFileSize(msFile);
    ReadFile(msFile.c_str(), data);
    // A file that changed since the analysis is not written half.
    if (size <= 0 || data.size() != static_cast<std::size_t>(size)) throw CVXExceptionA(fundel_msg::kFileCannotRead, msFile);
  }
  return sGetHead(data.size(), "DCTDecode", pcFolivoJpegColourSpace(oReadJpegFrame(data))) + data;
}

std::size_t uFolivoJpegSizeFloor(std::size_t width, std::size_t height) {
  // A 16 x 16 unit: four luminance blocks of at least 6 bits each (the
  // 2-bit code of an unchanged DC and the 4-bit end of block), two
  // chrominance blocks of at least 4 bits (2 and 2).
  const std::size_t units = ((width + 15) / 16) * ((height + 15) / 16);
  return units * 4;
}

std::string CPDFObjImage::sGetOther() {
  std::unique_ptr<CxImageAPI> image = mpDecoded ? std::move(mpDecoded) : pFolivoOpenImage(msFile, mpsData);
  if (!image->IsValid()) throw CVXExceptionA(folivo_msg::kFileInvalidGraphic, msFile);
  image->FillTransparency(255, 255, 255);
  if (image->GetBpp() == 1 || (image->oHasOnlyBlackWhite() && image->DecreaseBpp(1, false))) {
    image->SetFlags(1);
    image->SetCodecOption(4, 6);
    SFolivoEncoded tiff;
    std::size_t strip = 0;
    bool minIsBlack = false;
    if (!tiff.Encode(*image, 6) ||
        !oFolivoTiffStrip(tiff.pData, static_cast<std::size_t>(tiff.iSize), strip, minIsBlack))
      throw CVXExceptionA(folivo_msg::kFileInvalidGraphic, msFile);
    // Fax codes count runs of 0 bits as white; where 0 is black the picture
    // would come out inverted.
    const std::string width = std::to_string(muWidth);
    return " /ColorSpace/DeviceGray /BitsPerComponent 1 /Filter/CCITTFaxDecode /DecodeParms << /K -1 /Columns " +
           width + (minIsBlack ? " /BlackIs1 true" : "") + " >> /Width " + width + " /Height " + std::to_string(muHeight) + " /Length " +
           std::to_string(strip) + ">>\r\nstream\r\n" + std::string(reinterpret_cast<char*>(tiff.pData) + 8, strip);
  }
  // Raised to 24 bits first, so that the JPEG matches the DeviceRGB it is
  // announced with.
  if (image->GetBpp() != 24) image->IncreaseBpp(24);
  muBpp = image->GetBpp();
  moGrayscale = moIndexed = false;
  std::string packed;
  if (muBpp == 24) {
    const std::size_t w = image->GetWidth(), h = image->GetHeight();
    const std::size_t size = w * h * 3;
    // Every row is written below (a row without bits as zeros): no room is
    // cleared first.
    const std::unique_ptr<char[]> raw(size > 0 ? new char[size] : nullptr);
    for (std::size_t row = 0; row < h; ++row) {
      const BYTE* bits = image->GetBits(static_cast<DWORD>(h - 1 - row));
      char* out = raw.get() + row * w * 3;
      if (!bits) {
        std::memset(out, 0, w * 3);
        continue;
      }
      for (std::size_t x = 0; x < w; ++x) {
        out[3 * x] = static_cast<char>(bits[3 * x + 2]);
        out[3 * x + 1] = static_cast<char>(bits[3 * x + 1]);
        out[3 * x + 2] = static_cast<char>(bits[3 * x]);
      }
    }
    // Left empty when it would not be shorter than the raw samples.
    if (size > 0) oFolivoDeflate(raw.get(), size, size, packed);
  }
  // The JPEG is taken when it is not longer than the deflated samples; one
  // that cannot be shorter than they are is not made.
  SFolivoEncoded jpeg;
  if (packed.empty() || packed.size() >= uFolivoJpegSizeFloor(image->GetWidth(), image->GetHeight()))
    jpeg.Encode(*image, 3);
  if (jpeg.pData && (packed.empty() || static_cast<std::size_t>(jpeg.iSize) <= packed.size())) {
    std::string out = sGetHead(static_cast<std::size_t>(jpeg.iSize), "DCTDecode");
    out.append(reinterpret_cast<char*>(jpeg.pData), static_cast<std::size_t>(jpeg.iSize));
    return out;
  }
  if (!packed.empty()) {
    std::string out = sGetHead(packed.size(), "FlateDecode");
    out += packed;
    return out;
  }
  throw CVXExceptionA(folivo_msg::kFileInvalidGraphic, msFile);
}

std::uint64_t CPDFObjImage::uGetBodyBound() const {
  if (meType == eImageJPG) {
    if (mpsData) return mpsData->size();
    const std::int64_t size = iGetFileSize(msFile);
    return size > 0 ? static_cast<std::uint64_t>(size) : 0;
  }
  if (!oIsRaster()) return 64;
  // Up to four bytes a pixel (a colour picture with its mask), and its head.
  return std::uint64_t{muWidth} * muHeight * 4 + 256;
}

std::string CPDFObjImage::sGetBody() {
  if (meType == eImageJPG) return sGetJPG();
  if (oIsRaster()) return sGetOther();
  return " /ColorSpace/DeviceGray /BitsPerComponent 8 /Width 1 /Height 1 /Length 1>>\r\nstream\r\n\xFF";
}

void CPDFObjImage::ForgetDecoded() { mpDecoded.reset(); }

void CPDFObjImage::MakeBodyAhead() {
  if (moBodyAhead) return;
  try {
    msBodyAhead = sGetBody();
  } catch (...) {
    mpBodyFailure = std::current_exception();
  }
  mpDecoded.reset();
  moBodyAhead = true;
}

void CPDFObjImage::Print(std::FILE* file, std::uint64_t& position) {
  std::string body;
  if (moBodyAhead) {
    moBodyAhead = false;
    if (mpBodyFailure) std::rethrow_exception(std::exchange(mpBodyFailure, nullptr));
    body = std::move(msBodyAhead);
    msBodyAhead = std::string();
  } else {
    body = sGetBody();
  }
  SaveBytePos(position);
  const std::string head = sGetObjNum() + " 0 obj\r\n<< /Type/XObject /Subtype/Image";
  static const char kTail[] = "\r\nendstream\r\nendobj\r\n";
  position += head.size() + body.size() + (sizeof kTail - 1);
  if (file) {
    std::fwrite(head.data(), 1, head.size(), file);
    std::fwrite(body.data(), 1, body.size(), file);
    std::fwrite(kTail, 1, sizeof kTail - 1, file);
  }
}

void CPDFObjImage::Print(CPDFMain&, std::FILE* file, std::uint64_t& position) { Print(file, position); }
