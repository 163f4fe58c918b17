// The system, its folders and rights, and the disks.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

#include "description/description.h"
#include "files/file_ops.h"
#include "probes/detect.h"
#include "registry/installer_registry.h"

namespace {
constexpr const char* gpcCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

bool oReadFolder(const char* name, REGSAM flags, std::string& folder) {
  if (!oReadRegText(HKEY_LOCAL_MACHINE, gpcCurrentVersion, name, folder, flags)) {
    folder.clear();
    return false;
  }
  StripTrailingNuls(folder);
  return !folder.empty();
}
}  // namespace

void StripTrailingNuls(std::string& text) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
}

void GetWindowsVersionName(std::string& name, int& servicePack) {
  name.clear();
  servicePack = 0;
}

bool oIsWinNT() { return true; }

unsigned uGetWindowsDir(std::string& folder) {
  folder.clear();
  return 0;
}

bool oGetProgramFilesDir(std::string& folder) {
  if (!oReadFolder("ProgramFilesDir", 0, folder)) folder = "/opt";
  return true;
}

bool oGetProgramFilesDir32(std::string& folder) {
  if (!oReadFolder("ProgramFilesDir", KEY_WOW64_32KEY, folder)) folder = "/opt";
  return true;
}

bool oGetCommonFilesDir(std::string& folder) { return oReadFolder("CommonFilesDir", 0, folder); }

bool oHasWindowsSearch() { return false; }

bool oHasSmallFonts() { return rSystemFacts().screenDpiX() == 96; }

bool oIsUserAdmin() { return rSystemFacts().isAdmin(); }

bool oIsTcpIpInstalled() { return rSystemFacts().networkUp(); }

std::map<std::string, long long> GetDiskFreeMB(const std::map<std::string, std::uint64_t>& mountPoints) {
  std::map<std::string, long long> free;
  for (const auto& entry : mountPoints) {
    struct statvfs info {};
    free[entry.first] = statvfs(entry.first.c_str(), &info) == 0
                            ? static_cast<long long>(info.f_bavail * info.f_frsize / 1048576)
                            : -1;
  }
  return free;
}

bool oCanCreateFolder(const std::string& path) {
  const std::string testPath = path + "/A$B$C$X$.$#$";
  if (path.empty() || path[0] != '/' || sSystemPath(testPath).size() >= PATH_MAX) return false;
  if (oIsFolder(testPath)) return true;
  if (!oIsFolder("/")) return false;
  std::vector<std::string> created;
  bool result = true;
  for (std::size_t slash = testPath.find('/', 1); result; slash = testPath.find('/', slash + 1)) {
    const std::string folder = testPath.substr(0, slash);
    if (!oIsFolder(folder)) {
      if (mkdir(sSystemPath(folder).c_str(), 0755) != 0) result = false;
      else created.push_back(folder);
    }
    if (slash == std::string::npos) break;
  }
  for (auto folder = created.rbegin(); folder != created.rend(); ++folder) rmdir(sSystemPath(*folder).c_str());
  return result;
}
