// Construction, defaults, messages, bundles and saved contexts of the
// metafile state.
#include <utility>

#include "layouts/layouts.h"
#include "metafold/catalogue.h"
#include "metafold/messages.h"
#include "metafold/state.h"

// Resets the metafile state, applies attribute bundles, and saves and restores drawing attributes
// by name. SetDefaults has two levels: the attributes are reset on every call, while extent,
// fonts, colours, precisions and canvas are reset only on a full one. The bundle methods share one
// lookup that reports an undefined index as a message. A saved context is a copy of the whole
// state, but restoring takes back only a fixed list of fields.
SGlobalParams::SGlobalParams() : psFileName(&gsEmptyFileName) {}

// With attributesOnly set, extent and realVdc have no effect. Otherwise extent is either null or
// points to two corners.
void SGlobalParams::SetDefaults(const SPoint* extent, bool realVdc, bool attributesOnly) {
  if (!attributesOnly) {
    // Null leaves an extent of no size, whereas four zeros select the default range: 0 to 1 for
    // real VDC, 0 to 32767 for integers. Any other corners are taken as given, even in descending
    // order.
    if (!extent) {
      aSVdcExtent[0] = aSVdcExtent[1] = SPoint(0, 0);
    } else if (extent[0].x == 0 && extent[0].y == 0 && extent[1].x == 0 && extent[1].y == 0) {
      aSVdcExtent[0] = SPoint(0, 0);
      aSVdcExtent[1] = realVdc ? SPoint(1, 1) : SPoint(32767, 32767);
    } else {
      aSVdcExtent[0] = extent[0];
      aSVdcExtent[1] = extent[1];
    }
    vsFontList.assign(1, "Arial");
    mpColorTable = gmpDefaultColorTable;
    oDefaultColorTable = true;
    oUtf16 = oUtf8 = oIsoDraw = false;
    iIsoStructDepth = 0;
    iProtRegion = 0;
    vSvgClipPaths.clear();
    oClipGroupOpen = false;
    oProtGroupOpen = false;
    uColorExtentMin = 0;
    uColorExtentMax = 0xFFFFFF;
    uBackgroundColor = 0xFFFFFF;
    iMfVersion = 1;
    iColorModel = 1;
    uColorPrec = 8;
    uColorIndexPrec = 8;
    iLineWidthMode = iEdgeWidthMode = iMarkerSizeMode = 1;
    uIntPrec = uIndexPrec = uNamePrec = 16;
    eRealPrec = CStructCGM::eFixed32;
    SVdc = CStructCGM::SVdcPrec{false, 16, CStructCGM::eFixed32};
    dScale = 1.0;
    uCanvasWidth = 800;
    uCanvasHeight = 0;
    mpSvgPatterns.clear();
    // Derived from the extent, so this must follow the assignments above. An extent running from x
    // 100 to x 0 sets oMirrorX; equal values leave it false.
    oMirrorX = aSVdcExtent[0].x > aSVdcExtent[1].x;
    oMirrorY = aSVdcExtent[0].y > aSVdcExtent[1].y;
    // Detaches the message list, so AddMessage drops texts until a list is set again.
    pMessages = nullptr;
    pCFileCGM = nullptr;
    psFileName = &gsEmptyFileName;
  }
  // From here on the fields are reset in both modes.
  oDirectColor = false;
  oEdgeVisible = false;
  oTransparency = true;
  oClipIndicator = true;
  oUnderline = oOverline = oLineThrough = oBold = false;
  iColorTableStart = 0;
  iInteriorStyle = 0;
  iHatchIndex = 1;
  iPatternIndex = 1;
  iTextFontIndex = 1;
  iTextPath = 0;
  iRestrTextType = 0;
  iLineJoin = 1;
  iLineCap = 1;
  iEdgeCap = 2;
  iEdgeJoin = 1;
  iEdgeType = 1;
  iLineType = 1;
  iMarkerType = 3;
  // These are table indexes, in keeping with oDirectColor being false above.
  iEdgeColor = iFillColor = iLineColor = iMarkerColor = iTextColor = 1;
  iAuxColor = 0;
  iTranspCellColor = -1;
  dEdgeWidth = 0.0;
  dLineWidth = 0.0;
  dMarkerSize = 1.0;
  dChrHeight = 10.1;
  dChrSpacing = 0.0;
  dChrExpansion = 1.0;
  dMitreLimit = 32767.0;
  dMetricScale = 0.0;
  pCChrOrien = nullptr;
  pCTxtAlign = nullptr;
}

void SGlobalParams::AddMessage(std::string text) const {
  // The method can be const because it changes only the list behind the pointer.
  if (pMessages) pMessages->insert(std::move(text));
}

namespace {

void ApplyBundle(SGlobalParams& state, const std::map<int, CStructRepresentation*>& bundles, int index,
                 const char* kind) {
  auto it = bundles.find(index);
  // An entry holding a null pointer counts as undefined, just like a missing one; the state then
  // only gets the message.
  if (it != bundles.end() && it->second) {
    it->second->ApplyToGlobals();
    return;
  }
  AddCgmMessage(state, guCgmMsgUndefinedIndex, kind);
}

}  // namespace

void SGlobalParams::ApplyEdgeBundle(int index) { ApplyBundle(*this, mpEdgeBundles, index, "EdgeBundleIndex"); }
void SGlobalParams::ApplyFillBundle(int index) { ApplyBundle(*this, mpFillBundles, index, "FillBundleIndex"); }
void SGlobalParams::ApplyLineBundle(int index) { ApplyBundle(*this, mpLineBundles, index, "LineBundleIndex"); }
void SGlobalParams::ApplyMarkerBundle(int index) {
  ApplyBundle(*this, mpMarkerBundles, index, "MarkerBundleIndex");
}
void SGlobalParams::ApplyTextBundle(int index) { ApplyBundle(*this, mpTextBundles, index, "TextBundleIndex"); }

void SGlobalParams::SavePrimitiveContext(int name) {
  // The copy leaves out the contexts saved before: restoring reads only the
  // primitive attributes, and nested copies would double with every name.
  std::map<int, SGlobalParams> saved = std::move(mpSavedContexts);
  // A moved-from map is valid but not guaranteed to be empty, so it is cleared before the state is
  // copied.
  mpSavedContexts.clear();
  SGlobalParams copy(*this);
  // The earlier contexts have to be back in place before the new one is added, or this assignment
  // would discard it.
  mpSavedContexts = std::move(saved);
  // Saving under a name already in use replaces the older context.
  mpSavedContexts.insert_or_assign(name, std::move(copy));
}

void SGlobalParams::RestorePrimitiveContext(int name) {
  auto it = mpSavedContexts.find(name);
  // An unknown name leaves the state unchanged, without a message.
  if (it == mpSavedContexts.end()) return;
  // The source lies inside this state's own map, so fields are copied one by one; assigning the
  // whole state would replace the map being read and bring back old precisions as well. An
  // attribute missing from this list keeps its current value after a restore.
  const SGlobalParams& from = it->second;
  iInteriorStyle = from.iInteriorStyle;
  iHatchIndex = from.iHatchIndex;
  iTextFontIndex = from.iTextFontIndex;
  iRestrTextType = from.iRestrTextType;
  iLineJoin = from.iLineJoin;
  iLineCap = from.iLineCap;
  oEdgeVisible = from.oEdgeVisible;
  iEdgeType = from.iEdgeType;
  iLineType = from.iLineType;
  iMarkerType = from.iMarkerType;
  uBackgroundColor = from.uBackgroundColor;
  iEdgeColor = from.iEdgeColor;
  iFillColor = from.iFillColor;
  iLineColor = from.iLineColor;
  iMarkerColor = from.iMarkerColor;
  iTextColor = from.iTextColor;
  dEdgeWidth = from.dEdgeWidth;
  dLineWidth = from.dLineWidth;
  dMarkerSize = from.dMarkerSize;
  dChrHeight = from.dChrHeight;
}
