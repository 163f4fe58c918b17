// ESCAPE and COPY SEGMENT.
#include <string>

#include "elements/attributes.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "records/sdr.h"

CStrctEscape::CStrctEscape(const SInfo& info) : CStructIntPrec(info) {
  if (miValue != -4000) return;
  SGlobalParams& state = rState();
  const DWORD n = state.uGetIntSize();
  const DWORD bytes = uGetParamBytes();
  if (bytes <= n) return;
  try {
    CSDR record(pcGetParams() + n, bytes - n, state);
    if (record.eGetTypeAt(0) != CSDR::eSdrStringFixed) return;
    msText = record.rsGetValueAt(0);
    ++state.mpEscapeTexts[msText];
  } catch (...) {
    // A record that does not decode leaves the text empty.
    msText.clear();
  }
}

CStrctCopySeg::CStrctCopySeg(const SInfo& info) : CStructCGM(info) {
  const SGlobalParams& state = rState();
  const DWORD m = state.uGetNameSize();
  const DWORD r = state.uGetRealSize();
  const DWORD v = state.uGetVdcSize();
  miSegment = iGetNameP(0);
  const double a = dGetRealPrecP(m), b = dGetRealPrecP(m + r), c = dGetRealPrecP(m + 2 * r),
               d = dGetRealPrecP(m + 3 * r);
  maSPoints[0] = SPoint(a, d);
  maSPoints[1] = SPoint(b, c);
  maSPoints[2] = SPoint(dGetVDCP(m + 4 * r), dGetVDCP(m + 4 * r + v));
  moApply = sGetEnumP(m + 4 * r + 2 * v) != 0;
}

CStrctCopySeg::CStrctCopySeg(int segment, const SPoint& first, const SPoint& second, const SPoint& third, bool apply,
                             SGlobalParams& state)
    : CStructCGM(eCGMCopySegment, state), miSegment(segment), maSPoints{first, second, third}, moApply(apply) {
  const DWORD m = state.uGetNameSize();
  const DWORD r = state.uGetRealSize();
  const DWORD v = state.uGetVdcSize();
  std::string bytes(m + 4 * r + 2 * v + 2, '\0');
  char* p = bytes.data();
  state.WriteName(p, segment);
  state.WriteReal(p + m, first.x);
  state.WriteReal(p + m + r, second.x);
  state.WriteReal(p + m + 2 * r, second.y);
  state.WriteReal(p + m + 3 * r, first.y);
  state.WriteVdc(p + m + 4 * r, third.x);
  state.WriteVdc(p + m + 4 * r + v, third.y);
  WriteEnum(p + m + 4 * r + 2 * v, apply ? 1 : 0);
  SetHeaderAndWrite(p, static_cast<DWORD>(bytes.size()), 0);
}

void CStrctCopySeg::PostConstructor() { AddCgmMessage(rState(), metafold_msg::kIsoViewDoesNotSupportStructure, "CopySegment"); }
