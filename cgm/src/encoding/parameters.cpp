// Parameter readers at an offset of the element's parameters, checked to
// stay within the element.
#include "encoding/codecs.h"
#include "metafold/element.h"
#include "metafold/state.h"

short CStructCGM::sGetShortP(DWORD offset) const { return sGetShort(pcGetParam(offset, 2)); }

int CStructCGM::iGetIntP(DWORD offset) const { return iGetInt(pcGetParam(offset, 4)); }

int CStructCGM::iGetIntPrecP(DWORD offset) const { return iGetIntPrecP(offset, rState().uIntPrec); }

int CStructCGM::iGetIntPrecP(DWORD offset, DWORD bits) const {
  return iReadIntOfPrecOf(pcGetParam(offset, uGetSizeOfBits(bits)), bits);
}

int CStructCGM::iGetIndexPrecP(DWORD offset) const { return iGetIntPrecP(offset, rState().uIndexPrec); }

int CStructCGM::iGetNameP(DWORD offset) const { return iGetIntPrecP(offset, rState().uNamePrec); }

double CStructCGM::dGetRealPrecP(DWORD offset) const {
  const SGlobalParams& state = rState();
  return state.dReadReal(pcGetParam(offset, state.uGetRealSize()));
}

double CStructCGM::dGetVDCP(DWORD offset) const {
  const SGlobalParams& state = rState();
  return state.dReadVdc(pcGetParam(offset, state.uGetVdcSize()));
}

std::string CStructCGM::sGetStringP(DWORD offset, DWORD count, bool clean) const {
  const char* data = pcGetParam(offset, 1);
  std::uint64_t consumed = 0;
  if (!oStringFits(data, pcGetParams() + uGetParamBytes(), count, consumed)) ThrowPastEnd(offset);
  return sGetStringFetchLen(data, consumed, rState(), count, clean);
}
