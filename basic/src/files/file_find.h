// One-level and tree listings in the caller's width, shared by the search
// and the tree operations.
#pragma once

#include <string>
#include <vector>

namespace fundel {
// Appends the folders (bDirs) or the other entries of a folder, or of a
// pattern's folder matching its mask (bPattern); names or full paths.
template <class S>
void FindT(const S& folderOrPattern, bool bPattern, bool bDirs, bool bFollow, std::vector<S>& list, bool bFull);
// Appends every folder below the folder, links not followed.
template <class S>
void TreeT(const S& folder, std::vector<S>& list);
// The pattern's folder followed by every folder below it; sets the mask.
template <class S>
std::vector<S> TreeFolders(const S& pattern, S& mask);
}  // namespace fundel
