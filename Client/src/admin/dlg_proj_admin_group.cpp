/*
 * Lets an administrator move user groups between an unassigned and an assigned list for one
 * project. Load reads the groups into mLists and the assigned ids into mAssignment, and Fill
 * spreads the groups over the two list boxes. A row carries the index of its group in
 * mLists.mpGroups, which leads the handlers back to its id and texts. Moves change the rows and
 * mAssignment locally and tell the surrounding dialog to enable Apply; Save then sends the
 * assigned ids and adopts the lists the server returns.
 */
#include "quillon/admin/dlg_proj_admin_group.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "admin/admin_texts.h"
#include "fenestra/messages.h"
#include "quillon/admin/dlg_eff_rights.h"
#include "quillon/admin/dlg_group_edit.h"
#include "quillon/base/globals.h"
#include "quillon/server/call_context.h"
#include "quillon/server/project_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

CDlgProjAdminGroup::CDlgProjAdminGroup(CProjAdminProtocol& dialog)
    : CDialogEmbedded(562, 39, nullptr), mrDialog(dialog) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(qAdminText(L"Assignment of usergroups to the selected project:",
                                    L"Zuordnung von Benutzergruppen zum gew\u00e4hlten Projekt:")),
                    0, 0, 1, 3);
  layout->addWidget(new QLabel(qAdminText(L"Usergroups:", L"Benutzergruppen:")), 1, 0);
  layout->addWidget(new QLabel(qAdminText(L"Assigned usergroups:", L"Zugeordnete Benutzergruppen:")), 1, 2);
  mpUnassigned = new CListBoxEx(this), mpAssigned = new CListBoxEx(this);
  SetDlgCtrlID(mpUnassigned, 1311), SetDlgCtrlID(mpAssigned, 1309);
  mpAdd = new CMFCButtonVX(this), mpRemove = new CMFCButtonVX(this);
  SetDlgCtrlID(mpAdd, 1056), SetDlgCtrlID(mpRemove, 1057);
  oAddButtonITT(mpAdd, eButInsert2, &mToolTip, eGetUserLanguage());
  SetStyleIcon(mpAdd, QStyle::SP_ArrowRight);
  oAddButtonITT(mpRemove, eButRemove, &mToolTip, eGetUserLanguage());
  SetStyleIcon(mpRemove, QStyle::SP_ArrowLeft);
  auto* moves = new QVBoxLayout;
  moves->addStretch(), moves->addWidget(mpAdd), moves->addWidget(mpRemove), moves->addStretch();
  layout->addWidget(mpUnassigned, 2, 0);
  layout->addLayout(moves, 2, 1);
  layout->addWidget(mpAssigned, 2, 2);
  layout->setRowStretch(2, 1);
  mpProperties = new QPushButton(qAdminText(L"Properties...", L"Eigenschaften..."), this);
  mpRights = new QPushButton(qAdminText(L"Access Rights...", L"Zugriffsrechte..."), this);
  SetDlgCtrlID(mpProperties, 1787), SetDlgCtrlID(mpRights, 1514);
  layout->addWidget(mpProperties, 3, 0, Qt::AlignLeft);
  layout->addWidget(mpRights, 3, 2, Qt::AlignRight);
  connect(mpAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(mpRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(mpRights, &QPushButton::clicked, this, [this] { OnRights(); });
  connect(mpProperties, &QPushButton::clicked, this, [this] { OnProperties(); });
  connect(mpUnassigned, &QListWidget::itemSelectionChanged, this, [this] { OnSelection(mpUnassigned); });
  connect(mpAssigned, &QListWidget::itemSelectionChanged, this, [this] { OnSelection(mpAssigned); });
  connect(mpUnassigned, &QListWidget::itemDoubleClicked, this, [this] { OnAdd(); });
  connect(mpAssigned, &QListWidget::itemDoubleClicked, this, [this] { OnRemove(); });
  // The child dialogs sit behind callables, so OnRights and OnProperties just hand over data. The
  // vector's iterator constructor converts the signed ids one by one to unsigned.
  mfnRights = [](const std::vector<int>& ids) {
    CDlgEffRights rights;
    rights.SetGroupIds(std::vector<std::uint32_t>(ids.begin(), ids.end()));
    rights.DoModal();
  };
  mfnProperties = [](const std::wstring& name, const std::wstring& description, int id) {
    CDlgGroupEdit group(true);
    group.SetGroup(name, description, id);
    group.DoModal();
  };
  // The casts give the braced list a single element type, which could not be deduced from mixed
  // pointer types.
  for (QPushButton* button : {static_cast<QPushButton*>(mpAdd), static_cast<QPushButton*>(mpRemove), mpRights,
                              mpProperties})
    button->setEnabled(false);
}

CDlgProjAdminGroup::~CDlgProjAdminGroup() { FreeLists(); }

// The page owns both arrays in mLists. Resetting the struct afterwards keeps stale pointers from
// being read or freed again by a later call.
void CDlgProjAdminGroup::FreeLists() {
  FreeRpcExportList(mLists.mpGroups);
  FreeRpcIntArray(mLists.mpAssignedGroupIds);
  mLists = {};
}

void CDlgProjAdminGroup::Load(int projectId, bool readOnly) {
  moReadOnly = readOnly;
  FreeLists();
  mAssignment.Clear();
  miProjectId = projectId;
  // Project id 0 stands for no project and skips the call. mAssignment was cleared before, so
  // without a successful read no group counts as assigned.
  if (projectId != 0 && oRpcProjectGroups(ProjectContext(miProjectId), nullptr, mLists)) mAssignment.Rebuild(mLists);
  Fill();
}

void CDlgProjAdminGroup::Fill() {
  mpUnassigned->ResetContent();
  mpAssigned->ResetContent();
  for (std::int32_t i = 0; mLists.mpGroups != nullptr && i < mLists.mpGroups->miCount; ++i) {
    const SIdTwoTexts& group = mLists.mpGroups->pItems()[i];
    CListBoxEx* list = mAssignment.oAssigned(group.miId) ? mpAssigned : mpUnassigned;
    const int row = list->AddString(rpcmain::sTextOf(group.mpwText1).c_str());
    // The row data is the index in mpGroups, not the group id. A group at index 4 keeps the value
    // 4 whether it lands in row 0 of one list or row 3 of the other.
    list->SetItemData(row, static_cast<DWORD>(i));
    list->SetToolTipText(static_cast<DWORD>(row), rpcmain::sTextOf(group.mpwText2));
  }
  mpAdd->setEnabled(false), mpRemove->setEnabled(false), mpProperties->setEnabled(false);
  // The rights dialog works on the whole assigned set, so this button needs neither a selection
  // nor write access.
  mpRights->setEnabled(mpAssigned->count() > 0);
}

const SIdTwoTexts* CDlgProjAdminGroup::pGroupOfRow(const CListBoxEx* list, int row) const {
  // currentRow() is -1 when a list has no current item, so callers can pass it on unchecked.
  if (row < 0 || mLists.mpGroups == nullptr) return nullptr;
  const auto index = static_cast<std::int32_t>(list->GetItemData(row));
  return index < mLists.mpGroups->miCount ? &mLists.mpGroups->pItems()[index] : nullptr;
}

void CDlgProjAdminGroup::OnSelection(CListBoxEx* changed) {
  // Qt keeps the current row when a selection is cleared, so a valid row alone does not prove that
  // something is selected.
  const bool selected = changed->currentRow() >= 0 && !changed->selectedItems().isEmpty();
  CListBoxEx* other = changed == mpAssigned ? mpUnassigned : mpAssigned;
  if (selected) {
    // Clearing the other list would otherwise emit its selection signal and re-enter this method
    // with the roles swapped.
    const QSignalBlocker quiet(other);
    other->clearSelection();
  }
  const bool movable = selected && !moReadOnly;
  mpRemove->setEnabled(changed == mpAssigned && movable);
  mpAdd->setEnabled(changed == mpUnassigned && movable);
  mpProperties->setEnabled(changed == mpUnassigned && movable);
}

void CDlgProjAdminGroup::MoveRow(CListBoxEx* from, CListBoxEx* to, int row) {
  // Text, data and tooltip are read first, because DeleteString removes the item that holds them.
  const std::wstring text = from->item(row)->text().toStdWString();
  const DWORD data = from->GetItemData(row);
  const std::wstring tip = from->sGetToolTipText(row);
  from->DeleteString(static_cast<UINT>(row));
  // The data and tooltip must go to the row that AddString reports, which need not be the last
  // one.
  const int added = to->AddString(text.c_str());
  to->SetItemData(added, data);
  to->SetToolTipText(static_cast<DWORD>(added), tip);
  to->setCurrentRow(added);
}

void CDlgProjAdminGroup::OnAdd() {
  const int row = mpUnassigned->currentRow();
  const SIdTwoTexts* group = pGroupOfRow(mpUnassigned, row);
  // Double-clicks arrive here too, even while the button is disabled, so its state is tested
  // again. This keeps a read-only page unchanged.
  if (!mpAdd->isEnabled() || group == nullptr) return;
  moModified = true;
  mrDialog.EnableApply();
  MoveRow(mpUnassigned, mpAssigned, row);
  // The pointer leads into mLists and not into the moved row, so it is still valid after MoveRow.
  mAssignment.Assign(group->miId);
  // Deleting the old row can shift the selection there, so the button state is settled last, for
  // the receiving list.
  OnSelection(mpAssigned);
  mpRights->setEnabled(mpAssigned->count() > 0);
}

void CDlgProjAdminGroup::OnRemove() {
  const int row = mpAssigned->currentRow();
  const SIdTwoTexts* group = pGroupOfRow(mpAssigned, row);
  if (!mpRemove->isEnabled() || group == nullptr) return;
  moModified = true;
  mrDialog.EnableApply();
  mAssignment.Unassign(group->miId);
  MoveRow(mpAssigned, mpUnassigned, row);
  OnSelection(mpUnassigned);
  mpRights->setEnabled(mpAssigned->count() > 0);
}

void CDlgProjAdminGroup::OnRights() {
  // The ids come from the working assignment, so moves that are not yet saved are included.
  if (mpAssigned->count() > 0) mfnRights(mAssignment.vAssigned());
}

void CDlgProjAdminGroup::OnProperties() {
  const SIdTwoTexts* group = pGroupOfRow(mpUnassigned, mpUnassigned->currentRow());
  if (!mpProperties->isEnabled() || group == nullptr) return;
  mfnProperties(rpcmain::sTextOf(group->mpwText1), rpcmain::sTextOf(group->mpwText2), group->miId);
}

void CDlgProjAdminGroup::Save() {
  if (miProjectId == 0 || !moModified) return;
  // The request carries just the complete set of assigned ids; the group list stays null.
  const SProjectGroups change{nullptr, MakeRpcIntArray(mAssignment.vAssigned())};
  SProjectGroups stored{};
  const bool ok = oRpcProjectGroups(ProjectContext(miProjectId), &change, stored);
  SIntList* sent = change.mpAssignedGroupIds;
  FreeRpcIntArray(sent);
  if (ok) {
    // The old arrays must go before mLists takes over the pointers in stored, which from then on
    // belong to the page.
    FreeLists();
    mLists = stored;
    mAssignment.Rebuild(mLists);
    moModified = false;
    return;
  }
  // A failed store keeps the page modified and shows what the server holds.
  FreeRpcExportList(stored.mpGroups);
  FreeRpcIntArray(stored.mpAssignedGroupIds);
  Load(miProjectId, moReadOnly);
  moModified = true;
}
