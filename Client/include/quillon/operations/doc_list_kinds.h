// The kinds of document lists, their update bits and the indices of their
// columns.
#pragma once

#include <cstdint>

enum eDocListKind : std::int32_t {
  eDocListDocuments = 0,
  eDocListGraphics = 1,
  eDocListVersions = 2,
  eDocListReferences = 3,
  eDocListUnreferenced = 4,
  eDocListCheckedOut = 5,
  eDocListDeactivated = 6,
  eDocListOneFile = 7,
  eDocListReferencedDocs = 9,
  eDocListReferencingDocs = 10,
  eDocListOldGraphicRefs = 11,
};

// Bits of a list's pending updates.
namespace list_update {
constexpr std::uint32_t kStatusText = 0x1;
constexpr std::uint32_t kCommandFlags = 0x2;
constexpr std::uint32_t kDependentPanes = 0x4;
constexpr std::uint32_t kRefill = 0x8;
constexpr std::uint32_t kRefsUnrefDocs = 0x10;
constexpr std::uint32_t kRefsUnrefGraphics = 0x20;
constexpr std::uint32_t kRefsOldGraphics = 0x40;
constexpr std::uint32_t kDocFolderTree = 0x80;
constexpr std::uint32_t kGraphicFolderTree = 0x100;
constexpr std::uint32_t kVersions = 0x200;
constexpr std::uint32_t kRefillUnmarked = 0x400;
constexpr std::uint32_t kGraphicTreeKeep = 0x800;
constexpr std::uint32_t kDocFolderSelect = 0x1000;
constexpr std::uint32_t kGraphicFolderSelect = 0x2000;
constexpr std::uint32_t kRefsReferenced = 0x4000;
constexpr std::uint32_t kRefsReferencing = 0x8000;
constexpr std::uint32_t kClearNote = 0x10000;
// What a changed row touches: its status text, the command flags and the panes that follow it.
constexpr std::uint32_t kRowState = kStatusText | kCommandFlags | kDependentPanes;
// The reference lists that show documents / graphics.
constexpr std::uint32_t kDocumentRefs = kRefsUnrefDocs | kRefsOldGraphics | kRefsReferenced | kRefsReferencing;
constexpr std::uint32_t kGraphicRefs = kRefsUnrefGraphics;
// A refill that keeps no marks.
constexpr std::uint32_t kRefillAll = kRefill | kRefillUnmarked;
constexpr std::uint32_t uRefs(bool documents) { return documents ? kDocumentRefs : kGraphicRefs; }
constexpr std::uint32_t uFolderTree(bool documents) { return documents ? kDocFolderTree : kGraphicFolderTree; }
constexpr std::uint32_t uFolderSelect(bool documents) { return documents ? kDocFolderSelect : kGraphicFolderSelect; }
constexpr std::uint32_t uVersionsAndTree(bool documents) { return kVersions | uFolderTree(documents); }
}  // namespace list_update

// The control ids of the lists that the client creates.
constexpr int kVersionsListId = 1458;
constexpr int kReferencesListId = 1356;
constexpr int kFindCheckOutsListId = 1157;
constexpr int kReactivateListId = 1154;
// The inner list's control id.
constexpr int kInnerListId = 104;

// Column indices of one fill; -1 for a column that the kind does not have.
struct SDocListColumns {
  int miDocID = -1, miDocListID = -1, miDateNumber = -1, miStatusNumber = -1, miCheckOutOrder = -1, miScratch = -1;
  int miFile = -1, miDate = -1, miLang = -1, miVersion = -1, miUser = -1;
  int miMetaCount = -1;
  // Present-or-not of the optional columns, for the cells.
  int miFolder = -1, miAttachment = -1, miActivity = -1, miState = -1, miProject = -1, miLabels = -1, miSize = -1;
  int miVisible = 0;
};
