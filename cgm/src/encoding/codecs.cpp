// Integer, real and VDC codecs by precision (ISO/IEC 8632-3: most
// significant byte first, also for 24-bit values).
#include "encoding/codecs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "metafold/messages.h"

namespace {

[[noreturn]] void ThrowBadBits(long long bits) {
  ThrowCgm(guCgmErrNotImplemented, "CGM - Integer Precision with BitsPerInt(" + std::to_string(bits) + ")");
}

unsigned ByteAt(const char* in, int i) { return static_cast<unsigned char>(in[i]); }

}  // namespace

std::int64_t llTruncSaturated(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775807.0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

DWORD uGetSizeOfBits(DWORD bits) {
  switch (bits) {
    case 8: return 1;
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: ThrowBadBits(bits);
  }
}

DWORD uGetRealSizeOf(CStructCGM::eRealPrec form) {
  switch (form) {
    case CStructCGM::eFloat32:
    case CStructCGM::eFixed32: return 4;
    case CStructCGM::eFloat64:
    case CStructCGM::eFixed64: return 8;
  }
  ThrowCgm(guCgmErrRealFormat);
}

DWORD uGetVdcSizeOf(const CStructCGM::SVdcPrec& vdc) {
  return vdc.oVdcReal ? uGetRealSizeOf(vdc.eVdcRealPrec) : uGetSizeOfBits(vdc.uVdcIntPrec);
}

int iReadShort(const char* in) { return static_cast<std::int16_t>((ByteAt(in, 0) << 8) | ByteAt(in, 1)); }

int iReadIntOfPrec(const char* in, int bits) {
  switch (bits) {
    case 8: return static_cast<int>(ByteAt(in, 0));
    case 16: return iReadShort(in);
    case 24: return static_cast<int>((ByteAt(in, 0) << 16) | (ByteAt(in, 1) << 8) | ByteAt(in, 2));
    case 32: return CStructCGM::iGetInt(in);
    default: ThrowBadBits(bits);
  }
}

int iReadIntOfPrecOf(const char* in, DWORD bits) {
  if (bits > 32) ThrowBadBits(bits);
  return iReadIntOfPrec(in, static_cast<int>(bits));
}

void WriteIntOfPrec(char* out, int value, DWORD bits) {
  const auto u = static_cast<std::uint32_t>(value);
  switch (bits) {
    case 8: out[0] = static_cast<char>(u); return;
    case 16: CStructCGM::WriteShort(out, value); return;
    case 24:
      out[0] = static_cast<char>(u >> 16);
      out[1] = static_cast<char>(u >> 8);
      out[2] = static_cast<char>(u);
      return;
    case 32: CStructCGM::WriteInt(out, value); return;
    default: ThrowBadBits(bits);
  }
}

double dReadRealOfPrec(const char* in, CStructCGM::eRealPrec form) {
  switch (form) {
    case CStructCGM::eFloat32: return CStructCGM::dGetFloat32(in);
    case CStructCGM::eFloat64: return CStructCGM::dGetFloat64(in);
    case CStructCGM::eFixed32: return CStructCGM::dGetFixed32(in);
    case CStructCGM::eFixed64: return CStructCGM::dGetFixed64(in);
  }
  ThrowCgm(guCgmErrRealFormat);
}

void WriteRealOfPrec(char* out, double value, CStructCGM::eRealPrec form) {
  switch (form) {
    case CStructCGM::eFloat32: CStructCGM::WriteFloat32(out, value); return;
    case CStructCGM::eFloat64: CStructCGM::WriteFloat64(out, value); return;
    case CStructCGM::eFixed32: CStructCGM::WriteFixed32(out, value); return;
    case CStructCGM::eFixed64: CStructCGM::WriteFixed64(out, value); return;
  }
  ThrowCgm(guCgmErrRealFormat);
}

double dReadVdcOfPrec(const char* in, const CStructCGM::SVdcPrec& vdc) {
  if (vdc.oVdcReal) return dReadRealOfPrec(in, vdc.eVdcRealPrec);
  return iReadIntOfPrecOf(in, vdc.uVdcIntPrec);
}

void WriteVdcOfPrec(char* out, double value, const CStructCGM::SVdcPrec& vdc) {
  if (vdc.oVdcReal) {
    WriteRealOfPrec(out, value, vdc.eVdcRealPrec);
    return;
  }
  WriteIntOfPrec(out, static_cast<int>(static_cast<std::uint32_t>(llTruncSaturated(value))), vdc.uVdcIntPrec);
}
