// The tree's context menu as a QMenu built from the menu rules, the key
// table in place of the message pre-translation, and the steps of the
// editor's own commands that their handler rows run.
#include <QContextMenuEvent>

#include "fenestra/help.h"
#include "fenestra/toolbars.h"
#include "fenestra/messages.h"
#include "quillon/base/commands.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/main_view.h"
#include "quillon/base/menu_layout.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/server/toc_calls.h"
#include "quillon/base/globals.h"
#include "quillon/base/not_built.h"
#include "quillon/toc/dlg_checks.h"
#include "quillon/toc/dlg_toc_prop.h"
#include "quillon/toc/dlg_toc_var.h"
#include "quillon/toc/toc_files.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/toc_documents.h"
#include "quillon/toc/toc_rules.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

constexpr DWORD kHelpTopicToc = 89;

void AddItems(QMenu& menu, const STocMenuItem& popup, const std::function<bool(UINT)>& enabled,
              const std::function<void(UINT)>& run) {
  for (const STocMenuItem& item : popup.mvItems) {
    if (item.oIsSeparator()) {
      menu.addSeparator();
    } else if (item.oIsPopup()) {
      AddItems(*menu.addMenu(qsUnits(item.msText)), item, enabled, run);
    } else {
      QAction* action = menu.addAction(qsUnits(item.msText));
      SetCommandID(action, item.muId);
      action->setEnabled(enabled(item.muId));
      const UINT id = item.muId;
      QObject::connect(action, &QAction::triggered, &menu, [run, id] { run(id); });
    }
  }
}

// The document commands follow the record of the entry's document; every
// other command follows its rule, as in the TOC menu: over the main view's
// flags, or over the editor's own when the tree has no main view. The menu
// is the TOC pane's own, so the pane is shown.
bool oIsMenuCommandOn(const CTocEditor& editor, const CTocDocCommands& documents, UINT id) {
  if (CTocDocCommands::oIsDocCommand(id)) return documents.oIsCommandOn(id);
  SCommandState state = rFrameServices().ReadCommandState();
  if (pMainView() == nullptr) editor.WriteFlags(state.mFlags);
  state.mbTocPane = true;
  return rFrameServices().oIsCommandEnabled(id, state);
}

// The programs of the record's extension in the "Read With" (read on) or
// "Edit With" (edit on) popup, found by its Select Program... item (the
// first of its menu); a popup without programs is removed. The programs'
// commands go to run.
void AddPrograms(QMenu& menu, eMenu programMenu, bool on, const std::wstring& extension,
                 const std::function<void(UINT)>& run) {
  const UINT selectProgram = MenuEntriesOf(programMenu).front().muId;
  for (QAction* action : menu.actions()) {
    QMenu* popup = action->menu();
    if (popup == nullptr) continue;
    const QList<QAction*> items = popup->actions();
    if (items.isEmpty() || uGetCommandID(items.front()) != selectProgram) {
      AddPrograms(*popup, programMenu, on, extension, run);
      continue;
    }
    CReadEditWith& programs = rGetReadEditWith();
    const bool read = programMenu == eMenu::kTreeReadWith;
    const bool filled = on && (read ? programs.oFillMenuRead(extension, popup) : programs.oFillMenuEdit(extension, popup));
    if (!filled) {
      menu.removeAction(action);
      return;
    }
    QObject::connect(popup, &QMenu::triggered, popup, [run, read](QAction* chosen) {
      const UINT id = uGetCommandID(chosen);
      CReadEditWith& programs = rGetReadEditWith();
      if (read ? programs.oIsReadIDInRange(id) : programs.oIsEditIDInRange(id)) run(id);
    });
    return;
  }
}

// The collected documents marked in the main documents list; those known
// only by number are named by it.
void MarkInDocumentList(const STocMarkSet& set) {
  CDocumListCtrl* list = rGetListPanes().pMainList(true);
  if (!list) return;
  CDocumListCtrl::FilesToMark byLanguage, byName;
  for (const STocMarkDocument& document : set.mvByLanguage)
    byLanguage[document.miNumber] = {document.msName, document.miLanguage};
  for (std::int32_t number : set.mvByName) byName[number] = {std::to_wstring(number), iDocLanguage()};
  list->DeselectAll();
  list->MarkFiles(byLanguage, false, &byName, false);
}

}  // namespace

QMenu* CTocCtrl::pCreateContextMenu(QPoint point) {
  if (mEditor.oIsDragging()) {
    mEditor.EndDrag();
    return nullptr;
  }
  STocNode* node = pNodeAt(point);
  if (node != nullptr) mEditor.Select(node);
  mEditor.UpdateCommandState();
  const bool german = eGetUserLanguage() == eLangGerman;
  STocMenuItem shape;
  mDocuments.Clear();
  const bool element = node != nullptr && node != mEditor.pGetRoot();
  if (element) {
    if (node->mItem.miDocNumber != 0) mDocuments.oReadDocRecord(node->mItem.miDocNumber);
    // Both program popups first; those that get no programs go again below.
    shape = ElementMenu({uKind(node), node->mItem.miSubTocId != 0, true, true}, german);
  } else {
    shape = NoElementMenu(german);
  }
  auto* menu = new QMenu(this);
  const std::function<void(UINT)> run = [this](UINT id) { ChooseCommand(id); };
  AddItems(*menu, shape, [this](UINT id) { return oIsMenuCommandOn(mEditor, mDocuments, id); }, run);
  if (element) {
    const std::wstring extension = mDocuments.sGetExtension();
    const bool read = mDocuments.oIsOn(eViewFlag::kRead), edit = mDocuments.oIsOn(eViewFlag::kEdit);
    if (read || edit) rGetReadEditWith().GetApplWith(extension);
    AddPrograms(*menu, eMenu::kTreeReadWith, read, extension, run);
    AddPrograms(*menu, eMenu::kTreeEditWith, edit, extension, run);
  }
  return menu;
}

void CTocCtrl::contextMenuEvent(QContextMenuEvent* event) {
  QPoint point = viewport()->mapFromGlobal(event->globalPos());
  if (event->reason() == QContextMenuEvent::Keyboard) {
    QTreeWidgetItem* selected = pItemOf(mEditor.pGetSelected());
    point = selected != nullptr ? visualItemRect(selected).center() : QPoint(0, 0);
  }
  QMenu* menu = pCreateContextMenu(point);
  if (menu == nullptr) return;
  menu->exec(viewport()->mapToGlobal(point));
  delete menu;
}

void CTocCtrl::ChooseCommand(UINT command) {
  if (mCommandDispatch) mCommandDispatch(command);
}

void CTocCtrl::ChangeTree(void (CTocEditor::*step)()) {
  (mEditor.*step)();
  TreeChanged();
}

void CTocCtrl::AddEntry(std::uint32_t kind) {
  mEditor.NewEntry(kind);
  TreeChanged();
}

void CTocCtrl::RemoveAttachment() {
  quillon::RemoveAttachment(mEditor);
  TreeChanged();
}

void CTocCtrl::RemoveAllAttachments() {
  quillon::RemoveAllAttachments(mEditor);
  TreeChanged();
}

void CTocCtrl::ExportToc() { oExportToc(mEditor, rGetTocFileDialogs(), 0, L""); }

void CTocCtrl::ImportToc() { oImportToc(mEditor, rGetTocFileDialogs(), kSourceTocFile, L""); }

void CTocCtrl::MarkDocuments(bool all) {
  STocMarkSet set;
  if (all ? oCollectAllDocuments(mEditor, set) : oCollectSelectedDocuments(mEditor, set)) MarkInDocumentList(set);
}

void CTocCtrl::RunOnDocument(UINT command, const std::function<void(CTocDocCommands&)>& step) {
  mDocuments.oRunOnEntry(mEditor.pGetSelected(), command, step);
}

namespace {

// A dialog that cannot read its TOC closes it in the editor.
void CloseWhenGone(CTocEditor& editor, int result) {
  if (result != 3) return;
  editor.SetToc(0, false);
  editor.LoadToc(false);
}

}  // namespace

void CTocCtrl::ShowTocProperties() {
  CDlgTocProp dialog(mEditor.iGetActiveToc(), mEditor.rsGetTocName(), false, nullptr);
  CloseWhenGone(mEditor, dialog.DoModal());
}

void CTocCtrl::EditTocVariables() {
  if (!mEditor.oSaveModified(true)) return;
  CDlgTocVar dialog(mEditor.iGetActiveToc(), mEditor.rsGetTocName(), nullptr);
  CloseWhenGone(mEditor, dialog.DoModal());
}

void CTocCtrl::CheckToc() {
  if (!mEditor.oSaveModified(true)) return;
  const std::vector<int> ids{mEditor.iGetActiveToc()};
  CDlgChecks dialog(4, &ids, nullptr);
  dialog.DoModal();
}

void CTocCtrl::ShowSubToc() {
  const STocNode* selected = mEditor.pGetSelected();
  int tocId = 0;
  if (selected == nullptr || selected->mItem.miSubTocId == 0 ||
      !oRpcGetSubTocId(rSession(), selected->mItem.miSubTocId, tocId) || !mEditor.oSaveModified(true))
    return;
  mEditor.SetToc(tocId, false);
  mEditor.LoadToc(false);
}

bool CTocCtrl::oHandleKey(int key, unsigned modifiers) {
  const STocNode* selected = mEditor.pGetSelected();
  STocKeyState state;
  state.moDragging = mEditor.oIsDragging();
  state.moLabelEdit = mpEditedNode != nullptr;
  state.moLabelView = rActiveLabel().miId != 0;
  state.moPaneVisible = isVisible();
  state.moTocOpen = mEditor.oIsOn(eViewFlag::kTocOpen);
  state.moEntrySelected = selected != nullptr && selected != mEditor.pGetRoot();
  state.moSaveOn = mEditor.oIsOn(eViewFlag::kTocSave);
  state.moModified = mEditor.rGetFlags().moModified;
  state.moMoveUpOn = mEditor.oIsOn(eViewFlag::kTocMoveUp);
  state.moMoveDownOn = mEditor.oIsOn(eViewFlag::kTocMoveDown);
  state.moCanUndo = mEditor.oIsOn(eViewFlag::kTocUndo);
  state.moCanRedo = mEditor.oIsOn(eViewFlag::kTocRedo);
  state.miTocLevel = rUserRights().miToc;
  using A = eTocKeyAction;
  const STocKeyResult result = TocKeyAction(key, modifiers, state);
  switch (result.meAction) {
    case A::None: case A::ToLabelEdit: return false;  // the tree or its edit field takes it
    case A::Swallow: return true;
    case A::EndDrag: mEditor.EndDrag(); return true;
    case A::Help: ShowHelp(kHelpTopicToc); return true;
    case A::Choose:
      if (const UINT command = uTocKeyCommand(result.mpcKeys)) ChooseCommand(command);
      return true;
  }
  return false;
}

}  // namespace quillon
