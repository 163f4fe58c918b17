// The binary form of a structured data record: decoding, size, writing and
// the listing text.
#include <cstdio>
#include <cstring>
#include <string>

#include "encoding/codecs.h"
#include "fundel/numbers.h"
#include "metafold/element.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "records/sdr.h"

namespace {

// Turns the binary bytes of a record into typed values and back, and lists the values as text. The
// decoding constructor reads groups of type, value count and values until the declared content is
// used up, appending each value to vValues. Out writes such groups again and relies on uGetLen and
// uGetValueSize for the sizes, so a change to the layout has to be made in all of them together.
// Field widths come from the state that the record points to, so that state must outlive the
// record and keep its precisions between sizing and writing.
bool oIsSupportedSdrType(int type) {
  switch (type) {
    case CSDR::eSdrInteger:
    case CSDR::eSdrIF16:
    case CSDR::eSdrIF32:
    case CSDR::eSdrIndex:
    case CSDR::eSdrReal:
    case CSDR::eSdrStringFixed:
    case CSDR::eSdrVdc:
    case CSDR::eSdrBitStream: return true;
    default: return false;
  }
}

// Offsets in texts count from the record's count byte.
[[noreturn]] void ThrowSdrOutOfBounds(long long length, DWORD maxLen) {
  ThrowCgm(guCgmErrSdrLength, "BytePosBeg=" + sGetStrHexA(0) + " / LengthOutOfBounds(Len=" +
                                  std::to_string(length) + ", MaxLen=" + std::to_string(maxLen) + ")");
}

[[noreturn]] void ThrowSdrOverrun(std::uint64_t position) {
  ThrowCgm(guCgmErrSdrLength,
           "BytePosBeg=" + sGetStrHexA(0) + " / LengthOverrunPos=" + sGetStrHexA(static_cast<DWORD>(position)));
}

}  // namespace

CSDR::CSDR(const char* data, DWORD maxLen, const SGlobalParams& state) : pSGlobalParams(&state) {
  if (maxLen < 1) ThrowSdrOutOfBounds(1, maxLen);
  long long count = static_cast<unsigned char>(data[0]);
  std::uint64_t pos = 1;
  // A first byte of 0 to 254 is the count itself. The value 255 announces a 16-bit count in the
  // next two bytes, so the content then starts at offset 3 and a count of 300 needs a maxLen of at
  // least 303.
  if (count == 255) {
    if (maxLen < 3) ThrowSdrOutOfBounds(3, maxLen);
    // A negative count must be refused before it is cast below: -1 as an unsigned 64-bit number
    // plus 3 wraps round to 2 and would pass the limit.
    count = iReadShort(data + 1);
    pos = 3;
  }
  // The content must lie within the allowed bytes, count bytes included.
  if (count < 0 || static_cast<std::uint64_t>(count) + pos > maxLen) ThrowSdrOutOfBounds(count, maxLen);
  const std::uint64_t end = pos + static_cast<std::uint64_t>(count);
  const DWORD indexSize = state.uGetIndexSize();
  const DWORD intSize = state.uGetIntSize();
  const char* contentEnd = data + end;
  while (pos < end) {
    // A group header has to fit whole. With 2-byte index and integer precisions, three bytes left
    // at the end raise the error and are not ignored as padding.
    if (pos + indexSize + intSize > end) ThrowSdrOverrun(pos + indexSize + intSize);
    const int type = state.iReadIndex(data + pos);
    const int values = state.iReadInt(data + pos + indexSize);
    pos += indexSize + intSize;
    // This comes before the type check, so a group of an unsupported type passes as long as it
    // announces no values.
    if (values <= 0) continue;
    if (!oIsSupportedSdrType(type))
      ThrowCgm(guCgmErrNotImplemented,
               "SDR data type " + std::to_string(type) + " at BytePos=" + sGetStrHexA(static_cast<DWORD>(pos)));
    // The announced number of values is not tested beforehand. The bounds checks on each value
    // stop a number that is too large at the first value beyond the content.
    for (int k = 0; k < values; ++k) {
      auto value = std::make_unique<CValue>(static_cast<eTypeSDR>(type));
      std::uint64_t size = 0;
      switch (type) {
        case eSdrInteger: size = intSize; break;
        case eSdrIF16: size = 2; break;
        case eSdrIF32: size = 4; break;
        case eSdrIndex: size = indexSize; break;
        case eSdrReal: size = state.uGetRealSize(); break;
        case eSdrVdc: size = state.uGetVdcSize(); break;
        case eSdrStringFixed:
          // The length of a string is known only from its bytes, so oStringFits supplies size
          // while it checks against contentEnd.
          if (!CStructCGM::oStringFits(data + pos, contentEnd, 0, size)) ThrowSdrOverrun(end + 1);
          break;
        case eSdrBitStream:
          // The rest of the record behind the first group's header; a
          // second bit stream cannot follow.
          if (k > 0) ThrowSdrOverrun(pos + 1);
          // This is the true remainder only for the first group. With a count of 10 and 2-byte
          // precisions the size is 6; behind an earlier group the same 6 bytes would pass the end,
          // and the check below throws.
          size = static_cast<std::uint64_t>(count) - indexSize - intSize;
          break;
      }
      // Every value passes this check before its bytes are read, so the readers below need no
      // limit of their own.
      if (pos + size > end) ThrowSdrOverrun(pos + size);
      const char* in = data + pos;
      switch (type) {
        case eSdrInteger: value->iValue = state.iReadInt(in); break;
        case eSdrIF16: value->iValue = iReadShort(in); break;
        case eSdrIF32: value->iValue = CStructCGM::iGetInt(in); break;
        case eSdrIndex: value->iValue = state.iReadIndex(in); break;
        case eSdrReal: value->dValue = state.dReadReal(in); break;
        case eSdrVdc: value->dValue = state.dReadVdc(in); break;
        case eSdrStringFixed: {
          std::uint64_t consumed = 0;
          value->psValue = new std::string(CStructCGM::sGetStringFetchLen(in, consumed, state, 0, true));
          break;
        }
        case eSdrBitStream:
          value->SBits.uLen = static_cast<DWORD>(size);
          // An empty stream still gets a block of one byte, so the pointer is valid for the copy
          // of zero bytes.
          value->SBits.pucData = new unsigned char[size ? size : 1];
          std::memcpy(value->SBits.pucData, in, size);
          break;
      }
      pos += size;
      // Only complete values reach the list. If a later one throws, vValues is already a
      // constructed member, so the values stored so far are released with it.
      vValues.push_back(std::move(value));
    }
  }
}

// Out moves its write position by this result, so it must equal the number of bytes that Out
// produces for the same value.
DWORD CSDR::uGetValueSize(const CValue& value) const {
  const SGlobalParams& state = *pSGlobalParams;
  switch (value.eType) {
    case eSdrInteger: return state.uGetIntSize();
    case eSdrIF16: return 2;
    case eSdrIF32: return 4;
    case eSdrIndex: return state.uGetIndexSize();
    case eSdrReal: return state.uGetRealSize();
    case eSdrStringFixed: return CStructCGM::uGetSingleStrLen(*value.psValue, state.oUtf16);
    case eSdrVdc: return state.uGetVdcSize();
    case eSdrBitStream: return value.SBits.uLen;
    default: ThrowCgm(guCgmErrNotImplemented, "SDR data type " + std::to_string(value.eType));
  }
}

DWORD CSDR::uGetLen() const {
  if (vValues.empty()) return 1;
  const DWORD groupHead = pSGlobalParams->uGetIndexSize() + pSGlobalParams->uGetIntSize();
  DWORD total = 1;
  eTypeSDR previous = eSdrNone;
  for (const auto& value : vValues) {
    // Packed values of one type in a row share a header. Two 2-byte VDC values with 2-byte
    // precisions take 1 + 4 + 2 + 2 = 9 bytes packed, and 13 when each has its own header.
    if (!oPackElements || value->eType != previous) total += groupHead;
    total += uGetValueSize(*value);
    previous = value->eType;
  }
  // The total already holds one count byte; the long form adds two. A content of 253 bytes gives
  // 254, while 254 bytes of content give 257, so the results 255 and 256 do not occur and Out can
  // tell the form from the length.
  return total < 255 ? total : total + 2;
}

void CSDR::Out(char* out) const {
  if (vValues.empty()) {
    out[0] = 0;
    return;
  }
  const SGlobalParams& state = *pSGlobalParams;
  const DWORD length = uGetLen();
  char* p = out;
  if (length < 255) {
    *p++ = static_cast<char>(length - 1);
  } else {
    *p++ = static_cast<char>(255);
    // Three of the bytes in length are count bytes here, so a length of 303 writes a count of 300.
    CStructCGM::WriteShort(p, static_cast<int>(length - 3));
    p += 2;
  }
  for (std::size_t i = 0; i < vValues.size(); ++i) {
    const CValue& value = *vValues[i];
    if (!oPackElements || i == 0 || vValues[i - 1]->eType != value.eType) {
      // The header needs the number of values in front of them, so the run is counted ahead. Later
      // values of the run find an equal type before them and write no header; without packing the
      // run stays 1.
      std::size_t run = 1;
      if (oPackElements)
        while (i + run < vValues.size() && vValues[i + run]->eType == value.eType) ++run;
      state.WriteIndex(p, value.eType);
      p += state.uGetIndexSize();
      state.WriteInt(p, static_cast<int>(run));
      p += state.uGetIntSize();
    }
    switch (value.eType) {
      case eSdrInteger: state.WriteInt(p, value.iValue); break;
      case eSdrIF16: CStructCGM::WriteShort(p, value.iValue); break;
      case eSdrIF32: CStructCGM::WriteInt(p, value.iValue); break;
      case eSdrIndex: state.WriteIndex(p, value.iValue); break;
      case eSdrReal: state.WriteReal(p, value.dValue); break;
      case eSdrVdc: state.WriteVdc(p, value.dValue); break;
      case eSdrStringFixed: CStructCGM::WriteString(p, *value.psValue, state.oUtf16); break;
      case eSdrBitStream: std::memcpy(p, value.SBits.pucData, value.SBits.uLen); break;
      default: ThrowCgm(guCgmErrNotImplemented, "SDR data type " + std::to_string(value.eType));
    }
    p += uGetValueSize(value);
  }
}

void CSDR::Out(std::string& text) const {
  char buffer[64];
  for (const auto& value : vValues) {
    switch (value->eType) {
      case eSdrInteger:
      case eSdrIF16:
      case eSdrIF32:
      case eSdrIndex: text += std::to_string(value->iValue) + " "; break;
      case eSdrReal:
      case eSdrVdc:
        text += sGetStrDblA(value->dValue, "%g");
        text += ' ';
        break;
      case eSdrStringFixed: text += "'" + *value->psValue + "' "; break;
      case eSdrBitStream:
        for (DWORD i = 0; i < value->SBits.uLen; ++i) {
          std::snprintf(buffer, sizeof buffer, "%02x ", value->SBits.pucData[i]);
          text += buffer;
        }
        break;
      // Other types add no text here, whereas the binary form throws for them.
      default: break;
    }
  }
}
