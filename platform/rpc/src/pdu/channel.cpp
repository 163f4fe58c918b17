// Fragment framing over a stream socket.
#include "pdu/channel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <poll.h>
#include <sys/uio.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rpcpdu {

CSocketChannel::~CSocketChannel() { Close(); }

void CSocketChannel::Close() {
  if (miFd >= 0) ::close(miFd);
  miFd = -1;
}

bool CSocketChannel::oPeek(std::size_t n, std::span<const std::uint8_t>& view) {
  if (n > mvBuffer.size()) return false;
  while (muEnd - muBegin < n) {
    // Room for at least a whole fragment behind the unread bytes.
    if (mvBuffer.size() - muEnd < kMaxFragment) {
      std::memmove(mvBuffer.data(), mvBuffer.data() + muBegin, muEnd - muBegin);
      muEnd -= muBegin;
      muBegin = 0;
    }
    int wait = miReadTimeout;
    if (miIdleLimit >= 0) {
      const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mLastWhole);
      if (idle.count() >= miIdleLimit) return false;  // no whole fragment for too long
      const auto left = static_cast<int>(miIdleLimit - idle.count());
      wait = wait < 0 ? left : std::min(wait, left);
    }
    if (wait >= 0) {
      pollfd p{miFd, POLLIN, 0};
      const int ready = ::poll(&p, 1, wait);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;  // silent for too long
    }
    const ssize_t got = ::recv(miFd, mvBuffer.data() + muEnd, mvBuffer.size() - muEnd, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) moTimedOut = true;
    if (got <= 0) return false;
    muEnd += static_cast<std::size_t>(got);
  }
  view = std::span<const std::uint8_t>(mvBuffer.data() + muBegin, n);
  return true;
}

bool CSocketChannel::oWriteAll(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  while (n > 0) {
    const ssize_t sent = ::send(miFd, p, n, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) moTimedOut = true;
    if (sent <= 0) return false;
    p += sent;
    n -= static_cast<std::size_t>(sent);
  }
  mLastWhole = std::chrono::steady_clock::now();
  return true;
}

bool CSocketChannel::oWriteIfRoom(std::span<const std::uint8_t> bytes) {
  const ssize_t sent = ::send(miFd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  return sent == static_cast<ssize_t>(bytes.size());
}

bool IRpcChannel::oWriteGather(std::span<const std::span<const std::uint8_t>> parts) {
  for (const auto& part : parts)
    if (!oWriteAll(part)) return false;
  return true;
}

bool CSocketChannel::oWriteGather(std::span<const std::span<const std::uint8_t>> parts) {
  std::vector<iovec> vectors;
  vectors.reserve(parts.size());
  for (const auto& part : parts)
    if (!part.empty()) vectors.push_back({const_cast<std::uint8_t*>(part.data()), part.size()});
  std::size_t first = 0;
  while (first < vectors.size()) {
    msghdr message{};
    message.msg_iov = vectors.data() + first;
    message.msg_iovlen = std::min<std::size_t>(vectors.size() - first, IOV_MAX);
    ssize_t sent = ::sendmsg(miFd, &message, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) moTimedOut = true;
    if (sent <= 0) return false;
    // Skip what went out, part by part.
    while (first < vectors.size() && static_cast<std::size_t>(sent) >= vectors[first].iov_len) {
      sent -= static_cast<ssize_t>(vectors[first].iov_len);
      ++first;
    }
    if (sent > 0) {
      vectors[first].iov_base = static_cast<std::uint8_t*>(vectors[first].iov_base) + sent;
      vectors[first].iov_len -= static_cast<std::size_t>(sent);
    }
  }
  mLastWhole = std::chrono::steady_clock::now();
  return true;
}

bool oWriteFragments(IRpcChannel& channel, ePduType type, std::uint32_t callId, std::uint16_t contextId,
                     std::uint16_t opnum, std::span<const std::uint8_t> stub, std::uint16_t maxFrag) {
  const SFragmentPlan plan = PlanFragments(type, callId, contextId, opnum, stub.size(), maxFrag);
  std::vector<std::span<const std::uint8_t>> parts;
  parts.reserve(2 * plan.vHeaders.size());
  std::size_t offset = 0;
  for (const auto& header : plan.vHeaders) {
    const std::size_t n = std::min(plan.uChunk, stub.size() - offset);
    parts.emplace_back(header);
    parts.push_back(stub.subspan(offset, n));
    offset += n;
  }
  return channel.oWriteGather(parts);
}

void CSocketChannel::Interrupt() {
  if (miFd >= 0) ::shutdown(miFd, SHUT_RDWR);
}

bool CSocketChannel::oReadable() const {
  if (muBegin != muEnd) return true;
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
      return kHeaderSize + 16;
    case ePduBindNak:
      return kHeaderSize + 2;
    default:
      return kHeaderSize;
  }
}

}  // namespace

eFragmentRead eReadFragment(IRpcChannel& channel, std::size_t maxFrag, SFragment& fragment) {
  std::span<const std::uint8_t> view;
  if (!channel.oPeek(kHeaderSize, view)) return eFragmentClosed;
  if (!oDecodeHeader(view, fragment.header)) return eFragmentMalformed;
  const std::size_t length = fragment.header.uFragLength;
  if (length < uLeastLength(fragment.header.uType) || length > maxFrag) return eFragmentMalformed;
  if (!channel.oPeek(length, view)) return eFragmentClosed;
  channel.Consume(length);
  fragment.bytes = view;
  return eFragmentOk;
}

eAssembly CStubAssembler::eAdd(const SPduHeader& header, const SCallPdu& call) {
  if (header.uFlags & kFirstFrag) {
    Reset();
    moActive = true;
    muCallId = header.uCallId;
    if (call.uAllocHint > kMaxStub) return eAssemblyTooLarge;
    if (!oMakeRoom(std::max<std::size_t>(call.uAllocHint, call.stub.size()))) return eRefused(eAssemblyNoMemory);
  } else if (!moActive || header.uCallId != muCallId) {
    return eAssemblyOutOfOrder;
  }
  if (call.stub.size() > kMaxStub - mStub.uSize()) return eRefused(eAssemblyTooLarge);
  if (!oMakeRoom(mStub.uSize() + call.stub.size())) return eRefused(eAssemblyNoMemory);
  mStub.Append(call.stub);
  return (header.uFlags & kLastFrag) ? eAssemblyDone : eAssemblyMore;
}

eAssembly CStubAssembler::eRefused(eAssembly why) {
  moActive = false;  // a later fragment of the call would leave a gap in its bytes
  return why;
}

bool CStubAssembler::oMakeRoom(std::size_t n) {
  const std::size_t capacity = mStub.uCapacity();
  if (n <= capacity) {
    // Room kept from an earlier call counts once this call uses it.
    if (mpMemory && muTaken < capacity) {
      if (!mpMemory->oTake(capacity - muTaken)) return false;
      muTaken = capacity;
    }
    return true;
  }
  const std::size_t grown = CStubBuffer::uRoomFor(std::min(std::max(n, 2 * capacity), kMaxStub));
  if (mpMemory) {
    if (!mpMemory->oTake(grown - muTaken)) return false;
    muTaken = grown;
  }
  mStub.Reserve(grown);
  return true;
}

void CStubAssembler::GiveBack() {
  if (mpMemory) mpMemory->Give(muTaken);
  muTaken = 0;
}

void CStubAssembler::Reset() {
  // Memory of an ordinary call is kept for the next one, that of a large one not.
  constexpr std::size_t kKeptCapacity = 256u << 10;
  moActive = false;
  muCallId = 0;
  GiveBack();
  if (mStub.uCapacity() > kKeptCapacity)
    mStub.Release();
  else
    mStub.Clear();
}

std::vector<std::uint8_t> CStubAssembler::vTake() {
  moActive = false;
  GiveBack();
  return mStub.vTake();
}

}  // namespace rpcpdu
