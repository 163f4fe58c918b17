#include "fundel/processes.h"

#include <dirent.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wctype.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "fundel/convert.h"
#include "fundel/versions.h"
#include "win/utf8.h"
#include "files/sys_text.h"

namespace {

std::string sReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}


// The state letter of /proc/<pid>/stat ("R", "S", "Z", ...), 0 when unreadable.
char cState(DWORD pid) {
  std::string stat = sReadFile("/proc/" + std::to_string(pid) + "/stat");
  std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : 0;
}

// Caption and path of a running process; false for one that ended.
bool oDescribe(DWORD pid, std::string& caption, std::string& path) {
  char state = cState(pid);
  if (state == 0 || state == 'Z' || state == 'X') return false;
  std::string base = "/proc/" + std::to_string(pid);
  char link[4096];
  ssize_t length = readlink((base + "/exe").c_str(), link, sizeof(link) - 1);
  path.clear();
  if (length > 0) {
    path.assign(link, static_cast<std::size_t>(length));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
      path.resize(path.size() - deleted.size());
    caption = fundel::sBaseName(path);
    return true;
  }
  std::string cmdline = sReadFile(base + "/cmdline");
  std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
  if (!argv0.empty()) {
    caption = fundel::sBaseName(argv0);
  } else {
    caption = sReadFile(base + "/comm");
    if (!caption.empty() && caption.back() == '\n') caption.pop_back();
  }
  return true;
}

template <class F>
void ForEachProcess(F&& visit) {
  DIR* dir = opendir("/proc");
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    char* end = nullptr;
    unsigned long pid = std::strtoul(entry->d_name, &end, 10);
    if (*end != '\0' || entry->d_name[0] == '\0') continue;
    std::string caption, path;
    if (oDescribe(static_cast<DWORD>(pid), caption, path)) visit(static_cast<DWORD>(pid), caption, path);
  }
  closedir(dir);
}

wchar_t cFold(wchar_t c) {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (c < 0x80) return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c;
  if (!locale || c > 0xFFFF) return c;
  return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), locale));
}

// Matches "[...]" at pattern[p]; sets `next` behind the closing bracket.
bool oMatchSet(const std::wstring& pattern, std::size_t p, wchar_t c, std::size_t& next) {
  std::size_t close = pattern.find(L']', p + 2);
  if (close == std::wstring::npos) return false;
  bool negate = pattern[p + 1] == L'^';
  bool hit = false;
  for (std::size_t i = p + 1 + (negate ? 1 : 0); i < close; ++i) {
    if (i + 2 < close && pattern[i + 1] == L'-') {
      hit = hit || (cFold(c) >= cFold(pattern[i]) && cFold(c) <= cFold(pattern[i + 2]));
      i += 2;
    } else {
      hit = hit || cFold(c) == cFold(pattern[i]);
    }
  }
  next = close + 1;
  return hit != negate;
}

}  // namespace

bool oLikeMatch(const std::wstring& pattern, const std::wstring& text) {
  // reachable[i]: the pattern consumed so far matches text[0, i).
  std::vector<bool> reachable(text.size() + 1, false);
  reachable[0] = true;
  for (std::size_t p = 0; p < pattern.size();) {
    std::vector<bool> next(text.size() + 1, false);
    std::size_t after = p + 1;
    if (pattern[p] == L'%') {
      bool any = false;
      for (std::size_t i = 0; i <= text.size(); ++i) next[i] = any = any || reachable[i];
    } else {
      bool isSet = pattern[p] == L'[' && pattern.find(L']', p + 2) != std::wstring::npos;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (!reachable[i]) continue;
        bool hit;
        if (isSet) hit = oMatchSet(pattern, p, text[i], after);
        else hit = pattern[p] == L'_' || cFold(pattern[p]) == cFold(text[i]);
        if (hit) next[i + 1] = true;
      }
      if (isSet) after = pattern.find(L']', p + 2) + 1;
    }
    reachable.swap(next);
    p = after;
  }
  return reachable[text.size()];
}

void GetProcessList(CProcessMap& processes) {
  ForEachProcess([&](DWORD pid, const std::string& caption, const std::string& path) {
    processes[pid] = {sUtf8ToUtf16(caption), sUtf8ToUtf16(path)};
  });
}

DWORD uExistProcess(const char* caption) {
  std::wstring pattern = sToWString(caption ? caption : "");
  DWORD count = 0;
  ForEachProcess([&](DWORD, const std::string& name, const std::string&) {
    if (oLikeMatch(pattern, sUtf8ToUtf16(name))) ++count;
  });
  return count;
}

DWORD uExistProcess(const std::string& caption) { return uExistProcess(caption.c_str()); }

DWORD uExistOwnProcess(const char* caption) {
  std::wstring pattern = sToWString(caption ? caption : "");
  const uid_t self = ::geteuid();
  DWORD count = 0;
  ForEachProcess([&](DWORD pid, const std::string& name, const std::string&) {
    struct stat owner {};
    if (!oLikeMatch(pattern, sUtf8ToUtf16(name))) return;
    if (::stat(("/proc/" + std::to_string(pid)).c_str(), &owner) == 0 && owner.st_uid == self) ++count;
  });
  return count;
}

bool oExistProcess(DWORD processId) {
  char state = cState(processId);
  return state != 0 && state != 'Z' && state != 'X';
}

void GetModuleListVersions(DWORD processId, std::vector<std::string>& modules) {
  std::ifstream maps("/proc/" + std::to_string(processId) + "/maps");
  if (!maps) return;
  std::vector<std::string> files;
  std::set<std::string> seen;
  for (std::string line; std::getline(maps, line);) {
    std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;  // anonymous, heap, stack, vdso
    std::string path = line.substr(slash);
    if (seen.insert(path).second) files.push_back(path);
  }
  for (const std::string& path : files) {
    modules.push_back(sUtf8ToLatin1(fundel::sBaseName(path)));
    modules.push_back(sToString(sGetFileVersionW(sUtf8ToUtf16(path).c_str())));
  }
}
