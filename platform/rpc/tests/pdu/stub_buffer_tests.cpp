// Stub data put together across the heap's and the mapped pages' room: the
// bytes survive every growth, and the call memory gets all of it back.
#include "pdu/channel.h"

#include <gtest/gtest.h>

namespace rpcpdu {
namespace {

// Feeds every fragment of the stub to the assembler; its first step that is
// not eAssemblyMore (the later ones go to `later`).
eAssembly eAssemble(CStubAssembler& assembler, const std::vector<std::uint8_t>& stub, bool withHint,
                    std::vector<eAssembly>* later = nullptr) {
  const std::vector<std::uint8_t> bytes = vEncodeFragments(ePduRequest, 5, 1, 9, stub, kMaxFragment);
  eAssembly first = eAssemblyMore;
  for (std::size_t offset = 0; offset < bytes.size();) {
    SPduHeader header;
    EXPECT_TRUE(oDecodeHeader(std::span(bytes).subspan(offset), header));
    SCallPdu call;
    EXPECT_TRUE(oDecodeCall(std::span(bytes).subspan(offset, header.uFragLength), header, call));
    if (!withHint) call.uAllocHint = 0;
    const eAssembly step = assembler.eAdd(header, call);
    if (first != eAssemblyMore && later) later->push_back(step);
    if (first == eAssemblyMore) first = step;
    offset += header.uFragLength;
  }
  return first;
}

TEST(StubBuffer, BytesSurviveEveryGrowthAndTheMemoryComesBack) {
  CCallMemory memory(std::size_t{16} << 20);
  CStubAssembler assembler(&memory);
  for (std::size_t size : {std::size_t{1}, std::size_t{(128 << 10) - 1}, std::size_t{128 << 10},
                           std::size_t{(128 << 10) + 1}, std::size_t{3 << 20}, std::size_t{300}}) {
    for (bool withHint : {false, true}) {
      std::vector<std::uint8_t> stub(size);
      for (std::size_t i = 0; i < size; ++i) stub[i] = static_cast<std::uint8_t>(i * 7 + size);
      ASSERT_EQ(eAssemble(assembler, stub, withHint), eAssemblyDone) << size;
      EXPECT_TRUE(std::equal(stub.begin(), stub.end(), assembler.Stub().begin(), assembler.Stub().end())) << size;
      EXPECT_GE(memory.uUsed(), size) << "the room is counted while the call is open";
      assembler.Reset();
      EXPECT_EQ(memory.uUsed(), 0u) << size;
      ASSERT_EQ(eAssemble(assembler, stub, withHint), eAssemblyDone) << size;
      EXPECT_EQ(assembler.vTake(), stub) << size << " after a reset";
      EXPECT_EQ(memory.uUsed(), 0u) << size;
    }
  }
}

TEST(StubBuffer, ACallAboveTheMemoryIsRefusedAndGivesItsRoomBack) {
  CCallMemory memory(std::size_t{1} << 20);
  CStubAssembler assembler(&memory);
  // The last fragment, shorter than the others, would fit into the room
  // that was taken before the refusal.
  std::vector<eAssembly> later;
  EXPECT_EQ(eAssemble(assembler, std::vector<std::uint8_t>(std::size_t{2} << 20), false, &later), eAssemblyNoMemory);
  ASSERT_FALSE(later.empty());
  EXPECT_TRUE(std::all_of(later.begin(), later.end(), [](eAssembly step) { return step == eAssemblyOutOfOrder; }))
      << "no fragment after the refusal is taken";
  assembler.Reset();
  EXPECT_EQ(memory.uUsed(), 0u);
  const std::vector<std::uint8_t> fits(std::size_t{600} << 10, 0x5a);
  ASSERT_EQ(eAssemble(assembler, fits, true), eAssemblyDone);
  EXPECT_EQ(assembler.vTake(), fits);
}

}  // namespace
}  // namespace rpcpdu
