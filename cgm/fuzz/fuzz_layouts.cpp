// Frames random bytes as one element under random precisions and runs every
// parameter-layout decoder and the data-record decoder over it. Malformed
// input may throw the library's exceptions; it must never read outside the
// element or crash.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fundel/exception.h"
#include "layouts/layouts.h"
#include "metafold/state.h"
#include "records/sdr.h"

namespace {

// Turns each input into one framed element plus the state to decode it under, then builds each
// decoder over that same element. The first four bytes choose precisions, flags and partition
// size; the rest become the parameters. sFrame writes the header and partitions, GetHeader reads
// them back into an SInfo, and the decoders take their data from there. Each one runs in its own
// Guarded call, so an exception from one does not keep the next from running.
const DWORD kBits[] = {8, 16, 24, 32};

template <class F>
void Guarded(F&& decode) {
  // Only the library's own exception counts as an accepted answer to bad input. Any other type,
  // such as std::bad_alloc, leaves the function and ends the run as a failure.
  try {
    decode();
  } catch (const CVXExceptionA&) {
  }
}

// Header word, then the parameters in partitions: either as SetHeader lays
// them out, or of the sizes the input asks for.
std::string sFrame(const std::uint8_t* data, std::size_t size, bool smallPartitions, std::uint8_t partition) {
  std::string bytes;
  auto word = [&bytes](unsigned w) {
    bytes += static_cast<char>(w >> 8);
    bytes += static_cast<char>(w & 0xFF);
  };
  if (size <= 30 && !smallPartitions) {
    word((4u << 12) | (1u << 5) | static_cast<unsigned>(size));
    bytes.append(reinterpret_cast<const char*>(data), size);
    return bytes;
  }
  word((4u << 12) | (1u << 5) | 31u);
  // Small partitions hold 1 to 40 bytes. With partition = 9 the step is 10, and 25 bytes are
  // framed under the words 0x800A, 0x800A and 0x0005; the top bit marks those that have a
  // successor.
  const std::size_t step = smallPartitions ? (partition % 40) + 1 : 32766;
  std::size_t done = 0;
  do {
    const std::size_t part = std::min(step, size - done);
    word(static_cast<unsigned>(part) | (done + part < size ? 0x8000u : 0u));
    bytes.append(reinterpret_cast<const char*>(data + done), part);
    done += part;
  } while (done < size);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Four control bytes and at least one parameter byte are needed. The upper limit still allows
  // three partitions of the normal size.
  if (size < 5 || size > 70000) return 0;
  SGlobalParams state;
  state.SetDefaults(nullptr, false, false);
  std::set<std::string> messages;
  state.pMessages = &messages;
  // Each pair of bits picks one precision. For example, 0xE4 gives 8 bits for integers, 16 for
  // indexes, 24 for names and 32 for colour indexes.
  state.uIntPrec = kBits[data[0] & 3];
  state.uIndexPrec = kBits[(data[0] >> 2) & 3];
  state.uNamePrec = kBits[(data[0] >> 4) & 3];
  state.uColorIndexPrec = kBits[(data[0] >> 6) & 3];
  state.eRealPrec = static_cast<CStructCGM::eRealPrec>(data[1] & 3);
  state.SVdc.oVdcReal = (data[1] & 4) != 0;
  state.SVdc.eVdcRealPrec = static_cast<CStructCGM::eRealPrec>((data[1] >> 3) & 3);
  state.SVdc.uVdcIntPrec = kBits[(data[1] >> 5) & 3];
  state.oDirectColor = (data[2] & 1) != 0;
  state.uColorPrec = (data[2] & 2) ? 16 : 8;
  state.oUtf16 = (data[2] & 4) != 0;
  state.oUtf8 = (data[2] & 8) != 0;
  state.iLineWidthMode = (data[2] >> 4) & 1;
  const bool smallPartitions = (data[2] & 0x20) != 0;
  const std::uint8_t partition = data[3];

  std::string bytes = sFrame(data + 4, size - 4, smallPartitions, partition);
  bytes += '\0';  // the guard byte a file keeps behind its data
  SInfo info;
  info.pcData = bytes.data();
  info.pSGlobalParams = &state;
  CStructCGM::GetHeader(bytes.data() + bytes.size() - 1, info);
  // Has to come before the decoders: the parameter count further down is computed from uLen and
  // would wrap around with this value.
  if (info.uLen == 0xFFFFFFFF) return 0;
  // The framed header word is the same for every input, so the type is set by hand, and set again
  // below for decoders that are to see another one.
  info.eType = eCGMPolyline;

  Guarded([&] { CStructCGMZero e(info, nullptr); });
  Guarded([&] { CStructName e(info); });
  Guarded([&] { CStructEnum e(info); });
  Guarded([&] { CStructIntPrec e(info); });
  Guarded([&] { CStructIndexPrec e(info); });
  Guarded([&] { CStructColorIndexPrec e(info); });
  Guarded([&] { CStructRealPrec e(info); });
  Guarded([&] { CStructVDC e(info); });
  Guarded([&] { CStructWidth e(info, &state.iLineWidthMode); });
  Guarded([&] { CStructColor e(info); });
  Guarded([&] { CStructString e(info, true); });
  Guarded([&] { CStructString e(info, false); });
  Guarded([&] { CStructPoint e(info); });
  Guarded([&] { CStructPoint2 e(info); });
  Guarded([&] { CStructPoint3 e(info); });
  Guarded([&] { CStructPoint3V4 e(info); });
  Guarded([&] { CStructPointN e(info, 0); });
  Guarded([&] { CStructPointN e(info, 2); });
  info.eType = eCGMLineRepresentation;
  Guarded([&] { CStructRepresentation e(info, true); });
  info.eType = eCGMTile;
  Guarded([&] { CStructBaseTile e(info, false); });
  info.eType = eCGMBitonalTile;
  Guarded([&] { CStructBaseTile e(info, true); });
  Guarded([&] {
    const DWORD params = info.uLen + 2 - info.uHeaderLen;
    CSDR record(info.pcData + info.uHeaderLen, params, state);
    std::string text;
    record.Out(text);
    // The buffer has exactly the length the record reports, so the binary Out must write no more
    // than uGetLen promises.
    std::string out(record.uGetLen(), '\0');
    record.Out(out.data());
  });
  return 0;
}
