// The TOC menu of the main window and the TOC editor's context menus: each
// command calls one operation of the TOC editor, some after the save
// question; the TOC administration refills the lists after a change.
#include <algorithm>
#include <iterator>

#include "quillon/shell/view_commands.h"

namespace {

using C = eCommand;
using O = eViewOperation;

// The argument is handed to the operation unchanged. It is 64 bits wide because kSubToc,
// 2147483648, is one more than a signed 32-bit number can hold.
struct STocCommand {
  eCommand meId;
  bool mbSaveQuestion;
  eViewOperation meOperation;
  std::int64_t miArgument;
};

// The entry kinds of NewEntry.
constexpr std::int64_t kSubToc = 0x80000000LL;

// The entry commands share the operation kTocNewEntry and differ only in the argument, which gives
// the kind of entry. A search takes the first matching row, so a second row for the same command
// would never be reached. Rows marked true are stopped by a refused save question.
const STocCommand kTocCommands[] = {
    {C::kTocNew, true, O::kTocNewToc, 0},
    {C::kTocOpen, true, O::kTocOpenToc, 0},
    {C::kTocSave, false, O::kTocSaveToc, 0},
    {C::kTocLastOpened, true, O::kTocOpenPreviousToc, 0},
    {C::kTocUndo, false, O::kTocUndo, 0},
    {C::kTocRedo, false, O::kTocRedo, 0},
    {C::kTocAdministration, true, O::kCDlgTocAdmin, 0},
    {C::kTocPublishing, true, O::kCDlgTocPublish, 1},
    {C::kTocChecks, true, O::kTocCheckToc, 0},
    {C::kTocImport, false, O::kTocImportToc, 0},
    {C::kImportWithIOPM, false, O::kImportTocWithIoPm, 0},
    {C::kTocExport, false, O::kTocExportToc, 0},
    {C::kTocDocument, false, O::kTocNewEntry, 0},
    {C::kTocTitlepage, false, O::kTocNewEntry, 4096},
    {C::kTocTableOfContents, false, O::kTocNewEntry, 1},
    {C::kTocListOfFigures, false, O::kTocNewEntry, 2},
    {C::kTocListOfTables, false, O::kTocNewEntry, 3},
    {C::kTocListOfVersions, false, O::kTocNewEntry, 4},
    {C::kTocIndex, false, O::kTocNewEntry, 5},
    {C::kTocChapter, false, O::kTocNewEntry, 256},
    {C::kTocAppendix, false, O::kTocNewEntry, 512},
    {C::kTocSparePartsCatalog, false, O::kTocNewEntry, 1024},
    {C::kTocSubToc, false, O::kTocNewEntry, kSubToc},
    {C::kTocAdditionalChapter, false, O::kTocNewEntry, 2048},
    {C::kTocAdditionalFile, false, O::kTocNewEntry, 0x4000},
    {C::kTocDeleteEntry, false, O::kTocDeleteEntry, 0},
    {C::kTocRenameEntry, false, O::kTocRenameEntry, 0},
    {C::kTocRemoveDocumentAttachment, false, O::kTocRemoveAttachment, 0},
    {C::kTocRemoveAllAttachments, false, O::kTocRemoveAllAttachments, 0},
    {C::kTocMarkDocuments, false, O::kTocMarkEntryDocuments, 0},
    {C::kTocMarkAllDocuments, false, O::kTocMarkAllDocuments, 0},
    {C::kTocShiftUpwards, false, O::kTocMoveEntryUp, 0},
    {C::kTocShiftDownwards, false, O::kTocMoveEntryDown, 0},
    {C::kTocExpandTree, false, O::kTocExpandAll, 0},
    {C::kTocCollapseTree, false, O::kTocCollapseAll, 0},
    {C::kTocVariables, false, O::kTocEditTocVariables, 0},
    {C::kTocSubTocOf, false, O::kTocShowParentTocs, 0},
    {C::kTocShowSubToc, false, O::kTocShowSubToc, 0},
    {C::kTocProperties, false, O::kTocShowTocProperties, 0},
};

}  // namespace

// The result tells whether the id belongs to this table, not whether the operation succeeded. A
// caller can thus pass any command id and go on looking elsewhere after false.
bool oRunTocCommand(std::uint32_t id, IViewOperations& operations) {
  const auto command = std::find_if(std::begin(kTocCommands), std::end(kTocCommands),
                                    [id](const STocCommand& row) { return uCommandId(row.meId) == id; });
  if (command == std::end(kTocCommands)) return false;
  // A refused save question still returns true, because the command was recognised and is
  // finished; false would present it as an unknown id. The operation runs before the id is
  // compared, so the comparison only decides about the refill: the administration refills the
  // lists when it reports a change, while the results of the other commands are dropped.
  if (command->mbSaveQuestion && !operations.oSaveQuestion()) return true;
  // The TOC administration answers whether it changed anything.
  if (operations.oRun(command->meOperation, command->miArgument) && id == uCommandId(C::kTocAdministration))
    operations.oRun(O::kRefillLists);
  return true;
}
