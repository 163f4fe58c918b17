// CCgmCreator::Work: a CGM illustration of a raster image.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "creator/cgm_creator.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/exception.h"
#include "fundel/paths.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "pictavo/image_api.h"

namespace metafold_creator_work {

constexpr DWORD kBmpType = 1;
constexpr DWORD kJpgType = 3;
constexpr DWORD kPngType = 4;
constexpr DWORD kTifType = 6;

DWORD uLe16(const unsigned char* p) { return p[0] | (p[1] << 8); }
DWORD uLe32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

// The first directory offset of a single-strip TIFF whose strip starts at
// 8; 0 when the file fails a check.
DWORD uCheckedDirectory(const unsigned char* tiff, LONG size) {
  if (size < 8) return 0;
  const auto length = static_cast<std::uint64_t>(size);
  const DWORD n = uLe32(tiff + 4);
  if (length < static_cast<std::uint64_t>(n) + 2) return 0;
  const DWORD count = uLe16(tiff + n);
  if (count == 0 || length < static_cast<std::uint64_t>(n) + 12 * count + 6) return 0;
  if (uLe32(tiff + n + 2 + 12 * count) != 0) return 0;
  for (DWORD i = 0; i < count; ++i) {
    const unsigned char* entry = tiff + n + 2 + 12 * i;
    if (uLe16(entry) == 273) return uLe32(entry + 8) == 8 && n > 8 ? n : 0;
  }
  return 0;
}

// An encoded buffer of the image kit, freed with free().
struct SEncoded {
  unsigned char* pData = nullptr;
  LONG iSize = 0;
  bool oOk = false;
  SEncoded() = default;
  SEncoded(const SEncoded&) = delete;
  SEncoded& operator=(const SEncoded&) = delete;
  ~SEncoded() { std::free(pData); }
};

}  // namespace metafold_creator_work

void CCgmCreator::Work(bool save) {
  using namespace metafold_creator_work;
  std::string folder, name, extension;
  SplitPath(sImagePath.c_str(), &folder, &name, &extension);
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  std::string lower = extension;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "cgm") throw CVXExceptionA(metafold_msg::kFileExtensionInvalid, extension, eLogError);
  CxImageAPI image(sImagePath.c_str(), 0);
  if (!image.IsValid()) throw CVXExceptionA(metafold_msg::kFileNotValidGraphicFile, sImagePath, eLogError);
  const double w = image.GetWidth(), h = image.GetHeight();
  double canvasW = w, canvasH = h;
  if (oIcnLabel) {
    canvasH = h + 56;
    const double label = 0.5 * 40 * static_cast<double>(name.size());
    if (w < label) canvasW = std::ceil(label);
  }
  bool bitonal = image.GetBpp() == 1;
  if (!bitonal && !image.oHasMoreThan2Colors()) bitonal = image.DecreaseBpp(1, false);

  SGlobalParams state;
  state.SetDefaults(nullptr, false, false);
  CFileCGM file(sCgmPath);
  file.InitGlobalParams();
  SGlobalParams& own = file.rSGetGlobalParams();
  file.AddElem(new CStrctBegMetaFile(name + "." + extension, state));
  file.AddElem(new CStrctMfVersion(4, state));
  file.AddElem(new CStrctVdcType(true, state));
  file.AddElem(new CStrctFileDescr("This Image has been created with Vectorbench, Veltrona GmbH & Co. KG", state));
  file.AddElem(new CStrctScalingMode(1, 25.4 / 150, state));
  file.AddElem(new CStrctBegPicture("", state));
  file.AddElem(new CStrctVdcExtent(SPoint(0, 0), SPoint(canvasW, canvasH), state));
  file.AddElem(new CStrctColorSelMode(!bitonal, state));
  // The file's own state follows what the elements declare.
  own.SVdc.oVdcReal = true;
  own.oDirectColor = !bitonal;
  file.AddElem(new CStructCGMZero(eCGMBeginPictureBody, state, nullptr));
  const auto columns = static_cast<unsigned long>(w), rows = static_cast<unsigned long>(h);
  if (bitonal) {
    // Palette 0 white, 1 black: the fax bits then mean what the tile says.
    const DWORD stored = image.GetWidth() + (16 - image.GetWidth() % 16) % 16;
    CxImageAPI fax(stored, image.GetHeight(), 1, kBmpType);
    fax.SetPaletteColor(0, 255, 255, 255);
    fax.SetPaletteColor(1, 0, 0, 0);
    for (LONG y = 0; y < static_cast<LONG>(image.GetHeight()); ++y)
      for (LONG x = 0; x < static_cast<LONG>(stored); ++x) {
        bool black = false;
        if (x < static_cast<LONG>(image.GetWidth())) {
          const RGBQUAD c = image.GetPixelColor(x, y);
          black = c.rgbRed * 299 + c.rgbGreen * 587 + c.rgbBlue * 114 < 128000;
        }
        fax.SetPixel(x, y, black);
      }
    fax.SetFlags(1);
    fax.SetCodecOption(4, kTifType);
    SEncoded tiff;
    tiff.oOk = fax.Encode(tiff.pData, tiff.iSize, kTifType);
    if (tiff.oOk) {
      const DWORD directory = uCheckedDirectory(tiff.pData, tiff.iSize);
      if (directory == 0) throw CVXExceptionA(metafold_msg::kFileNotValidTIFFFile, sImagePath, eLogError);
      file.AddImage(canvasW - w, canvasH, w, h, columns, rows, tiff.pData + 8, directory - 8, CStructBaseTile::eT6);
    }
  } else {
    SEncoded jpg, png;
    jpg.oOk = image.Encode(jpg.pData, jpg.iSize, kJpgType);
    png.oOk = image.Encode(png.pData, png.iSize, kPngType);
    if (jpg.oOk && (!png.oOk || jpg.iSize <= png.iSize)) {
      file.AddImage(canvasW - w, canvasH, w, h, columns, rows, jpg.pData, static_cast<unsigned long>(jpg.iSize),
                    CStructBaseTile::eJpg);
    } else if (png.oOk && png.iSize > 8) {
      file.AddImage(canvasW - w, canvasH, w, h, columns, rows, png.pData + 8, static_cast<unsigned long>(png.iSize - 8),
                    CStructBaseTile::ePng);
    }
  }
  if (oIcnLabel) {
    file.AddElem(new CStrctTxtAlign(3, 5, 0, 0, state));
    file.AddElem(new CStrctResTextType(5, state));
    file.AddElem(new CStrctResText(name, canvasW, 8, canvasW, 40, true, state));
  }
  if (!vHotspotRecs.empty()) {
    file.AddElem(new CStrctTxtAlign(1, 5, 0, 0, state));
    file.AddElem(new CStrctResTextType(5, state));
    for (const auto& record : vHotspotRecs)
      file.AddHotspot(record->dX1, record->dY1, record->dX2, record->dY2, record->sId, record->sName, record->sText);
  }
  file.AddElem(new CStructCGMZero(eCGMEndPicture, state, nullptr));
  file.AddElem(new CStrctEndMetaFile(eCGMEndMetafile, state));
  if (save) file.SaveFile(CStructCGM::eOutSaveBinary, nullptr);
}
