// The main view's command-enable flags: one byte per position, written by
// the lists (marked rows, folders, headers) and the TOC editor, read by the
// commands' enabling rules and the commands themselves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class eViewFlag : std::uint8_t {
  // The marked rows of the active document list (kList to kListEnd).
  kRead = 0,
  kEdit = 1,
  kDelete = 2,
  kPurge = 3,
  kCheckOut = 4,
  // In the reactivation list: its marked rows.
  kCheckIn = 5,
  kTempCheckIn = 6,
  kCheckInTempServerVersion = 7,
  kLoadTemporaryVersion = 8,
  kUndoCheckOut = 9,
  kNotificationAtCheckIn = 10,
  kAnyMarked = 11,
  kOneMarked = 12,
  kCompare = 13,
  kAttachments = 14,
  kNote = 15,
  kExportNotes = 16,
  kExport = 17,
  kWriteCache = 18,
  kDataModuleView = 19,
  kSynchronizeLanguages = 20,
  kListOfFiles = 21,
  kMarkDocumentsGraphics = 22,
  kMarkReferences = 23,
  kMetadata = 24,
  kProperties = 25,
  kTocReferenceList = 26,
  kMarkDocumentAttachment = 27,
  kRemoveDocumentAttachment = 28,
  kWorkflowStart = 29,
  kAcceptActivity = 30,
  kPassOnActivity = 31,
  kCancelActivity = 32,
  kUpdateSlaves = 33,
  kLock = 34,
  kUnlock = 35,
  kNextIssue = 36,
  kNewGraphicWithIcn = 37,
  kChangeQuality = 38,
  kChangeIssueData = 39,
  kStackVersions = 40,
  kChangeStatus = 41,
  kUnstackVersions = 42,
  kUpdateGraphicRefs = 43,
  kMissingReferences = 44,
  kCreateLabel = 45,
  // The folder tree of the active list (kFolder to kFolderEnd).
  kNewFolder = 46,
  kRenameFolder = 47,
  kDeleteFolder = 48,
  // The TOC editor (kToc to kTocEnd).
  kTocNewSubmenu = 49,
  kTocNewDocument = 50,
  kTocNewTitlePage = 51,
  kTocNewToc = 52,
  kTocNewFigures = 53,
  kTocNewTables = 54,
  kTocNewVersions = 55,
  kTocNewIndex = 56,
  kTocNewChapter = 57,
  kTocNewAppendix = 58,
  kTocNewSpareParts = 59,
  kTocNewAdditionalChapter = 60,
  kTocNewAdditionalFile = 61,
  kTocNewSubToc = 62,
  kTocDeleteEntry = 63,
  kTocRemoveAttachment = 64,
  kTocMoveUp = 65,
  kTocMoveDown = 66,
  kTocRename = 67,
  kTocUndo = 68,
  kTocRedo = 69,
  // The column header menu of the active list (kHeader to kHeaderEnd).
  kSortByCheckOut = 70,
  kSortBySelection = 71,
  kFilter = 72,
  kSortByNotes = 73,
  kSortByGenerated = 74,
  kSortByLocked = 75,
  kSortByExtension = 76,
  // The TOC editor again: these survive a reset of its block.
  kTocOpen = 77,
  kTocSave = 78,
  kTocLastOpened = 79,
  // Positions 80 to 83 are spare.
  kCount = 84,

  kList = kRead,
  kListEnd = kNewFolder,
  kFolder = kNewFolder,
  kFolderEnd = kTocNewSubmenu,
  kToc = kTocNewSubmenu,
  kTocEnd = kSortByCheckOut,
  kHeader = kSortByCheckOut,
  kHeaderEnd = kTocOpen,
};

constexpr std::size_t uFlagIndex(eViewFlag flag) { return static_cast<std::size_t>(flag); }

// The number of the main view's command-enable flags.
inline constexpr int kViewFlagCount = static_cast<int>(eViewFlag::kCount);

using CommandFlags = std::array<std::uint8_t, kViewFlagCount>;

// A flag of a block, by name.
inline std::uint8_t& rFlag(CommandFlags& flags, eViewFlag flag) { return flags[uFlagIndex(flag)]; }
inline bool oFlag(const CommandFlags& flags, eViewFlag flag) { return flags[uFlagIndex(flag)] != 0; }
// Clears the positions from first up to (not including) end.
inline void ClearFlags(CommandFlags& flags, eViewFlag first, eViewFlag end) {
  for (std::size_t i = uFlagIndex(first); i < uFlagIndex(end); ++i) flags[i] = 0;
}
