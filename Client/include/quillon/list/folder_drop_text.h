// The row text that list rows are dropped on a folder tree with: "|" between
// kind, source folder and folder path, then DocListID, file name and
// language per row. It may come from any program, so every number is checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SFolderDropRows {
  std::int32_t miKind = -1;      // the source list's kind
  std::int32_t miFolderId = -1;  // the source list's folder
  std::vector<std::int32_t> mvDocListIds;  // in order, without duplicates
};

// False, with the rows left empty, unless the text has a multiple of three
// fields (at least three) and the kind, the folder and every DocListID read
// as whole numbers.
bool oReadFolderDropText(const std::wstring& text, SFolderDropRows& rows);
// A drop is taken when the rows come from a list of the tree's kind and from
// another folder than the target.
bool oAcceptsFolderDrop(const SFolderDropRows& rows, int treeKind, std::int32_t targetFolderId);
