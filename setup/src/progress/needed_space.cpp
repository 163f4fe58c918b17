// The disk space the command list needs, per mounted file system.
#include <fstream>
#include <limits>
#include <sstream>

#include "commands/sections.h"
#include "description/description.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "progress/progress.h"
#include "vars/vars.h"

namespace {
constexpr std::uint64_t guMiB = 1048576;

// A mount point as mountinfo writes it: blank, tab, line feed and backslash
// as three octal digits after a backslash.
std::string sUnescapeMountPoint(const std::string& text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '\\' && pos + 3 < text.size()) {
      const std::string digits = text.substr(pos + 1, 3);
      if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        pos += 3;
        continue;
      }
    }
    out += text[pos];
  }
  return out;
}

// True when the mount point is the path or one of its parent folders.
bool oHolds(const std::string& mount, const std::string& path) {
  if (mount == "/") return true;
  return path.compare(0, mount.size(), mount) == 0 && (path.size() == mount.size() || path[mount.size()] == '/');
}
}  // namespace

std::string sGetMountPoint(const std::string& path) {
  const std::string normal = sNormalizeFilePath(path);
  if (normal.empty() || normal[0] != '/') return {};
  std::ifstream mountInfo("/proc/self/mountinfo");
  std::string line, best = "/";
  while (std::getline(mountInfo, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mount;
    if (!(fields >> id >> parent >> device >> root >> mount)) continue;
    mount = sUnescapeMountPoint(mount);
    if (mount.size() > best.size() && oHolds(mount, normal)) best = mount;
  }
  return best;
}

void AddInstallerFileSizes(std::uint64_t& entry) {
  for (const char* file : {"zeran-setup", "res/Language.xml", "res/Setup.xml", "libSetup.so"}) {
    const std::int64_t size = iGetFileSize(file);
    if (size > 0) entry += static_cast<std::uint64_t>(size);
  }
}

void CalcNeededSpace(NeededSpaceTable* table, bool exact) {
  auto& commands = rGetCommandList();
  const bool update = eGetInstState() == eInstState::Update;
  for (auto& command : commands) command->CalcWeight(update);
  if (!table) return;
  table->clear();
  const std::string installMount = sGetMountPoint(sSystemPath(sGetSetupVar("InstPath")));
  const std::string systemMount = sGetMountPoint(sSystemPath("/usr"));
  if (!installMount.empty()) AddInstallerFileSizes((*table)[installMount]);
  for (const auto& command : commands) command->AddSize(systemMount, *table);
  for (auto& [mount, bytes] : *table) {
    if (bytes) bytes += guMiB;
    if (!exact) bytes = (bytes >> 20) * 5 >> 2;
  }
}

std::uint64_t uGetTotalInstallSize() {
  NeededSpaceTable table;
  CalcNeededSpace(&table, true);
  std::uint64_t total = 0;
  for (const auto& [mount, bytes] : table) total += bytes;
  return total;
}

std::uint32_t uGetEstimatedSizeKb(std::uint64_t totalBytes) {
  const std::uint64_t kb = totalBytes / 1024;
  return kb > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                         : static_cast<std::uint32_t>(kb);
}
