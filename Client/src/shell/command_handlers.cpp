#include "quillon/shell/command_handlers.h"

#include <algorithm>

#include "quillon/list/folder_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/shell/view_operations.h"

namespace {

using C = eCommand;
using P = eHandlerPlace;

// F: a member of the folder tree (or of its tree base) without arguments.
template <auto F>
void OnFolderTree() {
  if (auto* tree = dynamic_cast<CFolderCtrl*>(rGetListPanes().pActiveFolderTree())) (tree->*F)();
}

const std::vector<SCommandHandler> kHandlers = {
    {C::kDeleteFolder, P::kFolderTree, OnFolderTree<&CFolderCtrl::DeleteFolder>},
    {C::kNewFolder, P::kFolderTree, OnFolderTree<&CFolderCtrl::NewFolder>},
    {C::kRenameFolder, P::kFolderTree, OnFolderTree<&CFolderCtrl::RenameFolder>},
    {C::kTransferFolderStructure, P::kFolderTree, OnFolderTree<&CFolderCtrl::TransferStructure>},
    {C::kCollapseTree, P::kFolderTree, OnFolderTree<&CFolderCtrl::CollapseAll>},
    {C::kExpandTree, P::kFolderTree, OnFolderTree<&CFolderCtrl::ExpandAll>},
};

bool oPlaceHasTarget(eHandlerPlace place, const SViewTargets& targets) {
  switch (place) {
    case P::kFolderTree: return targets.mbFolderTree;
  }
  return false;
}

}  // namespace

const std::vector<SCommandHandler>& rGetCommandHandlers() { return kHandlers; }

const SCommandHandler* pFindCommandHandler(std::uint32_t id) {
  const auto it = std::find_if(kHandlers.begin(), kHandlers.end(),
                               [id](const SCommandHandler& row) { return uCommandId(row.meCommand) == id; });
  return it == kHandlers.end() ? nullptr : &*it;
}

bool oRunCommandHandler(std::uint32_t id, IViewOperations& operations) {
  const SCommandHandler* handler = pFindCommandHandler(id);
  if (handler == nullptr) return false;
  if (oPlaceHasTarget(handler->mePlace, operations.Targets()))
    operations.RunHandler(handler->meCommand, handler->mpfnRun);
  return true;
}
