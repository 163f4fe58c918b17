// The context menus of a document list: the column menu on the headers and
// the row menu of the list's kind, trimmed to the project, the rights and
// the marked rows. Every command goes the main menu's way and acts on this
// list.
#include <QHeaderView>
#include <QMenu>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fenestra/menus.h"
#include "fenestra/toolbars.h"
#include "fundel/messages.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/chosen_list.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_menus.h"
#include "quillon/list/list_panes.h"
#include "quillon/base/commands.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/main_view.h"
#include "quillon/base/globals.h"

namespace {

QString qsItemText(const SMenuEntry& item) {
  const bool german = eGetUserLanguage() == eLangGerman;
  const wchar_t* text = german ? item.mpcGerman : item.mpcEnglish;
  if (!text && item.muId != 0) text = pcGetCommandText(item.muId, german ? 1 : 0);
  return QString::fromWCharArray(text ? text : L"");
}

// The rules read the view's flags; without a view those the lists write.
SCommandState MenuCommandState() {
  SCommandState state = rFrameServices().ReadCommandState();
  if (!pMainView())
    if (const CommandFlags* flags = rGetListPanes().pCommandFlags()) state.mFlags = *flags;
  return state;
}

// The programs for the marked files' extension in the "Read With" and "Edit
// With" pop-ups (the ids of the command blocks).
void AddPrograms(QMenu& popup, bool read, const std::wstring& extension) {
  CReadEditWith& chooser = rGetProgramChooser();
  chooser.GetApplWith(extension);
  const bool filled = read ? chooser.oFillMenuRead(extension, &popup) : chooser.oFillMenuEdit(extension, &popup);
  if (!filled) return;
  QObject::connect(&popup, &QMenu::triggered, &popup, [&chooser](QAction* action) {
    const UINT id = uGetCommandID(action);
    if (chooser.oIsReadIDInRange(id) || chooser.oIsEditIDInRange(id)) rGetListPanes().SendCommand(id);
  });
}

void AddMenuItems(QMenu& menu, const SMenuEntry& entry, std::uint32_t defaultId, CDocumListCtrl& list,
                  const SCommandState& state, const std::wstring* extension = nullptr) {
  for (const SMenuEntry& item : entry.mvItems) {
    if (!item.mvItems.empty()) {
      QMenu* popup = menu.addMenu(qsItemText(item));
      AddMenuItems(*popup, item, defaultId, list, state, extension);
      // The program pop-ups that hold no more than their Select Program entry.
      const bool read = item.meMenu == eMenu::kListReadWith, edit = item.meMenu == eMenu::kListEditWith;
      if (extension && item.mvItems.size() == 1 && (read || edit)) AddPrograms(*popup, read, *extension);
    } else if (item.muId == 0) {
      menu.addSeparator();
    } else {
      QAction* action = menu.addAction(qsItemText(item));
      action->setData(item.muId);
      action->setEnabled(rFrameServices().oIsCommandEnabled(item.muId, state));
      if (item.muId == defaultId) menu.setDefaultAction(action);
      const std::uint32_t id = item.muId;
      QObject::connect(action, &QAction::triggered, &list, [&list, id] { RunCommandInList(list, id); });
    }
  }
}

}  // namespace

CReadEditWith& rGetProgramChooser() {
  static CReadEditWith chooser(kReadWithBlock.uFirst(), kReadWithBlock.uLast(), kEditWithBlock.uFirst(),
                               kEditWithBlock.uLast());
  return chooser;
}

std::unique_ptr<QMenu> CDocumListCtrl::pBuildContextMenu(QPoint global, bool keyboard, QPoint& at) {
  if ((meKind == eDocListCheckedOut || meKind == eDocListDeactivated) && window() != this) CMFCPopupMenuEx::DestroyMenu();
  QHeaderView* header = mpView->horizontalHeader();
  QWidget* viewport = mpView->viewport();
  at = global;
  bool onHeader = false;
  if (keyboard) {
    int first = -1;
    for (int row = 0; row < mInner.GetItemCount() && first < 0; ++row)
      if (mInner.oIsSelected(row)) first = row;
    const QRect rect = first >= 0 ? mpView->visualRect(mpView->model()->index(first, 0)) : QRect();
    at = viewport->mapToGlobal(rect.isValid() ? rect.center() : QPoint(0, 0));
  } else if (header->rect().contains(header->mapFromGlobal(global))) {
    onHeader = true;
  } else if (!viewport->rect().contains(viewport->mapFromGlobal(global))) {
    return nullptr;
  }
  CommandFlags* flags = rGetListPanes().pCommandFlags();
  auto menu = std::make_unique<QMenu>(this);
  if (onHeader) {
    if (mInner.uGetCols() == 0) return nullptr;
    mpView->setFocus();
    if (flags) SetHeaderMenuFlags(meKind, mbCleared, flags->data());
    AddMenuItems(*menu, rGetListMenu(kMenuHeader), 0, *this, MenuCommandState());
    return menu;
  }
  muPending.fetch_or(list_update::kStatusText | list_update::kCommandFlags | list_update::kDependentPanes);
  ProcessUpdates();
  // Read after the processing: the panes' calls in it may refill the list.
  std::vector<CDocum*> marked;
  CollectMarkedRows(marked);
  if (mpSelectionTimer) mpSelectionTimer->Stop();
  const eListMenu which = eListMenuOfKind(meKind);
  SMenuTrim trim;
  trim.meKind = meKind;
  trim.miProjectFlags = rOpenProject().miFlags;
  trim.miOptions1 = rOpenProject().miOptions1;
  trim.miOptions2 = rOpenProject().miOptions2;
  miContextColumn = -1;
  IMainView* view = pMainView();
  if (view) {
    view->miContextColumn = -1;
    view->moContextFilterable = false;
  }
  trim.mReadEdit = ReadEditWithOf(which, marked, rSession().miUserId, flags && oFlag(*flags, eViewFlag::kRead),
                                  flags && oFlag(*flags, eViewFlag::kEdit), rActiveLabel().miId != 0);
  trim.mbOneMarkedWithNote = marked.size() == 1 && marked.front()->miNote != 0;
  if (which == kMenuDoc || which == kMenuImg || which == kMenuVers) {
    const QPoint local = viewport->mapFromGlobal(at);
    const QModelIndex index = mpView->indexAt(local);
    miContextColumn = keyboard ? -1 : mpView->columnAt(local.x());
    if (view) view->miContextColumn = miContextColumn;
    if (marked.size() == 1 && index.isValid() && miContextColumn >= 0 &&
        mInner.pCGetFilterHeader()->eGetFilterType(miContextColumn) != eFilterNone) {
      if (view) view->moContextFilterable = true;
      const int row = iFindRow(marked.front()->miFileID);
      if (!mInner.GetItemText(row, miContextColumn).empty())
        trim.msFilterItemText = sFilterItemText(mInner.sGetColumnText(miContextColumn));
    }
  }
  std::wstring extension;
  const bool programs = (trim.mReadEdit.mbRead || trim.mReadEdit.mbEdit) && oSameExtension(marked, extension);
  AddMenuItems(*menu, TrimmedListMenu(which, trim), uDefaultMenuItem(rOptions().miDocListDBLCLK), *this,
               MenuCommandState(), programs ? &extension : nullptr);
  return menu;
}

void CDocumListCtrl::OnContextMenu(QPoint global, bool keyboard) {
  QPoint at;
  if (std::unique_ptr<QMenu> menu = pBuildContextMenu(global, keyboard, at)) menu->exec(at);
}

int CDocumListCtrl::iGetContextColumn() const {
  const IMainView* view = pMainView();
  return view ? view->miContextColumn : miContextColumn;
}
