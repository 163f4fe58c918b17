// Splitting paths and patterns, listing files and folders, reading lines,
// and the progress of a copy.
#include <algorithm>

#include "commands/commands.h"
#include "description/description.h"
#include "files/file_ops.h"
#include "fundel/files.h"
#include "log/inst_log.h"
#include "progress/progress.h"
#include "run/run.h"
#include "win/utf8.h"

// Cuts at the last separator of either kind. "/opt/app/read.me.txt" gives "/opt/app", "read.me"
// and ".txt"; the extension keeps its dot.
void SplitFilePath(const std::string& path, std::string* folder, std::string* name, std::string* extension) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (folder) {
    // A file directly below the root, "/a.txt", gives an empty folder, the same as a path without
    // a separator.
    std::string part = slash == std::string::npos ? std::string() : path.substr(0, slash);
    while (part.size() > 1 && (part.back() == '/' || part.back() == '\\')) part.pop_back();
    *folder = part;
  }
  // Sought in the file name alone, so the dot in "/etc/conf.d/hosts" yields no extension.
  // ".profile" gives an empty name and the extension ".profile".
  const std::size_t dot = file.rfind('.');
  if (extension) *extension = dot == std::string::npos ? std::string() : file.substr(dot);
  if (name) *name = dot == std::string::npos ? file : file.substr(0, dot);
}

void SplitFolderPattern(const std::string& spec, std::string& folder, std::string& pattern) {
  const std::size_t slash = spec.find_last_of("/\\");
  const std::string last = slash == std::string::npos ? spec : spec.substr(slash + 1);
  // A wildcard counts only behind a separator: a bare "*.txt" becomes the folder, with the pattern
  // "*".
  if (slash != std::string::npos && last.find_first_of("*?") != std::string::npos) {
    folder = spec.substr(0, slash);
    pattern = last;
  } else {
    folder = spec;
    pattern = "*";
  }
}

void ListFiles(const std::string& pattern, std::vector<std::string>& names) {
  std::vector<std::wstring> found;
  FileFind(wsSystemPath(pattern), found, false);
  for (const std::wstring& name : found) names.push_back(sUtf16ToUtf8(name));
}

void ListSubfolders(const std::string& folder, std::vector<std::string>& paths) {
  std::vector<std::wstring> found;
  DirFind(wsSystemPath(folder), found, false);
  for (const std::wstring& name : found) paths.push_back(folder + "/" + sUtf16ToUtf8(name));
}

void ListSubfoldersDeep(std::vector<std::string>& paths, const std::string& folder) {
  // ListSubfolders appends, so first and last enclose just the direct subfolders found by this
  // call. The recursion adds deeper ones behind last, and the fixed bound keeps them from being
  // visited twice.
  const std::size_t first = paths.size();
  ListSubfolders(folder, paths);
  const std::size_t last = paths.size();
  for (std::size_t index = first; index < last; ++index) {
    // A copy, because the recursive call grows the same vector and could invalidate a reference
    // into it.
    const std::string child = paths[index];
    ListSubfoldersDeep(paths, child);
  }
}

void ReadLinesFromFile(std::FILE* file, std::vector<std::string>& lines) {
  std::string line;
  while (oReadLogLine(file, line)) lines.push_back(line);
}

bool CopyProgress(const SCopyProgress& progress, std::int64_t transferred) {
  WaitWhileRunPaused();
  // A total of zero would divide by zero; the step then keeps its old percentage.
  if (progress.iTotal > 0) {
    // With 300 bytes done before, 200 transferred and a total of 1000 this is 50. More bytes than
    // the total would pass 100, hence the clamp.
    const std::int64_t percent = 100 * (progress.iDone + transferred) / progress.iTotal;
    SetStepProgress(static_cast<unsigned>(std::clamp<std::int64_t>(percent, 0, 100)));
  }
  // Read after the pause has ended, so a cancel made while waiting stops the copy at once.
  return rGetRunState().oRunning;
}
