// The SVG conversion of attribute elements: the value goes into the metafile
// state for the shapes after it; no SVG text. One operation per parameter
// kind, each handling only its element types.
#include <string>

#include "elements/descriptors.h"
#include "fundel/numbers.h"
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

std::string CStructEnum::sConvertSVG() {
  SGlobalParams& state = rState();
  switch (eGetType()) {
    case eCGMInteriorStyle: state.iInteriorStyle = miValue; break;
    case eCGMTextPath: state.iTextPath = miValue; break;
    case eCGMColourSelectionMode: state.oDirectColor = miValue != 0; break;
    case eCGMLineWidthSpecificationMode: state.iLineWidthMode = miValue; break;
    case eCGMEdgeWidthSpecificationMode: state.iEdgeWidthMode = miValue; break;
    case eCGMMarkerSizeSpecificationMode: state.iMarkerSizeMode = miValue; break;
    case eCGMTransparency: state.oTransparency = miValue != 0; break;
    case eCGMEdgeVisibility: state.oEdgeVisible = miValue != 0; break;
    case eCGMVdcType: state.SVdc.oVdcReal = miValue != 0; break;
    default: break;
  }
  return {};
}

std::string CStructIndexPrec::sConvertSVG() {
  SGlobalParams& state = rState();
  switch (eGetType()) {
    case eCGMLineType: state.iLineType = miValue; break;
    case eCGMMarkerType: state.iMarkerType = miValue; break;
    case eCGMEdgeType: state.iEdgeType = miValue; break;
    case eCGMHatchIndex: state.iHatchIndex = miValue; break;
    case eCGMTextFontIndex: state.iTextFontIndex = miValue; break;
    case eCGMRestrictedTextType: state.iRestrTextType = miValue; break;
    case eCGMLineCap: state.iLineCap = miValue; break;
    case eCGMEdgeCap: state.iEdgeCap = miValue; break;
    case eCGMLineJoin: state.iLineJoin = miValue; break;
    case eCGMEdgeJoin: state.iEdgeJoin = miValue; break;
    case eCGMLineBundleIndex: state.ApplyLineBundle(miValue); break;
    case eCGMMarkerBundleIndex: state.ApplyMarkerBundle(miValue); break;
    case eCGMTextBundleIndex: state.ApplyTextBundle(miValue); break;
    case eCGMFillBundleIndex: state.ApplyFillBundle(miValue); break;
    case eCGMEdgeBundleIndex: state.ApplyEdgeBundle(miValue); break;
    case eCGMBeginProtectionRegion:
      return "<clipPath id=\"prot" + sGetStrA(static_cast<DWORD>(miValue)) + "\">\r\n";
    default: break;
  }
  return {};
}

std::string CStructWidth::sConvertSVG() {
  SGlobalParams& state = rState();
  const double value = mdValue == 0 && eGetType() != eCGMMarkerSize ? state.dGetMaxExtent() / 1000 : mdValue;
  switch (eGetType()) {
    case eCGMLineWidth: state.dLineWidth = value; break;
    case eCGMEdgeWidth: state.dEdgeWidth = value; break;
    case eCGMMarkerSize: state.dMarkerSize = value; break;
    default: break;
  }
  return {};
}

namespace metafold_svg_attributes {

// LINE, EDGE and MARKER COLOUR: a repeated value is reported; inside an
// "isostructure" the colour stays.
void SetStrokeColor(SGlobalParams& state, int& field, int value, const char* name) {
  if (value == field) AddCgmMessage(state, metafold_msg::kPropertyRedefined, name);
  if (state.iIsoStructDepth != 0) {
    AddCgmMessage(state, metafold_msg::kCautionIsoViewBugReproducedIsoStructure);
    return;
  }
  field = value;
}

}  // namespace metafold_svg_attributes

std::string CStructColor::sConvertSVG() {
  SGlobalParams& state = rState();
  const int value = static_cast<int>(muColor);
  switch (eGetType()) {
    case eCGMLineColour: metafold_svg_attributes::SetStrokeColor(state, state.iLineColor, value, "LineColor"); break;
    case eCGMEdgeColour: metafold_svg_attributes::SetStrokeColor(state, state.iEdgeColor, value, "EdgeColor"); break;
    case eCGMMarkerColour:
      metafold_svg_attributes::SetStrokeColor(state, state.iMarkerColor, value, "MarkerColor");
      break;
    case eCGMFillColour:
      if (value == state.iFillColor) AddCgmMessage(state, metafold_msg::kPropertyRedefined, "FillColor");
      state.iFillColor = value;
      break;
    case eCGMTextColour: state.iTextColor = value; break;
    case eCGMAuxiliaryColour: state.iAuxColor = value; break;
    default: break;
  }
  return {};
}

std::string CStructRealPrec::sConvertSVG() {
  SGlobalParams& state = rState();
  switch (eGetType()) {
    case eCGMMitreLimit: state.dMitreLimit = mdValue; break;
    case eCGMCharacterSpacing: state.dChrSpacing = mdValue; break;
    case eCGMCharacterExpansionFactor: state.dChrExpansion = mdValue == 0 ? 1 : mdValue; break;
    default: break;
  }
  return {};
}

std::string CStructVDC::sConvertSVG() {
  if (eGetType() == eCGMCharacterHeight) rState().dChrHeight = mdValue;
  return {};
}

std::string CStrctMetaDefRepl::sConvertSVG() {
  std::string text;
  for (const auto& element : mvElements) {
    if (!element) continue;
    if (element->eGetType() == eCGMEndMetafile) {
      AddCgmMessage(rState(), metafold_msg::kStructureBegMfDefaultsContainsEndMetafileWhich);
      continue;
    }
    text += element->sConvertSVG();
  }
  return text;
}

std::string CStructIntPrec::sConvertSVG() {
  SGlobalParams& state = rState();
  const auto bits = static_cast<DWORD>(miValue);
  switch (eGetType()) {
    case eCGMMetafileVersion: state.iMfVersion = miValue >= 1 && miValue <= 4 ? miValue : 1; break;
    case eCGMIntegerPrecision: state.uIntPrec = bits; break;
    case eCGMIndexPrecision: state.uIndexPrec = bits; break;
    case eCGMNamePrecision: state.uNamePrec = bits; break;
    case eCGMColourPrecision: state.uColorPrec = bits; break;
    case eCGMColourIndexPrecision: state.uColorIndexPrec = bits; break;
    case eCGMVdcIntegerPrecision: state.SVdc.uVdcIntPrec = bits; break;
    default: break;
  }
  return {};
}

std::string CStrctRealPrec::sConvertSVG() {
  PostConstructor();
  return {};
}

std::string CStrctScalingMode::sConvertSVG() {
  PostConstructor();
  return {};
}

std::string CStrctColorTable::sConvertSVG() {
  PostConstructor();
  return {};
}

std::string CStrctFileDescr::sConvertSVG() {
  SetHeuristicFlags();
  return {};
}

std::string CStrctColorValueExtent::sConvertSVG() {
  if (!moRgb) ThrowCgm(guCgmErrNotImplemented, "COLRVALUEEXT, Only Colour Model RGB or CMYK supprted.");
  rState().uColorExtentMin = muMin;
  rState().uColorExtentMax = muMax;
  return {};
}

std::string CStrctFontList::sConvertSVG() {
  rState().vsFontList = mvsNames;
  return {};
}

std::string CStrctLineEdgeDef::sConvertSVG() {
  rState().mpLineEdgeTypeDefs[miValue] = this;
  return {};
}

std::string CStructName::sConvertSVG() {
  if (eGetType() == eCGMSavePrimitiveContext) rState().SavePrimitiveContext(miValue);
  if (eGetType() == eCGMRestorePrimitiveContext) rState().RestorePrimitiveContext(miValue);
  return {};
}

std::string CStrctTranspCellColr::sConvertSVG() {
  rState().iTranspCellColor = miValue != 0 ? miColor : -1;
  return {};
}

std::string CStrctChrOrien::sConvertSVG() {
  rState().pCChrOrien = this;
  return {};
}

std::string CStrctTxtAlign::sConvertSVG() {
  rState().pCTxtAlign = this;
  return {};
}

std::string CStrctTxtScoreType::sConvertSVG() {
  SGlobalParams& state = rState();
  state.oUnderline = moUnderscore;
  state.oOverline = moOverscore;
  state.oLineThrough = moStrikeout;
  state.oBold = moBold;
  return {};
}
