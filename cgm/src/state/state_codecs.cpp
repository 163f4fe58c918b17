// Parameter codecs by the precisions of the metafile state.
#include <string>

#include "metafold/codecs.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

// A direct colour travels as its components, red first; only 8-bit
// components fit the packed colour.
void CheckDirectColorPrec(DWORD componentBits) {
  if (componentBits != 8)
    ThrowCgm(guCgmErrNotImplemented,
             "CGM - Integer Precision with BitsPerInt(" + std::to_string(3ULL * componentBits) + ")");
}

}  // namespace

DWORD SGlobalParams::uGetIntSize() const { return uGetSizeOfBits(uIntPrec); }
DWORD SGlobalParams::uGetIndexSize() const { return uGetSizeOfBits(uIndexPrec); }
DWORD SGlobalParams::uGetNameSize() const { return uGetSizeOfBits(uNamePrec); }
DWORD SGlobalParams::uGetColorSize() const {
  return oDirectColor ? 3 * uGetSizeOfBits(uColorPrec) : uGetSizeOfBits(uColorIndexPrec);
}
DWORD SGlobalParams::uGetRealSize() const { return uGetRealSizeOf(eRealPrec); }
DWORD SGlobalParams::uGetVdcSize() const { return uGetVdcSizeOf(SVdc); }
DWORD SGlobalParams::uGetRealOrVdcSize(bool real) const { return real ? uGetRealSize() : uGetVdcSize(); }

int SGlobalParams::iReadInt(const char* in) const { return iReadIntOfPrecOf(in, uIntPrec); }
int SGlobalParams::iReadIndex(const char* in) const { return iReadIntOfPrecOf(in, uIndexPrec); }
int SGlobalParams::iReadName(const char* in) const { return iReadIntOfPrecOf(in, uNamePrec); }

int SGlobalParams::iReadColor(const char* in) const {
  if (!oDirectColor) return iReadIntOfPrecOf(in, uColorIndexPrec);
  CheckDirectColorPrec(uColorPrec);
  return CStructCGM::iGetColor(in);
}

double SGlobalParams::dReadReal(const char* in) const { return dReadRealOfPrec(in, eRealPrec); }
double SGlobalParams::dReadVdc(const char* in) const { return dReadVdcOfPrec(in, SVdc); }
double SGlobalParams::dReadRealOrVdc(const char* in, bool real) const {
  return real ? dReadReal(in) : dReadVdc(in);
}

void SGlobalParams::WriteInt(char* out, int value) const { WriteIntOfPrec(out, value, uIntPrec); }
void SGlobalParams::WriteIndex(char* out, int value) const { WriteIntOfPrec(out, value, uIndexPrec); }
void SGlobalParams::WriteName(char* out, int value) const { WriteIntOfPrec(out, value, uNamePrec); }

void SGlobalParams::WriteColor(char* out, int value) const {
  if (!oDirectColor) {
    WriteIntOfPrec(out, value, uColorIndexPrec);
    return;
  }
  CheckDirectColorPrec(uColorPrec);
  const auto u = static_cast<DWORD>(value);
  out[0] = static_cast<char>(u);
  out[1] = static_cast<char>(u >> 8);
  out[2] = static_cast<char>(u >> 16);
}

void SGlobalParams::WriteReal(char* out, double value) const { WriteRealOfPrec(out, value, eRealPrec); }
void SGlobalParams::WriteVdc(char* out, double value) const { WriteVdcOfPrec(out, value, SVdc); }
void SGlobalParams::WriteRealOrVdc(char* out, double value, bool real) const {
  if (real)
    WriteReal(out, value);
  else
    WriteVdc(out, value);
}
void SGlobalParams::WriteShort(char* out, int value) const { CStructCGM::WriteShort(out, value); }
