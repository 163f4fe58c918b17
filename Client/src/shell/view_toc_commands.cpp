// The TOC menu of the main window and the TOC editor's context menus: each
// command calls one operation of the TOC editor, some after the save
// question; the TOC administration refills the lists after a change.
#include <algorithm>
#include <iterator>

#include "quillon/shell/view_commands.h"

namespace {

using O = eViewOperation;

struct STocCommand {
  std::uint32_t muId;
  bool mbSaveQuestion;
  eViewOperation meOperation;
  std::int64_t miArgument;
};

// The entry kinds of NewEntry.
constexpr std::int64_t kSubToc = 0x80000000LL;

const STocCommand kTocCommands[] = {
    {32879, true, O::kTocNewToc, 0},
    {32896, true, O::kTocOpenToc, 0},
    {32895, false, O::kTocSaveToc, 0},
    {32930, true, O::kTocOpenPreviousToc, 0},
    {32899, false, O::kTocUndo, 0},
    {32892, false, O::kTocRedo, 0},
    {32869, true, O::kCDlgTocAdmin, 0},
    {32891, true, O::kCDlgTocPublish, 1},
    {32870, true, O::kTocCheckToc, 0},
    {32874, false, O::kTocImportToc, 0},
    {32939, false, O::kImportTocWithIoPm, 0},
    {32873, false, O::kTocExportToc, 0},
    {32882, false, O::kTocNewEntry, 0},
    {32889, false, O::kTocNewEntry, 4096},
    {32884, false, O::kTocNewEntry, 1},
    {32885, false, O::kTocNewEntry, 2},
    {32886, false, O::kTocNewEntry, 3},
    {32887, false, O::kTocNewEntry, 4},
    {32883, false, O::kTocNewEntry, 5},
    {32881, false, O::kTocNewEntry, 256},
    {32880, false, O::kTocNewEntry, 512},
    {32944, false, O::kTocNewEntry, 1024},
    {32888, false, O::kTocNewEntry, kSubToc},
    {32964, false, O::kTocNewEntry, 2048},
    {32963, false, O::kTocNewEntry, 0x4000},
    {32872, false, O::kTocDeleteEntry, 0},
    {32894, false, O::kTocRenameEntry, 0},
    {32871, false, O::kTocRemoveAttachment, 0},
    {32893, false, O::kTocRemoveAllAttachments, 0},
    {32876, false, O::kTocMarkEntryDocuments, 0},
    {32875, false, O::kTocMarkAllDocuments, 0},
    {32878, false, O::kTocMoveEntryUp, 0},
    {32877, false, O::kTocMoveEntryDown, 0},
    {32898, false, O::kTocExpandAll, 0},
    {32897, false, O::kTocCollapseAll, 0},
    {32900, false, O::kTocEditTocVariables, 0},
    {32959, false, O::kTocShowParentTocs, 0},
    {32929, false, O::kTocShowSubToc, 0},
    {32890, false, O::kTocShowTocProperties, 0},
};

}  // namespace

bool oRunTocCommand(std::uint32_t id, IViewOperations& operations) {
  const auto command = std::find_if(std::begin(kTocCommands), std::end(kTocCommands),
                                    [id](const STocCommand& row) { return row.muId == id; });
  if (command == std::end(kTocCommands)) return false;
  if (command->mbSaveQuestion && !operations.oSaveQuestion()) return true;
  // The TOC administration answers whether it changed anything.
  if (operations.oRun(command->meOperation, command->miArgument) && id == 32869) operations.oRun(O::kRefillLists);
  return true;
}
