// The entry classes: construction, file names and flags of the entries and
// of the file entries.
#include "pressel/toc_entry.h"

#include "fundel/paths.h"

namespace pressel_toc_entry {
// Both results are cleared first, so an empty path gives two empty texts without a call of
// SplitPath.
void SplitInto(const std::wstring& path, std::wstring& folder, std::wstring& file) {
  folder.clear();
  file.clear();
  if (!path.empty()) SplitPath(path, &folder, &file);
}
}  // namespace pressel_toc_entry

// The root counts only if it is a file entry; with another root, or none, the fallback is used,
// and a null fallback gives an empty text.
std::wstring CTocEntry::sGetRootFileName(const wchar_t* fallback) const {
  const auto* root = dynamic_cast<const CTocEntryFile*>(mpCRoot);
  if (root != nullptr) return root->sGetFullName();
  return fallback != nullptr ? std::wstring(fallback) : std::wstring();
}

CPubMainBase* CTocEntry::pCGetRun() const {
  // Climbs to the topmost entry, whose run is the one that counts; a run held by an entry further
  // down is ignored.
  const CTocEntry* top = this;
  while (top->mpCRoot != nullptr) top = top->mpCRoot;
  return top->mpRun;
}

CTocEntryFile::CTocEntryFile(CTocEntry* root, CTocEntry* parent, const std::wstring& path)
    : CTocEntry(root, parent) {
  pressel_toc_entry::SplitInto(path, msPath, msFile);
}

std::wstring CTocEntryFile::sGetState(const CFileHead*) const {
  return oIsFlagExist() ? L"normal" : L"unavail";
}

std::wstring CTocEntryFile::sGetFullName() const {
  if (msPath.empty()) return msFile;
  // Adds a slash only where the folder lacks one: "a" and "b.xml" give "a/b.xml", and "a\" keeps
  // its own separator.
  if (msPath.back() == L'/' || msPath.back() == L'\\') return msPath + msFile;
  return msPath + L"/" + msFile;
}

void CTocEntryFile::SetFile(const std::wstring& path) {
  const std::wstring copy = path;  // path may be one of the members
  pressel_toc_entry::SplitInto(copy, msPath, msFile);
}
