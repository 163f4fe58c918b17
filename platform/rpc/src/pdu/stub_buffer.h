// The bytes of one call's stub data while its fragments come in. Large room
// is mapped pages of its own: growing moves the pages instead of copying
// them, and room given up goes back to the system at once, so that the
// memory the server's calls count is the memory the process holds (the heap
// would keep freed blocks of the connections' threads for itself). Small
// room comes from the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rpcpdu {

class CStubBuffer {
 public:
  CStubBuffer() = default;
  ~CStubBuffer() { Release(); }
  CStubBuffer(const CStubBuffer&) = delete;
  CStubBuffer& operator=(const CStubBuffer&) = delete;

  std::size_t uSize() const { return muSize; }
  std::size_t uCapacity() const { return muCapacity; }
  std::span<const std::uint8_t> View() const { return {mpData, muSize}; }
  // The room Reserve(n) makes.
  static std::size_t uRoomFor(std::size_t n);
  // Grows the room to uRoomFor(n) bytes; throws std::bad_alloc.
  void Reserve(std::size_t n);
  // Appends within the room Reserve made.
  void Append(std::span<const std::uint8_t> bytes);
  void Clear() { muSize = 0; }
  // Gives the room back.
  void Release();
  // The bytes as a vector of their own; the buffer is released.
  std::vector<std::uint8_t> vTake();

 private:
  std::uint8_t* mpData = nullptr;
  std::size_t muSize = 0;
  std::size_t muCapacity = 0;
};

}  // namespace rpcpdu
