#include <cstdint>

#include "win/utf8.h"
#include "workbook/book_impl.h"

namespace ooxml {

namespace {

DWORD uBigEndian(const std::string& b, std::size_t at, int bytes) {
  DWORD value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return value;
}

DWORD uLittleEndian(const std::string& b, std::size_t at, int bytes) {
  DWORD value = 0;
  for (int i = bytes; i-- > 0;) value = value << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return value;
}

bool oJpegSize(const std::string& b, DWORD& width, DWORD& height) {
  std::size_t at = 2;
  while (at + 9 < b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
    unsigned char marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    DWORD length = uBigEndian(b, at + 2, 2);
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      height = uBigEndian(b, at + 5, 2);
      width = uBigEndian(b, at + 7, 2);
      return width > 0 && height > 0;
    }
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

const char* const kPicNs =
    " xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

}  // namespace

bool oReadPictureInfo(const std::string& b, SPictureInfo& info) {
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    info = SPictureInfo{"png", "image/png", uBigEndian(b, 16, 4), uBigEndian(b, 20, 4)};
  } else if (b.size() >= 4 && b.compare(0, 2, "\xFF\xD8") == 0) {
    info = SPictureInfo{"jpeg", "image/jpeg", 0, 0};
    if (!oJpegSize(b, info.uWidth, info.uHeight)) return false;
  } else if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
    info = SPictureInfo{"gif", "image/gif", uLittleEndian(b, 6, 2), uLittleEndian(b, 8, 2)};
  } else if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
    auto height = static_cast<std::int32_t>(uLittleEndian(b, 22, 4));
    info = SPictureInfo{"bmp", "image/bmp", uLittleEndian(b, 18, 4),
                        static_cast<DWORD>(height < 0 ? -static_cast<std::int64_t>(height) : height)};
  } else {
    return false;
  }
  return info.uWidth > 0 && info.uHeight > 0 && info.uWidth < 1000000 && info.uHeight < 1000000;
}

void CSheet::AddPicture(const std::string& bytes, const SPictureInfo& info, DWORD col, DWORD row, double width,
                        double height) {
  if (col > guMaxColumn || row > guMaxRow) throw COfficeError(L"The cell lies outside the sheet.");
  CPackage& package = mpBook->rImpl().package;
  SImpl& impl = *mpImpl;
  if (impl.sDrawingPart.empty()) {
    for (int n = 1;; ++n) {
      impl.sDrawingPart = "xl/drawings/drawing" + std::to_string(n) + ".xml";
      if (package.pPart(impl.sDrawingPart) == nullptr) break;
    }
    impl.sDrawingRelId = package.sAddRelationship(impl.sPart, gpcRelDrawing, "../drawings/" + impl.sDrawingPart.substr(12));
    package.SetOverrideType(impl.sDrawingPart, "application/vnd.openxmlformats-officedocument.drawing+xml");
    impl.pDrawing = pParseXml(std::string("<xdr:wsDr") + kPicNs + "/>", impl.sDrawingPart);
    MarkChanged();
  } else if (!impl.pDrawing) {
    const std::string* existing = package.pPart(impl.sDrawingPart);
    impl.pDrawing = existing != nullptr ? pParseXml(*existing, impl.sDrawingPart)
                                        : pParseXml(std::string("<xdr:wsDr") + kPicNs + "/>", impl.sDrawingPart);
  }
  std::string media;
  for (int n = 1;; ++n) {
    media = "xl/media/image" + std::to_string(n) + "." + info.sExtension;
    if (package.pPart(media) == nullptr) break;
  }
  package.SetPart(media, bytes);
  package.SetDefaultType(info.sExtension, info.sContentType);
  std::string relId = package.sAddRelationship(impl.sDrawingPart, gpcRelImage, "../media/" + media.substr(9));
  std::size_t id = impl.pDrawing->vChildElems(L"").size() + 1;
  auto emu = [](double points) { return std::to_string(static_cast<long long>(points * 12700 + 0.5)); };
  std::string cx = emu(width), cy = emu(height);
  std::string anchor = std::string("<xdr:oneCellAnchor") + kPicNs + "><xdr:from><xdr:col>" + std::to_string(col) +
                       "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(row) +
                       "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"" + cx + "\" cy=\"" + cy +
                       "\"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"" + std::to_string(id + 1) + "\" name=\"Picture " +
                       std::to_string(id) +
                       "\"/><xdr:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></xdr:cNvPicPr></xdr:nvPicPr>"
                       "<xdr:blipFill><a:blip r:embed=\"" + relId +
                       "\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:xfrm><a:off x=\"" +
                       emu(dLeft(col)) + "\" y=\"" + emu(dTop(row)) + "\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy +
                       "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic>"
                       "<xdr:clientData/></xdr:oneCellAnchor>";
  impl.pDrawing->vChildren.push_back(pParseXml(anchor, impl.sDrawingPart));
  ++impl.uPictures;
}

}  // namespace ooxml
