// Arbitrary bytes as the publisher configuration of a moved cache: the file
// is either left as it was or replaced whole by its adapted form; no other
// file is left beside it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "quillon/tools/options_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path cache = [] {
    const auto folder = std::filesystem::temp_directory_path() / "quillon_fuzz_publish_cache";
    std::filesystem::create_directories(folder / "__Publish" / "__WorkPublish");
    return folder;
  }();
  const std::filesystem::path file = cache / "__Publish" / "__WorkPublish" / "Publish.xml";
  const std::string original(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
  std::string expected = original;
  try {
    std::string adapted;
    if (oAdaptPublishText(original, cache.wstring(), adapted)) expected = adapted;
  } catch (...) {
  }
  std::wstring description;
  uAdaptPublishXml(cache.wstring(), description);
  std::ifstream in(file, std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (now != expected) __builtin_trap();
  if (std::distance(std::filesystem::directory_iterator(file.parent_path()), std::filesystem::directory_iterator()) != 1)
    __builtin_trap();
  return 0;
}
