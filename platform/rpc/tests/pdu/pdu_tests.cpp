// PDU headers, bind bodies, fragmentation and reassembly, status conversion.
#include "pdu/channel.h"
#include "pdu/pdu.h"
#include "pdu/status_map.h"

#include <gtest/gtest.h>

namespace {

using namespace rpcpdu;

TEST(Pdu, HeaderChecks) {
  // A request with an empty stub is the smallest valid call: 16 bytes of common header and 8 of
  // call fields, hence the length of 24 below.
  const std::vector<std::uint8_t> ping = vEncodeFragments(ePduRequest, 7, 0, 0, {}, kMaxFragment);
  SPduHeader header;
  ASSERT_TRUE(oDecodeHeader(ping, header));
  EXPECT_EQ(header.uType, ePduRequest);
  EXPECT_EQ(header.uFlags, kFirstFrag | kLastFrag);
  EXPECT_EQ(header.uFragLength, 24);
  EXPECT_EQ(header.uCallId, 7u);
  // Each row overwrites one byte of the valid request. Offsets 0 and 1 are the version, 2 is the
  // type, and 4 and 5 describe the data format, of which little-endian, ASCII and IEEE floats are
  // accepted.
  const struct {
    const char* name;
    std::size_t offset;
    std::uint8_t value;
    bool accepted;
  } cases[] = {
      {"minor version 1", 1, 1, true},  {"major version 4", 0, 4, false}, {"minor version 2", 1, 2, false},
      {"big-endian data", 4, 0x00, false}, {"EBCDIC characters", 4, 0x11, false}, {"VAX floats", 5, 1, false},
      {"shutdown type", 2, 17, true},   {"type 42", 2, 42, false},        {"orphaned type (not ours)", 2, 19, false},
  };
  for (const auto& c : cases) {
    // A fresh copy per row keeps one row's change from deciding the next one's result.
    std::vector<std::uint8_t> pdu = ping;
    pdu[c.offset] = c.value;
    EXPECT_EQ(oDecodeHeader(pdu, header), c.accepted) << c.name;
  }
  // One byte less than the common header has to be refused before any field is read.
  EXPECT_FALSE(oDecodeHeader(std::span(ping).first(15), header));
}

TEST(Pdu, BindAndAckRoundTrip) {
  SBind bind;
  bind.uAssocGroup = 0x1234;
  bind.vElements.push_back({3, SRpcSyntaxId::FromString("3fa489aa-f3d6-411e-94f7-46045dbe00c8", 1, 0), {NdrSyntax()}});
  const std::vector<std::uint8_t> bytes = vEncodeBind(ePduBind, 9, bind);
  // The sum follows the layout: common header, fixed bind fields, one context's id and counts,
  // then the abstract and one transfer syntax, each a 16-byte UUID with a 4-byte version.
  EXPECT_EQ(bytes.size(), 16u + 12 + 4 + 20 + 20);
  SBind back;
  ASSERT_TRUE(oDecodeBind(bytes, back));
  EXPECT_EQ(back.uAssocGroup, 0x1234u);
  ASSERT_EQ(back.vElements.size(), 1u);
  EXPECT_EQ(back.vElements[0].uContextId, 3);
  EXPECT_EQ(back.vElements[0].abstractSyntax, bind.vElements[0].abstractSyntax);
  EXPECT_EQ(back.vElements[0].vTransferSyntaxes, std::vector<SRpcSyntaxId>{NdrSyntax()});
  // The header still announces the full length, so a body one byte short must fail as a whole
  // instead of yielding a partial bind.
  EXPECT_FALSE(oDecodeBind(std::span(bytes).first(bytes.size() - 1), back)) << "length differs from the header";

  SBindAck ack;
  ack.uAssocGroup = 77;
  // The address is text of variable length in front of the results, so padding has to follow it.
  // The size check and the decoded reason below show that both sides agree on it.
  ack.sSecondaryAddress = "8282";
  ack.vResults.push_back({kResultProviderReject, kReasonAbstractSyntax, SRpcSyntaxId{}});
  const std::vector<std::uint8_t> ackBytes = vEncodeBindAck(ePduBindAck, 9, ack);
  EXPECT_EQ(ackBytes.size() % 4, 0u);
  SBindAck ackBack;
  ASSERT_TRUE(oDecodeBindAck(ackBytes, ackBack));
  EXPECT_EQ(ackBack.uAssocGroup, 77u);
  EXPECT_EQ(ackBack.sSecondaryAddress, "8282");
  ASSERT_EQ(ackBack.vResults.size(), 1u);
  EXPECT_EQ(ackBack.vResults[0].uReason, kReasonAbstractSyntax);
}

TEST(Pdu, FragmentsAndReassembly) {
  std::vector<std::uint8_t> stub(64 * 1024);
  for (std::size_t i = 0; i < stub.size(); ++i) stub[i] = static_cast<std::uint8_t>(i);
  // Each size leaves room for (maxFrag - 24) rounded down to a multiple of 8 bytes of stub. For
  // 4280 that is 4256, so 64 KiB takes 16 fragments, the last with 1696 bytes.
  for (std::uint16_t maxFrag : {kMinFragment, std::uint16_t{4280}, kMaxFragment}) {
    const std::vector<std::uint8_t> bytes = vEncodeFragments(ePduRequest, 5, 1, 9, stub, maxFrag);
    CStubAssembler assembler;
    std::size_t offset = 0;
    int fragments = 0;
    eAssembly step = eAssemblyMore;
    // The encoder puts all fragments into one buffer, back to back, so the length in each header
    // is what leads to the next one.
    while (offset < bytes.size()) {
      SPduHeader header;
      ASSERT_TRUE(oDecodeHeader(std::span(bytes).subspan(offset), header));
      ASSERT_LE(header.uFragLength, maxFrag);
      const auto fragment = std::span(bytes).subspan(offset, header.uFragLength);
      SCallPdu call;
      ASSERT_TRUE(oDecodeCall(fragment, header, call));
      EXPECT_EQ(call.uOpnum, 9);
      // The hint shrinks by one fragment's stub each time: with 4280 it is 65536 first and 61280
      // next.
      EXPECT_EQ(call.uAllocHint, stub.size() - fragments * ((maxFrag - 24) & ~7u)) << "the bytes still to come";
      if (!(header.uFlags & kLastFrag)) {
        EXPECT_EQ(call.stub.size() % 8, 0u) << "fragments end on 8 bytes";
      }
      EXPECT_EQ((header.uFlags & kFirstFrag) != 0, fragments == 0);
      // Checked before the fragment is added, so an assembler that reports the call as done too
      // early fails here while fragments are still left.
      ASSERT_EQ(step, eAssemblyMore);
      step = assembler.eAdd(header, call);
      offset += header.uFragLength;
      ++fragments;
    }
    EXPECT_EQ(step, eAssemblyDone) << maxFrag;
    EXPECT_EQ(assembler.vTake(), stub) << maxFrag;
    // The division rounds up, because a partly filled last fragment still counts as one.
    EXPECT_EQ(fragments, static_cast<int>((stub.size() + ((maxFrag - 24) & ~7u) - 1) / ((maxFrag - 24) & ~7u)));
  }
  // An empty stub is one fragment with both flags.
  const std::vector<std::uint8_t> empty = vEncodeFragments(ePduResponse, 1, 0, 0, {}, kMaxFragment);
  EXPECT_EQ(empty.size(), 24u);
  EXPECT_EQ(empty[3], kFirstFrag | kLastFrag);
}

TEST(Pdu, AssemblerRefusesOutOfOrderAndOversizedCalls) {
  // One assembler goes through all steps, so their order matters: a middle fragment is refused
  // while no call is open, the first fragment then opens call 3, and a middle one of call 4 does
  // not belong to it.
  SPduHeader middle{ePduRequest, 0, 24, 0, 3};
  SCallPdu call;
  CStubAssembler assembler;
  EXPECT_EQ(assembler.eAdd(middle, call), eAssemblyOutOfOrder) << "no first fragment";
  SPduHeader first{ePduRequest, kFirstFrag, 24, 0, 3};
  EXPECT_EQ(assembler.eAdd(first, call), eAssemblyMore);
  middle.uCallId = 4;
  EXPECT_EQ(assembler.eAdd(middle, call), eAssemblyOutOfOrder) << "another call id";
  // The stub itself is empty here. The announced size alone is enough for refusal, so a call that
  // is too large can be turned away before its bytes are collected.
  call.uAllocHint = kMaxStub + 1;
  EXPECT_EQ(assembler.eAdd(first, call), eAssemblyTooLarge) << "a hint above the limit";
}

TEST(Pdu, FaultStatusConversion) {
  // Several wire codes may stand for one status, so the table starts from the wire. The values
  // 0x6f7 and 5 are already Windows statuses and pass through unchanged.
  const struct {
    std::uint32_t wire;
    RPC_STATUS status;
  } cases[] = {
      {kNcaOpRangeError, RPC_S_PROCNUM_OUT_OF_RANGE}, {kNcaUnknownInterface, RPC_S_UNKNOWN_IF},
      {kNcaProtocolError, RPC_S_PROTOCOL_ERROR},      {kNcaContextMismatch, RPC_X_SS_CONTEXT_MISMATCH},
      {0x000006f7, RPC_X_BAD_STUB_DATA},              {kNcaFaultUnspecified, RPC_S_CALL_FAILED},
      {0x1c010014, RPC_S_SERVER_TOO_BUSY},            {5, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(iStatusFromWire(c.wire), c.status) << std::hex << c.wire;
    // The way back is checked by status and not by wire code, since a status need not return to
    // the code it came from.
    EXPECT_EQ(iStatusFromWire(uStatusToWire(c.status)), c.status) << c.status;
  }
  SCallPdu fault;
  const std::vector<std::uint8_t> bytes = vEncodeFault(4, 2, kNcaContextMismatch, false);
  SPduHeader header;
  ASSERT_TRUE(oDecodeHeader(bytes, header));
  // The call fields are decoded with the header from the step before, whose type tells that a
  // fault status follows.
  ASSERT_TRUE(oDecodeCall(bytes, header, fault));
  EXPECT_EQ(fault.uStatus, kNcaContextMismatch);
  EXPECT_EQ(fault.uContextId, 2);
}

}  // namespace
