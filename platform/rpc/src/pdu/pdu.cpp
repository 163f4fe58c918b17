// Encoding and decoding of the PDUs. The bodies are laid out with natural
// alignment from the start of the PDU, so the NDR writer and reader serve for
// them as well.
#include "pdu/pdu.h"

#include "rpc/ndr.h"

#include <algorithm>

namespace rpcpdu {
namespace {

constexpr std::uint8_t kDataRepresentation[4] = {0x10, 0, 0, 0};  // little-endian, ASCII, IEEE

// Must be the first thing written to w: vFinish finds frag_length at bytes 8 and 9 by position,
// and the alignment of the body counts from the first header byte. The fields add up to 16 bytes,
// kHeaderSize.
void WriteHeader(CNdrWriter& w, std::uint8_t type, std::uint8_t flags, std::uint32_t callId) {
  w.WriteUInt8(5);
  w.WriteUInt8(0);
  w.WriteUInt8(type);
  w.WriteUInt8(flags);
  w.WriteBytes(kDataRepresentation);
  w.WriteUInt16(0);  // frag_length, patched by vFinish
  w.WriteUInt16(0);  // auth_length
  w.WriteUInt32(callId);
}

// The length is known only once the whole body is written, so it goes in here, low byte first: a
// PDU of 300 bytes (0x012C) gets 0x2C in byte 8 and 0x01 in byte 9. This takes the buffer out of
// the writer, so it comes last.
std::vector<std::uint8_t> vFinish(CNdrWriter& w) {
  std::vector<std::uint8_t> pdu = w.vTake();
  pdu[8] = static_cast<std::uint8_t>(pdu.size());
  pdu[9] = static_cast<std::uint8_t>(pdu.size() >> 8);
  return pdu;
}

// Takes 20 bytes. The UUID goes out as the raw bytes of aUuid, with no swapping here, and
// ReadSyntax reads them back the same way.
void WriteSyntax(CNdrWriter& w, const SRpcSyntaxId& id) {
  w.WriteBytes(id.aUuid);
  w.WriteUInt16(id.uMajor);
  w.WriteUInt16(id.uMinor);
}

SRpcSyntaxId ReadSyntax(CNdrReader& r) {
  SRpcSyntaxId id;
  const std::vector<std::uint8_t> uuid = r.vReadBytes(16);
  std::copy(uuid.begin(), uuid.end(), id.aUuid.begin());
  id.uMajor = r.uReadUInt16();
  id.uMinor = r.uReadUInt16();
  return id;
}

// A reader over the fragment without its verifier, positioned after the
// common header.
std::span<const std::uint8_t> Body(std::span<const std::uint8_t> pdu) {
  // An empty span stands for failure. The span returned on success still begins with the 16 header
  // bytes, so offsets into it are offsets into the PDU and the decoders skip the header
  // themselves.
  SPduHeader header;
  if (!oDecodeHeader(pdu, header) || header.uFragLength != pdu.size()) return {};
  std::size_t end = pdu.size();
  if (header.uAuthLength != 0) {
    // Besides auth_length bytes of credentials, the verifier has 8 bytes of its own in front of
    // them. With 100 bytes and auth_length 16, 24 bytes come off and 76 remain. oDecodeHeader has
    // made sure of at least 16 bytes, so the subtraction cannot wrap, and the check keeps the
    // common header whole.
    if (header.uAuthLength + 8u > end - kHeaderSize) return {};
    end -= header.uAuthLength + 8u;
  }
  return pdu.first(end);
}

}  // namespace

SRpcSyntaxId NdrSyntax() { return SRpcSyntaxId::FromString("8a885d04-1ceb-11c9-9fe8-08002b104860", 2, 0); }

bool oDecodeHeader(std::span<const std::uint8_t> bytes, SPduHeader& header) {
  // Needs only the first 16 bytes and does not compare frag_length with the size of the span; Body
  // does that for a whole fragment.
  if (bytes.size() < kHeaderSize) return false;
  if (bytes[0] != 5 || bytes[1] > 1) return false;
  // The high half of byte 4 is the integer order, the low half the character set, byte 5 the
  // floating-point format. This comes before the lengths and the call id are read, because they
  // are put together as little-endian below.
  if ((bytes[4] & 0xF0) != 0x10 || (bytes[4] & 0x0F) != 0 || bytes[5] != 0) return false;
  switch (bytes[2]) {
    case ePduRequest: case ePduResponse: case ePduFault: case ePduBind: case ePduBindAck:
    case ePduBindNak: case ePduAlterContext: case ePduAlterContextResp: case ePduShutdown:
      break;
    default:
      return false;
  }
  // The header is filled only after every check has passed, so a false return leaves it as it was.
  header.uType = bytes[2];
  header.uFlags = bytes[3];
  header.uFragLength = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  header.uAuthLength = static_cast<std::uint16_t>(bytes[10] | (bytes[11] << 8));
  // The top byte is widened to unsigned before its shift, since a value of 0x80 or more shifted by
  // 24 would reach the sign bit of an int.
  header.uCallId = static_cast<std::uint32_t>(bytes[12] | (bytes[13] << 8) | (bytes[14] << 16)) |
                   (static_cast<std::uint32_t>(bytes[15]) << 24);
  return true;
}

// Serves bind and alter_context, whose bodies are the same; type tells them apart. Each element
// takes 24 bytes plus 20 for each transfer syntax, so the next one starts aligned to 4 again.
std::vector<std::uint8_t> vEncodeBind(ePduType type, std::uint32_t callId, const SBind& bind) {
  CNdrWriter w;
  WriteHeader(w, type, kFirstFrag | kLastFrag, callId);
  w.WriteUInt16(bind.uMaxXmit);
  w.WriteUInt16(bind.uMaxRecv);
  w.WriteUInt32(bind.uAssocGroup);
  w.WriteUInt8(static_cast<std::uint8_t>(bind.vElements.size()));
  w.WriteUInt8(0);
  w.WriteUInt16(0);
  for (const SContextElement& element : bind.vElements) {
    w.WriteUInt16(element.uContextId);
    w.WriteUInt8(static_cast<std::uint8_t>(element.vTransferSyntaxes.size()));
    w.WriteUInt8(0);
    WriteSyntax(w, element.abstractSyntax);
    for (const SRpcSyntaxId& transfer : element.vTransferSyntaxes) WriteSyntax(w, transfer);
  }
  return vFinish(w);
}

std::vector<std::uint8_t> vEncodeBindAck(ePduType type, std::uint32_t callId, const SBindAck& ack) {
  CNdrWriter w;
  WriteHeader(w, type, kFirstFrag | kLastFrag, callId);
  w.WriteUInt16(ack.uMaxXmit);
  w.WriteUInt16(ack.uMaxRecv);
  w.WriteUInt32(ack.uAssocGroup);
  if (ack.sSecondaryAddress.empty()) {
    w.WriteUInt16(0);
  } else {
    // The length on the wire counts the terminating zero, which std::string keeps right behind its
    // characters, so size() + 1 bytes can be read from data().
    w.WriteUInt16(static_cast<std::uint16_t>(ack.sSecondaryAddress.size() + 1));
    w.WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(ack.sSecondaryAddress.data()),
                           ack.sSecondaryAddress.size() + 1));
  }
  // The address can end at any offset, but the result list starts on a multiple of 4. The address
  // "135" takes bytes 26 to 29, so two bytes of padding follow and the count is at 32; without an
  // address it is at 28.
  w.Align(4);
  w.WriteUInt8(static_cast<std::uint8_t>(ack.vResults.size()));
  w.WriteUInt8(0);
  w.WriteUInt16(0);
  for (const SBindResult& result : ack.vResults) {
    w.WriteUInt16(result.uResult);
    w.WriteUInt16(result.uReason);
    WriteSyntax(w, result.transferSyntax);
  }
  return vFinish(w);
}

std::vector<std::uint8_t> vEncodeBindNak(std::uint32_t callId, std::uint16_t reason) {
  CNdrWriter w;
  WriteHeader(w, ePduBindNak, kFirstFrag | kLastFrag, callId);
  w.WriteUInt16(reason);
  w.WriteUInt8(1);  // one supported version: 5.0
  w.WriteUInt8(5);
  w.WriteUInt8(0);
  return vFinish(w);
}

std::vector<std::uint8_t> vEncodeFault(std::uint32_t callId, std::uint16_t contextId, std::uint32_t status,
                                       bool didNotExecute) {
  CNdrWriter w;
  // A fault is sent as a single fragment, so it carries both the first and the last flag: 0x03, or
  // 0x23 when the call did not execute.
  WriteHeader(w, ePduFault, kFirstFrag | kLastFrag | (didNotExecute ? kDidNotExecute : 0), callId);
  w.WriteUInt32(0);  // alloc_hint
  w.WriteUInt16(contextId);
  w.WriteUInt8(0);  // cancel_count
  w.WriteUInt8(0);
  w.WriteUInt32(status);
  // Reserved word after the status, which makes the PDU 32 bytes long with no stub data;
  // oDecodeCall steps over it.
  w.WriteUInt32(0);
  return vFinish(w);
}

std::vector<std::uint8_t> vEncodeShutdown(std::uint32_t callId) {
  CNdrWriter w;
  WriteHeader(w, ePduShutdown, kFirstFrag | kLastFrag, callId);
  return vFinish(w);
}

SFragmentPlan PlanFragments(ePduType type, std::uint32_t callId, std::uint16_t contextId, std::uint16_t opnum,
                            std::size_t stubSize, std::uint16_t maxFrag) {
  SFragmentPlan plan;
  // Whole multiples of 8 per fragment keep every fragment's stub aligned.
  plan.uChunk = std::max<std::size_t>(8, (maxFrag - kRequestHeaderSize) & ~std::size_t{7});
  std::size_t offset = 0;
  // The test comes at the end so that empty stub data still gives one header, with both flags set
  // and a length of 24. For 6000 bytes and maxFrag 5840 there are two: 5816 bytes with the first
  // flag, then 184 with the last flag.
  do {
    const std::size_t n = std::min(plan.uChunk, stubSize - offset);
    std::uint8_t flags = 0;
    if (offset == 0) flags |= kFirstFrag;
    if (offset + n == stubSize) flags |= kLastFrag;
    const std::size_t length = kRequestHeaderSize + n;
    // Goes out as alloc_hint: the stub bytes from this fragment to the end, so 6000 and then 184
    // in the example above.
    const auto remaining = static_cast<std::uint32_t>(stubSize - offset);
    plan.vHeaders.push_back({
        5, 0, type, flags, 0x10, 0, 0, 0,
        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0, 0,
        static_cast<std::uint8_t>(callId), static_cast<std::uint8_t>(callId >> 8),
        static_cast<std::uint8_t>(callId >> 16), static_cast<std::uint8_t>(callId >> 24),
        static_cast<std::uint8_t>(remaining), static_cast<std::uint8_t>(remaining >> 8),
        static_cast<std::uint8_t>(remaining >> 16), static_cast<std::uint8_t>(remaining >> 24),
        static_cast<std::uint8_t>(contextId), static_cast<std::uint8_t>(contextId >> 8),
        // request: opnum; response: cancel_count and a reserved byte
        static_cast<std::uint8_t>(type == ePduRequest ? opnum : 0),
        static_cast<std::uint8_t>(type == ePduRequest ? opnum >> 8 : 0)});
    offset += n;
  } while (offset < stubSize);
  return plan;
}

std::vector<std::uint8_t> vEncodeFragments(ePduType type, std::uint32_t callId, std::uint16_t contextId,
                                           std::uint16_t opnum, std::span<const std::uint8_t> stub,
                                           std::uint16_t maxFrag) {
  const SFragmentPlan plan = PlanFragments(type, callId, contextId, opnum, stub.size(), maxFrag);
  std::vector<std::uint8_t> out;
  out.reserve(stub.size() + plan.vHeaders.size() * kRequestHeaderSize);
  std::size_t offset = 0;
  for (const auto& header : plan.vHeaders) {
    // Must be the same split as in PlanFragments, or the bytes behind a header would not match the
    // length it states.
    const std::size_t n = std::min(plan.uChunk, stub.size() - offset);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), stub.begin() + static_cast<std::ptrdiff_t>(offset),
               stub.begin() + static_cast<std::ptrdiff_t>(offset + n));
    offset += n;
  }
  return out;
}

bool oDecodeBind(std::span<const std::uint8_t> pdu, SBind& bind) {
  const std::span<const std::uint8_t> body = Body(pdu);
  if (body.empty()) return false;
  try {
    CNdrReader r(body);
    // The reader starts at the header and reads past it, rather than starting at the body, so that
    // its alignment counts from the start of the PDU.
    r.vReadBytes(kHeaderSize);
    bind.uMaxXmit = r.uReadUInt16();
    bind.uMaxRecv = r.uReadUInt16();
    bind.uAssocGroup = r.uReadUInt32();
    const std::uint8_t count = r.uReadUInt8();
    r.uReadUInt8();
    r.uReadUInt16();
    // The fields are stored as they are read, so after a false return bind may be partly filled.
    bind.vElements.clear();
    for (std::uint8_t i = 0; i < count; ++i) {
      SContextElement element;
      element.uContextId = r.uReadUInt16();
      const std::uint8_t transfers = r.uReadUInt8();
      r.uReadUInt8();
      element.abstractSyntax = ReadSyntax(r);
      for (std::uint8_t t = 0; t < transfers; ++t) element.vTransferSyntaxes.push_back(ReadSyntax(r));
      bind.vElements.push_back(std::move(element));
    }
    return true;
  } catch (const CRpcException&) {
    return false;
  }
}

bool oDecodeBindAck(std::span<const std::uint8_t> pdu, SBindAck& ack) {
  const std::span<const std::uint8_t> body = Body(pdu);
  if (body.empty()) return false;
  try {
    CNdrReader r(body);
    r.vReadBytes(kHeaderSize);
    ack.uMaxXmit = r.uReadUInt16();
    ack.uMaxRecv = r.uReadUInt16();
    ack.uAssocGroup = r.uReadUInt32();
    const std::uint16_t addressLength = r.uReadUInt16();
    const std::vector<std::uint8_t> address = r.vReadBytes(addressLength);
    // Cuts the address at its first zero, or takes all of it when there is none; a length of 0
    // gives an empty string.
    ack.sSecondaryAddress.assign(address.begin(), std::find(address.begin(), address.end(), 0));
    r.Align(4);
    const std::uint8_t count = r.uReadUInt8();
    r.uReadUInt8();
    r.uReadUInt16();
    ack.vResults.clear();
    for (std::uint8_t i = 0; i < count; ++i) {
      SBindResult result;
      result.uResult = r.uReadUInt16();
      result.uReason = r.uReadUInt16();
      result.transferSyntax = ReadSyntax(r);
      ack.vResults.push_back(result);
    }
    return true;
  } catch (const CRpcException&) {
    return false;
  }
}

bool oDecodeBindNak(std::span<const std::uint8_t> pdu, std::uint16_t& reason) {
  const std::span<const std::uint8_t> body = Body(pdu);
  // Only the reason is needed, so the list of supported versions behind it may be absent.
  if (body.size() < kHeaderSize + 2) return false;
  reason = static_cast<std::uint16_t>(body[16] | (body[17] << 8));
  return true;
}

// The header must be the one decoded from this same pdu, as its type and flags decide the layout.
// On success call.stub is a view into pdu and lives no longer than those bytes.
bool oDecodeCall(std::span<const std::uint8_t> pdu, const SPduHeader& header, SCallPdu& call) {
  const std::span<const std::uint8_t> body = Body(pdu);
  std::size_t offset = kRequestHeaderSize;
  if (header.uType == ePduRequest && (header.uFlags & kObjectUuid)) offset += 16;
  if (header.uType == ePduFault) offset += 4;  // the status; a reserved word may follow
  // Covers every fixed field read below: 24 bytes, 40 for a request with an object UUID, 28 for a
  // fault.
  if (body.size() < offset) return false;
  call.uAllocHint = static_cast<std::uint32_t>(body[16] | (body[17] << 8) | (body[18] << 16)) |
                    (static_cast<std::uint32_t>(body[19]) << 24);
  call.uContextId = static_cast<std::uint16_t>(body[20] | (body[21] << 8));
  call.uOpnum = header.uType == ePduRequest ? static_cast<std::uint16_t>(body[22] | (body[23] << 8)) : 0;
  call.uStatus = header.uType == ePduFault
                     ? static_cast<std::uint32_t>(body[24] | (body[25] << 8) | (body[26] << 16)) |
                           (static_cast<std::uint32_t>(body[27]) << 24)
                     : 0;
  // Skips the reserved word only as far as it is there: a fault of 28 bytes or of 32 has empty
  // stub data, one of 40 has 8 bytes.
  if (header.uType == ePduFault) offset = std::min(body.size(), offset + 4);
  call.stub = body.subspan(offset);
  return true;
}

}  // namespace rpcpdu
