// Byte-level primitives of the binary encoding and string parameters.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "encoding/codecs.h"
#include "fundel/convert.h"
#include "metafold/element.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

// Converts numbers and length-prefixed strings between memory and the byte layout of the binary
// encoding. Numbers travel high byte first: the writers go through Store32 or WriteShort, the
// readers mostly through uLoad32 and iReadShort; only iGetColor takes its low byte first. The
// number functions check no bounds, so the caller must provide the two, four or eight bytes. A
// string has one length byte, or the mark 255 and a 16-bit length; oStringFits tests that against
// the end of the data, which sGetStringFetchLen is not given.
unsigned PrimByte(const char* in, int i) { return static_cast<unsigned char>(in[i]); }

// Relies on PrimByte's unsigned bytes: a signed char above 0x7F would spread its sign over the
// higher bits. 00 01 00 02 gives 65538.
std::uint32_t uLoad32(const char* in) {
  return (PrimByte(in, 0) << 24) | (PrimByte(in, 1) << 16) | (PrimByte(in, 2) << 8) | PrimByte(in, 3);
}

void Store32(char* out, std::uint32_t value) {
  out[0] = static_cast<char>(value >> 24);
  out[1] = static_cast<char>(value >> 16);
  out[2] = static_cast<char>(value >> 8);
  out[3] = static_cast<char>(value);
}

// Counts bytes, not characters: 32767 passes, while 16384 characters of two bytes each are
// refused.
void CheckStringSize(std::size_t bytes) {
  if (bytes >= 32768) ThrowCgm(guCgmErrNotImplemented, "String size > 32.767");
}

}  // namespace

// Keeps the low 16 bits, so -1 and 65535 both become FF FF; WriteFixed32 uses this for its signed
// and its unsigned half.
void CStructCGM::WriteShort(char* out, int value) {
  out[0] = static_cast<char>(value >> 8);
  out[1] = static_cast<char>(value);
}

void CStructCGM::WriteInt(char* out, int value) { Store32(out, static_cast<std::uint32_t>(value)); }

void CStructCGM::WriteFloat32(char* out, double value) {
  float f = static_cast<float>(value);
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  Store32(out, bits);
}

void CStructCGM::WriteFloat64(char* out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  Store32(out, static_cast<std::uint32_t>(bits >> 32));
  Store32(out + 4, static_cast<std::uint32_t>(bits));
}

void CStructCGM::WriteFixed32(char* out, double value) {
  // Whole part truncated toward zero, fraction in single precision; a
  // negative value with a fraction borrows one from the whole part.
  const auto whole = static_cast<std::int16_t>(static_cast<std::uint16_t>(llTruncSaturated(value)));
  const float fraction = (static_cast<float>(value) - static_cast<float>(whole)) * 65536.0f;
  // A negative fraction wraps modulo 65536. For -1.25 whole is -1, the fraction -16384 becomes
  // 49152 and w drops to -2, which reads back as -2 + 0.75.
  const auto bits = static_cast<std::uint16_t>(llTruncSaturated(fraction));
  int w = whole;
  if (value < 0 && bits != 0) w -= 1;
  WriteShort(out, w);
  WriteShort(out + 2, bits);
}

void CStructCGM::WriteFixed64(char* out, double value) {
  const auto whole = static_cast<std::int32_t>(static_cast<std::uint32_t>(llTruncSaturated(value)));
  const double fraction = (value - static_cast<double>(whole)) * 65536.0 * 65536.0;
  const auto bits = static_cast<std::uint32_t>(llTruncSaturated(fraction));
  // Held in 64 bits so that the borrow below cannot overflow at the lowest 32-bit value.
  std::int64_t w = whole;
  if (value < 0 && bits != 0) w -= 1;
  Store32(out, static_cast<std::uint32_t>(w));
  Store32(out + 4, bits);
}

void CStructCGM::WriteString(char* out, const std::string& text) { WriteString(out, text, false); }

DWORD CStructCGM::WriteString(char* out, const std::string& text, bool twoBytes) {
  const std::size_t bytes = text.size() * (twoBytes ? 2 : 1);
  CheckStringSize(bytes);
  char* p = out;
  // 255 marks the long form, so 254 is the longest size a single length byte can state.
  if (bytes < 255) {
    *p++ = static_cast<char>(bytes);
  } else {
    *p++ = static_cast<char>(255);
    WriteShort(p, static_cast<int>(bytes));
    p += 2;
  }
  for (char c : text) {
    if (twoBytes) *p++ = 0;
    *p++ = c;
  }
  return static_cast<DWORD>(p - out);
}

short CStructCGM::sGetShort(const char* in) { return static_cast<short>(iReadShort(in)); }

int CStructCGM::iGetInt(const char* in) { return static_cast<std::int32_t>(uLoad32(in)); }

double CStructCGM::dGetFloat32(const char* in) {
  std::uint32_t bits = uLoad32(in);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

double CStructCGM::dGetFloat64(const char* in) {
  std::uint64_t bits = (static_cast<std::uint64_t>(uLoad32(in)) << 32) | uLoad32(in + 4);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// Adds an unsigned fraction to a signed whole part, the counterpart of the borrow in WriteFixed32.
double CStructCGM::dGetFixed32(const char* in) {
  return sGetShort(in) + static_cast<std::uint16_t>(iReadShort(in + 2)) / 65536.0;
}

double CStructCGM::dGetFixed64(const char* in) { return iGetInt(in) + uLoad32(in + 4) / 4294967296.0; }

double CStructCGM::dGetFloat(const char* in, eRealPrec form) {
  return form == eFloat64 ? dGetFloat64(in) : dGetFloat32(in);
}

int CStructCGM::iGetColor(const char* in) {
  return static_cast<int>(PrimByte(in, 0) | (PrimByte(in, 1) << 8) | (PrimByte(in, 2) << 16));
}

// Must agree with what WriteString returns: 254 bytes take 255, 255 bytes take 258.
DWORD CStructCGM::uGetSingleStrLen(const std::string& text, bool twoBytes) {
  const auto bytes = static_cast<DWORD>(text.size() * (twoBytes ? 2 : 1));
  return bytes + (bytes < 255 ? 1 : 3);
}

bool CStructCGM::oStringFits(const char* data, const char* end, DWORD count, std::uint64_t& consumed) {
  if (data >= end) return false;
  const auto avail = static_cast<std::uint64_t>(end - data);
  // A count of 0 asks for the length stored in the data; any other count replaces it, yet the text
  // still starts after the length byte.
  if (count == 0) count = PrimByte(data, 0);
  std::uint64_t head = 1;
  if (count == 255) {
    if (avail < 3) return false;
    count = static_cast<std::uint16_t>(iReadShort(data + 1));
    head = 3;
  }
  // Summed in 64 bits, so it cannot wrap; it is set even when the string turns out too long.
  consumed = head + count;
  return consumed <= avail;
}

std::string CStructCGM::sGetStringFetchLen(const char* data, std::uint64_t& consumed, const SGlobalParams& state,
                                           DWORD count, bool clean) {
  if (count == 0) count = PrimByte(data, 0);
  const char* text = data + 1;
  if (count == 255) {
    count = static_cast<std::uint16_t>(iReadShort(data + 1));
    text = data + 3;
  }
  consumed = static_cast<std::uint64_t>(text - data) + count;
  bool marked = false;
  std::string result;
  if (count != 0 && state.oUtf16) {
    // Two bytes a character, high byte first; printable ASCII and Latin-1
    // letters stay, every other character becomes the placeholder 0xFF.
    result.reserve(count / 2);
    // The bound i + 1 < count leaves out an odd last byte instead of reading past the text.
    for (DWORD i = 0; i + 1 < count; i += 2) {
      const unsigned high = PrimByte(text, static_cast<int>(i));
      const unsigned low = PrimByte(text, static_cast<int>(i + 1));
      const bool keep = high == 0 && ((low >= 0x20 && low <= 0x7E) || low >= 0xA0);
      result += keep ? static_cast<char>(low) : '\xFF';
      marked |= !keep;
    }
  } else {
    result.assign(text, count);
    // Converted before the cleaning below, which therefore judges the resulting characters and not
    // the UTF-8 bytes.
    if (state.oUtf8) result = sUtf8ToAnsi(result);
    if (clean)
      for (char& c : result) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != 9 && u != 10 && u != 13) || u == 0x7F) {
          c = '\xFF';
          marked = true;
        }
      }
  }
  // One message per string, however many characters were replaced.
  if (marked) AddCgmMessage(state, guCgmMsgPlaceholder);
  return result;
}

std::string CStructCGM::sGetString(const char* data, const SGlobalParams& state, DWORD count, bool clean) {
  std::uint64_t consumed = 0;
  return sGetStringFetchLen(data, consumed, state, count, clean);
}
