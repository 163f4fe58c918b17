#include "metafold/element_pool.h"

#include <cstdint>
#include <new>

void CElementPool::Release() {
  for (void* block : mvBlocks) ::operator delete(block);
  mvBlocks.clear();
  mpcNext = nullptr;
  muLeft = 0;
}

void* CElementPool::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (bytes >= kOwnBytes || alignment > alignof(std::max_align_t))
    return ::operator new(bytes, std::align_val_t(alignment));
  // Alignments are powers of two; a new block starts at the largest usual one.
  std::size_t pad = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(mpcNext)) & (alignment - 1);
  if (pad + bytes > muLeft) {
    mvBlocks.reserve(mvBlocks.size() + 1);
    mpcNext = static_cast<char*>(::operator new(kBlockBytes));
    mvBlocks.push_back(mpcNext);
    muLeft = kBlockBytes;
    pad = 0;
  }
  char* memory = mpcNext + pad;
  mpcNext = memory + bytes;
  muLeft -= pad + bytes;
  return memory;
}

void CElementPool::do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) {
  // Memory from a block goes back with the block.
  if (bytes >= kOwnBytes || alignment > alignof(std::max_align_t))
    ::operator delete(memory, std::align_val_t(alignment));
}
