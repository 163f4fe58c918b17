// Parameter codecs by the precisions of the metafile state.
#include <string>

#include "encoding/codecs.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

// A direct colour travels as its components, red first; only 8-bit
// components fit the packed colour.
// Direct colours keep 8 bits a component: wider components (16, 24, 32
// bits) are scaled to their top byte on reading and back to full scale on
// writing.
void CheckDirectColorPrec(DWORD componentBits) {
  // The error text names the bits of all three components, so a precision of 12 is reported as 36.
  if (componentBits != 8 && componentBits != 16 && componentBits != 24 && componentBits != 32)
    ThrowCgm(guCgmErrNotImplemented,
             "CGM - Integer Precision with BitsPerInt(" + std::to_string(3ULL * componentBits) + ")");
}

}  // namespace

// Callers step through a buffer by these sizes after the matching read or write, as the record
// decoder does. Each size must therefore use the same precision field as its reader and writer,
// and that field must not change in between.
DWORD SGlobalParams::uGetIntSize() const { return uGetSizeOfBits(uIntPrec); }
DWORD SGlobalParams::uGetIndexSize() const { return uGetSizeOfBits(uIndexPrec); }
DWORD SGlobalParams::uGetNameSize() const { return uGetSizeOfBits(uNamePrec); }
DWORD SGlobalParams::uGetColorSize() const {
  // A direct colour has three components, so 16-bit precision takes 6 bytes; an indexed colour is
  // a single number with a precision of its own.
  return oDirectColor ? 3 * uGetSizeOfBits(uColorPrec) : uGetSizeOfBits(uColorIndexPrec);
}
DWORD SGlobalParams::uGetRealSize() const { return uGetRealSizeOf(eRealPrec); }
DWORD SGlobalParams::uGetVdcSize() const { return uGetVdcSizeOf(SVdc); }
DWORD SGlobalParams::uGetRealOrVdcSize(bool real) const { return real ? uGetRealSize() : uGetVdcSize(); }

int SGlobalParams::iReadInt(const char* in) const { return iReadIntOfPrecOf(in, uIntPrec); }
int SGlobalParams::iReadIndex(const char* in) const { return iReadIntOfPrecOf(in, uIndexPrec); }
int SGlobalParams::iReadName(const char* in) const { return iReadIntOfPrecOf(in, uNamePrec); }

int SGlobalParams::iReadColor(const char* in) const {
  // Indexed colours return before the precision check, which concerns direct colours alone.
  if (!oDirectColor) return iReadIntOfPrecOf(in, uColorIndexPrec);
  CheckDirectColorPrec(uColorPrec);
  if (uColorPrec == 8) return CStructCGM::iGetColor(in);
  const DWORD size = uColorPrec / 8;
  const auto* p = reinterpret_cast<const unsigned char*>(in);
  // The first byte of each component is its most significant one, and the rest are dropped. The
  // 16-bit components 1234, 5678 and 9ABC (hex) give 9A5612, with red in the lowest byte.
  return static_cast<int>(p[0] | (static_cast<DWORD>(p[size]) << 8) | (static_cast<DWORD>(p[2 * size]) << 16));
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
  // Checked before the first byte is written, so an unsupported precision leaves the buffer
  // untouched.
  CheckDirectColorPrec(uColorPrec);
  const auto u = static_cast<DWORD>(value);
  const DWORD size = uColorPrec / 8;
  for (DWORD k = 0; k < 3; ++k) {
    const DWORD component = (u >> (8 * k)) & 0xFF;
    // Repeating the byte scales it to the full range: FF becomes FFFF and 80 becomes 8080 at 16
    // bits. iReadColor takes the first byte of each component, so the colour comes back unchanged.
    for (DWORD b = 0; b < size; ++b) out[k * size + b] = static_cast<char>(component);
  }
}

void SGlobalParams::WriteReal(char* out, double value) const { WriteRealOfPrec(out, value, eRealPrec); }
void SGlobalParams::WriteVdc(char* out, double value) const { WriteVdcOfPrec(out, value, SVdc); }
// The flag has to match the one used for uGetRealOrVdcSize and dReadRealOrVdc, because the two
// forms can differ in length.
void SGlobalParams::WriteRealOrVdc(char* out, double value, bool real) const {
  if (real)
    WriteReal(out, value);
  else
    WriteVdc(out, value);
}
// Does not depend on the state's precisions, unlike the other writers here.
void SGlobalParams::WriteShort(char* out, int value) const { CStructCGM::WriteShort(out, value); }
