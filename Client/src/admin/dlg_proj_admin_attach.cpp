/*
 * Edits the attachment types of one project on an embedded admin page. Load fetches the server's
 * list, TakeServerList turns it into the working copy mCopy, and Fill shows that copy. New, edit
 * and delete change the copy alone and enable the dialog's Apply; Save sends the collected changes
 * in one call and rebuilds the copy from the answer. Rows are sorted and deleted entries left out,
 * so each row carries its index into the copy.
 */
#include "quillon/admin/dlg_proj_admin_attach.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "admin/admin_texts.h"
#include "fenestra/input_dialogs.h"
#include "fenestra/messages.h"
#include "junctor/message_ids.h"
#include "quillon/admin/project_content.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/review_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// Third, hidden list column with the row's index into mCopy.vItems(). Fill writes it and
// iSelectedIndex reads it back, so the number must match the order of the iAddColumn calls.
constexpr int kIndexColumn = 2;

// The page whose input dialog runs (the dialog's test function has no context).
const CDlgProjAdminAttach* gpCheckingPage = nullptr;
// Index of the entry being edited, or -1 for a new one. It is read only while gpCheckingPage is
// set, so it needs no reset after the dialog.
int giCheckingExcept = -1;

bool oCheckAttachTypeName(const CWnd*, const std::wstring& name, const std::wstring&) {
  return gpCheckingPage == nullptr || gpCheckingPage->oCheckName(name, giCheckingExcept);
}

// Owned wire texts of a change list for the call; freed by the caller.
SAttachTypeList* pChangeList(const std::vector<SAttachTypeChange>& changes) {
  // The zeroed block matters: a deleted entry sets nothing but its id, and its two text pointers
  // must stay null.
  auto* list = static_cast<SAttachTypeList*>(rpcmain::pAllocateZeroed(RpcListBytes<SAttachType>(changes.size())));
  list->miCount = static_cast<std::int32_t>(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SAttachType& type = list->pItems()[i];
    type.miId = changes[i].miId;
    if (changes[i].moDelete) continue;
    type.mpwText1 = rpcmain::pCopyText(changes[i].msName);
    type.mpwText2 = rpcmain::pCopyText(changes[i].msDescription);
  }
  return list;
}

}  // namespace

CDlgProjAdminAttach::CDlgProjAdminAttach(CProjAdminProtocol& dialog)
    : CDialogEmbedded(557, 158, nullptr), mrDialog(dialog) {
  auto* layout = new QGridLayout(this);
  auto* label = new QLabel(QString::fromWCharArray(oAdminEnglish() ? L"Possible types for attachments:"
                                                                   : L"M\u00f6gliche Typen f\u00fcr Anh\u00e4nge:"));
  layout->addWidget(label, 0, 0);
  mpNew = new CMFCButtonEx(this);
  mpEdit = new CMFCButtonVX(this);
  mpDelete = new CMFCButtonVX(this);
  SetDlgCtrlID(mpNew, 1626), SetDlgCtrlID(mpEdit, 1627), SetDlgCtrlID(mpDelete, 1628);
  oInitStandardButtonITT(mpNew, mpEdit, mpDelete, this, eGetUserLanguage(), &mToolTip);
  layout->addWidget(mpNew, 0, 1), layout->addWidget(mpEdit, 0, 2), layout->addWidget(mpDelete, 0, 3);
  mList.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  mList.iAddColumn(sAdminText(quillon_msg::kAttachType), 180, eSortText);
  mList.iAddColumn(sAdminText(quillon_msg::kDescription), 250, eSortText);
  // The untitled third column is the one kIndexColumn addresses; SetHiddenCols below keeps it out
  // of sight.
  mList.iAddColumn(L"", 0, eSortInt);
  mList.SetHiddenCols(1);
  mpView = new CSortListView(mList, this);
  SetDlgCtrlID(mpView, 1630);
  layout->addWidget(mpView, 1, 0, 1, 4);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(0, 1);
  connect(mpNew, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(mpEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(mpDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  // A double click bypasses the button, so its enabled state is checked here to keep a read-only
  // page unchanged.
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] {
    if (mpEdit->isEnabled()) OnEdit();
  });
  // Shared by OnNew and OnEdit. The caller's name and description are overwritten only on IDOK;
  // after a cancel they keep their old values.
  mfnInput = [this](DWORD titleId, std::wstring& name, std::wstring& description, int except) {
    CDlgInput2 input(eGetUserLanguage(), 353, titleId, 50717, 50496, 158, 64, 255);
    input.SetData(name, description);
    input.SetTestFctn(&oCheckAttachTypeName);
    // Both globals must be set before DoModal, because the name check runs while the dialog is
    // open. The page pointer is cleared right after it, so no later check can reach this page.
    gpCheckingPage = this, giCheckingExcept = except;
    const bool ok = input.DoModal() == IDOK;
    gpCheckingPage = nullptr;
    if (ok) name = input.msName, description = input.msDescription;
    return ok;
  };
  mpNew->setEnabled(false);
  UpdateButtons();
}

CDlgProjAdminAttach::~CDlgProjAdminAttach() {
  delete mpView;  // before the list it shows
  FreeRpcAttachTypes(mpServerList);
}

// Discards the working copy and rebuilds it from mpServerList; a null list gives an empty copy.
// Unsaved edits are lost, so Save calls it only after its changes have been sent.
void CDlgProjAdminAttach::TakeServerList() {
  mCopy.Rebuild(mpServerList ? mpServerList->pItems() : nullptr, mpServerList ? mpServerList->miCount : 0);
  Fill();
}

// Empties the page before asking the server, so project 0 or a failed request shows no types of
// the previous project.
void CDlgProjAdminAttach::Load(int projectId, bool readOnly) {
  moReadOnly = readOnly;
  FreeRpcAttachTypes(mpServerList);
  mList.DeleteAllItems();
  mCopy.Rebuild(nullptr, 0);
  miProjectId = projectId;
  mpNew->setEnabled(projectId != 0 && !readOnly);
  UpdateButtons();
  if (projectId == 0 || !oRpcAttachTypeList(ProjectContext(miProjectId), nullptr, mpServerList)) return;
  TakeServerList();
  // Baseline for Save, which compares it with the count after storing.
  miKnownCount = mpServerList ? mpServerList->miCount : 0;
}

void CDlgProjAdminAttach::Fill() {
  mList.DeleteAllItems();
  const std::vector<SAttachTypeItem>& items = mCopy.vItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Deleted entries stay in the copy until the next rebuild, but get no row. With entry 0
    // deleted, entries 1 and 2 fill two rows that still carry the indexes 1 and 2.
    if (items[i].meState == eEntryState::kDeleted) continue;
    mList.AddItem({items[i].msName, sShownText(items[i].msDescription.c_str()), std::to_wstring(i)});
  }
  // The rows were added in copy order; this brings back the column and direction the user had
  // sorted by.
  mList.SortAgain(mList.uGetSortCol(), mList.oGetSortAscending());
  UpdateButtons();
}

// Returns the index into the copy, not the row number, which sorting and left-out entries make
// different. -1 means that nothing is selected.
int CDlgProjAdminAttach::iSelectedIndex() const {
  if (mList.uGetSelectedCount() == 0) return -1;
  return std::stoi(mList.GetItemText(static_cast<int>(mList.uGetSelectedItem()), kIndexColumn));
}

void CDlgProjAdminAttach::UpdateButtons() {
  const bool selected = mList.uGetSelectedCount() > 0 && !moReadOnly;
  mpEdit->EnableWindow(selected);
  mpDelete->EnableWindow(selected);
}

// Tells whether a name may be used and reports a clash itself. A negative result of iNameTaken
// means the name is free; otherwise it is the index of the entry whose name the message shows.
bool CDlgProjAdminAttach::oCheckName(const std::wstring& name, int except) const {
  const int taken = mCopy.iNameTaken(name, except);
  if (taken < 0) return true;
  oErrorMsg(junctor_msg::kAttachmentTypeNamedAlreadyExists, mCopy.vItems()[static_cast<std::size_t>(taken)].msName.c_str());
  return false;
}

void CDlgProjAdminAttach::OnNew() {
  if (!mpNew->isEnabled()) return;
  mList.UnmarkAll();
  std::wstring name, description;
  if (!mfnInput(50455, name, description, -1)) return;
  moModified = true;
  mrDialog.EnableApply();
  mCopy.iAdd(name, description);
  Fill();
  // Fill has replaced the rows, so the new entry is found again by its name.
  mList.uSelectListEntry(name, 0);
  UpdateButtons();
}

void CDlgProjAdminAttach::OnEdit() {
  const int index = iSelectedIndex();
  if (!mpEdit->isEnabled() || index < 0) return;
  const SAttachTypeItem& item = mCopy.vItems()[static_cast<std::size_t>(index)];
  // Works on copies, so a cancelled dialog leaves the entry as it was.
  std::wstring name = item.msName, description = item.msDescription;
  // The entry's own index is passed as the exception to the name check, so that keeping the name
  // does not count as a clash with itself.
  if (!mfnInput(50454, name, description, index)) return;
  moModified = true;
  mrDialog.EnableApply();
  mCopy.Edit(index, name, description);
  Fill();
  mList.uSelectListEntry(name, 0);
  UpdateButtons();
}

void CDlgProjAdminAttach::OnDelete() {
  const int index = iSelectedIndex();
  // The Delete key calls this without going through the button, so the button's state is tested
  // here. The question comes last and appears only when there is an entry to delete.
  if (!mpDelete->isEnabled() || index < 0 || iErrorAsk(quillon_msg::kReallyWantDeleteMarkedAttach) != IDYES) return;
  mCopy.Delete(index);
  moModified = true;
  mrDialog.EnableApply();
  Fill();
}

void CDlgProjAdminAttach::keyPressEvent(QKeyEvent* event) {
  const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_Delete) {
    OnDelete();  // never the dialog's project deletion
    return;
  }
  // The modifiers must be exactly Ctrl: Ctrl+Shift+P goes on to the base class.
  if (event->key() == Qt::Key_P && modifiers == Qt::ControlModifier) {
    mList.ExcelExport(true, nullptr, nullptr);
    return;
  }
  CDialogEmbedded::keyPressEvent(event);
}

void CDlgProjAdminAttach::Save() {
  if (miProjectId == 0 || !moModified) return;
  // The call below fills mpServerList again, so the old list is released first.
  FreeRpcAttachTypes(mpServerList);
  const std::vector<SAttachTypeChange> changes = mCopy.vChanges();
  bool ok = true;
  // Without changes there is no call, and the copy on the page stays as it is.
  if (!changes.empty()) {
    SAttachTypeList* changeList = pChangeList(changes);
    ok = oRpcAttachTypeList(ProjectContext(miProjectId), changeList, mpServerList);
    FreeRpcAttachTypes(changeList);
    // A failed store: the page shows what the server holds.
    if (!ok) ok = oRpcAttachTypeList(ProjectContext(miProjectId), nullptr, mpServerList);
    TakeServerList();
  }
  moModified = false;
  moExistenceChanged = false;
  // What follows updates the state of the open project, so it is skipped for another project and
  // when the server's list could not be obtained.
  if (!ok || miProjectId != rSession().miProjectId) return;
  const int present = mCopy.iPresentCount();
  if (present != miKnownCount && ::oExistenceChanged(miKnownCount, present)) {
    moExistenceChanged = true;
    // The content bit follows the new count: 2 types present set it, 0 clear it. The commands are
    // then updated from the same option word.
    gProject.miOptions2 = present > 0 ? rOpenProject().miOptions2 | kContentAttachTypes : rOpenProject().miOptions2 & ~kContentAttachTypes;
    AllowOptionCommands(eOptionWord::kOptions2, rOpenProject().miOptions2);
  }
  miKnownCount = present;
}
