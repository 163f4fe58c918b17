// Delimiter elements, the metafile descriptor elements and METAFILE DEFAULTS
// REPLACEMENT.
#include <cstring>
#include <string>

#include "elements/descriptors.h"
#include "encoding/codecs.h"
#include "fundel/numbers.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

CStrctBegMetaFile::CStrctBegMetaFile(const SInfo& info) : CStructString(info, false, true) {
  SGlobalParams& state = rState();
  state.oUtf8 = state.oUtf16 = false;
  const DWORD bytes = uGetParamBytes();
  if (bytes < 5) {
    if (info.uLen != 0) msText = sGetStringP(0, 0, true);
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(pcGetParams());
  DWORD n = p[0];
  DWORD head = 1;
  if (n == 255) {
    n = (static_cast<DWORD>(p[1]) << 8) | p[2];
    head = 3;
  }
  bool escape = false;
  if (n >= 4 && bytes >= head + 4 && p[head] == 0x1B && p[head + 1] == 0x25 && p[head + 2] == 0x2F) {
    state.oUtf8 = p[head + 3] == 0x49;
    state.oUtf16 = p[head + 3] == 0x4C;
    escape = state.oUtf8 || state.oUtf16;
  }
  if (!escape) {
    msText = sGetStringP(0, 0, true);
    return;
  }
  // The name's text starts behind the escape; the stored encoding stays as read.
  if (static_cast<std::uint64_t>(head) + n > bytes) {
    const CFileCGM* file = state.pCFileCGM;
    const char* base = file && file->pcGetFileBeg() ? file->pcGetFileBeg() : info.pcData;
    ThrowCgm(metafold_msg::kStructureLengthOutBoundsElement, CFileCGM::sGetKeyword(eCGMBeginMetafile) + "/StrLen",
             sGetStrHexA(static_cast<DWORD>(info.pcData - base)));
  }
  // A count of 0 or 255 would be taken from the bytes; neither leaves text.
  if (n - 4 == 0 || n - 4 == 255) return;
  msText = sGetStringP(head + 3, n - 4, true);
}

CStrctBegMetaFile::CStrctBegMetaFile(const std::string& name, SGlobalParams& state)
    : CStructString(eCGMBeginMetafile, name, state, 0) {}

void CStrctBegPicture::PostConstructor() {
  if (rState().pCFileCGM) rState().pCFileCGM->AddBegPic(this);
}

CStrctMfVersion::CStrctMfVersion(const SInfo& info) : CStructIntPrec(info) { CheckRangeSetGlPar(); }

CStrctMfVersion::CStrctMfVersion(int version, SGlobalParams& state)
    : CStructIntPrec(eCGMMetafileVersion, version, state, 0) {
  CheckRangeSetGlPar();
}

void CStrctMfVersion::CheckRangeSetGlPar() const {
  SGlobalParams& state = rState();
  if (miValue >= 1 && miValue <= 4) {
    state.iMfVersion = miValue;
    return;
  }
  state.iMfVersion = 1;
  AddCgmMessage(state, metafold_msg::kInvalidMetafileVersionAllowedValues);
}

void CStrctFileDescr::PostConstructor() {
  rState().vsMfDescriptions.push_back(msText);
  SetHeuristicFlags();
}

void CStrctFileDescr::SetHeuristicFlags() {
  if (msText.find("IsoDraw") != std::string::npos) rState().oIsoDraw = true;
}

CStrctVdcType::CStrctVdcType(const SInfo& info) : CStructEnum(info) { rState().SVdc.oVdcReal = miValue != 0; }

CStrctVdcType::CStrctVdcType(bool real, SGlobalParams& state) : CStructEnum(eCGMVdcType, real ? 1 : 0, state, 0) {
  state.SVdc.oVdcReal = real;
}

CStrctIntPrec::CStrctIntPrec(const SInfo& info) : CStructIntPrec(info) {
  rState().uIntPrec = static_cast<DWORD>(miValue);
}

CStrctIntPrec::CStrctIntPrec(int bits, SGlobalParams& state)
    : CStructIntPrec(eCGMIntegerPrecision, bits, state, 0) {
  state.uIntPrec = static_cast<DWORD>(bits);
}

CStrctIndexPrec::CStrctIndexPrec(const SInfo& info) : CStructIntPrec(info) {
  rState().uIndexPrec = static_cast<DWORD>(miValue);
}

CStrctIndexPrec::CStrctIndexPrec(int bits, SGlobalParams& state)
    : CStructIntPrec(eCGMIndexPrecision, bits, state, 0) {
  state.uIndexPrec = static_cast<DWORD>(bits);
}

CStrctColorPrec::CStrctColorPrec(const SInfo& info) : CStructIntPrec(info) {
  rState().uColorPrec = static_cast<DWORD>(miValue);
}

CStrctColorPrec::CStrctColorPrec(DWORD bits, SGlobalParams& state)
    : CStructIntPrec(eCGMColourPrecision, static_cast<int>(bits), state, 0) {
  state.uColorPrec = bits;
}

CStrctColorIndexPrec::CStrctColorIndexPrec(const SInfo& info) : CStructIntPrec(info) {
  rState().uColorIndexPrec = static_cast<DWORD>(miValue);
}

CStrctColorIndexPrec::CStrctColorIndexPrec(DWORD bits, SGlobalParams& state)
    : CStructIntPrec(eCGMColourIndexPrecision, static_cast<int>(bits), state, 0) {
  state.uColorIndexPrec = bits;
}

CStrctNamePrec::CStrctNamePrec(const SInfo& info) : CStructIntPrec(info) {
  rState().uNamePrec = static_cast<DWORD>(miValue);
}

CStrctNamePrec::CStrctNamePrec(int bits, SGlobalParams& state) : CStructIntPrec(eCGMNamePrecision, bits, state, 0) {
  state.uNamePrec = static_cast<DWORD>(bits);
}

CStrctVdcIntPrec::CStrctVdcIntPrec(const SInfo& info) : CStructIntPrec(info) {
  rState().SVdc.uVdcIntPrec = static_cast<DWORD>(miValue);
}

CStrctVdcIntPrec::CStrctVdcIntPrec(int bits, SGlobalParams& state)
    : CStructIntPrec(eCGMVdcIntegerPrecision, bits, state, 0) {
  state.SVdc.uVdcIntPrec = static_cast<DWORD>(bits);
}

CStrctRealPrec::CStrctRealPrec(const SInfo& info) : CStructEnum(info) {
  const DWORD n = rState().uGetIntSize();
  muWidth1 = static_cast<DWORD>(iGetIntPrecP(2));
  muWidth2 = static_cast<DWORD>(iGetIntPrecP(2 + n));
}

CStrctRealPrec::CStrctRealPrec(DWORD form, DWORD width1, DWORD width2, SGlobalParams& state, eCGMElem type)
    : CStructEnum(type, static_cast<int>(form), state, 2 * state.uGetIntSize()), muWidth1(width1), muWidth2(width2) {
  const DWORD n = state.uGetIntSize();
  char bytes[4];
  state.WriteInt(bytes, static_cast<int>(width1));
  WriteParamBytes(2, bytes, n);
  state.WriteInt(bytes, static_cast<int>(width2));
  WriteParamBytes(2 + n, bytes, n);
  if (type == eCGMRealPrecision) CStrctRealPrec::PostConstructor();
}

void CStrctRealPrec::SetRealPrecision(CStructCGM::eRealPrec& target, bool fixed, DWORD first, DWORD second,
                                      const SGlobalParams& state) {
  if (fixed) {
    if (first == 16 && second == 16) {
      target = eFixed32;
      return;
    }
    if (first == 32 && second == 32) {
      target = eFixed64;
      AddCgmMessage(state, metafold_msg::kGraphicUsesRealPrecisionFixed);
      return;
    }
    if (first == 16 || first == 32) ThrowCgm(guCgmErrRealFormat);
  }
  if (first == 9 && second == 23) {
    target = eFloat32;
  } else if (first == 12 && second == 52) {
    target = eFloat64;
  } else {
    ThrowCgm(guCgmErrRealFormat);
  }
}

void CStrctRealPrec::PostConstructor() {
  SetRealPrecision(rState().eRealPrec, miValue != 0, muWidth1, muWidth2, rState());
}

void CStrctVdcRealPrec::PostConstructor() {
  SetRealPrecision(rState().SVdc.eVdcRealPrec, miValue != 0, muWidth1, muWidth2, rState());
}

namespace metafold_colour_extent {

// The three components of a colour value extent travel with the colour
// precision (size bytes each, red first); the packed value keeps the top
// byte of each.
DWORD uReadTopBytes(const char* in, DWORD size) {
  const auto* p = reinterpret_cast<const unsigned char*>(in);
  return p[0] | (static_cast<DWORD>(p[size]) << 8) | (static_cast<DWORD>(p[2 * size]) << 16);
}

// Each 8-bit component scaled back to the full width (0xAB -> 0xABAB).
void WriteFullScale(char* out, DWORD value, DWORD size) {
  for (DWORD k = 0; k < 3; ++k)
    for (DWORD b = 0; b < size; ++b) out[k * size + b] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

}  // namespace metafold_colour_extent

CStrctColorValueExtent::CStrctColorValueExtent(const SInfo& info) : CStructCGM(info) {
  const SGlobalParams& state = rState();
  if (state.oIsRgbOrCmyk()) {
    const DWORD c = uGetSizeOfBits(state.uColorPrec);
    muMin = metafold_colour_extent::uReadTopBytes(pcGetParam(0, 3 * c), c);
    muMax = metafold_colour_extent::uReadTopBytes(pcGetParam(3 * c, 3 * c), c);
    moRgb = true;
    return;
  }
  const DWORD r = state.uGetRealSize();
  for (DWORD i = 0; i < 3; ++i) madValues[i] = dGetRealPrecP(i * r);
}

CStrctColorValueExtent::CStrctColorValueExtent(int minimum, int maximum, SGlobalParams& state)
    : CStructCGM(eCGMColourValueExtent, state), moRgb(true), muMin(static_cast<DWORD>(minimum)),
      muMax(static_cast<DWORD>(maximum)) {
  const DWORD c = uGetSizeOfBits(state.uColorPrec);
  std::string bytes(6 * c, '\0');
  metafold_colour_extent::WriteFullScale(bytes.data(), static_cast<DWORD>(minimum), c);
  metafold_colour_extent::WriteFullScale(bytes.data() + 3 * c, static_cast<DWORD>(maximum), c);
  SetHeaderAndWrite(bytes.data(), 6 * c, 0);
}

CStrctColorValueExtent::CStrctColorValueExtent(double a, double b, double c, SGlobalParams& state)
    : CStructCGM(eCGMColourValueExtent, state), madValues{a, b, c} {
  const DWORD r = state.uGetRealSize();
  std::string bytes(3 * r, '\0');
  for (DWORD i = 0; i < 3; ++i) state.WriteReal(bytes.data() + i * r, madValues[i]);
  SetHeaderAndWrite(bytes.data(), 3 * r, 0);
}

CStrctMetaDefRepl::CStrctMetaDefRepl(const SInfo& info) : CStructCGM(info) {
  const DWORD bytes = uGetParamBytes();
  const char* end = pcGetParams() + bytes;
  DWORD offset = 0;
  while (offset < bytes) {
    SInfo inner;
    inner.pcData = pcGetParams() + offset;
    inner.pSGlobalParams = info.pSGlobalParams;
    inner.uDepth = info.uDepth + 1;
    GetHeader(end, inner);
    if (inner.uLen == 0xFFFFFFFF || inner.uLen + 2 > end - inner.pcData) {
      const CFileCGM* file = rState().pCFileCGM;
      const char* base = file && file->pcGetFileBeg() ? file->pcGetFileBeg() : info.pcData;
      ThrowCgm(guCgmErrPrematureEnd, CFileCGM::sGetKeyword(eCGMMetafileDefaultsReplacement),
               sGetStrHexA(static_cast<DWORD>(info.pcData - base)));
    }
    inner.eType = CFileCGM::FindClassAndID(inner.iClass, inner.uID);
    CStructCGM* element = CFileCGM::pCCreateStructAll(inner);
    mvElements.emplace_back(element);
    element->PostConstructor();
    offset += inner.uLen + 2;
    if (offset & 1) ++offset;
  }
}

CStrctMetaDefRepl::CStrctMetaDefRepl(SGlobalParams& state) : CStructCGM(eCGMMetafileDefaultsReplacement, state) {
  SetHeader(0);
}

void CStrctMetaDefRepl::ReWrite() {
  std::string bytes;
  for (const auto& element : mvElements) {
    const SInfo& e = element->rSGetInfo();
    // An element built from values has no pad byte of its own.
    bytes.append(e.pcData, e.uLen + 2);
    if (e.uLen & 1) bytes += '\0';
  }
  SetHeader(static_cast<DWORD>(bytes.size()));
  WriteParamBytes(0, bytes.data(), static_cast<DWORD>(bytes.size()));
}

CStrctFontList::CStrctFontList(const SInfo& info) : CStructCGM(info) {
  const DWORD bytes = uGetParamBytes();
  DWORD offset = 0;
  while (offset < bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(pcGetParam(offset, 1));
    DWORD len = p[0];
    DWORD head = 1;
    if (len == 255) {
      len = static_cast<DWORD>(static_cast<unsigned short>(sGetShortP(offset + 1)));
      head = 3;
    }
    mvsNames.push_back(sGetStringP(offset, 0, true));
    offset += head + len;
  }
}

CStrctFontList::CStrctFontList(const std::vector<std::string>& names, SGlobalParams& state)
    : CStructCGM(eCGMFontList, state), mvsNames(names) {
  const std::string bytes = CStructStringN::sEncodeStrings(names, state.oUtf16);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}

CStrctChrSetList::CStrctChrSetList(const SInfo& info) : CStructEnum(info) {
  if (uGetParamBytes() > 2) msTail = sGetStringP(2, 0, true);
}

CStrctChrSetList::CStrctChrSetList(int type, const std::string& tail, SGlobalParams& state)
    : CStructEnum(eCGMCharacterSetList, type, state, uGetSingleStrLen(tail, state.oUtf16)), msTail(tail) {
  std::string bytes(uGetSingleStrLen(tail, state.oUtf16), '\0');
  WriteString(bytes.data(), tail, state.oUtf16);
  WriteParamBytes(2, bytes.data(), static_cast<DWORD>(bytes.size()));
}
