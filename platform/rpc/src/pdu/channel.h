// Reading and writing whole fragments over a byte stream, and putting the
// stub data of a fragmented call back together.
#pragma once

#include "pdu/pdu.h"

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
  // Reads exactly n bytes; false at end of stream or on an error.
  virtual bool oReadAll(void* buffer, std::size_t n) = 0;
  virtual bool oWriteAll(std::span<const std::uint8_t> bytes) = 0;
};

// A connected TCP socket; owns and closes the descriptor.
class CSocketChannel : public IRpcChannel {
 public:
  explicit CSocketChannel(int fd) : miFd(fd) {}
  ~CSocketChannel() override;
  CSocketChannel(const CSocketChannel&) = delete;
  CSocketChannel& operator=(const CSocketChannel&) = delete;
  bool oReadAll(void* buffer, std::size_t n) override;
  bool oWriteAll(std::span<const std::uint8_t> bytes) override;
  // Wakes a reader blocked on the socket (both directions are shut).
  void Interrupt();
  // True when the peer has sent something or closed while we wait for
  // nothing (an idle connection that is no longer usable).
  bool oReadable() const;
  int iFd() const { return miFd; }

 private:
  int miFd;
};

enum eFragmentRead { eFragmentOk, eFragmentClosed, eFragmentMalformed };

// One whole fragment: the header is checked (version, data representation,
// type), its length must lie between the header of its type and maxFrag.
struct SFragment {
  SPduHeader header;
  std::vector<std::uint8_t> vBytes;
};
eFragmentRead eReadFragment(IRpcChannel& channel, std::size_t maxFrag, SFragment& fragment);

enum eAssembly { eAssemblyMore, eAssemblyDone, eAssemblyOutOfOrder, eAssemblyTooLarge };

// The stub data of one request or response, fragment by fragment, at most
// kMaxStub bytes.
class CStubAssembler {
 public:
  eAssembly eAdd(const SPduHeader& header, const SCallPdu& call);
  bool oActive() const { return moActive; }
  std::uint32_t uCallId() const { return muCallId; }
  void Reset();
  std::vector<std::uint8_t> vTake();

 private:
  bool moActive = false;
  std::uint32_t muCallId = 0;
  std::vector<std::uint8_t> mvStub;
};

}  // namespace rpcpdu
