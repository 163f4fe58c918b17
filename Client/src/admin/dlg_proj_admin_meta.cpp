/*
 * Edits a project's metadata definitions, kept as two separate sets for documents and graphics.
 * Load builds one column per language and fills both working copies in mCopies; miSet selects the
 * set on show, and Fill lists it. The handlers change that working copy and mark just its set as
 * modified. Save goes through both sets, stores the changed ones and rebuilds the copies from what
 * the server returns.
 */
#include "quillon/admin/dlg_proj_admin_meta.h"

#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "admin/admin_texts.h"
#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/dlg_file_meta_edit.h"
#include "quillon/server/project_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// A COLORREF holds red in its lowest byte and blue in its third, so D4 is red 212, E9 green 233
// and F9 blue 249.
constexpr COLORREF kPredefinedColour = 0xF9E9D4;  // RGB(212, 233, 249)
constexpr COLORREF kRuleColumnColour = 0xEAEAEA;
constexpr DWORD kItalic = 1;
// The first two rows of a set are kept on top and get their own colour and style.
constexpr int kPinnedRows = 2;

// The page's duplicate tests behind the dialog's owner interface.
class CPageOwner : public IMetaDefOwner {
 public:
  // The adapter keeps just a reference, so it must not outlive the page. EditDefinition creates it
  // on the stack for a single call.
  explicit CPageOwner(const CDlgProjAdminMeta& page) : mrPage(page) {}
  bool oNameExists(int id, const std::wstring& rule) const override { return mrPage.oNameExists(id, rule); }
  bool oValueExists(int id, int slot, const std::wstring& name) const override {
    return mrPage.oValueExists(id, slot, name);
  }

 private:
  const CDlgProjAdminMeta& mrPage;
};

}  // namespace

CDlgProjAdminMeta::CDlgProjAdminMeta(CProjAdminProtocol& dialog)
    : CDialogEmbedded(564, 70, nullptr), mrDialog(dialog) {
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  mpSet = new CMFCButtonEx(this);
  mpNew = new CMFCButtonEx(this), mpEdit = new CMFCButtonVX(this), mpDelete = new CMFCButtonVX(this);
  SetDlgCtrlID(mpSet, 1055), SetDlgCtrlID(mpNew, 1004), SetDlgCtrlID(mpEdit, 1061), SetDlgCtrlID(mpDelete, 1136);
  oInitStandardButtonITT(mpNew, mpEdit, mpDelete, this, eGetUserLanguage(), &mToolTip);
  mpSet->setCheckable(true);
  mpSet->setToolTip(qAdminText(L"Documents/Graphics", L"Dokumente/Grafiken"));
  SetStyleIcon(mpSet, QStyle::SP_FileIcon);
  SetStyleIcon(mpNew, QStyle::SP_FileDialogNewFolder);
  SetStyleIcon(mpEdit, QStyle::SP_FileDialogDetailedView);
  SetStyleIcon(mpDelete, QStyle::SP_TrashIcon);
  buttons->addWidget(mpSet), buttons->addStretch();
  buttons->addWidget(mpNew), buttons->addWidget(mpEdit), buttons->addWidget(mpDelete);
  layout->addLayout(buttons);
  mList.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  mpView = new CSortListView(mList, this);
  SetDlgCtrlID(mpView, 1298);
  layout->addWidget(mpView, 1);
  connect(mpSet, &QPushButton::clicked, this, [this](bool checked) { SetGraphics(checked); });
  connect(mpNew, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(mpEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(mpDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] {
    if (mpEdit->isEnabled()) OnEdit();
  });
  mpNew->setEnabled(false), mpSet->setEnabled(false);
  UpdateButtons();
}

CDlgProjAdminMeta::~CDlgProjAdminMeta() { delete mpView; }  // before the list it shows

void CDlgProjAdminMeta::Load(int projectId, bool readOnly) {
  moReadOnly = readOnly;
  miProjectId = projectId;
  mList.DeleteAllItems();
  // The columns depend on the server's language list, so they are dropped and built anew with each
  // load.
  mList.DeleteAllColumns();
  for (CMetaDefWorkingCopy& copy : mCopies) copy.Clear();
  miLanguages = 0;
  SLanguageList* languages = nullptr;
  const bool ready = projectId != 0 && oRpcGetLanguages(rSession(), true, languages);
  // Switching between the sets changes no data, so it stays possible on a read-only page.
  mpNew->setEnabled(ready && !readOnly), mpSet->setEnabled(ready);
  UpdateButtons();
  if (!ready) {
    FreeRpcLanguages(languages);
    // The columns are already gone from mList, so the view has to follow before the early return.
    mpView->SyncFromList();
    return;
  }
  miLanguages = languages->miCount;
  mList.SetHiddenCols(2);
  mList.iAddColumn(qAdminText(L"Extraction", L"Extraktion").toStdWString(), 190, eSortText);
  mList.SetColumnColor(0, kRuleColumnColour);
  for (std::int32_t i = 0; i < languages->miCount; ++i)
    mList.iAddColumn(rpcmain::sTextOf(languages->pItems()[i].mpwText2), 125, eSortText, LVCFMT_CENTER);
  // With three languages the rule is column 0, the languages are 1 to 3, the id is 4 and the
  // neutral flag 5. The last two are hidden. OnNew relies on the id being at miLanguages + 1.
  mList.iAddColumn(L"", 0, eSortInt);
  mList.iAddColumn(L"", 0, eSortText);
  FreeRpcLanguages(languages);
  std::array<SMetaDefList*, 2> lists{};
  // Both reads must succeed before either copy is filled; otherwise both sets stay empty, as they
  // were cleared above.
  if (oRpcMetaDefList(ProjectContext(miProjectId), true, nullptr, lists[0]) && oRpcMetaDefList(ProjectContext(miProjectId), false, nullptr, lists[1]))
    for (std::size_t set = 0; set < 2; ++set) mCopies[set].Rebuild(lists[set]->pItems(), lists[set]->miCount);
  // The working copies are built by now, so the server's lists can go whether or not the reads
  // succeeded.
  for (SMetaDefList*& list : lists) FreeRpcMetaDefList(list);
  Fill();
}

void CDlgProjAdminMeta::Fill() {
  mList.DeleteAllItems();
  for (const SMetaDefEntry& entry : rCopy().vEntries()) {
    if (entry.meState == eEntryState::kDeleted) continue;
    // vMetaDefCells has to supply the rule and one cell per language, so that the id and flag
    // appended here land in the hidden columns.
    std::vector<std::wstring> cells = vMetaDefCells(entry, miLanguages);
    cells.push_back(std::to_wstring(entry.miId));
    cells.push_back(entry.moNeutral ? L"1" : L"0");
    const int row = mList.AddItem(cells);
    mList.SetItemData(row, static_cast<std::uint64_t>(entry.miId));
    // The rows are pinned once, when the second one arrives. They are the first two entries of the
    // copy that are not deleted; a set with fewer than two rows pins nothing.
    if (mList.GetItemCount() == kPinnedRows) mList.SetTopItem(kPinnedRows);
  }
  // Emptying the list drops row colours and styles: the pinned rows get them again.
  for (int row = 0; row < std::min(kPinnedRows, mList.GetItemCount()); ++row) {
    mList.SetRowColor(row, kPredefinedColour);
    mList.SetRowStyle(row, kItalic);
  }
  // Colours and styles are set by row number, so they go on before the sort, while rows still
  // follow the order of the copy.
  mList.SortAgain(mList.uGetSortCol(), mList.oGetSortAscending());
  mpView->SyncFromList();
  UpdateButtons();
}

int CDlgProjAdminMeta::iSelectedId() const {
  if (mList.uGetSelectedCount() == 0) return 0;
  return static_cast<int>(mList.GetItemData(static_cast<int>(mList.uGetSelectedItem())));
}

void CDlgProjAdminMeta::UpdateButtons() {
  // Definitions with ids up to kLastPredefinedMetaDef cannot be edited or deleted. An empty
  // selection yields 0 and is refused by the same test as long as that constant is not negative.
  const bool editable = !moReadOnly && iSelectedId() > kLastPredefinedMetaDef;
  mpEdit->EnableWindow(editable);
  mpDelete->EnableWindow(editable);
}

void CDlgProjAdminMeta::Changed() {
  // The flag is kept per set, so changing a graphics definition does not make Save store the
  // document set.
  moModified[static_cast<std::size_t>(miSet)] = true;
  mrDialog.EnableApply();
}

void CDlgProjAdminMeta::SetGraphics(bool graphics) {
  miSet = graphics ? 1 : 0;
  // setChecked does not emit clicked, so this cannot call the method again.
  mpSet->setChecked(graphics);
  SetStyleIcon(mpSet, graphics ? QStyle::SP_DriveCDIcon : QStyle::SP_FileIcon);
  // Fill just reads the working copies, so unsaved changes in the set that is left survive the
  // switch.
  Fill();
}

bool CDlgProjAdminMeta::EditDefinition(SMetaDefEntry& entry) const {
  const CPageOwner owner(*this);
  // The document flag is derived from miSet, where 0 is the document set. The entry belongs to the
  // caller, and the page itself stays unchanged.
  return oEditMetaDefinition(owner, iLanguageCount(), mrDialog.oDtdChosen(), mrDialog.oS1000D(), miProjectId,
                             miSet == 0, entry);
}

void CDlgProjAdminMeta::OnNew() {
  if (!mpNew->isEnabled()) return;
  // The limit applies to the set on show and includes the pinned rows, but not deleted
  // definitions.
  if (mList.GetItemCount() >= kMaxMetaDefs) {
    oErrorMsg(quillon_msg::kMetadataDefinitionsLimited, std::to_wstring(kMaxMetaDefs).c_str());
    return;
  }
  // The value list has one slot more than there are languages, so three languages give four empty
  // slots.
  SMetaDefEntry entry{eEntryState::kNew, 0, L"", false, std::vector<std::wstring>(static_cast<std::size_t>(miLanguages) + 1)};
  if (!EditDefinition(entry)) return;
  Changed();
  const int id = rCopy().iAdd(entry);
  Fill();
  mList.uSelectListEntry(std::to_wstring(id), miLanguages + 1);
}

void CDlgProjAdminMeta::OnEdit() {
  const int id = iSelectedId();
  const SMetaDefEntry* found = rCopy().pFind(id);
  if (!mpEdit->isEnabled() || found == nullptr) return;
  // Editing a copy means that a cancelled dialog changes neither the definition nor the modified
  // flag.
  SMetaDefEntry entry = *found;
  if (!EditDefinition(entry)) return;
  Changed();
  rCopy().Edit(id, entry);
  Fill();
}

void CDlgProjAdminMeta::OnDelete() {
  const int id = iSelectedId();
  const SMetaDefEntry* found = rCopy().pFind(id);
  if (!mpDelete->isEnabled() || found == nullptr) return;
  if (iErrorAsk(quillon_msg::kReallyDeleteMarkedMetadataDefinition) != IDYES) return;
  // A stored definition takes its values along: asked once more.
  if (found->meState != eEntryState::kNew && iErrorAsk(quillon_msg::kMetadataDefinitionValuesDeletedToo) != IDYES) return;
  // The state is read through found in the question above, so the entry is changed only after both
  // answers.
  rCopy().Delete(id);
  Changed();
  Fill();
}

void CDlgProjAdminMeta::keyPressEvent(QKeyEvent* event) {
  if (!oListPageKey(*event, mList, [this] { OnDelete(); })) CDialogEmbedded::keyPressEvent(event);
}

void CDlgProjAdminMeta::Save() {
  if (miProjectId == 0) return;
  for (int set = 0; set < 2; ++set) {
    const bool documents = set == 0;
    CMetaDefWorkingCopy& copy = mCopies[static_cast<std::size_t>(set)];
    SMetaDefList* stored = nullptr;
    // Becomes true once stored holds a list from the server, whether from a store or from a plain
    // read.
    bool read = false;
    if (moModified[static_cast<std::size_t>(set)]) {
      // The records point to texts held by this object, so it has to stay alive until the call has
      // returned.
      const SMetaDefChanges changes = copy.Changes();
      if (!changes.mRecords.empty()) {
        auto* change = static_cast<SMetaDefList*>(rpcmain::pAllocateZeroed(RpcListBytes<SMetaDef>(changes.mRecords.size())));
        change->miCount = static_cast<std::int32_t>(changes.mRecords.size());
        std::copy(changes.mRecords.begin(), changes.mRecords.end(), change->pItems());
        read = oRpcMetaDefList(ProjectContext(miProjectId), documents, change, stored);
        std::free(change);  // its texts belong to the change list
        // Whatever a failed store returned is released before the same pointer is used for the
        // read below.
        if (!read) FreeRpcMetaDefList(stored);
      }
    }
    // Not modified, or a failed store: the set shows what the server holds.
    if (!read) read = oRpcMetaDefList(ProjectContext(miProjectId), documents, nullptr, stored);
    // If the read fails as well, the working copy keeps its present content.
    if (read) copy.Rebuild(stored->pItems(), stored->miCount);
    FreeRpcMetaDefList(stored);
  }
  ClearModified();
  // A single refill is enough for both sets, because the list shows one at a time.
  Fill();
}
