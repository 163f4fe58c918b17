// The client's decoding of the out-parameters of every procedure (the opnum
// from the first byte) as the answer of a call with sample in-values: every
// answer is either taken or refused with the stub-data status, and a refused
// one leaves the caller's out-values as they were.
#include "row_samples.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint16_t opnum = data[0] % kRpcMainProcedureCount;
  rpcsample::ForRow(opnum, [&]<class Row>() {
    using Samples = rpcsample::TRowSamples<Row>;
    auto slots = Samples::InSlots();
    try {
      Samples::oCall(slots, std::span(data + 1, size - 1));
    } catch (const CRpcException& e) {
      if (e.iStatus() != RPC_X_BAD_STUB_DATA) __builtin_trap();
      auto before = Samples::InSlots();
      bool untouched = true;
      rpcmain::ForEachIndexed(slots, [&](auto i, auto& slot) {
        untouched = untouched && rpcsample::oSame(slot, std::get<decltype(i)::value>(before));
      }, std::make_index_sequence<std::tuple_size_v<decltype(slots)>>{});
      Samples::ReleaseSlots(before);
      if (!untouched) __builtin_trap();
    }
    Samples::ReleaseSlots(slots);
  });
  return 0;
}
