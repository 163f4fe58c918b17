#include "input/graph_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "fundel/strings.h"
#include "win/utf8.h"

namespace pressel_input {
namespace graph_search_detail {
constexpr unsigned kMaxTreeDepth = 64;

// The kind of the entry from the listing, asking the file system only when
// the listing does not tell: 1 a regular file, 2 a folder, 0 anything else
// (links included).
int iEntryKind(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_REG) return 1;
  if (entry.d_type == DT_DIR) return 2;
  if (entry.d_type != DT_UNKNOWN) return 0;
  struct stat info {};
  if (lstat((folder + "/" + entry.d_name).c_str(), &info) != 0) return 0;
  return S_ISREG(info.st_mode) ? 1 : S_ISDIR(info.st_mode) ? 2 : 0;
}

void FindInFolder(const std::string& folder, const std::wstring& shownFolder, const std::wstring& lowerName,
                  bool tree, unsigned depth, std::vector<std::wstring>& found) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  std::vector<std::wstring> files;
  std::vector<std::string> folders;
  while (const dirent* entry = readdir(listing)) {
    const std::string raw = entry->d_name;
    if (raw == "." || raw == "..") continue;
    const std::wstring name = sUtf8ToUtf16(raw);
    const bool match = name.size() == lowerName.size() && sToLower(name) == lowerName;
    if (!match && !tree) continue;
    const int kind = iEntryKind(folder, *entry);
    if (match && kind == 1) files.push_back(name);
    if (tree && kind == 2) folders.push_back(raw);
  }
  closedir(listing);
  std::sort(files.begin(), files.end());
  for (const std::wstring& name : files) found.push_back(shownFolder + L"/" + name);
  if (!tree || depth >= kMaxTreeDepth) return;
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : folders)
    FindInFolder(folder + "/" + name, shownFolder + L"/" + sUtf8ToUtf16(name), lowerName, tree, depth + 1, found);
}
}  // namespace graph_search_detail

void SplitAtLastSeparator(const std::wstring& path, std::wstring& folder, std::wstring& name) {
  const std::size_t separator = path.find_last_of(L"/\\");
  if (separator == std::wstring::npos) {
    folder = L".";
    name = path;
    return;
  }
  folder = separator == 0 ? path.substr(0, 1) : path.substr(0, separator);
  name = path.substr(separator + 1);
}

std::vector<std::wstring> vFindInputFiles(const std::wstring& path, bool tree) {
  std::wstring folder, name;
  SplitAtLastSeparator(path, folder, name);
  std::vector<std::wstring> found;
  if (name.empty() || name == L"." || name == L"..") return found;
  std::wstring native = folder;
  std::replace(native.begin(), native.end(), L'\\', L'/');
  graph_search_detail::FindInFolder(sUtf16ToUtf8(native), folder, sToLower(name), tree, 0, found);
  return found;
}
}  // namespace pressel_input
