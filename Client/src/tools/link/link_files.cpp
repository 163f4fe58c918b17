// The static file service of the link server: files below the web root.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "quillon/tools/link_replies.h"
#include "quillon/tools/link_server.h"

namespace fs = std::filesystem;

namespace {

// The path of the target below the root, step by step; false when the target
// climbs above the root.
bool oJoinBelow(const fs::path& root, const std::string& target, fs::path& path) {
  // Works on the text alone, before links are looked at. "/a/../b" goes from the root to "a", back
  // to the root and then to "b", while "/../b" is refused because the path is already at the root.
  path = root;
  std::size_t start = 0;
  // At the end of the target start becomes size + 1, which ends the loop; an empty last step after
  // a trailing "/" is merely skipped.
  while (start <= target.size()) {
    std::size_t end = target.find('/', start);
    if (end == std::string::npos) end = target.size();
    const std::string step = target.substr(start, end - start);
    start = end + 1;
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      if (path == root) return false;
      path = path.parent_path();
    } else {
      path /= step;
    }
  }
  return true;
}

// Compares whole path steps, not characters, so "/srv/web2" does not lie below "/srv/web". The
// root itself counts as below.
bool oLiesBelow(const fs::path& root, const fs::path& path) {
  const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

bool oReadWhole(const fs::path& path, std::string& bytes) {
  // Opening at the end lets tellg give the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(bytes.data(), size);
  // Cuts the buffer to what was really read, in case the file became shorter in the meantime.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

// The last step of the target ("" for the root).
std::string sLastStep(const std::string& target) {
  std::string trimmed = target;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  return trimmed.substr(trimmed.rfind('/') + 1);
}

}  // namespace

int CThreadZeranLink::iServeFile(const std::string& target, std::string& body, std::string& contentType,
                                 std::string& extraHeaders) const {
  extraHeaders += "Cache-Control: max-age=2592000\r\n";
  std::error_code error;
  const fs::path root = fs::weakly_canonical(fs::path(msWebRoot), error);
  fs::path path;
  // The order matters: oJoinBelow runs only for a target without backslash and NUL and with a
  // resolved root, and it fills in the path used below.
  if (target.find('\\') != std::string::npos || target.find('\0') != std::string::npos || error ||
      !oJoinBelow(root, target, path))
    return iReplyError(body, "Invalid resource URI", 400);
  // Symbolic links are followed, and must not lead out of the root either.
  path = fs::weakly_canonical(path, error);
  if (error || !oLiesBelow(root, path)) return iReplyError(body, "Invalid resource URI", 400);
  // Only a target whose last step has no dot can give an index page, and "index.htm" goes before
  // "index.html". If the folder has neither, the path remains a folder and ends as 404 below.
  if (sLastStep(target).find('.') == std::string::npos && fs::is_directory(path, error)) {
    for (const char* index : {"index.htm", "index.html"})
      if (fs::is_regular_file(path / index, error)) {
        path /= index;
        break;
      }
  }
  std::string bytes;
  if (!fs::is_regular_file(path, error) || !oReadWhole(path, bytes)) return iReplyError(body, "Resource not found", 404);
  std::string extension = path.extension().string();
  // ".XSL" loses its dot here and is then lowered to "xsl", the form that sGetMimeType compares
  // with.
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  contentType = sGetMimeType(extension);
  // Replaces the XML prolog that sHandleRequest has put into the body. The error replies above
  // append to it instead, so they remain XML.
  body = std::move(bytes);
  return 200;
}
