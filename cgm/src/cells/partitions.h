// The parameter bytes of an element across the partitions of a long-form
// encoding, bounded by the element's length.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "metafold/element.h"

namespace metafold_cells {

// Calls visit(data, length) for the parameter bytes of each partition in order.
template <class F>
void ForEachPartition(const SInfo& info, F visit) {
  if (!info.pcData || info.uLen == 0xFFFFFFFF) return;
  if (!info.oLongForm) {
    visit(info.pcData + 2, static_cast<std::uint64_t>(info.uLen));
    return;
  }
  const std::uint64_t end = static_cast<std::uint64_t>(info.uLen) + 2;
  std::uint64_t word = 2;
  while (word + 2 <= end) {
    const auto head = static_cast<unsigned>(static_cast<unsigned short>(CStructCGM::sGetShort(info.pcData + word)));
    const std::uint64_t part = std::min<std::uint64_t>(head & CStructCGM::kPartitionLength, end - word - 2);
    visit(info.pcData + word + 2, part);
    word += 2 + part;
    if (!(head & CStructCGM::kPartitionFollows)) break;
  }
}

// Number of parameter bytes, partition words left out.
inline std::uint64_t uJoinedParamLen(const SInfo& info) {
  std::uint64_t total = 0;
  ForEachPartition(info, [&](const char*, std::uint64_t length) { total += length; });
  return total;
}

// Copies length parameter bytes from the joined offset on; returns the
// bytes copied (fewer at the end of the element).
inline std::uint64_t uCopyJoinedParams(const SInfo& info, std::uint64_t offset, std::uint64_t length, char* out) {
  std::uint64_t base = 0, copied = 0;
  ForEachPartition(info, [&](const char* data, std::uint64_t part) {
    if (copied < length && offset + copied < base + part) {
      const std::uint64_t within = offset + copied - base;
      const std::uint64_t chunk = std::min(length - copied, part - within);
      std::memcpy(out + copied, data + within, chunk);
      copied += chunk;
    }
    base += part;
  });
  return copied;
}

}  // namespace metafold_cells
