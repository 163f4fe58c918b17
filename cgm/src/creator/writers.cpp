// The element writers of the file object that the CGM creator uses.
#include <string>
#include <vector>

#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "metafold/file.h"

namespace metafold_writers {

// The elements of a hotspot structure up to its body; text, when given,
// becomes a RESTRICTED TEXT of the rectangle inside it.
std::vector<CStructCGM*> vHotspotElements(CStrctBegAppStr* begin, CStrctAppStrAttr* region, const std::string& name,
                                          bool screenTip, SGlobalParams& state) {
  std::vector<CStructCGM*> elements = {begin, new CStrctAppStrAttr("name", name, state)};
  if (screenTip) elements.push_back(new CStrctAppStrAttr("screentip", name, state));
  elements.push_back(region);
  elements.push_back(new CStructCGMZero(eCGMBeginApplicationStructureBody, state, nullptr));
  return elements;
}

}  // namespace metafold_writers

void CFileCGM::AddHotspot(const std::vector<SPoint>& polygon, const std::string& id, const std::string& name) {
  auto* begin = new CStrctBegAppStr(id, "grobject", 0, globalParams);
  auto* region = new CStrctAppStrAttr("region", polygon, globalParams);
  for (CStructCGM* e : metafold_writers::vHotspotElements(begin, region, name, false, globalParams)) AddElem(e);
  AddElem(new CStructCGMZero(eCGMEndApplicationStructure, globalParams, begin));
  vHotspots.push_back(begin);
}

void CFileCGM::AddHotspot(TCgmElementList::iterator position, double x1, double y1, double x2, double y2,
                          const std::string& id, const std::string& name, const std::string& text) {
  auto* begin = new CStrctBegAppStr(id, "grobject", 0, globalParams);
  auto* region = new CStrctAppStrAttr("region", x1, y1, x2, y2, globalParams);
  for (CStructCGM* e : metafold_writers::vHotspotElements(begin, region, name, true, globalParams))
    AddElem(position, e);
  if (!text.empty()) {
    auto* label = new CStrctResText(text, x1, y1, x2 - x1, y2 - y1, true, globalParams);
    label->SetParent(begin);
    AddElem(position, label);
  }
  AddElem(position, new CStructCGMZero(eCGMEndApplicationStructure, globalParams, begin));
  vHotspots.push_back(begin);
}

void CFileCGM::AddHotspot(double x1, double y1, double x2, double y2, const std::string& id,
                          const std::string& name, const std::string& text) {
  AddHotspot(lstElements.end(), x1, y1, x2, y2, id, name, text);
}

void CFileCGM::AddImage(double x, double y, double width, double height, unsigned long columns, unsigned long rows,
                        const unsigned char* data, unsigned long length, int compression) {
  auto* array = new CStrctBegTileArr(SPoint(x, y), width, height, columns, rows, true, globalParams);
  AddElem(array);
  const auto* bytes = reinterpret_cast<const char*>(data);
  if (compression == CStructBaseTile::eT6) {
    const int background = globalParams.oDirectColor ? 0xFFFFFF : 0;
    const int foreground = globalParams.oDirectColor ? 0 : 1;
    AddElem(new CStrctBitonalTile(compression, 16, background, foreground, nullptr, bytes, length, globalParams));
  } else if (compression == CStructBaseTile::eJpg || compression == CStructBaseTile::ePng) {
    AddElem(new CStrctTile(bytes, length, static_cast<CStructBaseTile::eCompression>(compression), globalParams, 0, 8,
                           nullptr));
  }
  AddElem(new CStructCGMZero(eCGMEndTileArray, globalParams, array));
}

void CFileCGM::AddImageBitmap(double x, double y, double width, double height, unsigned long columns,
                              unsigned long rows, const unsigned char* data) {
  auto* array = new CStrctBegTileArr(SPoint(x, y), width, height, columns, rows, false, globalParams);
  AddElem(array);
  AddElem(new CStrctTile(columns, rows, data, globalParams));
  AddElem(new CStructCGMZero(eCGMEndTileArray, globalParams, array));
}
