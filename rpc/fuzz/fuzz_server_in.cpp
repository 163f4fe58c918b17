// The server's decoding of the in-parameters of every procedure (the opnum
// from the first byte) through the skeleton's default handler: every input
// is either decoded and answered or refused with the stub-data status.
#include "row_samples.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint16_t opnum = data[0] % kRpcMainProcedureCount;
  rpcsample::ForRow(opnum, [&]<class Row>() {
    try {
      rpcsample::TRowSamples<Row>::vServeDefault(std::span(data + 1, size - 1));
    } catch (const CRpcException& e) {
      if (e.iStatus() != RPC_X_BAD_STUB_DATA) __builtin_trap();
    }
  });
  return 0;
}
