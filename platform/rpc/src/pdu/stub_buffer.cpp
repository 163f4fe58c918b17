/*
 * Keeps stub data in one growing block, on the heap while small and in anonymous mapped pages from
 * 128 KiB on. The capacity alone tells which kind the block is, so Reserve and Release both decide
 * by it. Append does not grow the block: Reserve must have made the room first.
 */
#include "pdu/stub_buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace rpcpdu {

namespace {

// Room from here on is mapped pages.
constexpr std::size_t kMappedFrom = 128u << 10;

bool oMapped(std::size_t capacity) { return capacity >= kMappedFrom; }

std::size_t uWholePages(std::size_t n) {
  // Rounds up: with pages of 4096 bytes, 131073 becomes 135168.
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (n + page - 1) / page * page;
}

}  // namespace

std::size_t CStubBuffer::uRoomFor(std::size_t n) { return oMapped(n) ? uWholePages(n) : n; }

void CStubBuffer::Reserve(std::size_t n) {
  if (n <= muCapacity) return;
  const std::size_t room = uRoomFor(n);
  // Kept apart from mpData until the growth has succeeded, so that on bad_alloc the old block and
  // its bytes remain.
  void* grown = nullptr;
  if (!oMapped(room)) {
    grown = std::realloc(mpData, room);
    if (grown == nullptr) throw std::bad_alloc();
  } else if (oMapped(muCapacity)) {
    // Moves the mapping if it must, without copying the bytes here.
    grown = ::mremap(mpData, muCapacity, room, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) throw std::bad_alloc();
  } else {
    grown = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    if (muSize > 0) std::memcpy(grown, mpData, muSize);
    std::free(mpData);
  }
  mpData = static_cast<std::uint8_t*>(grown);
  muCapacity = room;
}

void CStubBuffer::Append(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  std::memcpy(mpData + muSize, bytes.data(), bytes.size());
  muSize += bytes.size();
}

void CStubBuffer::Release() {
  if (oMapped(muCapacity))
    ::munmap(mpData, muCapacity);
  else
    std::free(mpData);
  mpData = nullptr;
  muSize = muCapacity = 0;
}

std::vector<std::uint8_t> CStubBuffer::vTake() {
  std::vector<std::uint8_t> bytes(mpData, mpData + muSize);
  Release();
  return bytes;
}

}  // namespace rpcpdu
