// The content, time, version and in-use state of a file.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "description/description.h"
#include "files/file_info.h"
#include "files/file_ops.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/processes.h"
#include "fundel/versions.h"
#include "run/run.h"
#include "text/text.h"
#include "vars/vars.h"
#include "win/utf8.h"

namespace {

// True when /proc/<pid>/maps lists the file (a name holding a line end is
// shown escaped there and never matches).
bool oProcessMapsFile(DWORD processId, const std::string& systemPath) {
  // If the maps cannot be opened, for example because the process has ended, the loop reads
  // nothing and the process counts as not holding the file.
  std::ifstream maps("/proc/" + std::to_string(processId) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    // The columns before the path hold no slash, so the first one starts the path. The rest of the
    // line must match entirely; a mapped file since deleted has " (deleted)" appended and doesn't
    // match.
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos && line.compare(slash, std::string::npos, systemPath) == 0) return true;
  }
  return false;
}
}  // namespace

bool oReadWholeFile(const std::string& path, std::string& content) {
  std::ifstream in(sSystemPath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Only a read error on the input fails. An empty file sets the fail state of bytes, not of in,
  // and so succeeds with empty content. The caller's content is untouched on failure.
  if (in.bad()) return false;
  content = std::move(bytes).str();
  return true;
}

bool oWriteWholeFile(const std::string& path, const std::string& content) {
  try {
    WriteFile(content, wsSystemPath(path), L"wb");
    return true;
  } catch (const CVXExceptionW&) {  // the wide form reports its path wide
    return false;
  }
}

bool oSameFileContent(const std::string& a, const std::string& b) {
  return oIsFile(a) && oIsFile(b) && oFilesAreEqual(wsSystemPath(a).c_str(), wsSystemPath(b).c_str());
}

bool oReadFileVersion(const std::string& path, std::string& version) {
  version = sUtf16ToUtf8(sGetFileVersionW(wsSystemPath(path).c_str()));
  return !version.empty();
}

bool oIsInUse(const std::string& path, std::vector<std::string>* holders) {
  if (!oIsFile(path)) return false;
  // The maps show real paths on disk, so the system root must be joined before comparing.
  const std::string onDisk = sSystemPath(path);
  CProcessMap processes;
  GetProcessList(processes);
  bool used = false;
  for (const auto& [processId, names] : processes) {
    if (!oProcessMapsFile(processId, onDisk)) continue;
    used = true;
    // Without a list the first hit settles the answer; with one the scan goes on, and a program
    // running twice is listed twice.
    if (!holders) break;
    holders->push_back(sUtf16ToUtf8(names.first));
  }
  return used;
}

bool oIsSetupOwnFile(const std::string& name) {
  for (const char* own : gpcInstallerFiles)
    if (oEqualNoCase(name, own)) return true;
  return false;
}

bool oIsLeftToTheRollback(const std::string& path) {
  const std::string folder = sGetSetupVar("InstPath") + "/";
  // An empty InstPath leaves just "/", which would match any absolute path, so it is ruled out by
  // size. The added slash keeps "/opt/app2" from passing as inside "/opt/app".
  if (folder.size() < 2 || path.compare(0, folder.size(), folder) != 0 || !oIsFile(path + ".tmprs")) return false;
  const std::string name = path.substr(folder.size());
  return name.rfind("res/", 0) == 0 && (oIsSetupOwnFile(name) || name == "res/Appl.ico");
}

namespace setup {

// The leading :: reaches the global function; the plain name would find this wrapper first.
std::int64_t iGetFileSize(const std::string& path) { return ::iGetFileSize(wsSystemPath(path)); }

std::string sReadFile(const std::string& path) {
  std::string content;
  // Callers that must tell an empty file from an unreadable one need oReadWholeFile instead.
  return oReadWholeFile(path, content) ? content : std::string();
}

std::int64_t iGetFileTime(const std::string& path, std::int64_t def) {
  return path.empty() ? def : ::iGetFileTime(wsSystemPath(path), def);
}

bool oSetFileTime(const std::string& path, std::int64_t seconds) {
  return ::oSetFileTime(wsSystemPath(path).c_str(), seconds);
}

bool oIsFileLocked(const std::string& path) {
  if (!oIsFile(path)) return true;
  const std::string onDisk = sSystemPath(path);
  if (::oIsFileLocked(wsSystemPath(path).c_str())) return true;
  // The trial name must be free because rename replaces an existing file silently: "a.so" tries
  // "a.so_", then "a.so__". The file is briefly absent under its own name.
  std::string trial = onDisk + "_";
  while (oFileExist(sUtf8ToUtf16(trial))) trial += "_";
  if (std::rename(onDisk.c_str(), trial.c_str()) != 0) return true;
  // A failed rename back also counts as locked.
  return std::rename(trial.c_str(), onDisk.c_str()) != 0;
}
}  // namespace setup
