// Arbitrary request bytes through the link server's request handling (no
// socket, no server calls: link ids that resolve need a binding and fail).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "quillon/tools/link_server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path root = [] {
    const auto folder = std::filesystem::temp_directory_path() / "quillon_fuzz_link_root";
    std::filesystem::create_directories(folder);
    return folder;
  }();
  static const CThreadZeranLink server(root.string(), 8283);
  const std::string request(reinterpret_cast<const char*>(data), size);
  const std::string reply = server.sHandleRequest(request.substr(0, 4096));
  if (!reply.starts_with("HTTP/1.1 ")) __builtin_trap();
  return 0;
}
