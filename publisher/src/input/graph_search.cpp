/*
 * Finds input files by name without regard to case, in one folder or its tree. vFindInputFiles
 * splits the path, lower-cases the name and hands both to FindInFolder, which looks the name up in
 * the folder's listing and descends if asked. Hits keep the folder spelling of the caller, while a
 * UTF-8 form with forward slashes serves the listings. Hits in a folder come before those in its
 * subfolders.
 */
#include "input/graph_search.h"

#include <algorithm>
#include <memory>

#include "fundel/strings.h"
#include "input/folder_listing.h"
#include "win/utf8.h"

namespace pressel_input {
namespace graph_search_detail {
constexpr unsigned kMaxTreeDepth = 64;

void FindInFolder(const std::string& folder, const std::wstring& shownFolder, const std::wstring& lowerName,
                  bool tree, unsigned depth, std::vector<std::wstring>& found) {
  const std::shared_ptr<const SFolderListing> listing = pFolderListing(folder);
  if (!listing) return;
  const auto files = listing->mFilesByLowerName.find(lowerName);
  if (files != listing->mFilesByLowerName.end())
    for (const std::wstring& name : files->second) found.push_back(shownFolder + L"/" + name);
  // The start folder has depth 0; a folder at depth 64 is still searched but not descended into,
  // which bounds the recursion.
  if (!tree || depth >= kMaxTreeDepth) return;
  for (const std::string& name : listing->mvFolders)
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
  // Keeps the root: /a.tif gives / and a.tif instead of an empty folder.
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
