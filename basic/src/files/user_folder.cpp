#include "user_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fundel {
namespace {
bool oIsPrivateFolder(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

bool oEnsurePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return oIsPrivateFolder(path);
}

std::string sTempRoot() {
  const char* tmp = std::getenv("TMPDIR");
  std::string root = (tmp && *tmp) ? tmp : "/tmp";
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}
}  // namespace

std::string sUserPrivateFolder() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') {
    std::string base = run;
    if (oIsPrivateFolder(base) && oEnsurePrivateFolder(base + "/zeran")) return base + "/zeran";
  }
  std::string folder = sTempRoot() + "/zeran-" + std::to_string(geteuid());
  return oEnsurePrivateFolder(folder) ? folder : std::string();
}

bool oIsSingleComponent(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos;
}
}  // namespace fundel
