// The memory of the elements a file object reads: taken in blocks of one
// size, so that the heap hands the same blocks to the next file, and given
// back all at once. A request larger than a small part of a block gets
// memory of its own, given back as soon as it is deallocated.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

class CElementPool final : public std::pmr::memory_resource {
 public:
  CElementPool() = default;
  CElementPool(const CElementPool&) = delete;
  CElementPool& operator=(const CElementPool&) = delete;
  ~CElementPool() override { Release(); }

  // Gives every block back; what was taken from them must be gone.
  void Release();

  static constexpr std::size_t kBlockBytes = 64 * 1024;
  static constexpr std::size_t kOwnBytes = kBlockBytes / 8;  // from here up: memory of its own

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::vector<void*> mvBlocks;
  char* mpcNext = nullptr;
  std::size_t muLeft = 0;
};
