// The PDUs of connection-oriented DCE/RPC 5.0 with the little-endian data
// representation: the 16-byte common header, the bodies of bind, bind_ack,
// bind_nak, alter_context and its response, request, response, fault and
// shutdown, and the split of stub data into fragments.
#pragma once

#include "rpc/rpc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rpcpdu {

enum ePduType : std::uint8_t {
  ePduRequest = 0,
  ePduResponse = 2,
  ePduFault = 3,
  ePduBind = 11,
  ePduBindAck = 12,
  ePduBindNak = 13,
  ePduAlterContext = 14,
  ePduAlterContextResp = 15,
  ePduShutdown = 17,
};

inline constexpr std::uint8_t kFirstFrag = 0x01;
inline constexpr std::uint8_t kLastFrag = 0x02;
inline constexpr std::uint8_t kDidNotExecute = 0x20;
inline constexpr std::uint8_t kObjectUuid = 0x80;

inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kRequestHeaderSize = 24;  // also response and fault
inline constexpr std::uint16_t kMaxFragment = 5840;    // what we propose and accept
inline constexpr std::uint16_t kMinFragment = 1432;    // the least a peer must take
inline constexpr std::size_t kMaxStub = 64u << 20;     // largest reassembled stub data

// Bind results and provider reasons of a context element.
inline constexpr std::uint16_t kResultAccept = 0;
inline constexpr std::uint16_t kResultProviderReject = 2;
inline constexpr std::uint16_t kReasonAbstractSyntax = 1;
inline constexpr std::uint16_t kReasonTransferSyntax = 2;
// bind_nak reasons
inline constexpr std::uint16_t kNakNotSpecified = 0;
inline constexpr std::uint16_t kNakLocalLimit = 2;
inline constexpr std::uint16_t kNakProtocolVersion = 4;

// The NDR 2.0 transfer syntax.
SRpcSyntaxId NdrSyntax();

struct SPduHeader {
  std::uint8_t uType = 0;
  std::uint8_t uFlags = 0;
  std::uint16_t uFragLength = 0;
  std::uint16_t uAuthLength = 0;
  std::uint32_t uCallId = 0;
};

// Checks version 5.0 or 5.1 and a little-endian, ASCII, IEEE data
// representation and a known PDU type; false for anything else.
bool oDecodeHeader(std::span<const std::uint8_t> bytes, SPduHeader& header);

struct SContextElement {
  std::uint16_t uContextId = 0;
  SRpcSyntaxId abstractSyntax;
  std::vector<SRpcSyntaxId> vTransferSyntaxes;
};

// bind and alter_context
struct SBind {
  std::uint16_t uMaxXmit = kMaxFragment;
  std::uint16_t uMaxRecv = kMaxFragment;
  std::uint32_t uAssocGroup = 0;
  std::vector<SContextElement> vElements;
};

struct SBindResult {
  std::uint16_t uResult = kResultAccept;
  std::uint16_t uReason = 0;
  SRpcSyntaxId transferSyntax;
};

// bind_ack and alter_context_resp
struct SBindAck {
  std::uint16_t uMaxXmit = kMaxFragment;
  std::uint16_t uMaxRecv = kMaxFragment;
  std::uint32_t uAssocGroup = 0;
  std::string sSecondaryAddress;  // without its terminating zero
  std::vector<SBindResult> vResults;
};

// request, response and fault: the fields after the common header.
struct SCallPdu {
  std::uint32_t uAllocHint = 0;
  std::uint16_t uContextId = 0;
  std::uint16_t uOpnum = 0;       // request only
  std::uint32_t uStatus = 0;      // fault only
  std::span<const std::uint8_t> stub;
};

std::vector<std::uint8_t> vEncodeBind(ePduType type, std::uint32_t callId, const SBind& bind);
std::vector<std::uint8_t> vEncodeBindAck(ePduType type, std::uint32_t callId, const SBindAck& ack);
std::vector<std::uint8_t> vEncodeBindNak(std::uint32_t callId, std::uint16_t reason);
std::vector<std::uint8_t> vEncodeFault(std::uint32_t callId, std::uint16_t contextId, std::uint32_t status,
                                       bool didNotExecute);
std::vector<std::uint8_t> vEncodeShutdown(std::uint32_t callId);
// How stub data of stubSize bytes is split into request (opnum) or response
// fragments of at most maxFrag bytes: each fragment's 24-byte header, and
// the stub bytes per fragment (the last one takes the rest). Empty stub data
// gives one fragment.
struct SFragmentPlan {
  std::vector<std::array<std::uint8_t, kRequestHeaderSize>> vHeaders;
  std::size_t uChunk = 0;
};
SFragmentPlan PlanFragments(ePduType type, std::uint32_t callId, std::uint16_t contextId, std::uint16_t opnum,
                            std::size_t stubSize, std::uint16_t maxFrag);
// The planned fragments one after the other in one buffer.
std::vector<std::uint8_t> vEncodeFragments(ePduType type, std::uint32_t callId, std::uint16_t contextId,
                                           std::uint16_t opnum, std::span<const std::uint8_t> stub,
                                           std::uint16_t maxFrag);

// The decoders take a whole fragment (header included) and return false when
// its body is short or inconsistent.
bool oDecodeBind(std::span<const std::uint8_t> pdu, SBind& bind);
bool oDecodeBindAck(std::span<const std::uint8_t> pdu, SBindAck& ack);
bool oDecodeBindNak(std::span<const std::uint8_t> pdu, std::uint16_t& reason);
bool oDecodeCall(std::span<const std::uint8_t> pdu, const SPduHeader& header, SCallPdu& call);

}  // namespace rpcpdu
