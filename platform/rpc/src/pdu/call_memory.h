// The memory that unfinished calls may hold over all connections of a server:
// a byte count that the stub assemblers take from before they grow and give
// back when their call is done.
#pragma once

#include <atomic>
#include <cstddef>

namespace rpcpdu {

class CCallMemory {
 public:
  explicit CCallMemory(std::size_t limit = 0) : muLimit(limit) {}
  void SetLimit(std::size_t limit) { muLimit = limit; }
  // Takes n bytes; false (nothing taken) when they would pass the limit.
  bool oTake(std::size_t n) {
    std::size_t used = muUsed.load();
    do {
      if (n > muLimit || used > muLimit - n) return false;
    } while (!muUsed.compare_exchange_weak(used, used + n));
    return true;
  }
  void Give(std::size_t n) { muUsed -= n; }
  std::size_t uUsed() const { return muUsed.load(); }

 private:
  std::size_t muLimit;
  std::atomic<std::size_t> muUsed{0};
};

}  // namespace rpcpdu
