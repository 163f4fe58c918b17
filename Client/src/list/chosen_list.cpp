/*
 * Holds one global chosen list for as long as a CChosenList lives; each one restores its
 * predecessor, so nested command runs must end in reverse order.
 */
#include "quillon/list/chosen_list.h"

#include "quillon/base/frame_services.h"

namespace {

CDocumListCtrl* gpChosen = nullptr;

}  // namespace

CChosenList::CChosenList(CDocumListCtrl* list) : mpPrevious(gpChosen) { gpChosen = list; }

CChosenList::~CChosenList() { gpChosen = mpPrevious; }

CDocumListCtrl* pChosenList() { return gpChosen; }

void RunCommandInList(CDocumListCtrl& list, std::uint32_t id) {
  const CChosenList chosen(&list);
  rFrameServices().RunCommand(id, eCommandPlace::kList);
}
