#include "quillon/list/chosen_list.h"

namespace {

CDocumListCtrl* gpChosen = nullptr;

}  // namespace

CChosenList::CChosenList(CDocumListCtrl* list) : mpPrevious(gpChosen) { gpChosen = list; }

CChosenList::~CChosenList() { gpChosen = mpPrevious; }

CDocumListCtrl* pChosenList() { return gpChosen; }
