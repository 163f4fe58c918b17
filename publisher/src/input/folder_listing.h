// The listings of the folders the graphics search reads, each kept while its
// folder is unchanged: the search of every graphic and multimedia file of a
// run reads the same folder, and the modules that name them are parsed on
// many threads at once.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pressel_input {
struct SFolderListing {
  // The regular files by their name in lower case, each list sorted.
  std::unordered_map<std::wstring, std::vector<std::wstring>> mFilesByLowerName;
  // The subfolders, sorted. Links are in neither list.
  std::vector<std::string> mvFolders;
};

// The listing of the folder as it is now; null when it cannot be opened. A
// kept listing is given while the folder's entry has the same identity and
// times as when it was listed, and a folder is kept only when it was last
// changed before its listing started, so that a change made after that gives
// the folder a later time and a new listing.
std::shared_ptr<const SFolderListing> pFolderListing(const std::string& folder);
}  // namespace pressel_input
