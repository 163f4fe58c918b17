#include "input/graph_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "fundel/strings.h"
#include "win/utf8.h"

namespace pressel_input {
namespace graph_search_detail {
constexpr unsigned kMaxTreeDepth = 64;

void FindInFolder(const std::filesystem::path& folder, const std::wstring& shownFolder, const std::wstring& lowerName,
                  bool tree, unsigned depth, std::vector<std::wstring>& found) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return;
  std::vector<std::wstring> files;
  std::vector<std::wstring> folders;
  for (const std::filesystem::directory_entry& entry : it) {
    const std::filesystem::file_status status = entry.symlink_status(error);
    if (error || std::filesystem::is_symlink(status)) continue;
    const std::wstring name = sUtf8ToUtf16(entry.path().filename().string());
    if (std::filesystem::is_regular_file(status)) {
      if (sToLower(name) == lowerName) files.push_back(name);
    } else if (tree && std::filesystem::is_directory(status)) {
      folders.push_back(name);
    }
  }
  std::sort(files.begin(), files.end());
  for (const std::wstring& name : files) found.push_back(shownFolder + L"/" + name);
  if (!tree || depth >= kMaxTreeDepth) return;
  std::sort(folders.begin(), folders.end());
  for (const std::wstring& name : folders)
    FindInFolder(folder / sUtf16ToUtf8(name), shownFolder + L"/" + name, lowerName, tree, depth + 1, found);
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
  graph_search_detail::FindInFolder(std::filesystem::path(sUtf16ToUtf8(native)), folder, sToLower(name), tree, 0, found);
  return found;
}
}  // namespace pressel_input
