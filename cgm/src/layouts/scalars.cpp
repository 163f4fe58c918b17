// Layouts of one scalar parameter: none, name, enumeration, integer, index,
// colour index, real, VDC value and width.
#include <string>

#include "encoding/codecs.h"
#include "layouts/layouts.h"
#include "metafold/state.h"

CStructCGMZero::CStructCGMZero(const SInfo& info, CStructCGM* related) : CStructCGM(info), mpCStruct(related) {}

CStructCGMZero::CStructCGMZero(eCGMElem type, SGlobalParams& state, CStructCGM* related)
    : CStructCGM(type, state), mpCStruct(related) {
  SetHeader(0);
}

CStructName::CStructName(const SInfo& info) : CStructCGM(info), miValue(iGetNameP(0)) {}

CStructName::CStructName(eCGMElem type, int value, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), miValue(value) {
  char bytes[4];
  state.WriteName(bytes, value);
  SetHeaderAndWrite(bytes, state.uGetNameSize(), extra);
}

CStructEnum::CStructEnum(const SInfo& info) : CStructCGM(info), miValue(sGetEnumP(0)) {}

CStructEnum::CStructEnum(eCGMElem type, int value, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), miValue(static_cast<short>(value)) {
  char bytes[2];
  WriteEnum(bytes, value);
  SetHeaderAndWrite(bytes, 2, extra);
}

CStructIntPrec::CStructIntPrec(const SInfo& info) : CStructCGM(info), miValue(iGetIntPrecP(0)) {}

CStructIntPrec::CStructIntPrec(eCGMElem type, int value, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), miValue(value) {
  char bytes[4];
  state.WriteInt(bytes, value);
  SetHeaderAndWrite(bytes, state.uGetIntSize(), extra);
}

CStructIndexPrec::CStructIndexPrec(const SInfo& info) : CStructCGM(info), miValue(iGetIndexPrecP(0)) {}

CStructIndexPrec::CStructIndexPrec(eCGMElem type, int value, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), miValue(value) {
  char bytes[4];
  state.WriteIndex(bytes, value);
  SetHeaderAndWrite(bytes, state.uGetIndexSize(), extra);
}

CStructIndexPrec::CStructIndexPrec(bool, eCGMElem type, int value, SGlobalParams& state)
    : CStructCGM(type, state), miValue(value) {}

CStructColorIndexPrec::CStructColorIndexPrec(const SInfo& info)
    : CStructCGM(info), muValue(static_cast<DWORD>(iGetIntPrecP(0, info.pSGlobalParams->uColorIndexPrec))) {}

CStructColorIndexPrec::CStructColorIndexPrec(eCGMElem type, int value, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), muValue(static_cast<DWORD>(value)) {
  char bytes[4];
  const DWORD size = uGetSizeOfBits(state.uColorIndexPrec);
  WriteIntOfPrec(bytes, value, state.uColorIndexPrec);
  SetHeaderAndWrite(bytes, size, extra);
}

CStructRealPrec::CStructRealPrec(const SInfo& info) : CStructCGM(info), mdValue(dGetRealPrecP(0)) {}

CStructRealPrec::CStructRealPrec(eCGMElem type, double value, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), mdValue(value) {
  char bytes[8];
  state.WriteReal(bytes, value);
  SetHeaderAndWrite(bytes, state.uGetRealSize(), extra);
}

CStructVDC::CStructVDC(const SInfo& info) : CStructCGM(info), mdValue(dGetVDCP(0)) {}

CStructVDC::CStructVDC(eCGMElem type, double value, SGlobalParams& state) : CStructCGM(type, state), mdValue(0) {
  SetHeader(state.uGetVdcSize());
  SetValue(value);
}

void CStructVDC::SetValue(double value) {
  const SGlobalParams& state = rState();
  const DWORD size = state.uGetVdcSize();
  pcGetParam(0, size);
  CopyData(0);
  char bytes[8];
  state.WriteVdc(bytes, value);
  WriteParamBytes(0, bytes, size);
  mdValue = value;
}

CStructWidth::CStructWidth(const SInfo& info, const int* mode)
    : CStructCGM(info), mdValue(*mode != 0 ? dGetRealPrecP(0) : dGetVDCP(0)), mpiMode(mode) {}

CStructWidth::CStructWidth(double value, const int* mode, eCGMElem type, SGlobalParams& state)
    : CStructCGM(type, state), mdValue(value), mpiMode(mode) {
  const bool real = *mode != 0;
  const DWORD size = state.uGetRealOrVdcSize(real);
  char bytes[8];
  state.WriteRealOrVdc(bytes, value, real);
  SetHeaderAndWrite(bytes, size, 0);
}
