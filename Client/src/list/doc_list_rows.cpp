#include "quillon/list/doc_list_rows.h"

#include "fundel/date_formats.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "quillon/list/list_cache.h"
#include "quillon/admin/color_image_list.h"
#include "quillon/cache/project_folders.h"
#include "quillon/base/globals.h"

namespace {

bool oMine(const CDocum& r, std::int32_t user) { return r.miCheckedOut != 0 && r.miCheckOutUser == user; }
bool oGenerated(const CDocum& r) { return (r.muStatus & CDocum::kGenerated) != 0; }
bool oNoTempCheckIn(const CDocum& r) { return (r.muCheckOutFlags & CDocum::kNoTempCheckIn) != 0; }
bool oTemp(const CDocum& r) { return (r.muCheckOutFlags & CDocum::kTempOnServer) != 0; }

int iMineState(const CDocum& r, const SRowContext& context) {
  const std::wstring copy = sWorkingCopyPath(r);
  if (copy.empty() || !oFileExist(copy)) return 2;
  const eDocListKind kind = context.meKind;
  if (kind == eDocListDocuments || kind == eDocListGraphics || kind == eDocListCheckedOut) {
    if (oTemp(r)) return 8;
    if (rGetListCache().oIsLocalCopyChanged(r.moIsDocument, r.msFileName, static_cast<DWORD>(r.miFileID),
                                            static_cast<DWORD>(r.miLanguage)))
      return oNoTempCheckIn(r) ? 10 : oGenerated(r) ? 9 : 7;
  } else if (oTemp(r)) {
    return 4;
  }
  return oNoTempCheckIn(r) ? 6 : oGenerated(r) ? 5 : 3;
}

int iFreeState(const CDocum& r, eDocListKind kind) {
  if (kind == eDocListDocuments || kind == eDocListGraphics) {
    switch (r.miKind) {
      case 0:
      case 2: return (r.muStatus & CDocum::kLocked) ? 16 : oGenerated(r) ? 15 : 0;
      case 3: return 12;
      case 4: return 13;
      case 6: return 14;
      default: return 11;
    }
  }
  if (kind == eDocListReferences || kind == eDocListReferencedDocs || kind == eDocListReferencingDocs)
    return r.moIsCurrent ? 20 : r.moIsDeactivated ? 21 : 0;
  return 0;
}

// The version cell's icon of the versions list.
int iVersionIcon(const CDocum& r, std::int32_t user) {
  if (r.miCheckedOut != 0 && r.miCheckOutUser != user) return 1;
  if (oMine(r, user)) return oTemp(r) ? 4 : oNoTempCheckIn(r) ? 6 : oGenerated(r) ? 5 : 3;
  if (r.moIsCurrent) return 20;
  if (r.moIsDeactivated) return 21;
  return (r.muStatus & CDocum::kLocked) ? 16 : 0;
}

std::wstring sNumber(std::int32_t value) { return std::to_wstring(value); }

void SetCell(SRowCells& cells, int column, std::wstring text, int image = -1) {
  if (column < 0) return;
  cells.mvTexts[static_cast<std::size_t>(column)] = std::move(text);
  cells.mvImages[static_cast<std::size_t>(column)] = image;
}

}  // namespace

std::wstring sLanguageShort(std::int32_t language) {
  // The table holds seven languages; a larger index shows nothing.
  return language >= 0 && language < 7 ? std::wstring(gppcLangShortW[language]) : std::wstring();
}

std::wstring sWorkingCopyPath(const CDocum& record) {
  const std::wstring folder =
      record.msProject.empty() ? sGetProjectFolder() : sGetBaseFolderPath(record.msProject);
  return CDocumAction(record).sGetCachePath(eCacheCopy::kWorking, folder);
}

int iRowState(const CDocum& r, const SRowContext& context) {
  const eDocListKind kind = context.meKind;
  if (oMine(r, context.miSessionUser)) return iMineState(r, context);
  if (r.miCheckedOut != 0) {
    if (kind != eDocListCheckedOut) return 1;
    return oTemp(r) ? 17 : oNoTempCheckIn(r) ? 19 : oGenerated(r) ? 18 : 1;
  }
  return iFreeState(r, kind);
}

SRowCells BuildRowCells(const CDocum& r, const SRowContext& context) {
  const SDocListColumns& c = *context.mpColumns;
  SRowCells cells;
  cells.mvTexts.assign(static_cast<std::size_t>(c.miVisible + 6), std::wstring());
  cells.mvImages.assign(static_cast<std::size_t>(c.miVisible), -1);
  const eDocListKind kind = context.meKind;
  if (kind == eDocListReferencedDocs && r.miFileID < 0) {
    // A placeholder: its name and the id as the server sent it.
    SetCell(cells, c.miFile, r.msFileName);
    cells.mvTexts[static_cast<std::size_t>(c.miDocID)] = std::to_wstring(static_cast<std::uint32_t>(r.miFileID));
    return cells;
  }
  int state = kind == eDocListVersions ? 0 : iRowState(r, context);
  if (kind == eDocListVersions) {
    SetCell(cells, c.miVersion, sNumber(r.miVersion), iVersionIcon(r, context.miSessionUser));
    SetCell(cells, c.miFile, r.msFileName);
    SetCell(cells, c.miLabels, r.msLabels);
  } else {
    SetCell(cells, c.miFile, r.msFileName, r.miNote ? state + kNoteOffset : state);
    SetCell(cells, c.miFolder, r.msFolder);
    SetCell(cells, c.miVersion, sNumber(r.miVersion));
    if (c.miActivity >= 0) {
      std::vector<std::wstring> colors;
      if (!r.msActivityColors.empty()) SplitString(colors, r.msActivityColors, L'|');
      SetCell(cells, c.miActivity, r.msActivity,
              !colors.empty() && context.mpColors ? context.mpColors->uGetImage(colors) : -1);
    }
  }
  if (c.miState >= 0) SetCell(cells, c.miState, sGetStatusText(static_cast<std::uint32_t>(r.muStatus)));
  if (c.miAttachment >= 0)
    SetCell(cells, c.miAttachment, r.miAttachments ? sNumber(r.miAttachments) : std::wstring(),
            r.miAttachments ? kAttachmentIcon : -1);
  SetCell(cells, c.miSize, sNumber(r.miSize));
  SetCell(cells, c.miDate, sGetDateLocW(r.mdDate, 2));
  SetCell(cells, c.miUser, kind == eDocListCheckedOut ? r.msEditor : r.msUser);
  SetCell(cells, c.miLang, sLanguageShort(r.miLanguage));
  SetCell(cells, c.miProject, r.msProject);
  const int metaFirst = c.miVisible - (c.miMetaCount > 0 ? c.miMetaCount : 0);
  for (int i = 0; i < c.miMetaCount && i < static_cast<int>(r.mvsMetaValues.size()); ++i)
    SetCell(cells, metaFirst + i, r.mvsMetaValues[static_cast<std::size_t>(i)]);
  cells.miStatus = r.miNote && kind != eDocListVersions ? state + kNoteOffset : state;
  auto hidden = [&](int column, std::wstring text) { cells.mvTexts[static_cast<std::size_t>(column)] = std::move(text); };
  hidden(c.miDocID, sNumber(r.miFileID));
  hidden(c.miDocListID, sNumber(r.miOriginalID));
  hidden(c.miDateNumber, sGetStrDblW(r.mdDate));
  hidden(c.miStatusNumber, sNumber(cells.miStatus));
  const bool last = state == 11 || state == 12 || state == 15 || state == 16 || state == 20 || state == 21;
  hidden(c.miCheckOutOrder, last ? L"0" : sNumber(state));
  return cells;
}
