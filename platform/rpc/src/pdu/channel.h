// Reading and writing whole fragments over a byte stream, and putting the
// stub data of a fragmented call back together.
#pragma once

#include "pdu/call_memory.h"
#include "pdu/pdu.h"
#include "pdu/stub_buffer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace rpcpdu {

// A byte stream: a connected socket, or memory in the fuzz target.
class IRpcChannel {
 public:
  virtual ~IRpcChannel() = default;
  // Shows the next n bytes (n at most kMaxFragment) in one piece without
  // consuming them; false at end of stream or on an error. The view stays
  // valid until the next oPeek.
  virtual bool oPeek(std::size_t n, std::span<const std::uint8_t>& view) = 0;
  virtual void Consume(std::size_t n) = 0;
  virtual bool oWriteAll(std::span<const std::uint8_t> bytes) = 0;
  // Writes the parts one after the other.
  virtual bool oWriteGather(std::span<const std::span<const std::uint8_t>> parts);
  // Reads wait at most this long for the peer's next bytes (-1: as long as it
  // takes); a read that waits longer fails like the end of the stream.
  virtual void SetReadTimeout(int milliseconds) { (void)milliseconds; }
  // Reads fail like the end of the stream once this long has passed since
  // the last whole fragment was read or the last write went out (-1: never),
  // whatever bytes come meanwhile; counted afresh from this call.
  virtual void SetIdleLimit(int milliseconds) { (void)milliseconds; }
  // Writes the bytes only when that needs no waiting for the peer.
  virtual bool oWriteIfRoom(std::span<const std::uint8_t> bytes) { return oWriteAll(bytes); }
};

// A connected TCP socket; owns and closes the descriptor. Reads go through a
// buffer, so that many fragments cost one system call, and are parsed where
// they lie.
class CSocketChannel : public IRpcChannel {
 public:
  explicit CSocketChannel(int fd) : miFd(fd), mvBuffer(128 * 1024), mLastWhole(std::chrono::steady_clock::now()) {}
  ~CSocketChannel() override;
  CSocketChannel(const CSocketChannel&) = delete;
  CSocketChannel& operator=(const CSocketChannel&) = delete;
  bool oPeek(std::size_t n, std::span<const std::uint8_t>& view) override;
  void Consume(std::size_t n) override {
    mLastWhole = std::chrono::steady_clock::now();
    muBegin += n;
    if (muBegin == muEnd) muBegin = muEnd = 0;  // empty: start at the front again
  }
  bool oWriteAll(std::span<const std::uint8_t> bytes) override;
  bool oWriteGather(std::span<const std::span<const std::uint8_t>> parts) override;
  void SetReadTimeout(int milliseconds) override { miReadTimeout = milliseconds; }
  void SetIdleLimit(int milliseconds) override {
    miIdleLimit = milliseconds;
    mLastWhole = std::chrono::steady_clock::now();
  }
  bool oWriteIfRoom(std::span<const std::uint8_t> bytes) override;
  // Wakes a reader or writer blocked on the socket (both directions are shut).
  void Interrupt();
  // Closes the descriptor at once (the object may live on).
  void Close();
  // True when the peer has sent something or closed while we wait for
  // nothing (an idle connection that is no longer usable).
  bool oReadable() const;
  // True once a read or write ended because the socket's time-out passed.
  bool oTimedOut() const { return moTimedOut; }

 private:
  int miFd;
  bool moTimedOut = false;
  int miReadTimeout = -1;
  int miIdleLimit = -1;
  std::vector<std::uint8_t> mvBuffer;
  std::chrono::steady_clock::time_point mLastWhole;
  std::size_t muBegin = 0;  // unread bytes are [muBegin, muEnd)
  std::size_t muEnd = 0;
};

// Sends stub data as request or response fragments, without copying it.
bool oWriteFragments(IRpcChannel& channel, ePduType type, std::uint32_t callId, std::uint16_t contextId,
                     std::uint16_t opnum, std::span<const std::uint8_t> stub, std::uint16_t maxFrag);

enum eFragmentRead { eFragmentOk, eFragmentClosed, eFragmentMalformed };

// One whole fragment: the header is checked (version, data representation,
// type), its length must lie between the header of its type and maxFrag. The
// bytes are a view into the channel, valid until its next read.
struct SFragment {
  SPduHeader header;
  std::span<const std::uint8_t> bytes;
};
eFragmentRead eReadFragment(IRpcChannel& channel, std::size_t maxFrag, SFragment& fragment);

enum eAssembly { eAssemblyMore, eAssemblyDone, eAssemblyOutOfOrder, eAssemblyTooLarge, eAssemblyNoMemory };

// The stub data of one request or response, fragment by fragment, at most
// kMaxStub bytes. With a call memory, the room it grows into is taken from
// it first (eAssemblyNoMemory when there is none left) and given back by
// Reset and vTake. A call refused (too large, no memory) takes no further
// fragment.
class CStubAssembler {
 public:
  explicit CStubAssembler(CCallMemory* memory = nullptr) : mpMemory(memory) {}
  ~CStubAssembler() { GiveBack(); }
  CStubAssembler(const CStubAssembler&) = delete;
  CStubAssembler& operator=(const CStubAssembler&) = delete;
  eAssembly eAdd(const SPduHeader& header, const SCallPdu& call);
  bool oActive() const { return moActive; }
  std::uint32_t uCallId() const { return muCallId; }
  // The stub data put together so far; Reset keeps its memory for the next call.
  std::span<const std::uint8_t> Stub() const { return mStub.View(); }
  void Reset();
  std::vector<std::uint8_t> vTake();

 private:
  // Grows the room to hold n bytes, taking it from the call memory first.
  bool oMakeRoom(std::size_t n);
  // Ends the call: its further fragments are out of order.
  eAssembly eRefused(eAssembly why);
  void GiveBack();

  CCallMemory* mpMemory;
  std::size_t muTaken = 0;  // taken from mpMemory for the current call
  bool moActive = false;
  std::uint32_t muCallId = 0;
  CStubBuffer mStub;
};

}  // namespace rpcpdu
