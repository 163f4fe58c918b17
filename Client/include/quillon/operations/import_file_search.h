// The files a folder import takes: the search of a folder or of a wildcard
// file name, the names that are never imported (shortcuts, no extension),
// the per-extension summary, and the file cells of an Excel list.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quillon {

struct SImportFiles {
  std::wstring msFolder;                 // the folder the names are in
  std::vector<std::wstring> mvNames;     // regular files with an extension, in name order
  std::vector<std::wstring> mvShortcuts; // symbolic links and ".lnk" files: logged, never imported
  std::vector<std::wstring> mvNoExtension;
  std::map<std::wstring, int> mCounts;   // lower-case extension -> number of names
  bool mbGraphicExtension = false;       // one of the ten typical graphic extensions occurs
};

// source: an existing folder (every file in it) or a path whose last part may
// hold the wildcards * ? [ ] (the matching files of its folder). False when
// nothing matches.
bool oFindImportFiles(const std::wstring& source, SImportFiles& files);

// The summary lines after their title: per extension in ascending order,
// the count right-aligned in eight places with every blank doubled (so the
// counts line up in the box's font), " x *." and the extension.
std::wstring sImportSummaryLines(const std::map<std::wstring, int>& counts);

// The name's extension as written; empty when it has none.
std::wstring sImportExtension(const std::wstring& name);
// One of the ten typical graphic extensions, without regard to case.
bool oHasGraphicExtension(const std::wstring& name);

// A file cell of an Excel list names a file only as a relative path below
// the chosen folder: not empty, not absolute, no "." or ".." part.
bool oIsSafeRelativeCell(const std::wstring& cell);

}  // namespace quillon
