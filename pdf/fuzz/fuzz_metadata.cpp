// The metadata reader on any bytes: the information dictionary, every
// value decoded, every date converted.
#include <cstdint>
#include <map>
#include <string>

#include "helper/metadata_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::map<std::string, std::string> info = FolivoInfoDictionary(bytes);
  for (const auto& entry : info) (void)dFolivoPdfDate(entry.second);
  // A dictionary scan from every early position, as the lookups start
  // anywhere in a file.
  for (std::size_t start = 0; start < size && start < 64; ++start) {
    std::map<std::string, std::string> entries;
    FolivoScanDictionary(bytes, start, entries);
  }
  return 0;
}
