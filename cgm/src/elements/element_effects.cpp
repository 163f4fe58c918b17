// Post-constructors of the parameter-layout classes: the openers of END
// elements, protection regions and the unsupported bundle indexes.
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

eCGMElem OpenerOf(eCGMElem type) {
  switch (type) {
    case eCGMEndMetafile: return eCGMBeginMetafile;
    case eCGMBeginPictureBody:
    case eCGMEndPicture: return eCGMBeginPicture;
    case eCGMEndSegment: return eCGMBeginSegment;
    case eCGMEndFigure:
    case eCGMConnectingEdge: return eCGMBeginFigure;
    case eCGMEndProtectionRegion: return eCGMBeginProtectionRegion;
    case eCGMEndTileArray: return eCGMBeginTileArray;
    case eCGMBeginApplicationStructureBody:
    case eCGMEndApplicationStructure: return eCGMBeginApplicationStructure;
    default: return eCGMUnknown;
  }
}

}  // namespace

void CStructCGMZero::PostConstructor() {
  mpCStruct = nullptr;
  const eCGMElem own = eGetType();
  const eCGMElem opener = OpenerOf(own);
  if (opener == eCGMUnknown) return;
  int counter = 1;
  for (CStructCGM* e = pCGetPrev(); e; e = e->pCGetPrev()) {
    if (e->eGetType() == own) ++counter;
    if (e->eGetType() == opener) --counter;
    if (counter == 0) {
      mpCStruct = e;
      return;
    }
  }
}

void CStructIndexPrec::PostConstructor() {
  const char* name = nullptr;
  switch (eGetType()) {
    case eCGMBeginProtectionRegion: rState().mpProtRegions.insert(miValue); return;
    case eCGMLineBundleIndex: name = "LineBundleIndex"; break;
    case eCGMMarkerBundleIndex: name = "MarkerBundleIndex"; break;
    case eCGMTextBundleIndex: name = "TextBundleIndex"; break;
    case eCGMFillBundleIndex: name = "FillBundleIndex"; break;
    case eCGMEdgeBundleIndex: name = "EdgeBundleIndex"; break;
    default: return;
  }
  AddCgmMessage(rState(), metafold_msg::kIsoViewDoesNotSupportStructure, name);
}
