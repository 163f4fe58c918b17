// Lazily built lookup structures of the character replacement, guarded by one
// process-wide lock; readers of a built structure take no lock.
#include "special_chars_tables.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {
std::mutex gCharTableMutex;
std::atomic<std::uint16_t*> gpEntityIndex{nullptr};
std::atomic<std::uint8_t*> gpXmlNames{nullptr};

// Where two names share a code unit, these are written.
const char* const gppcPreferredNames[] = {"uml",    "half",   "Omega", "thetas", "phis", "hyphen",
                                          "rsquor", "sbquo",  "rdquor", "ldquor", "nldr", "aleph",
                                          "iff",    "asymp",  "perp",  "square"};

std::size_t uLongest(const SEntityRow* table, std::size_t count) {
  std::size_t longest = 0;
  for (std::size_t i = 0; i < count; ++i) longest = std::max(longest, std::strlen(table[i].pcName));
  return longest;
}

template <class T, class Build>
const T* pBuildOnce(std::atomic<T*>& slot, Build build) {
  T* table = slot.load(std::memory_order_acquire);
  if (table) return table;
  std::lock_guard<std::mutex> lock(gCharTableMutex);
  table = slot.load(std::memory_order_relaxed);
  if (!table) {
    table = build();
    slot.store(table, std::memory_order_release);
  }
  return table;
}
}  // namespace

const SEntityRow* pFindEntity(const SEntityRow* table, std::size_t count, std::string_view name) {
  const SEntityRow* end = table + count;
  const SEntityRow* it = std::lower_bound(table, end, name, [](const SEntityRow& row, std::string_view n) {
    return std::string_view(row.pcName) < n;
  });
  return it != end && std::string_view(it->pcName) == name ? it : nullptr;
}

std::size_t uLongestGeneralName() {
  static const std::size_t longest = uLongest(gaGeneralEntities, guGeneralEntityCount);
  return longest;
}

std::size_t uLongestIsoName() {
  static const std::size_t longest = uLongest(gaIsoEntities, guIsoEntityCount);
  return longest;
}

const std::uint16_t* pGetEntityIndex() {
  return pBuildOnce(gpEntityIndex, [] {
    auto* index = new std::uint16_t[0x10000];
    std::fill(index, index + 0x10000, std::uint16_t{0xFFFF});
    for (std::size_t i = 0; i < guGeneralEntityCount; ++i)
      index[gaGeneralEntities[i].uValue] = static_cast<std::uint16_t>(i);
    for (const char* name : gppcPreferredNames) {
      const SEntityRow* row = pFindEntity(gaGeneralEntities, guGeneralEntityCount, name);
      index[row->uValue] = static_cast<std::uint16_t>(row - gaGeneralEntities);
    }
    return index;
  });
}

const std::uint8_t* pGetXmlNameTable() {
  return pBuildOnce(gpXmlNames, [] {
    auto* table = new std::uint8_t[0x10000]();
    for (std::size_t i = 0; i < guXmlNameCharCount; ++i)
      std::fill(table + gaXmlNameChar[i].uFirst, table + gaXmlNameChar[i].uLast + 1, std::uint8_t{2});
    for (std::size_t i = 0; i < guXmlNameStartCount; ++i)
      std::fill(table + gaXmlNameStart[i].uFirst, table + gaXmlNameStart[i].uLast + 1, std::uint8_t{1});
    return table;
  });
}

void FreeCharTables() {
  delete[] gpEntityIndex.exchange(nullptr);
  delete[] gpXmlNames.exchange(nullptr);
}
