// A uri list of a drop over arbitrary bytes, read and checked as a drop on a
// document list is: what reaches the import is a folder and plain names in
// it (never a separator, "." or ".."), one per path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quillon/list/doc_list_dnd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::wstring> paths;
  if (!oLocalPathsFromUriList(text, paths)) {
    if (!paths.empty() && paths.front().empty()) std::abort();
    return 0;
  }
  for (const std::wstring& path : paths)
    if (path.empty()) std::abort();
  SDroppedFiles files;
  const bool accepted = oCheckDroppedPaths(paths, [](const std::wstring& path) { return path.size() % 7 == 0; }, files);
  if (accepted != (files.muMessage == 0 && files.mvNames.size() == paths.size())) std::abort();
  if (!accepted) return 0;
  for (const std::wstring& name : files.mvNames)
    if (name.empty() || name == L"." || name == L".." || name.find_first_of(L"/\\") != std::wstring::npos) std::abort();
  return 0;
}
