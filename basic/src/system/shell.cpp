#include "fundel/shell.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <cctype>
#include <algorithm>

#include "fundel/exception.h"
#include "launch.h"
#include "shell_core.h"
#include "win/types.h"
#include "win/utf8.h"
#include "files/sys_text.h"

namespace {

template <class C>
struct SWidth;

template <>
struct SWidth<char> {
  using String = std::string;
  static std::string sIn(const std::string& text) { return sLatin1ToUtf8(text); }
  static std::string sOut(const std::string& utf8) { return sUtf8ToLatin1(utf8); }
  [[noreturn]] static void Throw(const SShellError& e) { throw CVXExceptionA(MsgId{e.uId}, sOut(e.sParam)); }
};

template <>
struct SWidth<wchar_t> {
  using String = std::wstring;
  static std::string sIn(const std::wstring& text) { return sUtf16ToUtf8(text); }
  static std::wstring sOut(const std::string& utf8) { return sUtf8ToUtf16(utf8); }
  [[noreturn]] static void Throw(const SShellError& e) { throw CVXExceptionW(MsgId{e.uId}, sOut(e.sParam)); }
};


std::string sWithDot(const std::string& extension) {
  return !extension.empty() && extension[0] == '.' ? extension : "." + extension;
}

// The file's name as its folder holds it, found without case; empty when none.
std::string sRealFileName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string name = fundel::sBaseName(path);
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return name;
  DIR* handle = opendir(dir.c_str());
  if (!handle) return {};
  std::string found;
  while (dirent* item = readdir(handle))
    if (strcasecmp(item->d_name, name.c_str()) == 0) found = item->d_name;
  closedir(handle);
  return found;
}

bool oFriendlyName(const std::string& programName, const std::string& programPath, std::string& name) {
  for (const SDesktopEntry& entry : vXdgAllEntries()) {
    std::vector<std::string> args = vXdgExecArguments(entry.sExec);
    if (!args.empty() && fundel::sBaseName(args[0]) == programName && !entry.sName.empty()) {
      name = entry.sName;
      return true;
    }
  }
  std::string real = sRealFileName(programPath);
  if (!real.empty()) name = real;
  return true;
}

// A private profile folder for the browser: ~/.cache/zeran/browser-profile, 0700, ours.
bool oBrowserProfile(std::string& dir) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base = cache && *cache == '/' ? cache : (home && *home ? std::string(home) + "/.cache" : "");
  if (base.empty()) return false;
  mkdir(base.c_str(), 0700);
  std::string parent = base + "/zeran";
  dir = parent + "/browser-profile";
  for (const std::string& folder : {parent, dir}) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) return false;
    if ((info.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return false;
  }
  return true;
}

bool oIsChromium(const std::string& program) {
  std::string name = fundel::sBaseName(program);
  for (const char* prefix : {"chromium", "chrome", "google-chrome", "msedge", "microsoft-edge"})
    if (name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return true;
  return false;
}

bool oBrowser(const std::string& url, bool appWindow) {
  SDesktopEntry entry;
  bool found = false;
  for (const char* type : {"x-scheme-handler/https", "x-scheme-handler/http", "text/html"})
    if ((found = oXdgDefaultEntry(type, entry))) break;
  if (!found) return false;
  std::string program;
  try {
    program = sProgramOfCommand(entry.sExec);
  } catch (const SShellError&) {
    return false;
  }
  if (url.compare(0, 7, "http://") != 0 && url.compare(0, 8, "https://") != 0) {
    struct stat info;
    if (stat(sCutQuery(url).c_str(), &info) != 0) return false;
  }
  if (!oIsChromium(program)) return oLaunchDetached(program, vLaunchArguments(entry, url));
  // No file access from files: a page opened from disk reads no other files.
  std::string profile;
  if (!oBrowserProfile(profile)) return false;
  std::vector<std::string> args{program, "--user-data-dir=" + profile, "--disable-popup-blocking",
                                appWindow ? "--app=" + url : url};
  return oLaunchDetached(program, args);
}

// ExpandEnvironmentStrings: "%NAME%" of a set variable becomes its value.
template <class C>
void ResolveEnv(typename SWidth<C>::String& text) {
  using String = typename SWidth<C>::String;
  if (text.empty() || text.find(C('%')) == String::npos) return;
  String out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t open = text.find(C('%'), pos);
    std::size_t close = open == String::npos ? String::npos : text.find(C('%'), open + 1);
    if (close == String::npos) {
      out.append(text, pos, String::npos);
      break;
    }
    out.append(text, pos, open - pos);
    const char* value = close > open + 1 ? std::getenv(SWidth<C>::sIn(text.substr(open + 1, close - open - 1)).c_str()) : nullptr;
    if (value) {
      out += SWidth<C>::sOut(value);
      pos = close + 1;
    } else {
      out.append(text, open, close - open);  // kept; the closing "%" may open the next name
      pos = close;
    }
  }
  if (out != text) text = out;
}

template <class C>
void AppPath(const C* extension, C* path) {
  using W = SWidth<C>;
  SDesktopEntry entry;
  std::string program;
  try {
    FindDefaultApp(sWithDot(W::sIn(extension ? extension : typename W::String())), entry, program);
  } catch (const SShellError& e) {
    W::Throw(e);
  }
  typename W::String out = W::sOut(program);
  if (out.size() >= MAX_PATH) W::Throw(SShellError{39023, program});
  std::copy(out.begin(), out.end(), path);
  path[out.size()] = C(0);
}

template <class C>
void AppPaths(const C* extension, std::vector<typename SWidth<C>::String>& names,
              std::vector<typename SWidth<C>::String>& paths) {
  using W = SWidth<C>;
  std::set<std::string> seen;
  for (const std::string& type : vXdgMimeTypesOfExtension(W::sIn(extension ? extension : typename W::String()))) {
    for (const SDesktopEntry& entry : vXdgAssociatedEntries(type)) {
      std::string lowered = entry.sId;
      for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!seen.insert(lowered).second) continue;
      std::string program;
      try {
        program = sProgramOfCommand(entry.sExec);
      } catch (const SShellError&) {
        continue;  // a program without a usable command is not offered
      }
      std::string name = entry.sName;
      if (name.empty()) oFriendlyName(fundel::sBaseName(program), program, name);
      names.push_back(W::sOut(name));
      paths.push_back(W::sOut(program));
    }
  }
}

template <class C>
void OpenWithFile(const typename SWidth<C>::String& file, const C* extension) {
  using W = SWidth<C>;
  std::string path = W::sIn(file);
  std::string ext;
  if (extension) {
    ext = W::sIn(extension);
  } else {
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) W::Throw(SShellError{39012, path});
    ext = path.substr(dot);
  }
  SDesktopEntry entry;
  std::string program;
  try {
    FindDefaultApp(sWithDot(ext), entry, program);
  } catch (const SShellError& e) {
    W::Throw(e);
  }
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return;  // no such file: nothing is started
  if (path[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof(cwd))) return;
    path = std::string(cwd) + "/" + path;
  }
  std::vector<std::string> args = vLaunchArguments(entry, path);
  if (entry.oTerminal) {
    // Seen only in a terminal: the desktop's terminal runs it.
    const std::string terminal = sProgramOnPath("x-terminal-emulator");
    if (terminal.empty()) W::Throw(SShellError{39041, ext});
    args.insert(args.begin(), {terminal, "-e"});
    args[2] = program;
    program = terminal;
  }
  if (!oLaunchDetached(program, args)) W::Throw(SShellError{39001, program});
}

// The desktop's default program for folders (the file manager) on the folder.
bool oFolderInFileManager(const std::string& folder) {
  SDesktopEntry entry;
  if (!oXdgDefaultEntry("inode/directory", entry)) return false;
  struct stat info;
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  try {
    return oLaunchDetached(sProgramOfCommand(entry.sExec), vLaunchArguments(entry, folder));
  } catch (const SShellError&) {
    return false;
  }
}

}  // namespace

bool oDefaultAppRunsInTerminal(const wchar_t* extension) {
  SDesktopEntry entry;
  std::string program;
  try {
    FindDefaultApp(sWithDot(SWidth<wchar_t>::sIn(extension ? extension : std::wstring())), entry, program);
  } catch (const SShellError&) {
    return false;
  }
  return entry.oTerminal;
}

void GetAppPath(const wchar_t* extension, wchar_t* path) { AppPath(extension, path); }
void GetAppPath(const char* extension, char* path) { AppPath(extension, path); }

void GetAppPaths(const wchar_t* extension, std::vector<std::wstring>& names, std::vector<std::wstring>& paths) {
  AppPaths(extension, names, paths);
}
void GetAppPaths(const char* extension, std::vector<std::string>& names, std::vector<std::string>& paths) {
  AppPaths(extension, names, paths);
}

std::wstring sFindProgramFile(const std::wstring& program) {
  return SWidth<wchar_t>::sOut(sProgramFile(SWidth<wchar_t>::sIn(program)));
}
std::string sFindProgramFile(const std::string& program) {
  return SWidth<char>::sOut(sProgramFile(SWidth<char>::sIn(program)));
}

void OpenAppWithFile(const std::wstring& file, const wchar_t* extension) { OpenWithFile<wchar_t>(file, extension); }
void OpenAppWithFile(const std::string& file, const char* extension) { OpenWithFile<char>(file, extension); }

bool oOpenFolderInFileManager(const std::wstring& folder) { return oFolderInFileManager(SWidth<wchar_t>::sIn(folder)); }
bool oOpenFolderInFileManager(const std::string& folder) { return oFolderInFileManager(SWidth<char>::sIn(folder)); }

bool oGetFriendlyName(const std::wstring& programName, const std::wstring& programPath, std::wstring& name) {
  std::string found;
  bool known = oFriendlyName(sUtf16ToUtf8(programName), sUtf16ToUtf8(programPath), found);
  if (!found.empty()) name = sUtf8ToUtf16(found);
  return known;
}
bool oGetFriendlyName(const std::string& programName, const std::string& programPath, std::string& name) {
  std::string found;
  bool known = oFriendlyName(sLatin1ToUtf8(programName), sLatin1ToUtf8(programPath), found);
  if (!found.empty()) name = sUtf8ToLatin1(found);
  return known;
}

bool oOpenWithBrowser(const std::wstring& url, bool appWindow) { return oBrowser(sUtf16ToUtf8(url), appWindow); }
bool oOpenWithBrowser(const std::string& url, bool appWindow) { return oBrowser(sLatin1ToUtf8(url), appWindow); }

std::vector<SDesktopProgram> vGetDesktopPrograms() {
  std::vector<SDesktopProgram> programs;
  for (const SDesktopEntry& entry : vXdgAllEntries()) {
    SDesktopProgram program;
    try {
      program.sProgram = sUtf8ToUtf16(sProgramOfCommand(entry.sExec));
    } catch (const SShellError&) {
      continue;
    }
    program.sId = sUtf8ToUtf16(entry.sId);
    program.sName = sUtf8ToUtf16(entry.sName);
    program.sIcon = sUtf8ToUtf16(entry.sIcon);
    program.oNoDisplay = entry.oNoDisplay;
    program.oTerminal = entry.oTerminal;
    programs.push_back(std::move(program));
  }
  std::sort(programs.begin(), programs.end(),
            [](const SDesktopProgram& a, const SDesktopProgram& b) { return a.sId < b.sId; });
  return programs;
}

void resolveEnvVars(std::wstring& text) { ResolveEnv<wchar_t>(text); }
void resolveEnvVars(std::string& text) { ResolveEnv<char>(text); }

void GetAppLaunchArguments(const wchar_t* extension, const std::wstring& file, std::vector<std::wstring>& args) {
  using W = SWidth<wchar_t>;
  SDesktopEntry entry;
  std::string program;
  try {
    FindDefaultApp(sWithDot(W::sIn(extension ? extension : L"")), entry, program);
  } catch (const SShellError& e) {
    W::Throw(e);
  }
  const std::vector<std::string> launch = vLaunchArguments(entry, W::sIn(file));
  args.clear();
  args.push_back(W::sOut(program));
  for (std::size_t i = 1; i < launch.size(); ++i) args.push_back(W::sOut(launch[i]));
}

std::vector<std::string> vExpandDesktopCommand(const std::string& exec, const std::string& file) {
  SDesktopEntry entry;
  entry.sExec = exec;
  return vLaunchArguments(entry, file);
}
