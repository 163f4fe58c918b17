// Attribute elements.
#include <string>

#include "elements/attributes.h"
#include "encoding/codecs.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

CStrctLineWidth::CStrctLineWidth(const SInfo& info) : CStructWidth(info, &info.pSGlobalParams->iLineWidthMode) {
  rState().dLineWidth = mdValue;
}

CStrctLineWidth::CStrctLineWidth(double value, SGlobalParams& state)
    : CStructWidth(value, &state.iLineWidthMode, eCGMLineWidth, state) {
  state.dLineWidth = value;
}

CStrctEdgeWidth::CStrctEdgeWidth(const SInfo& info) : CStructWidth(info, &info.pSGlobalParams->iEdgeWidthMode) {
  rState().dEdgeWidth = mdValue;
}

CStrctEdgeWidth::CStrctEdgeWidth(double value, SGlobalParams& state)
    : CStructWidth(value, &state.iEdgeWidthMode, eCGMEdgeWidth, state) {
  state.dEdgeWidth = value;
}

CStrctMarkerSize::CStrctMarkerSize(const SInfo& info)
    : CStructWidth(info, &info.pSGlobalParams->iMarkerSizeMode) {}

CStrctMarkerSize::CStrctMarkerSize(double value, SGlobalParams& state)
    : CStructWidth(value, &state.iMarkerSizeMode, eCGMMarkerSize, state) {}

CStrctTextColor::CStrctTextColor(const SInfo& info) : CStructColor(info) {
  rState().iTextColor = static_cast<int>(muColor);
}

CStrctTextColor::CStrctTextColor(int color, SGlobalParams& state) : CStructColor(eCGMTextColour, color, state) {
  state.iTextColor = color;
}

CStrctTxtFont::CStrctTxtFont(const SInfo& info) : CStructIndexPrec(info) { rState().iTextFontIndex = miValue; }

CStrctTxtFont::CStrctTxtFont(int value, SGlobalParams& state) : CStructIndexPrec(eCGMTextFontIndex, value, state, 0) {
  state.iTextFontIndex = value;
}

CStrctChrSpace::CStrctChrSpace(const SInfo& info) : CStructRealPrec(info) { rState().dChrSpacing = mdValue; }

CStrctChrSpace::CStrctChrSpace(double value, SGlobalParams& state)
    : CStructRealPrec(eCGMCharacterSpacing, value, state, 0) {
  state.dChrSpacing = value;
}

CStrctChrHeight::CStrctChrHeight(const SInfo& info) : CStructVDC(info) { rState().dChrHeight = mdValue; }

CStrctChrHeight::CStrctChrHeight(double value, SGlobalParams& state)
    : CStructVDC(eCGMCharacterHeight, value, state) {
  state.dChrHeight = value;
}

CStrctChrOrien::CStrctChrOrien(const SInfo& info) : CStructPoint2(info) { rState().pCChrOrien = this; }

CStrctChrOrien::CStrctChrOrien(double upX, double upY, double baseX, double baseY, SGlobalParams& state)
    : CStructPoint2(eCGMCharacterOrientation, upX, upY, baseX, baseY, state, 0) {
  state.pCChrOrien = this;
}

CStrctTxtAlign::CStrctTxtAlign(const SInfo& info) : CStructCGM(info) {
  const DWORD r = rState().uGetRealSize();
  muHorAlign = static_cast<DWORD>(sGetEnumP(0));
  muVerAlign = static_cast<DWORD>(sGetEnumP(2));
  mdContHor = dGetRealPrecP(4);
  mdContVer = dGetRealPrecP(4 + r);
  rState().pCTxtAlign = this;
}

CStrctTxtAlign::CStrctTxtAlign(DWORD horizontal, DWORD vertical, double contHorizontal, double contVertical,
                               SGlobalParams& state)
    : CStructCGM(eCGMTextAlignment, state), muHorAlign(horizontal), muVerAlign(vertical), mdContHor(contHorizontal),
      mdContVer(contVertical) {
  const DWORD r = state.uGetRealSize();
  std::string bytes(4 + 2 * r, '\0');
  WriteEnum(bytes.data(), static_cast<int>(horizontal));
  WriteEnum(bytes.data() + 2, static_cast<int>(vertical));
  state.WriteReal(bytes.data() + 4, contHorizontal);
  state.WriteReal(bytes.data() + 4 + r, contVertical);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
  state.pCTxtAlign = this;
}

void CStrctTxtAlign::SetHorAlign(DWORD value) {
  WriteAlign(0, value);
  muHorAlign = value;
}

void CStrctTxtAlign::SetVerAlign(DWORD value) {
  WriteAlign(2, value);
  muVerAlign = value;
}

void CStrctTxtAlign::WriteAlign(DWORD offset, DWORD value) {
  pcGetParam(offset, 2);
  CopyData(0);
  char bytes[2];
  WriteEnum(bytes, static_cast<int>(value));
  WriteParamBytes(offset, bytes, 2);
}

CStrctPatternTable::CStrctPatternTable(const SInfo& info) : CStructIndexPrec(info) {
  const SGlobalParams& state = rState();
  const DWORD i = state.uGetIndexSize();
  const DWORD n = state.uGetIntSize();
  miNx = iGetIntPrecP(i);
  miNy = iGetIntPrecP(i + n);
  miPrec = iGetIntPrecP(i + 2 * n);
  int bits = miPrec;
  if (bits == 0) bits = static_cast<int>(state.oDirectColor ? state.uColorPrec : state.uColorIndexPrec);
  if (miNx <= 0 || miNy <= 0 || bits <= 0 || bits > 32) return;
  const DWORD start = i + 3 * n;
  const DWORD bytes = uGetParamBytes();
  const std::uint64_t avail = bytes > start ? static_cast<std::uint64_t>(bytes - start) * 8 : 0;
  const std::uint64_t cells = static_cast<std::uint64_t>(miNx) * static_cast<std::uint64_t>(miNy);
  // Cells past the element's bytes are 0.
  const std::uint64_t whole = avail / static_cast<std::uint64_t>(bits);
  if (cells > (std::uint64_t{1} << 26)) ThrowCgm(metafold_msg::kInvalidParameter, "PATTERNTABLE");
  mviCells.assign(static_cast<std::size_t>(cells), 0);
  CBitStreamer bitsReader(pcGetParams() + start);
  for (std::uint64_t k = 0; k < cells && k < whole; ++k)
    mviCells[static_cast<std::size_t>(k)] = static_cast<int>(bitsReader.iReadBits(bits));
}

CStrctPatternTable::CStrctPatternTable(int index, int nx, int ny, const std::vector<int>& cells,
                                       SGlobalParams& state)
    : CStructIndexPrec(true, eCGMPatternTable, index, state), miNx(nx), miNy(ny), miPrec(24), mviCells(cells) {
  if (nx < 0 || ny < 0 || static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) != cells.size())
    ThrowCgm(metafold_msg::kInvalidParameter, "PATTERNTABLE");
  const DWORD i = state.uGetIndexSize();
  const DWORD n = state.uGetIntSize();
  std::string bytes(i + 3 * n + 3 * cells.size(), '\0');
  char* p = bytes.data();
  state.WriteIndex(p, index);
  state.WriteInt(p + i, nx);
  state.WriteInt(p + i + n, ny);
  state.WriteInt(p + i + 2 * n, 24);
  char* q = p + i + 3 * n;
  for (int row = 0; row < ny; ++row)
    for (int col = 0; col < nx; ++col) {
      const int cell = cells[static_cast<std::size_t>(row * nx + col)];
      *q++ = static_cast<char>((cell >> 16) & 0xFF);
      *q++ = static_cast<char>((cell >> 8) & 0xFF);
      *q++ = static_cast<char>(cell & 0xFF);
    }
  SetHeaderAndWrite(p, static_cast<DWORD>(bytes.size()), 0);
}

CStrctColorTable::CStrctColorTable(const SInfo& info) : CStructColorIndexPrec(info) {
  const SGlobalParams& state = rState();
  const DWORD k = uGetSizeOfBits(state.uColorIndexPrec);
  const DWORD p = uGetSizeOfBits(state.uColorPrec);
  const DWORD bytes = uGetParamBytes();
  for (DWORD offset = k; offset + p <= bytes; offset += p)
    mviComponents.push_back(iGetIntPrecP(offset, state.uColorPrec));
}

CStrctColorTable::CStrctColorTable(const std::vector<int>& components, SGlobalParams& state)
    : CStrctColorTable(0, components, state) {}

CStrctColorTable::CStrctColorTable(int start, const std::vector<int>& components, SGlobalParams& state)
    : CStructColorIndexPrec(eCGMColourTable, start, state,
                            uGetSizeOfBits(state.uColorPrec) * static_cast<DWORD>(components.size())),
      mviComponents(components) {
  const DWORD k = uGetSizeOfBits(state.uColorIndexPrec);
  const DWORD p = uGetSizeOfBits(state.uColorPrec);
  char bytes[4];
  for (std::size_t j = 0; j < components.size(); ++j) {
    WriteIntOfPrec(bytes, components[j], state.uColorPrec);
    WriteParamBytes(k + static_cast<DWORD>(j) * p, bytes, p);
  }
}

void CStrctColorTable::PostConstructor() {
  SGlobalParams& state = rState();
  state.iColorTableStart = static_cast<int>(muValue);
  if (mviComponents.size() % 3 != 0) ThrowCgm(metafold_msg::kColourTablesOnlySupportedRGB);
  if (state.oDefaultColorTable) state.mpColorTable.clear();
  int index = static_cast<int>(muValue);
  for (std::size_t j = 0; j + 2 < mviComponents.size(); j += 3, ++index)
    state.mpColorTable[index] = static_cast<DWORD>(mviComponents[j] & 0xFF) |
                                (static_cast<DWORD>(mviComponents[j + 1] & 0xFF) << 8) |
                                (static_cast<DWORD>(mviComponents[j + 2] & 0xFF) << 16);
  state.oDefaultColorTable = false;
}

CStrctAnyCap::CStrctAnyCap(const SInfo& info) : CStructIndexPrec(info) {
  miSecond = iGetIndexPrecP(rState().uGetIndexSize());
}

CStrctAnyCap::CStrctAnyCap(eCGMElem type, int first, SGlobalParams& state, DWORD extra)
    : CStructIndexPrec(type, first, state, extra) {}

CStrctAnyCap::CStrctAnyCap(eCGMElem type, int first, int second, SGlobalParams& state)
    : CStructIndexPrec(type, first, state, state.uGetIndexSize()), miSecond(second) {
  char bytes[4];
  state.WriteIndex(bytes, second);
  WriteParamBytes(state.uGetIndexSize(), bytes, state.uGetIndexSize());
}

void CStrctLineCap::PostConstructor() { rState().iLineCap = miValue; }

CStrctTxtScoreType::CStrctTxtScoreType(const SInfo& info) : CStructCGM(info) {
  const DWORD i = rState().uGetIndexSize();
  const DWORD bytes = uGetParamBytes();
  for (DWORD offset = 0; offset + i + 2 <= bytes; offset += i + 2) {
    const int type = iGetIndexPrecP(offset);
    const bool on = sGetEnumP(offset + i) != 0;
    if (type == 1) moUnderscore = on;
    if (type == 2) moOverscore = on;
    if (type == 3) moStrikeout = on;
    if (type == 4) moBold = on;
  }
}

CStrctTxtScoreType::CStrctTxtScoreType(bool underscore, bool overscore, bool strikeout, bool bold,
                                       SGlobalParams& state)
    : CStructCGM(eCGMTextScoreType, state), moUnderscore(underscore), moOverscore(overscore),
      moStrikeout(strikeout), moBold(bold) {
  const DWORD i = state.uGetIndexSize();
  const bool flags[4] = {underscore, overscore, strikeout, bold};
  std::string bytes;
  for (int t = 0; t < 4; ++t) {
    if (!flags[t]) continue;
    std::string pair(i + 2, '\0');
    state.WriteIndex(pair.data(), t + 1);
    WriteEnum(pair.data() + i, 1);
    bytes += pair;
  }
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}

void CStrctTxtScoreType::PostConstructor() { AddCgmMessage(rState(), metafold_msg::kIsoViewDoesNotSupportStructure, "TextScoreType"); }
