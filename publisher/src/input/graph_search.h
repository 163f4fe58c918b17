// The search of graphic and multimedia files in the input.
#pragma once

#include <string>
#include <vector>

namespace pressel_input {
// The files whose name equals the last part of path without regard to case:
// in its folder, and with tree in every folder below it (the folder first,
// then the subfolders by name, depth first). Links are neither taken nor
// followed; a name "." or ".." finds nothing. Paths come back as the folder
// followed by "/" and the name as stored.
std::vector<std::wstring> vFindInputFiles(const std::wstring& path, bool tree);
// Folder part (without the separator, "." when none) and last part of a path
// written with "/" or "\".
void SplitAtLastSeparator(const std::wstring& path, std::wstring& folder, std::wstring& name);
}  // namespace pressel_input
