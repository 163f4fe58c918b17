// The bundle representation layout.
#include <string>

#include "layouts/layouts.h"
#include "metafold/state.h"

DWORD CStructRepresentation::uGetSpecMode(eCGMElem type, const SGlobalParams& state) {
  switch (type) {
    case eCGMLineRepresentation: return static_cast<DWORD>(state.iLineWidthMode);
    case eCGMMarkerRepresentation: return static_cast<DWORD>(state.iMarkerSizeMode);
    case eCGMEdgeRepresentation: return static_cast<DWORD>(state.iEdgeWidthMode);
    default: return 0;
  }
}

CStructRepresentation::CStructRepresentation(const SInfo& info, bool readCommon) : CStructCGM(info) {
  if (!readCommon) return;
  const SGlobalParams& state = rState();
  const bool real = uGetSpecMode(info.eType, state) != 0;
  const DWORD i = state.uGetIndexSize();
  const DWORD w = state.uGetRealOrVdcSize(real);
  miIndex = iGetIndexPrecP(0);
  miType = iGetIndexPrecP(i);
  mdWidth = real ? dGetRealPrecP(2 * i) : dGetVDCP(2 * i);
  miColor = state.iReadColor(pcGetParam(2 * i + w, state.uGetColorSize()));
}

CStructRepresentation::CStructRepresentation(eCGMElem type, int index, int kind, double width, int color,
                                             SGlobalParams& state, bool writeCommon)
    : CStructCGM(type, state), miIndex(index), miType(kind), mdWidth(width), miColor(color) {
  if (!writeCommon) return;
  const bool real = uGetSpecMode(type, state) != 0;
  const DWORD i = state.uGetIndexSize();
  const DWORD w = state.uGetRealOrVdcSize(real);
  const DWORD c = state.uGetColorSize();
  std::string bytes(2 * i + w + c, '\0');
  state.WriteIndex(bytes.data(), index);
  state.WriteIndex(bytes.data() + i, kind);
  state.WriteRealOrVdc(bytes.data() + 2 * i, width, real);
  state.WriteColor(bytes.data() + 2 * i + w, color);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}

// A representation of no bundle kind has no table and no attributes.
void CStructRepresentation::StoreInGlobals() {}

void CStructRepresentation::ApplyToGlobals() {}
