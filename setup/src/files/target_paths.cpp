// The check of a path the installer writes or deletes: ".." never climbs
// above the system root nor out of the installation folder, and no link on
// the way leads out of the system root or out of the installation folder.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "description/description.h"
#include "files/file_ops.h"
#include "fundel/paths.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "vars/vars.h"

namespace {

// The levels of a path after "." and ".." are applied; false when ".."
// climbs above its start.
bool oResolveLevels(const std::string& path, std::vector<std::string>& levels) {
  levels.clear();
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string level = path.substr(start, end - start);
    start = end + 1;
    if (level.empty() || level == ".") continue;
    if (level != "..") {
      levels.push_back(level);
      continue;
    }
    if (levels.empty()) return false;
    levels.pop_back();
  }
  return true;
}

// True when the levels begin with all of `base`'s.
bool oBeginsWith(const std::vector<std::string>& levels, const std::vector<std::string>& base) {
  if (base.size() > levels.size()) return false;
  for (std::size_t index = 0; index < base.size(); ++index)
    if (levels[index] != base[index]) return false;
  return true;
}

std::string sJoined(const std::vector<std::string>& levels, std::size_t count) {
  std::string path;
  for (std::size_t index = 0; index < count; ++index) path += "/" + levels[index];
  return path.empty() ? "/" : path;
}

// The resolved form of the deepest level of the path that exists on disk.
std::string sResolvedExisting(std::string onDisk) {
  for (;;) {
    char resolved[PATH_MAX];
    if (realpath(onDisk.c_str(), resolved)) return resolved;
    const std::size_t slash = onDisk.rfind('/');
    if (slash == std::string::npos || onDisk == "/") return "/";
    onDisk.resize(slash == 0 ? 1 : slash);
  }
}

bool oIsWithin(const std::string& path, const std::string& folder) {
  return folder == "/" || path == folder || path.rfind(folder + "/", 0) == 0;
}

bool oRefuse(const std::string& path, const char* reason) {
  return ReportError(msg::uInvalidPath, path + " (" + reason + ")");
}

}  // namespace

bool oCheckTargetPath(const std::string& rawPath, bool parentOnly) {
  const std::string path = sNormalizeFilePath(rawPath);
  std::vector<std::string> levels;
  if (!oResolveLevels(path, levels)) return oRefuse(rawPath, "\"..\" climbs above the system root");
  if (path.empty() || path[0] != '/') return true;  // relative: a source on the medium
  std::vector<std::string> instLevels;
  const std::string instPath = sNormalizeFilePath(sGetSetupVar("InstPath"));
  const bool hasInstPath = !instPath.empty() && instPath[0] == '/' && oResolveLevels(instPath, instLevels) &&
                           !instLevels.empty();
  if (hasInstPath && path.find("..") != std::string::npos) {
    // Written as a path inside the installation folder, it stays there.
    std::vector<std::string> written;
    const std::string head = path.substr(0, path.find("/.."));
    oResolveLevels(head, written);
    if (oBeginsWith(written, instLevels) && !oBeginsWith(levels, instLevels))
      return oRefuse(rawPath, "\"..\" climbs out of the installation folder");
  }
  // Links: the deepest existing level on the way, resolved, stays below the
  // system root, and inside the installation folder when it is named there.
  const std::size_t count = parentOnly && !levels.empty() ? levels.size() - 1 : levels.size();
  const std::string onDisk = sSystemPath(sJoined(levels, count));
  const std::string resolved = sResolvedExisting(onDisk);
  const std::string root = sResolvedExisting(sGetSystemRoot());
  if (!oIsWithin(resolved, root)) return oRefuse(rawPath, "a link leads out of the system root");
  if (hasInstPath && oBeginsWith(std::vector<std::string>(levels.begin(), levels.begin() + count), instLevels)) {
    const std::string instOnDisk = sResolvedExisting(sSystemPath(sJoined(instLevels, instLevels.size())));
    if (!oIsWithin(resolved, instOnDisk)) return oRefuse(rawPath, "a link leads out of the installation folder");
  }
  return true;
}
