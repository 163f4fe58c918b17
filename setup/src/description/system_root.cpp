// The system root below which the installer touches the system, the
// system's folders and the registry views of the one store.
#include <strings.h>

#include <cstdlib>

#include "commands/commands.h"
#include "description/description.h"
#include "fundel/paths.h"
#include "fundel/registry.h"
#include "win/utf8.h"

std::string sGetSystemRoot() {
  const char* root = std::getenv("ZERAN_SETUP_ROOT");
  std::string text = root && *root ? sNormalizeFilePath(std::string(root)) : "/";
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string sSystemPath(const std::string& path) {
  std::string normal = sNormalizeFilePath(path);
  if (normal.empty() || normal[0] != '/') return normal;
  const std::string root = sGetSystemRoot();
  return root == "/" ? normal : root + normal;
}

std::wstring wsSystemPath(const std::string& path) { return sUtf8ToUtf16(sSystemPath(path)); }

std::string sGetProgramFilesDir() {
  std::string folder;
  oGetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", folder);
  return folder.empty() ? "/opt" : sNormalizeFilePath(folder);
}

std::string sGetCommonAppDataDir() { return "/var/lib"; }

REGSAM uGetViewFlags(REGSAM flags) {
  if (flags) return flags;
  switch (rGetRunState().iCurrentRegView) {
    case 1: return KEY_WOW64_32KEY;
    case 2: return KEY_WOW64_64KEY;
    default: return 0;
  }
}

std::string sRegKeyInView(HKEY root, const std::string& key, REGSAM flags) {
  static const std::string software = "SOFTWARE\\", wow = "SOFTWARE\\WOW6432Node\\";
  if (!(flags & KEY_WOW64_32KEY) || root != HKEY_LOCAL_MACHINE) return key;
  if (key.size() < software.size() || strncasecmp(key.c_str(), software.c_str(), software.size()) != 0) return key;
  if (key.size() >= wow.size() - 1 && strncasecmp(key.c_str(), wow.c_str(), wow.size() - 1) == 0) return key;
  return wow + key.substr(software.size());
}
