// The TOC menu of the main window and the TOC editor's context menus: each
// command calls one operation of the TOC editor, some after the save
// question; the TOC administration refills the lists after a change.
#include <algorithm>
#include <iterator>

#include "quillon/shell/view_commands.h"

namespace {

struct STocCommand {
  std::uint32_t muId;
  bool mbSaveQuestion;
  const char* mpcOperation;
  std::int64_t miArgument;
};

// The entry kinds of NewEntry.
constexpr std::int64_t kSubToc = 0x80000000LL;

const STocCommand kTocCommands[] = {
    {32879, true, "CTocCtrl::NewToc", 0},
    {32896, true, "CTocCtrl::OpenToc", 0},
    {32895, false, "CTocCtrl::SaveToc", 0},
    {32930, true, "CTocCtrl::OpenPreviousToc", 0},
    {32899, false, "CTocCtrl::Undo", 0},
    {32892, false, "CTocCtrl::Redo", 0},
    {32869, true, "CDlgTocAdmin", 0},
    {32891, true, "CDlgTocPublish", 1},
    {32870, true, "CTocCtrl::CheckToc", 0},
    {32874, false, "CTocCtrl::ImportToc", 0},
    {32939, false, "ImportTocWithIoPm", 0},
    {32873, false, "CTocCtrl::ExportToc", 0},
    {32882, false, "CTocCtrl::NewEntry", 0},
    {32889, false, "CTocCtrl::NewEntry", 4096},
    {32884, false, "CTocCtrl::NewEntry", 1},
    {32885, false, "CTocCtrl::NewEntry", 2},
    {32886, false, "CTocCtrl::NewEntry", 3},
    {32887, false, "CTocCtrl::NewEntry", 4},
    {32883, false, "CTocCtrl::NewEntry", 5},
    {32881, false, "CTocCtrl::NewEntry", 256},
    {32880, false, "CTocCtrl::NewEntry", 512},
    {32944, false, "CTocCtrl::NewEntry", 1024},
    {32888, false, "CTocCtrl::NewEntry", kSubToc},
    {32964, false, "CTocCtrl::NewEntry", 2048},
    {32963, false, "CTocCtrl::NewEntry", 0x4000},
    {32872, false, "CTocCtrl::DeleteEntry", 0},
    {32894, false, "CTocCtrl::RenameEntry", 0},
    {32871, false, "CTocCtrl::RemoveAttachment", 0},
    {32893, false, "CTocCtrl::RemoveAllAttachments", 0},
    {32876, false, "CTocCtrl::MarkEntryDocuments", 0},
    {32875, false, "CTocCtrl::MarkAllDocuments", 0},
    {32878, false, "CTocCtrl::MoveEntryUp", 0},
    {32877, false, "CTocCtrl::MoveEntryDown", 0},
    {32898, false, "CTocCtrl::ExpandAll", 0},
    {32897, false, "CTocCtrl::CollapseAll", 0},
    {32900, false, "CTocCtrl::EditTocVariables", 0},
    {32959, false, "CTocCtrl::ShowParentTocs", 0},
    {32929, false, "CTocCtrl::ShowSubToc", 0},
    {32890, false, "CTocCtrl::ShowTocProperties", 0},
};

}  // namespace

bool oRunTocCommand(std::uint32_t id, IViewOperations& operations) {
  const auto command = std::find_if(std::begin(kTocCommands), std::end(kTocCommands),
                                    [id](const STocCommand& row) { return row.muId == id; });
  if (command == std::end(kTocCommands)) return false;
  if (command->mbSaveQuestion && !operations.oSaveQuestion()) return true;
  // The TOC administration answers whether it changed anything.
  if (operations.oRun(command->mpcOperation, command->miArgument) && id == 32869) operations.oRun("RefillLists");
  return true;
}
