// Reads arbitrary stub data with a sequence of NDR reads that the input
// itself chooses: every read either succeeds or throws the stub-data status.
#include "rpc/ndr.h"

#include <algorithm>

// Splits the input into a small program and the stub data it runs on. The first byte gives the
// number of operations, capped at the bytes that follow; each operation byte modulo 12 picks a
// read. With 10 input bytes starting with 3, bytes 1 to 3 are the program and the last 6 are the
// stub.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t ops = std::min<std::size_t>(data[0], size - 1);
  const std::uint8_t* program = data + 1;
  CNdrReader reader(std::span(data + 1 + ops, size - 1 - ops));
  try {
    for (std::size_t i = 0; i < ops; ++i) {
      switch (program[i] % 12) {
        case 0: reader.uReadUInt8(); break;
        case 1: reader.uReadUInt16(); break;
        case 2: reader.uReadUInt32(); break;
        case 3: reader.dReadDouble(); break;
        case 4: reader.sReadStringA(); break;
        case 5: reader.sReadStringW(); break;
        case 6: reader.hReadContextHandle(); break;
        case 7: {
          const std::uint32_t count = reader.uReadConformance(2);
          // The conformance check limits count to what the remaining bytes can hold, which also
          // bounds this loop.
          for (std::uint32_t k = 0; k < count; ++k) reader.uReadUInt16();
          break;
        }
        case 8: {
          const std::uint32_t max = reader.uReadUInt32();
          reader.vReadBytes(reader.uReadVariance(max, 1));
          break;
        }
        case 9:
          if (reader.oReadUniquePointer()) reader.Defer([](CNdrReader& r) { r.sReadStringW(); });
          break;
        case 10: reader.FlushDeferred(); break;
        default: reader.Align(8); break;
      }
    }
    // Runs pointees still queued when the program ends without a flush.
    reader.FlushDeferred();
  } catch (const CRpcException& e) {
    // Another status breaks the reader's contract, so the trap makes the fuzzer record a crash.
    if (e.iStatus() != RPC_X_BAD_STUB_DATA) __builtin_trap();
  }
  return 0;
}
