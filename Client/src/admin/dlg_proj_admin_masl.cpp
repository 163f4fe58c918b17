/*
 * Edits a project's master/slave file rules in a sortable list. Load fetches the rules into the
 * working copy mCopy, and Fill rebuilds the rows from it; New, Edit and Delete change mCopy and
 * then refill. Save sends the collected changes in one call and replaces mCopy with the server's
 * answer. If the project is the one open in the session, Save also updates its option word from
 * the rule counts before and after.
 */
#include "quillon/admin/dlg_proj_admin_masl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "admin/admin_texts.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "quillon/admin/project_content.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/project_calls.h"
#include "rpcmain/free.h"

namespace {

// Must match the position of the id in the cells that Fill passes to AddItem, since SelectId
// searches this column.
constexpr int kIdColumn = 5;
constexpr int kDocumentImage = 0, kGraphicImage = 1;
// "The number of master/slave rules is limited to %1."

}  // namespace

CDlgProjAdminMaSl::CDlgProjAdminMaSl(CProjAdminProtocol& dialog)
    : CDialogEmbedded(563, 129, nullptr), mrDialog(dialog) {
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  mpNew = new CMFCButtonEx(this), mpEdit = new CMFCButtonVX(this), mpDelete = new CMFCButtonVX(this);
  SetDlgCtrlID(mpNew, 1004), SetDlgCtrlID(mpEdit, 1061), SetDlgCtrlID(mpDelete, 1136);
  oInitStandardButtonITT(mpNew, mpEdit, mpDelete, this, eGetUserLanguage(), &mToolTip);
  SetStyleIcon(mpNew, QStyle::SP_FileDialogNewFolder);
  SetStyleIcon(mpEdit, QStyle::SP_FileDialogDetailedView);
  SetStyleIcon(mpDelete, QStyle::SP_TrashIcon);
  buttons->addStretch(), buttons->addWidget(mpNew), buttons->addWidget(mpEdit), buttons->addWidget(mpDelete);
  layout->addLayout(buttons);
  mList.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  mList.SetHasSmallImages(true);
  mList.iAddColumn(L"", 25, eSortInt, LVCFMT_CENTER);
  mList.iAddColumn(qAdminText(L"Master", L"Master").toStdWString(), 80, eSortText);
  mList.iAddColumn(qAdminText(L"Slave", L"Slave").toStdWString(), 80, eSortText);
  mList.iAddColumn(qAdminText(L"Generated automatically", L"Automatisch erzeugt").toStdWString(), 120, eSortText);
  mList.iAddColumn(L"DPI", 40, eSortText);
  // The three zero-width columns follow five visible ones and take indexes 5 to 7: rule id,
  // document/graphic flag and automatic flag.
  for (int hidden = 0; hidden < 3; ++hidden) mList.iAddColumn(L"", 0, eSortText);
  mList.SetHiddenCols(3);
  // Columns 1 and 2 are Master and Slave, so rules with the same master are ordered by their
  // slave.
  mList.SetMultiColumnSort({1, 2}, {true, true});
  mpView = new CSortListView(mList, this);
  SetDlgCtrlID(mpView, 1298);
  layout->addWidget(mpView, 1);
  connect(mpNew, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(mpEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(mpDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] {
    if (mpEdit->isEnabled()) OnEdit();
  });
  // The rule is written back only after OK, so a cancelled dialog leaves the caller's rule as it
  // was.
  mfnRuleDialog = [](const IMasterSlaveRules& rules, SMasterSlaveMapping& rule) {
    CDlgMasterSlave dialog(&rules);
    dialog.SetMapping(rule);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetMapping(rule);
    return true;
  };
  mpNew->setEnabled(false);
  UpdateButtons();
}

// As a child widget the view would otherwise be deleted by the QWidget base destructor, when the
// member mList is already gone.
CDlgProjAdminMaSl::~CDlgProjAdminMaSl() { delete mpView; }  // before the list it shows

void CDlgProjAdminMaSl::TakeServerList(SMasterSlaveRuleList* rules) {
  // Rebuild reads the server's array, so the array can be freed only afterwards. A null list
  // counts as an empty one.
  mCopy.Rebuild(rules ? rules->pItems() : nullptr, rules ? rules->miCount : 0);
  FreeRpcMasterSlaveRules(rules);
  Fill();
}

void CDlgProjAdminMaSl::Load(int projectId, bool readOnly) {
  moReadOnly = readOnly;
  miProjectId = projectId;
  // Rows and working copy are emptied before the call, so an early return leaves no rules of the
  // previous project behind.
  mList.DeleteAllItems();
  mCopy.Rebuild(nullptr, 0);
  mpNew->setEnabled(projectId != 0 && !readOnly);
  UpdateButtons();
  SMasterSlaveRuleList* rules = nullptr;
  if (projectId == 0 || !oRpcMasterSlaveRules(ProjectContext(miProjectId), nullptr, rules)) return;
  TakeServerList(rules);
  // These counts are the baseline that Save compares with the counts after storing.
  miDocumentRules = mCopy.iCount(true), miGraphicRules = mCopy.iCount(false);
}

void CDlgProjAdminMaSl::Fill() {
  mList.DeleteAllItems();
  const std::wstring yes = sAdminText(fundel_msg::kYes), no = sAdminText(fundel_msg::kNo);
  for (const SMasterSlaveRuleItem& item : mCopy.vItems()) {
    // Deleted rules stay in the working copy with their state but get no row.
    if (item.meState == eEntryState::kDeleted) continue;
    const SMasterSlaveMapping& rule = item.mRule;
    // A document rule with id 12 from doc to pdf, generated automatically at 150 DPI, gives the
    // cells 0, doc, pdf, yes, 150, 12, 0, 1. Without automatic generation the DPI cell stays
    // empty.
    const int row = mList.AddItem({rule.moDocuments ? L"0" : L"1", rule.msMasterExt, rule.msSlaveExt,
                                   rule.moAutoGenerate ? yes : no,
                                   rule.moAutoGenerate ? std::to_wstring(rule.miDpi) : L"", std::to_wstring(rule.miId),
                                   rule.moDocuments ? L"0" : L"1", rule.moAutoGenerate ? L"1" : L"0"},
                                  {rule.moDocuments ? kDocumentImage : kGraphicImage});
    // Sorting moves rows about, so the handlers identify a rule by this id and not by its row
    // number.
    mList.SetItemData(row, static_cast<std::uint64_t>(rule.miId));
  }
  // The view is synchronised after the sort, so that it takes over the final row order.
  mList.SortAgain(mList.uGetSortCol(), mList.oGetSortAscending());
  mpView->SyncFromList();
  UpdateButtons();
}

int CDlgProjAdminMaSl::iSelectedId() const {
  // 0 stands for no selection.
  if (mList.uGetSelectedCount() == 0) return 0;
  return static_cast<int>(mList.GetItemData(static_cast<int>(mList.uGetSelectedItem())));
}

void CDlgProjAdminMaSl::SelectId(int id) { mList.uSelectListEntry(std::to_wstring(id), kIdColumn); }

void CDlgProjAdminMaSl::UpdateButtons() {
  const bool selected = !moReadOnly && mList.uGetSelectedCount() > 0;
  mpEdit->EnableWindow(selected);
  mpDelete->EnableWindow(selected);
}

void CDlgProjAdminMaSl::OnNew() {
  if (!mpNew->isEnabled()) return;
  // The limit counts the rows shown, so a rule deleted but not yet saved makes room for a new one.
  if (mList.GetItemCount() >= kMaxMasterSlaveRules) {
    oErrorMsg(quillon_msg::kNumberMasterSlaveRulesLimited, std::to_wstring(kMaxMasterSlaveRules).c_str());
    return;
  }
  SMasterSlaveMapping rule{static_cast<int>(eEntryState::kNew), 0, L"", L"", false, false, 0};
  if (!mfnRuleDialog(mCopy, rule)) return;
  moModified = true;
  mrDialog.EnableApply();
  const int id = mCopy.iAdd(rule);
  // Fill discards the rows and their selection, so the new rule is selected again by the id that
  // iAdd returned.
  Fill();
  SelectId(id);
}

void CDlgProjAdminMaSl::OnEdit() {
  const int id = iSelectedId();
  const SMasterSlaveRuleItem* item = mCopy.pFind(id);
  if (!mpEdit->isEnabled() || item == nullptr) return;
  // The dialog works on a copy, so cancelling leaves the stored item and the modified flag
  // untouched.
  SMasterSlaveMapping rule = item->mRule;
  if (!mfnRuleDialog(mCopy, rule)) return;
  moModified = true;
  mrDialog.EnableApply();
  mCopy.Edit(id, rule);
  Fill();
  SelectId(id);
}

void CDlgProjAdminMaSl::OnDelete() {
  const int id = iSelectedId();
  if (!mpDelete->isEnabled() || mCopy.pFind(id) == nullptr) return;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteMarkedRule) != IDYES) return;
  mCopy.Delete(id);
  moModified = true;
  mrDialog.EnableApply();
  Fill();
}

void CDlgProjAdminMaSl::keyPressEvent(QKeyEvent* event) {
  // A key the list helper does not handle goes on to the base class. OnDelete tests its button
  // itself, so the keyboard cannot delete on a read-only page.
  if (!oListPageKey(*event, mList, [this] { OnDelete(); })) CDialogEmbedded::keyPressEvent(event);
}

void CDlgProjAdminMaSl::Save() {
  if (miProjectId == 0) return;
  if (moModified) {
    const std::vector<SMasterSlaveRule> changes = mCopy.vChanges();
    if (!changes.empty()) {
      // The count and the rules share one block, sized for the number of changes. The copy is
      // shallow: the records still point to texts in mCopy, which must stay unchanged until the
      // call returns.
      auto* change = static_cast<SMasterSlaveRuleList*>(
          rpcmain::pAllocateZeroed(RpcListBytes<SMasterSlaveRule>(changes.size())));
      change->miCount = static_cast<std::int32_t>(changes.size());
      std::copy(changes.begin(), changes.end(), change->pItems());
      SMasterSlaveRuleList* rules = nullptr;
      const bool ok = oRpcMasterSlaveRules(ProjectContext(miProjectId), change, rules);
      std::free(change);  // its texts belong to the working copy
      // A failed store keeps the page modified, so that a later save sends the rules again.
      if (!ok) {
        FreeRpcMasterSlaveRules(rules);
        return;
      }
      // The server's list replaces the working copy, so ids and states now come from what was
      // stored.
      TakeServerList(rules);
    }
    moModified = false;
  }
  // The option word belongs to the project open in the session, so storing rules for another
  // project must not touch it.
  if (miProjectId != rSession().miProjectId) return;
  const int documents = mCopy.iCount(true), graphics = mCopy.iCount(false);
  const std::int32_t before = rOpenProject().miOptions2;
  gProject.miOptions2 = iContentAfterCount(before, kContentDocumentRules, miDocumentRules, documents);
  // This call starts from the word just updated for the document rules; starting from the earlier
  // value would lose that change. If the first two graphic rules were stored, it receives the
  // counts 0 and 2.
  gProject.miOptions2 = iContentAfterCount(rOpenProject().miOptions2, kContentGraphicRules, miGraphicRules, graphics);
  if (rOpenProject().miOptions2 != before)
    AllowOptionCommands(eOptionWord::kOptions2, rOpenProject().miOptions2);
  // The new counts become the baseline for the next Save.
  miDocumentRules = documents, miGraphicRules = graphics;
}
