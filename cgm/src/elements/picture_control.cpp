// Picture descriptor and control elements.
#include <cmath>
#include <string>

#include "elements/descriptors.h"
#include "encoding/codecs.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

CStrctColorModel::CStrctColorModel(const SInfo& info) : CStructIndexPrec(info) { rState().iColorModel = miValue; }

CStrctColorModel::CStrctColorModel(int model, SGlobalParams& state)
    : CStructIndexPrec(eCGMColourModel, model, state, 0) {
  state.iColorModel = model;
}

void CStrctColorModel::PostConstructor() {
  if (miValue != 1) AddCgmMessage(rState(), metafold_msg::kGraphicDoesNotUseColour);
}

CStrctScalingMode::CStrctScalingMode(const SInfo& info) : CStructEnum(info) {
  if (miValue != 1) return;
  const bool wide = rState().eRealPrec == eFloat64;
  mdFactor = dGetFloat(pcGetParam(2, wide ? 8 : 4), wide ? eFloat64 : eFloat32);
}

CStrctScalingMode::CStrctScalingMode(int mode, double factor, SGlobalParams& state)
    : CStructEnum(eCGMScalingMode, mode, state, state.eRealPrec == eFloat64 ? 8 : 4), mdFactor(factor) {
  char bytes[8];
  const double value = mode == 0 ? 0.0 : factor;
  if (state.eRealPrec == eFloat64) {
    WriteFloat64(bytes, value);
    WriteParamBytes(2, bytes, 8);
  } else {
    WriteFloat32(bytes, value);
    WriteParamBytes(2, bytes, 4);
  }
}

void CStrctScalingMode::PostConstructor() { rState().dMetricScale = miValue != 0 ? mdFactor : 0.0; }

CStrctColorSelMode::CStrctColorSelMode(const SInfo& info) : CStructEnum(info) {
  rState().oDirectColor = miValue != 0;
}

CStrctColorSelMode::CStrctColorSelMode(bool direct, SGlobalParams& state)
    : CStructEnum(eCGMColourSelectionMode, direct ? 1 : 0, state, 0) {
  state.oDirectColor = direct;
}

CStrctLineWidthSpec::CStrctLineWidthSpec(const SInfo& info) : CStrctWidthSpec(info) {
  rState().iLineWidthMode = miValue;
}

CStrctLineWidthSpec::CStrctLineWidthSpec(int mode, SGlobalParams& state)
    : CStrctWidthSpec(eCGMLineWidthSpecificationMode, mode, state) {
  state.iLineWidthMode = mode;
}

CStrctMarkerSizeSpec::CStrctMarkerSizeSpec(const SInfo& info) : CStrctWidthSpec(info) {
  rState().iMarkerSizeMode = miValue;
}

CStrctMarkerSizeSpec::CStrctMarkerSizeSpec(int mode, SGlobalParams& state)
    : CStrctWidthSpec(eCGMMarkerSizeSpecificationMode, mode, state) {
  state.iMarkerSizeMode = mode;
}

CStrctEdgeWidthSpec::CStrctEdgeWidthSpec(const SInfo& info) : CStrctWidthSpec(info) {
  rState().iEdgeWidthMode = miValue;
}

CStrctEdgeWidthSpec::CStrctEdgeWidthSpec(int mode, SGlobalParams& state)
    : CStrctWidthSpec(eCGMEdgeWidthSpecificationMode, mode, state) {
  state.iEdgeWidthMode = mode;
}

CStrctVdcExtent::CStrctVdcExtent(const SInfo& info) : CStructPoint2(info) { Store(); }

CStrctVdcExtent::CStrctVdcExtent(const SPoint& first, const SPoint& second, SGlobalParams& state, eCGMElem type)
    : CStructPoint2(type, first, second, state, 0) {
  Store();
}

void CStrctVdcExtent::Store() {
  SGlobalParams& state = rState();
  state.aSVdcExtent[0] = mSFirst;
  state.aSVdcExtent[1] = mSSecond;
  mSVdc = state.SVdc;
}

void CStrctVdcExtent::GetSize(SPoint& size) const {
  size.x = std::fabs(mSSecond.x - mSFirst.x);
  size.y = std::fabs(mSSecond.y - mSFirst.y);
}

CStrctBackgroundColor::CStrctBackgroundColor(const SInfo& info) : CStructCGM(info) {
  SGlobalParams& state = rState();
  const DWORD bits = state.uColorPrec;
  const DWORD c = uGetSizeOfBits(bits);
  muRed = static_cast<DWORD>(iGetIntPrecP(0, bits));
  muGreen = static_cast<DWORD>(iGetIntPrecP(c, bits));
  muBlue = static_cast<DWORD>(iGetIntPrecP(2 * c, bits));
  state.uBackgroundColor = (muRed & 0xFF) | ((muGreen & 0xFF) << 8) | ((muBlue & 0xFF) << 16);
}

CStrctBackgroundColor::CStrctBackgroundColor(DWORD red, DWORD green, DWORD blue, SGlobalParams& state)
    : CStructCGM(eCGMBackgroundColour, state), muRed(red), muGreen(green), muBlue(blue) {
  const DWORD c = uGetSizeOfBits(state.uColorPrec);
  std::string bytes(3 * c, '\0');
  WriteIntOfPrec(bytes.data(), static_cast<int>(red), state.uColorPrec);
  WriteIntOfPrec(bytes.data() + c, static_cast<int>(green), state.uColorPrec);
  WriteIntOfPrec(bytes.data() + 2 * c, static_cast<int>(blue), state.uColorPrec);
  SetHeaderAndWrite(bytes.data(), 3 * c, 0);
  state.uBackgroundColor = (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

void CStrctLineRep::StoreInGlobals() { rState().mpLineBundles[miIndex] = this; }

void CStrctLineRep::ApplyToGlobals() {
  SGlobalParams& state = rState();
  state.iLineType = miType;
  state.iLineColor = miColor;
  state.dLineWidth = mdWidth;
}

void CStrctMarkerRep::StoreInGlobals() { rState().mpMarkerBundles[miIndex] = this; }

void CStrctMarkerRep::ApplyToGlobals() {
  SGlobalParams& state = rState();
  state.iMarkerType = miType;
  state.iMarkerColor = miColor;
  state.dMarkerSize = mdWidth;
}

void CStrctEdgeRep::StoreInGlobals() { rState().mpEdgeBundles[miIndex] = this; }

void CStrctEdgeRep::ApplyToGlobals() {
  SGlobalParams& state = rState();
  state.iEdgeType = miType;
  state.iEdgeColor = miColor;
  state.dEdgeWidth = mdWidth;
}

CStrctTextRep::CStrctTextRep(const SInfo& info) : CStructRepresentation(info, false) {
  const SGlobalParams& state = rState();
  const DWORD i = state.uGetIndexSize();
  const DWORD r = state.uGetRealSize();
  miIndex = iGetIndexPrecP(0);
  miType = iGetIndexPrecP(i);
  miPrecision = sGetEnumP(2 * i);
  mdSpacing = dGetRealPrecP(2 * i + 2);
  mdWidth = dGetRealPrecP(2 * i + 2 + r);
  miColor = state.iReadColor(pcGetParam(2 * i + 2 + 2 * r, state.uGetColorSize()));
}

CStrctTextRep::CStrctTextRep(int index, int font, int precision, double spacing, double expansion, int color,
                             SGlobalParams& state)
    : CStructRepresentation(eCGMTextRepresentation, index, font, expansion, color, state, false),
      miPrecision(precision), mdSpacing(spacing) {
  const DWORD i = state.uGetIndexSize();
  const DWORD r = state.uGetRealSize();
  const DWORD c = state.uGetColorSize();
  std::string bytes(c + 2 * r + 2 * i + 2, '\0');
  state.WriteIndex(bytes.data(), index);
  state.WriteIndex(bytes.data() + i, font);
  WriteEnum(bytes.data() + 2 * i, precision);
  state.WriteReal(bytes.data() + 2 * i + 2, spacing);
  state.WriteReal(bytes.data() + 2 * i + 2 + r, expansion);
  state.WriteColor(bytes.data() + 2 * i + 2 + 2 * r, color);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}

void CStrctTextRep::StoreInGlobals() { rState().mpTextBundles[miIndex] = this; }

void CStrctTextRep::ApplyToGlobals() {
  SGlobalParams& state = rState();
  state.iTextFontIndex = miType;
  state.eTextPrec = miPrecision;
  state.dChrExpansion = mdWidth;
  state.dChrSpacing = mdSpacing;
  state.iTextColor = miColor;
}

CStrctFillRep::CStrctFillRep(const SInfo& info) : CStructRepresentation(info, false) {
  const SGlobalParams& state = rState();
  const DWORD i = state.uGetIndexSize();
  const DWORD c = state.uGetColorSize();
  miIndex = iGetIndexPrecP(0);
  miType = sGetEnumP(i);
  miColor = state.iReadColor(pcGetParam(i + 2, c));
  miHatch = iGetIndexPrecP(i + 2 + c);
  miPattern = iGetIndexPrecP(2 * i + 2 + c);
}

CStrctFillRep::CStrctFillRep(int index, int style, int color, int hatch, int pattern, SGlobalParams& state)
    : CStructRepresentation(eCGMFillRepresentation, index, style, 0.0, color, state, false), miHatch(hatch),
      miPattern(pattern) {
  const DWORD i = state.uGetIndexSize();
  const DWORD c = state.uGetColorSize();
  std::string bytes(c + 3 * i + 2, '\0');
  state.WriteIndex(bytes.data(), index);
  WriteEnum(bytes.data() + i, style);
  state.WriteColor(bytes.data() + i + 2, color);
  state.WriteIndex(bytes.data() + i + 2 + c, hatch);
  state.WriteIndex(bytes.data() + 2 * i + 2 + c, pattern);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}

void CStrctFillRep::StoreInGlobals() { rState().mpFillBundles[miIndex] = this; }

void CStrctFillRep::ApplyToGlobals() {
  SGlobalParams& state = rState();
  state.iInteriorStyle = miType;
  state.iFillColor = miColor;
  state.iHatchIndex = miHatch;
  state.iPatternIndex = miPattern;
}

CStrctLineEdgeDef::CStrctLineEdgeDef(const SInfo& info) : CStructIndexPrec(info) {
  CheckRange();
  const SGlobalParams& state = rState();
  const bool real = state.iLineWidthMode != 0;
  const DWORD i = state.uGetIndexSize();
  const DWORD z = state.uGetRealOrVdcSize(real);
  const DWORD n = state.uGetIntSize();
  mdRepeat = real ? dGetRealPrecP(i) : dGetVDCP(i);
  const DWORD bytes = uGetParamBytes();
  for (DWORD offset = i + z; offset + n <= bytes; offset += n) mviDashes.push_back(iGetIntPrecP(offset));
}

CStrctLineEdgeDef::CStrctLineEdgeDef(int type, double repeat, const std::vector<int>& dashes, SGlobalParams& state)
    : CStructIndexPrec(true, eCGMLineAndEdgeTypeDefinition, type, state), mdRepeat(repeat), mviDashes(dashes) {
  CheckRange();
  const bool real = state.iLineWidthMode != 0;
  const DWORD i = state.uGetIndexSize();
  const DWORD z = state.uGetRealOrVdcSize(real);
  const DWORD n = state.uGetIntSize();
  std::string bytes(i + z + n * dashes.size(), '\0');
  state.WriteIndex(bytes.data(), type);
  state.WriteRealOrVdc(bytes.data() + i, repeat, real);
  for (std::size_t k = 0; k < dashes.size(); ++k) state.WriteInt(bytes.data() + i + z + k * n, dashes[k]);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}

void CStrctLineEdgeDef::CheckRange() const {
  SGlobalParams& state = rState();
  if (miValue >= 0) AddCgmMessage(state, metafold_msg::kInvalidParameterAllowedValues, "LINEEDGETYPEDEF", "Param 1", "n<0");
  state.mpLineEdgeTypeDefs[miValue] = const_cast<CStrctLineEdgeDef*>(this);
}

CStrctHatchStyleDef::CStrctHatchStyleDef(const SInfo& info) : CStructIndexPrec(info) {
  const SGlobalParams& state = rState();
  const bool real = state.iLineWidthMode != 0;
  const DWORD i = state.uGetIndexSize();
  const DWORD z = state.uGetRealOrVdcSize(real);
  const DWORD n = state.uGetIntSize();
  auto value = [&](DWORD offset) { return real ? dGetRealPrecP(offset) : dGetVDCP(offset); };
  miStyle = sGetEnumP(i);
  mSStart = SPoint(value(i + 2), value(i + 2 + z));
  mSEnd = SPoint(value(i + 2 + 2 * z), value(i + 2 + 3 * z));
  mdDuty = value(i + 2 + 4 * z);
  const int k = iGetIntPrecP(i + 2 + 5 * z);
  const DWORD first = i + 2 + 5 * z + n;
  // Both lists must lie in the element: each count item is checked on read.
  for (int j = 0; j < k; ++j) mviGaps.push_back(iGetIntPrecP(first + static_cast<DWORD>(j) * n));
  for (int j = 0; j < k; ++j) mviTypes.push_back(iGetIntPrecP(first + static_cast<DWORD>(k + j) * n));
}

CStrctHatchStyleDef::CStrctHatchStyleDef(int index, int style, const SPoint& start, const SPoint& end, double duty,
                                         const std::vector<int>& gaps, const std::vector<int>& types,
                                         SGlobalParams& state)
    : CStructIndexPrec(true, eCGMHatchStyleDefinition, index, state), miStyle(style), mSStart(start), mSEnd(end),
      mdDuty(duty), mviGaps(gaps), mviTypes(types) {
  if (types.size() != gaps.size()) ThrowCgm(metafold_msg::kInvalidParameter, "HATCHSTYLEDEF");
  const bool real = state.iLineWidthMode != 0;
  const DWORD i = state.uGetIndexSize();
  const DWORD z = state.uGetRealOrVdcSize(real);
  const DWORD n = state.uGetIntSize();
  const DWORD k = static_cast<DWORD>(gaps.size());
  std::string bytes(5 * z + n * (2 * k + 1) + i + 2, '\0');
  char* p = bytes.data();
  state.WriteIndex(p, index);
  WriteEnum(p + i, style);
  const double values[5] = {start.x, start.y, end.x, end.y, duty};
  for (DWORD j = 0; j < 5; ++j) state.WriteRealOrVdc(p + i + 2 + j * z, values[j], real);
  state.WriteInt(p + i + 2 + 5 * z, static_cast<int>(k));
  for (DWORD j = 0; j < k; ++j) {
    state.WriteInt(p + i + 2 + 5 * z + (1 + j) * n, gaps[j]);
    state.WriteInt(p + i + 2 + 5 * z + (1 + k + j) * n, types[j]);
  }
  SetHeaderAndWrite(p, static_cast<DWORD>(bytes.size()), 0);
}

void CStrctHatchStyleDef::PostConstructor() {
  SGlobalParams& state = rState();
  if (miValue >= 0) {
    const std::string index = "Index=" + std::to_string(miValue);
    AddCgmMessage(state, metafold_msg::kInvalidParameterAllowedValues, "HATCHSTYLEDEF", index.c_str(), "negative");
  }
  for (int& gap : mviGaps) {
    if (gap >= 1) continue;
    AddCgmMessage(state, metafold_msg::kInvalidParameterAllowedValues, "HATCHSTYLEDEF", "Gap Widths", "positive");
    gap = -gap;
  }
  if (state.mpHatchStyleDefs.count(miValue)) {
    AddCgmMessage(state, metafold_msg::kStructureIndexRedefined, "HATCHSTYLEDEF", std::to_string(miValue).c_str());
    return;
  }
  state.mpHatchStyleDefs[miValue] = this;
}

CStrctAuxColor::CStrctAuxColor(const SInfo& info) : CStructColor(info) {
  rState().iAuxColor = static_cast<int>(muColor);
}

void CStrctOnOffIndic::PostConstructor() {
  if (eGetType() == eCGMTransparency) rState().oTransparency = miValue != 0;
  if (eGetType() == eCGMEdgeVisibility) rState().oEdgeVisible = miValue != 0;
}

void CStrctRestPrimCont::PostConstructor() { AddCgmMessage(rState(), metafold_msg::kIsoViewDoesNotSupportStructure, "RestorePrimitiveContext"); }

void CStrctProtRegion::PostConstructor() {
  if (!rState().mpProtRegions.count(miValue)) AddCgmMessage(rState(), metafold_msg::kCGMGraphicUsesUndefinedIndex, "PROTECTION REGION INDICATOR");
}

void CStrctMitreLimit::PostConstructor() { AddCgmMessage(rState(), metafold_msg::kIsoViewDoesNotSupportStructure, "MitreLimit"); }

CStrctTranspCellColr::CStrctTranspCellColr(const SInfo& info) : CStructEnum(info) {
  miColor = rState().iReadColor(pcGetParam(2, rState().uGetColorSize()));
}

CStrctTranspCellColr::CStrctTranspCellColr(bool on, int color, SGlobalParams& state)
    : CStructEnum(eCGMTransparentCellColour, on ? 1 : 0, state, state.uGetColorSize()), miColor(color) {
  char bytes[12];  // three components of up to 32 bits
  state.WriteColor(bytes, color);
  WriteParamBytes(2, bytes, state.uGetColorSize());
}
