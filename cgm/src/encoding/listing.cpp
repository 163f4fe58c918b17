// The head of a listing line and the small predicates of the element base.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "metafold/element.h"
#include "metafold/state.h"

void CStructCGM::OutHeader(eOutput flags, const char* fileStart, std::string& text) const {
  text.append(2 * static_cast<std::size_t>(SElemInfo.uDepth), ' ');
  // An element that owns its encoding has no place in the file.
  if ((flags & eOutListOffsets) && fileStart && !oOwnsData) {
    char offset[32];
    std::snprintf(offset, sizeof offset, "0x%06X ", static_cast<unsigned>(static_cast<DWORD>(SElemInfo.pcData - fileStart)));
    text += offset;
  }
  if (flags & eOutListParams) {
    text += std::to_string(static_cast<DWORD>(SElemInfo.iClass)) + " " + std::to_string(SElemInfo.uID) + " " +
            std::to_string(SElemInfo.uLen) + " ";
  }
  const SElem* row = SElemInfo.eType == eCGMUnknown ? nullptr : pSGetCGMElement(static_cast<DWORD>(SElemInfo.eType));
  text += row ? row->pcName : "UNKNOWN";
  if (!SElemInfo.oValid) text += " [***FAULTY***]";
}

void CStructCGM::OutStruct(const CStructCGM* element, eOutput flags, const char* fileStart, std::string& text) {
  element->OutHeader(flags, fileStart, text);
  if (flags & eOutListParams) {
    text += ' ';
    element->Out(flags, fileStart, text);
  }
  text += '\n';
}

bool CStructCGM::oIsInsideOfCanvasPt(const SPoint& p, const SPoint& q) const {
  const SPoint* extent = rState().aSVdcExtent;
  const double x1 = extent[0].x, y1 = extent[0].y, x2 = extent[1].x, y2 = extent[1].y;
  if (std::min(p.y, q.y) > std::max(y1, y2)) return false;
  if (std::min(p.x, q.x) > std::max(x1, x2)) return false;
  if (std::max(p.y, q.y) < std::min(y1, y2)) return false;
  if (std::max(p.x, q.x) < std::min(x1, x2)) return false;
  return true;
}

bool CStructCGM::oIsIsoStructure(const CStructCGM* element) {
  if (!element || element->eGetType() != eCGMBeginApplicationStructure) return false;
  // The identifier is the first string parameter; only its first twelve
  // characters are compared, so the raw bytes suffice.
  const SInfo& info = element->SElemInfo;
  const DWORD bytes = element->uGetParamBytes();
  if (bytes == 0) return false;
  const char* data = element->pcGetParams();
  std::uint64_t consumed = 0;
  if (!oStringFits(data, data + bytes, 0, consumed)) return false;
  const bool twoBytes = info.pSGlobalParams && info.pSGlobalParams->oUtf16;
  const std::size_t countBytes = static_cast<unsigned char>(data[0]) == 255 ? 3 : 1;
  const std::size_t length = consumed - countBytes;
  const char* text = data + countBytes;
  static constexpr char kPrefix[] = "isostructure";
  const std::size_t step = twoBytes ? 2 : 1;
  if (length < 12 * step) return false;
  for (std::size_t i = 0; i < 12; ++i) {
    const char c = text[i * step + (step - 1)];
    if (twoBytes && text[i * step] != 0) return false;
    if (std::tolower(static_cast<unsigned char>(c)) != kPrefix[i]) return false;
  }
  return true;
}
