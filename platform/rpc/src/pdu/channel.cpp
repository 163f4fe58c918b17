// Fragment framing over a stream socket.
#include "pdu/channel.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rpcpdu {

CSocketChannel::~CSocketChannel() {
  if (miFd >= 0) ::close(miFd);
}

bool CSocketChannel::oReadAll(void* buffer, std::size_t n) {
  auto* p = static_cast<std::uint8_t*>(buffer);
  while (n > 0) {
    const ssize_t got = ::recv(miFd, p, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool CSocketChannel::oWriteAll(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  while (n > 0) {
    const ssize_t sent = ::send(miFd, p, n, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    p += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

void CSocketChannel::Interrupt() { ::shutdown(miFd, SHUT_RDWR); }

bool CSocketChannel::oReadable() const {
  pollfd p{miFd, POLLIN, 0};
  return ::poll(&p, 1, 0) != 0;
}

namespace {

std::size_t uLeastLength(std::uint8_t type) {
  switch (type) {
    case ePduRequest:
    case ePduResponse:
      return kRequestHeaderSize;
    case ePduFault:
      return kRequestHeaderSize + 4;
    case ePduBind:
    case ePduAlterContext:
      return kHeaderSize + 12;
    case ePduBindAck:
    case ePduAlterContextResp:
      return kHeaderSize + 14;
    case ePduBindNak:
      return kHeaderSize + 2;
    default:
      return kHeaderSize;
  }
}

}  // namespace

eFragmentRead eReadFragment(IRpcChannel& channel, std::size_t maxFrag, SFragment& fragment) {
  fragment.vBytes.resize(kHeaderSize);
  if (!channel.oReadAll(fragment.vBytes.data(), kHeaderSize)) return eFragmentClosed;
  if (!oDecodeHeader(fragment.vBytes, fragment.header)) return eFragmentMalformed;
  const std::size_t length = fragment.header.uFragLength;
  if (length < uLeastLength(fragment.header.uType) || length > maxFrag) return eFragmentMalformed;
  fragment.vBytes.resize(length);
  if (!channel.oReadAll(fragment.vBytes.data() + kHeaderSize, length - kHeaderSize)) return eFragmentClosed;
  return eFragmentOk;
}

eAssembly CStubAssembler::eAdd(const SPduHeader& header, const SCallPdu& call) {
  if (header.uFlags & kFirstFrag) {
    Reset();
    moActive = true;
    muCallId = header.uCallId;
    if (call.uAllocHint > kMaxStub) return eAssemblyTooLarge;
    mvStub.reserve(call.uAllocHint);
  } else if (!moActive || header.uCallId != muCallId) {
    return eAssemblyOutOfOrder;
  }
  if (call.stub.size() > kMaxStub - mvStub.size()) return eAssemblyTooLarge;
  mvStub.insert(mvStub.end(), call.stub.begin(), call.stub.end());
  return (header.uFlags & kLastFrag) ? eAssemblyDone : eAssemblyMore;
}

void CStubAssembler::Reset() {
  moActive = false;
  muCallId = 0;
  mvStub.clear();
}

std::vector<std::uint8_t> CStubAssembler::vTake() {
  moActive = false;
  return std::move(mvStub);
}

}  // namespace rpcpdu
