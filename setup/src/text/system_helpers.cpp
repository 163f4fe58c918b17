// Names of this computer, folders of the running installer and the product
// key test.
#include <netdb.h>
#include <unistd.h>

#include <cstring>

#include "fundel/paths.h"
#include "fundel/registry.h"
#include "text/system.h"
#include "win/utf8.h"

std::string sGetComputerName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "unknown";
  return std::string(name).substr(0, 15);
}

std::string sGetComputerNameDns() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "unknown";
  addrinfo hints{};
  hints.ai_flags = AI_CANONNAME;
  hints.ai_family = AF_UNSPEC;
  addrinfo* result = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &result) != 0 || !result) return "unknown";
  std::string canonical = result->ai_canonname ? result->ai_canonname : "";
  freeaddrinfo(result);
  return canonical.empty() ? "unknown" : canonical.substr(0, 256);
}

// Paths of the installer are UTF-8, as the file system and the set-up
// description have them.
std::string sGetCurrentDir() { return sUtf16ToUtf8(sGetCurrentDirW()); }

std::string sGetModuleDir() {
  std::string dir = sUtf16ToUtf8(sGetExePathW());
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool oProductKeyExists(const std::string& company, const std::string& product, const std::string& previousProduct) {
  const std::string prefix = "SOFTWARE\\WOW6432Node\\" + company + "\\";
  for (const std::string* name : {&product, &previousProduct})
    if (!name->empty() && oRegKeyExists(HKEY_LOCAL_MACHINE, (prefix + *name).c_str())) return true;
  return false;
}
