// Names on disk and the program's places: executable, current, desktop and
// temporary folders, new temporary files.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "file_system.h"
#include "fundel/paths.h"
#include "sys_text.h"

namespace {
using fundel::sFromSys;
using fundel::sSys;

std::string sExeSys() {
  std::string buffer(PATH_MAX, '\0');
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return {};
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

std::string sCwdSys() {
  std::string buffer(PATH_MAX, '\0');
  if (!getcwd(buffer.data(), buffer.size())) return {};
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

std::string sTempSys() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = (tmp && *tmp) ? tmp : "/tmp";
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The variable (XDG_DESKTOP_DIR, XDG_DOWNLOAD_DIR), then its line of
// ~/.config/user-dirs.dirs, then ~/ and the fallback name.
std::string sUserDirSys(const std::string& key, const char* fallback) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  std::string h = home;
  auto expand = [&](std::string v) {
    if (v.rfind("$HOME", 0) == 0) v = h + v.substr(5);
    return v;
  };
  if (const char* d = std::getenv(key.c_str()); d && *d) return expand(d);
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::ifstream dirs((cfg && *cfg ? std::string(cfg) : h + "/.config") + "/user-dirs.dirs");
  const std::string lineKey = key + "=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (line.rfind(lineKey, 0) != 0) continue;
    std::size_t end = line.find('"', lineKey.size());
    if (end != std::string::npos) return expand(line.substr(lineKey.size(), end - lineKey.size()));
  }
  return h + "/" + fallback;
}

std::string sDesktopSys() { return sUserDirSys("XDG_DESKTOP_DIR", "Desktop"); }

// The entry of the folder with exactly this name, else the first one that
// matches without case.
bool oSpelling(const std::string& folder, const std::string& name, std::string& out) {
  std::vector<fundel::SDirEntry> entries;
  if (!fundel::oListFolder(folder, name, true, entries)) return false;
  if (!entries.empty()) {
    out = entries[0].sName;
    return true;
  }
  std::wstring wanted = sUtf8ToUtf16(name);
  entries.clear();
  if (!fundel::oListFolder(folder, "*", true, entries)) return false;
  for (auto& e : entries) {
    if (fundel::oEqualNoCase<wchar_t>(sUtf8ToUtf16(e.sName), wanted)) {
      out = e.sName;
      return true;
    }
  }
  return false;
}

bool oLongSys(const std::string& path, std::string& out) {
  if (path.empty() || path[0] != '/' || (path.size() > 1 && path.back() == '/')) return false;
  std::string result;
  std::size_t pos = 1;
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(pos, end - pos);
    if (!part.empty()) {
      std::string spelled;
      if (part == "." || part == "..") {
        spelled = part;
      } else if (!oSpelling(result.empty() ? "/" : result, part, spelled)) {
        return false;
      }
      result += "/" + spelled;
    }
    pos = end + 1;
  }
  out = result.empty() ? "/" : result;
  return true;
}

template <class C>
bool oLongT(const C* path, std::basic_string<C>& out) {
  std::string sys;
  if (!path || !oLongSys(sSys(path), sys)) return false;
  out = sFromSys<std::basic_string<C>>(sys);
  return true;
}

template <class C>
bool oLongBufferT(const C* path, C* out) {
  std::basic_string<C> result;
  if (!out || !oLongT(path, result) || result.size() > 260) return false;
  std::copy(result.begin(), result.end(), out);
  out[result.size()] = C(0);
  return true;
}

template <class S>
bool oShortT(const S& path) {
  struct stat st {};
  std::string sys = sSys(path);
  return !sys.empty() && stat(sys.c_str(), &st) == 0;
}

template <class S>
bool oRealNameT(const S& path, S& name) {
  struct stat st {};
  std::string found;
  if (fundel::oFindFirst(sSys(path), st, &found)) name = sFromSys<S>(found);
  return true;
}

// A new empty file: prefix (3 characters), 8 hex digits, "." and the extension.
template <class S>
S TempNameT(const S& folder, const S& prefix, const S& ext) {
  std::string dir = sSys(folder.empty() ? sFromSys<S>(sCwdSys()) : folder);
  std::string pre = sSys(prefix.substr(0, 3));
  std::string sysExt = sSys(ext);
  std::string dotExt = "." + (sysExt.empty() || strcasecmp(sysExt.c_str(), "tmp") == 0 ? std::string("tmp") : sysExt);
  if (pre.find('/') != std::string::npos || dotExt.find('/') != std::string::npos) return {};
  static thread_local std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(random()));
    std::string name = fundel::sJoin(dir, pre + hex + dotExt);
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return sFromSys<S>(name);
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace

bool oGetLongFileName(const wchar_t* p, wchar_t* out) { return oLongBufferT(p, out); }
bool oGetLongFileName(const wchar_t* p, std::wstring& out) { return oLongT(p, out); }
bool oGetLongFileName(const char* p, char* out) { return oLongBufferT(p, out); }
bool oGetLongFileName(const char* p, std::string& out) { return oLongT(p, out); }
bool oGetShortFileName(std::wstring& p) { return oShortT(p); }
bool oGetShortFileName(std::string& p) { return oShortT(p); }
bool oGetShortFileName(wchar_t* p) { return oShortT(fundel::sOf(p)); }
bool oGetShortFileName(char* p) { return oShortT(fundel::sOf<char>(p)); }
bool oGetRealFileName(const std::wstring& p, std::wstring& n) { return oRealNameT(p, n); }
bool oGetRealFileName(const std::string& p, std::string& n) { return oRealNameT(p, n); }
std::wstring sResolveNetShareAlias(const wchar_t*) { return {}; }
std::wstring sResolveNetShareAlias(const std::wstring&) { return {}; }
std::string sResolveNetShareAlias(const char*) { return {}; }
std::string sResolveNetShareAlias(const std::string&) { return {}; }

std::wstring sGetExeFilenameW() { return sFromSys<std::wstring>(sExeSys()); }
std::string sGetExeFilenameA() { return sFromSys<std::string>(sExeSys()); }
std::wstring sGetExePathW() {
  std::wstring folder;
  SplitPath(sGetExeFilenameW(), &folder);
  return folder;
}
std::string sGetExePathA() {
  std::string folder;
  SplitPath(sGetExeFilenameA(), &folder);
  return folder;
}
std::wstring sGetCurrentDirW() { return sFromSys<std::wstring>(sCwdSys()); }
std::string sGetCurrentDirA() { return sFromSys<std::string>(sCwdSys()); }
std::wstring sGetDesktopPathW() { return sFromSys<std::wstring>(sDesktopSys()); }
std::string sGetDesktopPathA() { return sFromSys<std::string>(sDesktopSys()); }
std::wstring sGetDownloadPathW() { return sFromSys<std::wstring>(sUserDirSys("XDG_DOWNLOAD_DIR", "Downloads")); }
std::string sGetDownloadPathA() { return sFromSys<std::string>(sUserDirSys("XDG_DOWNLOAD_DIR", "Downloads")); }
std::wstring sGetTempPathW() { return sFromSys<std::wstring>(sTempSys()); }
std::string sGetTempPathA() { return sFromSys<std::string>(sTempSys()); }

std::wstring sGetTempFilename(const wchar_t* f, const wchar_t* p, const wchar_t* e) {
  return TempNameT(fundel::sOf(f), fundel::sOf(p), fundel::sOf(e));
}
std::string sGetTempFilename(const char* f, const char* p, const char* e) { return TempNameT(fundel::sOf(f), fundel::sOf(p), fundel::sOf(e)); }
