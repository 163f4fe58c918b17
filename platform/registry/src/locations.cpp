/*
 * Maps a predefined root key to its database path, reading the environment on each call so that a
 * changed variable takes effect at once.
 */
#include <cstdlib>
#include <string>

#include "store.h"

namespace {

std::string sHomeConfig() {
  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask; HOME comes next.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config";
}

}  // namespace

std::string sRegStoreFile(HKEY root) {
  const char* file = nullptr;
  if (root == HKEY_CURRENT_USER) file = "HKCU.db";
  else if (root == HKEY_LOCAL_MACHINE) file = "HKLM.db";
  else if (root == HKEY_CLASSES_ROOT) file = "HKCR.db";
  else return {};
  if (const char* dir = std::getenv("ZERAN_REGISTRY_DIR"); dir && *dir) return std::string(dir) + "/" + file;
  if (root == HKEY_CURRENT_USER) return sHomeConfig() + "/zeran/registry/" + file;
  return std::string("/var/lib/zeran/registry/") + file;
}
