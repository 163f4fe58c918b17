// Where an element's memory comes from: each allocation starts with a
// record of its pool (none: the heap) and its length, read again when the
// element is deleted.
#include <cstddef>
#include <memory_resource>
#include <new>

#include "metafold/element.h"

namespace {

struct alignas(std::max_align_t) SElementOrigin {
  std::pmr::memory_resource* pStore;
  std::size_t uBytes;
};

}  // namespace

void* CStructCGM::operator new(std::size_t size, std::pmr::memory_resource* store) {
  const std::size_t bytes = sizeof(SElementOrigin) + size;
  void* memory = store ? store->allocate(bytes, alignof(SElementOrigin)) : ::operator new(bytes);
  auto* origin = ::new (memory) SElementOrigin{store, bytes};
  return origin + 1;
}

void CStructCGM::operator delete(void* element) {
  if (!element) return;
  SElementOrigin* origin = static_cast<SElementOrigin*>(element) - 1;
  if (origin->pStore)
    origin->pStore->deallocate(origin, origin->uBytes, alignof(SElementOrigin));
  else
    ::operator delete(origin);
}
