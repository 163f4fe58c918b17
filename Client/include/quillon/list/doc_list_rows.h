// The status number and the cells of one row of a document list. No widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/operations/doc_list_kinds.h"
#include "quillon/operations/docum.h"

class CColorImageList;

// Status numbers 0 to 22 as the status images are ordered; a file with a
// note shows its state + kNoteOffset.
constexpr int kNoteOffset = 23;
constexpr int kAttachmentIcon = 22;

struct SRowContext {
  eDocListKind meKind = eDocListDocuments;
  bool mbFolderList = false;
  std::int32_t miSessionUser = 0;
  const SDocListColumns* mpColumns = nullptr;
  CColorImageList* mpColors = nullptr;  // null: no activity icons
};

struct SRowCells {
  std::vector<std::wstring> mvTexts;  // visible cells, then the six hidden ones
  std::vector<int> mvImages;          // one per visible column, -1 none
  int miStatus = 0;                   // with the note offset
};

// The working copy of a file checked out by the user: the record's project
// folder (below the cache root for another project) and its kind-3 path.
std::wstring sWorkingCopyPath(const CDocum& record);
// The state of the row before the note offset.
int iRowState(const CDocum& record, const SRowContext& context);
SRowCells BuildRowCells(const CDocum& record, const SRowContext& context);
// "de", "en", ...; empty for a language outside the table.
std::wstring sLanguageShort(std::int32_t language);
