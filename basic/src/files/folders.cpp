// Folder checks and creation, searches and counts.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_find.h"
#include "file_system.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "sys_text.h"

namespace fundel {
// Shared with the tree operations: one level of entries, in the caller's width.
template <class S>
void FindT(const S& folderOrPattern, bool bPattern, bool bDirs, bool bFollow, std::vector<S>& list, bool bFull) {
  // Names are searched in system form but returned under the caller's own folder text, in the
  // caller's character width. Results are appended, and a folder that can't be read adds nothing
  // and isn't reported.
  std::string sys = sSys(folderOrPattern), folder, mask = "*";
  S outFolder;
  if (bPattern) {
    SplitSys(sys, folder, mask);
    // A pattern ending in a separator has no mask and finds nothing.
    if (mask.empty()) return;
    SplitPath(folderOrPattern, &outFolder);
  } else {
    folder = sys;
    outFolder = folderOrPattern;
  }
  std::vector<SDirEntry> entries;
  if (!oListFolder(folder, mask, bFollow, entries)) return;
  for (auto& e : entries) {
    // One call gives either folders or files. With bFollow false a link to a folder counts as a
    // file, which keeps TreeT from walking through links and so from running in circles.
    if (e.bDir != bDirs) continue;
    S name = sFromSys<S>(e.sName);
    list.push_back(bFull ? sJoin(outFolder, name) : name);
  }
}
template void FindT(const std::string&, bool, bool, bool, std::vector<std::string>&, bool);
template void FindT(const std::wstring&, bool, bool, bool, std::vector<std::wstring>&, bool);

// DirTree without following links.
template <class S>
void TreeT(const S& folder, std::vector<S>& list) {
  // Only the entries added by this level, n up to m, are visited here. If the list holds one entry
  // and the folder has a and b, then n = 1 and m = 3; what lies below a is appended from index 3
  // and handled by the call for a.
  std::size_t n = list.size();
  FindT(folder, false, true, false, list, true);
  std::size_t m = list.size();
  for (std::size_t i = n; i < m; ++i) {
    // A copy, since the recursion appends to the same list and a reallocation would leave a
    // reference dangling.
    S sub = list[i];
    TreeT(sub, list);
  }
}
template void TreeT(const std::string&, std::vector<std::string>&);
template void TreeT(const std::wstring&, std::vector<std::wstring>&);

// The folder of a pattern and every folder below it, and the mask.
template <class S>
std::vector<S> TreeFolders(const S& pattern, S& mask) {
  // Slot 0 takes the pattern's own folder, and TreeT appends those below it. The folder is passed
  // to TreeT as a copy because the vector grows meanwhile.
  std::vector<S> folders(1);
  SplitPath(pattern, &folders[0], &mask);
  TreeT(S(folders[0]), folders);
  return folders;
}
template std::vector<std::string> TreeFolders(const std::string&, std::string&);
template std::vector<std::wstring> TreeFolders(const std::wstring&, std::wstring&);
}  // namespace fundel

namespace {
using fundel::FindT;
using fundel::sLit;

template <class S>
[[noreturn]] void ThrowInvalid(const S& text) {
  fundel::Throw(fundel_msg::kNotValidPath, text);
}

// Throws for a path that is too long, is blank or climbs above the root; otherwise returns without
// changing anything. It works on the text alone: whether the folders exist or are links plays no
// part.
template <class S>
void CheckT(const S& path) {
  using C = typename S::value_type;
  if (path.size() > 243) fundel::Throw(fundel_msg::kPathTooLong, path);
  std::size_t first = path.find_first_not_of(sLit<C>(" \t\r\n"));
  // Reached for an empty path as well as for one of blanks only.
  if (first == S::npos) ThrowInvalid(sLit<C>(" "));
  std::size_t last = path.find_last_not_of(sLit<C>(" \t\r\n"));
  S trimmed = path.substr(first, last - first + 1);
  // Without ".." the path can't climb, so the walk is skipped. A name like "a..b" does enter the
  // walk but counts there as an ordinary element.
  if (trimmed.find(sLit<C>("..")) == S::npos) return;
  S cwd;
  if constexpr (sizeof(C) == 1)
    cwd = sGetCurrentDirA();
  else
    cwd = sGetCurrentDirW();
  // A relative path is judged from the current folder: "../x" in "/home" becomes "/home/../x",
  // with depth 1, 0, 1, and passes.
  S test = fundel::oIsSep(trimmed[0]) ? trimmed : cwd + C('/') + trimmed;
  // Runs of separators count as one; the leading one gives an empty first element.
  int depth = 0;
  std::size_t pos = 0;
  bool firstElement = true;
  while (pos <= test.size()) {
    std::size_t end = pos;
    while (end < test.size() && !fundel::oIsSep(test[end])) ++end;
    S element = test.substr(pos, end - pos);
    if (!firstElement && !element.empty()) {
      if (element == sLit<C>("..")) {
        // A step up at depth 0 would leave the root: "/a/../.." goes 1, 0 and then throws.
        if (depth == 0) ThrowInvalid(test);
        --depth;
      } else if (element != sLit<C>(".")) {
        ++depth;
      }
    }
    firstElement = false;
    while (end < test.size() && fundel::oIsSep(test[end])) ++end;
    if (end >= test.size()) break;
    pos = end;
  }
}

// Succeeds if the folder exists afterwards, whoever made it; a file of that name gives false. The
// umask reduces the mode 0777.
bool oMakeLevel(const std::string& level) {
  if (mkdir(level.c_str(), 0777) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat st {};
  return stat(level.c_str(), &st) == 0 && S_ISDIR(st.st_mode);  // made meanwhile by someone else
}

// Makes the levels from left to right, since mkdir needs the parent to exist. Levels made before a
// failure stay in place when the exception leaves.
template <class S>
void CreateT(const S& path) {
  CheckT(path);
  if (oDirExist(path)) return;
  std::string sys = fundel::sSys(path);
  // Starts at 1 so that a leading "/" isn't taken as a level, and a repeated separator is passed
  // over: "/a//b/c" makes "/a" and "/a//b" here, and the full path follows after the loop.
  for (std::size_t i = 1; i < sys.size(); ++i) {
    if (sys[i] != '/' || sys[i - 1] == '/') continue;
    std::string level = sys.substr(0, i);
    std::size_t cut = level.rfind('/');
    std::string lastPart = cut == std::string::npos ? level : level.substr(cut + 1);
    // "." and ".." name folders that exist already; for "a/../b" the level "a" was made just
    // before.
    if (lastPart == "." || lastPart == "..") continue;
    if (!oMakeLevel(level)) fundel::Throw(fundel_msg::kPathCannotCreated, path);
  }
  auto ends = [&](const char* tail) {
    std::string t = tail;
    return sys.size() >= t.size() && sys.compare(sys.size() - t.size(), t.size(), t) == 0;
  };
  // A path ending in such an element has nothing left to make, as the loop has handled the levels
  // in front of it.
  if (sys == "." || sys == ".." || ends("/.") || ends("/..")) return;
  if (!oMakeLevel(sys)) fundel::Throw(fundel_msg::kPathCannotCreated, path);
}

// The whole path may have 260 characters, but its folder then goes through CheckT and has to keep
// within 243.
template <class S>
void CreateForFileT(const S& path) {
  if (path.size() > 260) fundel::Throw(fundel_msg::kPathTooLong, path);
  S folder;
  SplitPath(path, &folder);
  CreateT(folder);
}

// fn is a plain function pointer, so callers name S explicitly to pick the instance of CreateT or
// CreateForFileT. The exception's content is lost here.
template <class S>
bool oNoThrow(void (*fn)(const S&), const S& path) {
  try {
    fn(path);
    return true;
  } catch (...) {  // the bool form reports every failure as false
    return false;
  }
}

template <class S>
DWORD uCountDirsT(const S& folder) {
  std::vector<S> list;
  using C = typename S::value_type;
  // An empty folder means the root for this count, whereas oListFolder reads an empty path as the
  // current folder.
  S base = folder.empty() ? S(1, C('/')) : folder;
  FindT(base, false, true, true, list, false);
  return static_cast<DWORD>(list.size());
}

// Counts one level and follows links, so a link to a file counts and a link to a folder or a
// dangling one doesn't. uCountTreeT doesn't follow them and counts each matching link as a file.
template <class S>
DWORD uCountFilesT(const S& pattern) {
  std::vector<S> list;
  FindT(pattern, true, false, true, list, false);
  return static_cast<DWORD>(list.size());
}

template <class S>
void FileTreeT(const S& pattern, std::vector<S>& list) {
  S mask;
  // TreeFolders fills mask while the range is set up, before the loop body first uses it. Files
  // come grouped by folder, the pattern's own folder first.
  for (const S& folder : fundel::TreeFolders(pattern, mask)) FindT(fundel::sJoin(folder, mask), true, false, false, list, true);
}

template <class S>
DWORD uCountTreeT(const S& pattern, DWORD limit) {
  S mask;
  DWORD total = 0;
  for (const S& folder : fundel::TreeFolders(pattern, mask)) {
    std::vector<S> files;
    FindT(fundel::sJoin(folder, mask), true, false, false, files, false);
    total += static_cast<DWORD>(files.size());
    // Checked after a whole folder was added, so the result may exceed the limit: with limit 10
    // and folders of 8, 5 and 4 files it stops at 13. A result above the limit therefore means
    // "more than that many", not the exact number.
    if (total > limit) break;
  }
  return total;
}

}  // namespace

void CheckPath(const wchar_t* p) { CheckT(fundel::sOf(p)); }
void CheckPath(const char* p) { CheckT(fundel::sOf(p)); }
void CreatePath(const wchar_t* p) { CreateT(fundel::sOf(p)); }
void CreatePath(const std::wstring& p) { CreateT(p); }
void CreatePath(const char* p) { CreateT(fundel::sOf(p)); }
void CreatePath(const std::string& p) { CreateT(p); }
void CreatePathForFile(const wchar_t* p) { CreateForFileT(fundel::sOf(p)); }
void CreatePathForFile(const std::wstring& p) { CreateForFileT(p); }
void CreatePathForFile(const char* p) { CreateForFileT(fundel::sOf(p)); }
void CreatePathForFile(const std::string& p) { CreateForFileT(p); }
// Also false for a path that CheckT rejects, not only for a folder that could not be made.
bool oCreatePath(const std::wstring& p) { return oNoThrow<std::wstring>(CreateT, p); }
bool oCreatePath(const std::string& p) { return oNoThrow<std::string>(CreateT, p); }
bool oCreatePathForFile(const std::wstring& p) { return oNoThrow<std::wstring>(CreateForFileT, p); }
bool oCreatePathForFile(const std::string& p) { return oNoThrow<std::string>(CreateForFileT, p); }

// Follows links, so a link to a folder is listed as a folder; DirTree leaves such links out.
void DirFind(const wchar_t* f, std::vector<std::wstring>& l, bool full) { FindT(fundel::sOf(f), false, true, true, l, full); }
void DirFind(const std::wstring& f, std::vector<std::wstring>& l, bool full) { FindT(f, false, true, true, l, full); }
void DirFind(const char* f, std::vector<std::string>& l, bool full) { FindT(fundel::sOf(f), false, true, true, l, full); }
void DirFind(const std::string& f, std::vector<std::string>& l, bool full) { FindT(f, false, true, true, l, full); }
void FileFind(const wchar_t* p, std::vector<std::wstring>& l, bool full) { FindT(fundel::sOf(p), true, false, true, l, full); }
void FileFind(const std::wstring& p, std::vector<std::wstring>& l, bool full) { FindT(p, true, false, true, l, full); }
void FileFind(const char* p, std::vector<std::string>& l, bool full) { FindT(fundel::sOf(p), true, false, true, l, full); }
void FileFind(const std::string& p, std::vector<std::string>& l, bool full) { FindT(p, true, false, true, l, full); }
void DirTree(const wchar_t* f, std::vector<std::wstring>& l) { fundel::TreeT(fundel::sOf(f), l); }
void DirTree(const char* f, std::vector<std::string>& l) { fundel::TreeT(fundel::sOf(f), l); }
void FileTree(const wchar_t* p, std::vector<std::wstring>& l) { FileTreeT(fundel::sOf(p), l); }
void FileTree(const char* p, std::vector<std::string>& l) { FileTreeT(fundel::sOf(p), l); }
DWORD uDirCount(const wchar_t* f) { return uCountDirsT(fundel::sOf(f)); }
DWORD uDirCount(const char* f) { return uCountDirsT(fundel::sOf(f)); }
DWORD uFileCount(const wchar_t* p) { return uCountFilesT(fundel::sOf(p)); }
DWORD uFileCount(const std::wstring& p) { return uCountFilesT(p); }
DWORD uFileCount(const char* p) { return uCountFilesT(fundel::sOf(p)); }
DWORD uFileCount(const std::string& p) { return uCountFilesT(p); }
DWORD uFileCountTree(const wchar_t* p, DWORD limit) { return uCountTreeT(fundel::sOf(p), limit); }
DWORD uFileCountTree(const char* p, DWORD limit) { return uCountTreeT(fundel::sOf(p), limit); }
