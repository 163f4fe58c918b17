// The folder tree of a documents or graphics hierarchy as the server sends
// it (depth-first records with levels), built without widgets, and its
// expansion kept by position across a rebuild.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpcmain/records_documents.h"

// One item of a folder tree; the root stands for the hierarchy itself.
struct SFolderNode {
  std::wstring msText;
  std::int32_t miFolderId = 0;
  int miImage = 0;          // 0 closed folder, 2 documents root, 3 graphics root
  int miSelectedImage = 1;  // 1 open folder, the root's image for the root
  bool mbBold = false;      // the root
  bool mbExpanded = false;
  SFolderNode* mpParent = nullptr;
  std::vector<std::unique_ptr<SFolderNode>> mvChildren;
  // The text without case, the order of siblings.
  std::wstring msSortKey;
};
using FolderRoots = std::vector<std::unique_ptr<SFolderNode>>;

// Builds the items of the records: a level-0 record is a root with the
// given text (bold, images by kind: 0 documents, 1 graphics); a record of
// the current depth goes under the item one level up in sorted place
// (without case); a deeper one becomes the last child of the item before it,
// one level below it however far the level jumps.
FolderRoots BuildFolderTree(const SFolderList& folders, int kind, const std::wstring& rootText);

// Which items were open, in the shape of the tree.
struct SExpansionShape {
  bool mbExpanded = false;
  std::vector<SExpansionShape> mvChildren;
};
std::vector<SExpansionShape> RecordExpansion(const FolderRoots& roots);
// Opens again the items by position: an item takes the flag of whatever
// item held its position before.
void ApplyExpansion(const std::vector<SExpansionShape>& shape, FolderRoots& roots);

// The item of a folder id anywhere in the tree; null when none.
SFolderNode* pFindFolder(const FolderRoots& roots, std::int32_t folderId);
// The names below the root down to the item, joined by "\" (at most 520
// characters); empty for a root.
std::wstring sFolderRelativePath(const SFolderNode& node);
// The texts of the item's ancestors from its parent up, the root left out.
std::vector<std::wstring> FolderAncestorTexts(const SFolderNode& node);
