#include "junctor/crash_info.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "fundel/convert.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "win/utf8.h"

namespace {

// The crash trigger exists only in debug builds.
#ifdef NDEBUG
constexpr bool kCrashTriggerEnabled = false;
#else
constexpr bool kCrashTriggerEnabled = true;
#endif

void crashIfAllowed(HKEY root, const std::wstring& key) {
  DWORD allowed = 0;
  if (!oGetRegValue(root, key.c_str(), L"DevAllowCrash", allowed) || allowed == 0) return;
  std::signal(SIGSEGV, SIG_DFL);
  std::raise(SIGSEGV);
}

void crashClient(const std::wstring& fileName) {
  if (kCrashTriggerEnabled && fileName == L"dev_crash_client.now") crashIfAllowed(HKEY_CURRENT_USER, sGetRegKeyClient());
}

void crashServer(const std::wstring& fileName) {
  if (kCrashTriggerEnabled && fileName == L"dev_crash_server.now")
    crashIfAllowed(HKEY_LOCAL_MACHINE, sGetRegKeyServerW());
}

struct SReport {
  std::string path;
  struct timespec modified;
};

bool newerFirst(const SReport& a, const SReport& b) {
  if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
  if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
  return a.path > b.path;
}

}  // namespace

void devCrashClientNow(const char* fileName) { crashClient(sToWString(fileName ? fileName : "")); }
void devCrashClientNow(const wchar_t* fileName) { crashClient(fileName ? fileName : L""); }
void devCrashServerNow(const char* fileName) { crashServer(sToWString(fileName ? fileName : "")); }
void devCrashServerNow(const wchar_t* fileName) { crashServer(fileName ? fileName : L""); }

std::string sGetCrashReportFolder() {
  if (const char* dir = std::getenv("ZERAN_CRASH_DIR"); dir && *dir) return dir;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    return std::string(state) + "/zeran/crash-reports";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/state/zeran/crash-reports";
}

std::vector<std::string> vsCollectAppCrashInfos(const std::string& applicationName, DWORD max) {
  std::vector<std::string> texts;
  const std::string folder = sGetCrashReportFolder();
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    // No folder: nothing has crashed yet.
    if (errno != ENOENT) std::printf("ERROR: Could not query WER. Error Code: %d\n", errno);
    return texts;
  }
  const std::string prefix = applicationName + "-";
  std::vector<SReport> reports;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".xml") != 0)
      continue;
    std::string path = folder + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    reports.push_back({path, st.st_mtim});
  }
  closedir(dir);
  std::sort(reports.begin(), reports.end(), newerFirst);

  for (const SReport& report : reports) {
    std::ifstream in(report.path, std::ios::binary);
    std::ostringstream content;
    if (!in || !(content << in.rdbuf())) {
      std::printf("ERROR: EvtRender failed. Error Code: %d\n", errno);
      continue;
    }
    std::string text = sUtf8ToLatin1(content.str());
    if (text.empty()) continue;
    texts.push_back(std::move(text));
    if (texts.size() == max) break;
  }
  return texts;
}

std::vector<std::wstring> vsCollectAppCrashInfos(const std::wstring& applicationName, DWORD max) {
  std::vector<std::wstring> texts;
  for (const std::string& text : vsCollectAppCrashInfos(sToString(applicationName), max))
    texts.push_back(sToWString(text));
  return texts;
}
