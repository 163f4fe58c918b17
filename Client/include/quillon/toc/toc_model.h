// The data of the TOC editor: entry kinds, the data of one tree item, the
// tree of items the editor works on, and the snapshots of undo and of the
// state last loaded or saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

namespace quillon {

enum eTocEntry : std::uint32_t {
  eTocEntryDocument = 0,
  eTocEntryToc = 1,
  eTocEntryFigures = 2,
  eTocEntryTables = 3,
  eTocEntryVersions = 4,
  eTocEntryIndex = 5,
  eTocEntryChapter = 256,
  eTocEntryAppendix = 512,
  eTocEntrySpareParts = 1024,
  eTocEntryAddChapter = 2048,
  eTocEntryTitlePage = 4096,
  eTocEntryAddFile = 0x4000,
  eTocEntrySubToc = 0x80000000u,  // only a command: a document entry with a sub-TOC object id
};

// A kind whose low byte is not 0 (kinds 1 to 5).
inline bool oIsListKind(std::uint32_t kind) { return (kind & 0xFF) != 0; }
// The message id of the kind's default name.
DWORD uDefaultNameId(std::uint32_t kind);
// "<" + default name + ">" in the user-interface language.
std::wstring sDefaultLabel(std::uint32_t kind);

struct STocItem {
  std::int32_t miItemId = 0;
  std::int32_t miSubTocId = 0;
  std::int32_t meKind = 0;
  std::int32_t miDocNumber = 0;
  bool moNew = false;
  bool moNameChanged = false;
  bool moAttachChanged = false;
  std::wstring msDocName;
  bool moDocExists = false;
};

// The editor's flag block, saved and restored as a whole by the snapshots.
struct STocFlags {
  bool moModified = false;
  bool moStructureChanged = false;
  bool moHasToc = false;
  bool moHasFigures = false;
  bool moHasTables = false;
  bool moHasVersions = false;
  bool moHasIndex = false;
  bool moHasTitlePage = false;
};

// One item of the editor's tree (the root has one too). Children are owned.
struct STocNode {
  STocItem mItem;
  std::wstring msLabel;
  bool mbExpanded = false;
  bool mbBold = false;
  int miImage = 0;
  int miSelectedImage = 0;
  STocNode* mpParent = nullptr;
  std::vector<std::unique_ptr<STocNode>> mvChildren;

  int iIndex() const;  // position among the siblings; -1 for the root
  STocNode* pPrevSibling() const;
  STocNode* pNextSibling() const;
  STocNode* pLastChild() const { return mvChildren.empty() ? nullptr : mvChildren.back().get(); }
  // True when this node is the other one or lies below it.
  bool oIsInside(const STocNode* other) const;
};

inline std::uint32_t uKind(const STocNode* node) { return static_cast<std::uint32_t>(node->mItem.meKind); }

// The image pair of an item by the image table of the editor (root: by the
// TOC's time stamp).
void SetNodeImages(STocNode& node, bool isRoot, double stamp);
// The label: name (or the default label when empty), then the document suffix.
std::wstring sMakeLabel(const std::wstring& name, std::uint32_t kind, std::int32_t docNumber,
                        const std::wstring& docName);
// The label without the document suffix.
std::wstring sEntryName(const STocNode& node);

struct STocSnapshotEntry {
  STocItem mItem;
  std::int32_t miLevel = 0;  // 1 for the root's children
  std::wstring msName;
};

struct STocExpansion {
  bool mbExpanded = true;
  std::vector<STocExpansion> mvChildren;
};

struct STocSnapshot {
  std::vector<STocSnapshotEntry> mvEntries;  // depth-first
  STocFlags mFlags;
  bool moHasAddChapter = false;
  STocExpansion mExpansion;
};

STocExpansion RecordExpansion(const STocNode& node);
void RestoreExpansion(STocNode& node, const STocExpansion& expansion);

// Calls visit(node, level) for every entry below the root, depth-first.
template <class F>
void ForEachEntry(STocNode& node, F&& visit, int level = 1) {
  for (auto& child : node.mvChildren) {
    visit(*child, level);
    ForEachEntry(*child, visit, level + 1);
  }
}

}  // namespace quillon
