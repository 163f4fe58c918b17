// The TOC reference list window over the TOC pane.
#include "fundel/message_ids.h"
#include "quillon/dialogs/dlg_file_in_toc.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_widgets.h"
#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/toc_documents.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free.h"

namespace quillon {

namespace {

// Lists the TOCs that reference one document and lets the user open such a TOC, find the
// document's entry in it or remove the attachment. The records are fetched once and kept;
// mReferences turns them into rows, and the latest-only switch just rebuilds the list.
// miSelectedTocId remembers the chosen TOC across rebuilds. The buttons depend on the selected row
// together with the state of the TOC pane, which is reached through gpTocCtrl and may be absent.
constexpr int kTocShow = 1561, kTocLatest = 1781, kTocMark = 1782, kTocRemove = 1783;

}  // namespace

CDlgFileInToc::CDlgFileInToc(int fileId, int documentId, CWnd* parent)
    : CDialogVX(514, 113, kDocDialogIcon, parent), miFileId(fileId), miDocumentId(documentId) {
  setWindowTitle(qsTemplateText(L"TOCs, die das markierte Dokument referenzieren", L"TOCs which References the Marked Document"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* label = new QLabel(qsTemplateText(L"Liste der TOCs:", L"List of TOCs:"), this);
  SetDlgCtrlID(label, 1196);
  top->addWidget(label);
  top->addStretch();
  mpLatest = pToolButton(*this, kTocLatest, eButLatest, quillon_msg::kShowOnlyLatestTOCs, mTips);
  mpLatest->setCheckable(true);
  mpMark = pToolButton(*this, kTocMark, eButSearch, quillon_msg::kMarkAttachmentDocumentTOC, mTips);
  mpRemove = pToolButton(*this, kTocRemove, eButRemove, quillon_msg::kRemoveAttachmentDocumentFromTOC, mTips);
  top->addWidget(mpLatest);
  top->addWidget(mpMark);
  top->addWidget(mpRemove);
  layout->addLayout(top);
  mpView = pReportList(*this, mList, 1302, true);
  mList.SetHasSmallImages(true);
  layout->addWidget(mpView, 1);
  auto* bottom = new QHBoxLayout;
  mpShow = pTextButton(*this, kTocShow, qsTemplateText(L"Anzeigen", L"Show"));
  bottom->addWidget(mpShow);
  bottom->addStretch();
  QPushButton* close = pTextButton(*this, IDCANCEL, qsToolText(fundel_msg::kClose));
  bottom->addWidget(close);
  layout->addLayout(bottom);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpShow, &QPushButton::clicked, this, [this] { Show(); });
  connect(mpMark, &QPushButton::clicked, this, [this] { MarkEntry(); });
  connect(mpRemove, &QPushButton::clicked, this, [this] { RemoveEntryAttachment(); });
  // Reacts to toggled, which setChecked emits as well. Refilling drops the selection, so the row
  // of the remembered TOC is then selected again if the new list still has it.
  connect(mpLatest, &QPushButton::toggled, this, [this](bool checked) {
    moLatestOnly = checked;
    FillList();
    oSelectOpenToc();
  });
  // Stores the TOC id itself, because Show works from miSelectedTocId and not from the row.
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] {
    const STocReferenceRow* row = pSelectedRow();
    if (row == nullptr) return;
    miSelectedTocId = row->miTocId;
    if (CTocReferenceList::oShowsOnDoubleClick(*row, Pane())) Show();
  });
  resize(600, 320);
}

// The view displays mList, which is a member. Left to the QWidget base destructor, the view would
// be deleted only after mList is gone, so it is deleted here first.
CDlgFileInToc::~CDlgFileInToc() {
  delete mpView;
  FreeRpcTocsOfFile(mpTocs);
}

QPushButton* CDlgFileInToc::pGetButton(int id) const {
  switch (id) {
    case kTocShow: return mpShow;
    case kTocLatest: return mpLatest;
    case kTocMark: return mpMark;
    case kTocRemove: return mpRemove;
    default: return nullptr;
  }
}

BOOL CDlgFileInToc::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpMark->setEnabled(false);
  mpRemove->setEnabled(false);
  const std::tuple<DWORD, DWORD, eSortType> columns[] = {{50716, 120, eSortText}, {50834, 50, eSortInt},
                                                         {50489, 90, eSortDouble}, {50828, 100, eSortText},
                                                         {50674, 100, eSortText}, {50869, 80, eSortText}};
  for (const auto& [title, width, sort] : columns)
    mList.iAddColumn(sToolText(title), width, sort, sort == eSortInt ? LVCFMT_RIGHT : LVCFMT_LEFT);
  mList.SetSortPos(2, 6);
  mList.SetHiddenCols(3);
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });
  // A failed call, a null list and an empty one end alike: a message, then OnCancel, and the list
  // is never filled.
  if (!oRpcGetTocsOfFile(rSession(), miFileId, mpTocs) || mpTocs == nullptr || mpTocs->miCount == 0) {
    oErrorInfo(quillon_msg::kDocumentMarkedNotReferencedAny);
    moEnded = true;
    OnCancel();
    return TRUE;
  }
  mReferences.SetRecords(mpTocs->pItems(), mpTocs->miCount);
  {
    // Without the blocker, setChecked would run the toggled handler before the open TOC is known.
    // That handler is also what sets moLatestOnly, so the member's initial value has to match the
    // checked button.
    const QSignalBlocker quiet(mpLatest);
    mpLatest->setChecked(true);
  }
  FillList();
  // Asks for the TOC open in the pane to be preselected, with 0 standing for no pane.
  miSelectedTocId = gpTocCtrl != nullptr ? gpTocCtrl->rEditor().iGetActiveToc() : 0;
  // Set before the preselection, since selecting a row may update the buttons again.
  mpShow->setEnabled(false);
  // The open TOC is not among the rows shown, so -1 marks that nothing is chosen.
  if (!oSelectOpenToc()) miSelectedTocId = -1;
  return TRUE;
}

// Takes a fresh snapshot on each call, because the pane can be hidden or load another TOC while
// this dialog is open. Without a pane it reads as invisible with TOC 0.
CTocReferenceList::SPane CDlgFileInToc::Pane() const {
  CTocReferenceList::SPane pane;
  pane.moVisible = gpTocCtrl != nullptr && gpTocCtrl->isVisible();
  pane.miOpenTocId = gpTocCtrl != nullptr ? gpTocCtrl->rEditor().iGetActiveToc() : 0;
  pane.moDocLanguage = iDocLanguage() != 0;
  return pane;
}

void CDlgFileInToc::FillList() {
  mList.DeleteAllItems();
  mvRows = mReferences.vRows(moLatestOnly);
  for (std::size_t i = 0; i < mvRows.size(); ++i) {
    const int row = mList.AddItem(mvRows[i].mvCells, {mvRows[i].moLatest ? 0 : 1});
    // Stores the index into mvRows with the list row, as sorting separates the two: mvRows[2] may
    // be shown at the top, yet its data stays 2.
    mList.SetItemData(row, i);
  }
  SortAndShow(mList, *mpView);
}

// Gives null unless exactly one row is selected; two selected rows count as none. The pointer
// leads into mvRows and is valid only until the next FillList.
const STocReferenceRow* CDlgFileInToc::pSelectedRow() const {
  const auto rows = vSelectedData(mList);
  return rows.size() == 1 ? &mvRows[rows.front()] : nullptr;
}

// Looks for the remembered TOC and accepts only a row flagged as latest, so an older row with the
// same TOC id is passed over. The first match is selected in mList and then carried to the view.
bool CDlgFileInToc::oSelectOpenToc() {
  for (int row = 0; row < mList.GetItemCount(); ++row) {
    const STocReferenceRow& reference = mvRows[static_cast<std::size_t>(mList.GetItemData(row))];
    if (reference.miTocId == miSelectedTocId && reference.moLatest) {
      mList.SelectItem(row);
      mList.SetFocusedItem(row);
      mpView->SyncFromList();
      return true;
    }
  }
  return false;
}

// With no single selected row miSelectedTocId keeps its last value, while the buttons are worked
// out from a null row.
void CDlgFileInToc::SelectionChanged() {
  const STocReferenceRow* row = pSelectedRow();
  if (row != nullptr) miSelectedTocId = row->miTocId;
  const CTocReferenceList::SButtons buttons = CTocReferenceList::Buttons(row, Pane());
  mpShow->setEnabled(buttons.moShow);
  mpMark->setEnabled(buttons.moMark);
  mpRemove->setEnabled(buttons.moRemove);
}

// Does nothing if the TOC is already open. After loading, the open TOC is the chosen one, so the
// buttons are switched by hand; the selection has not changed and would not trigger
// SelectionChanged.
void CDlgFileInToc::Show() {
  if (gpTocCtrl == nullptr || miSelectedTocId == gpTocCtrl->rEditor().iGetActiveToc()) return;
  gpTocCtrl->SetToc(miSelectedTocId, false);
  gpTocCtrl->LoadToc(false);
  mpShow->setEnabled(false);
  mpMark->setEnabled(true);
  mpRemove->setEnabled(true);
}

// Searches the TOC open in the pane, not the one in the selected row. If the document has no entry
// there, the editor's selection stays.
void CDlgFileInToc::MarkEntry() {
  if (gpTocCtrl == nullptr) return;
  CTocEditor& editor = gpTocCtrl->rEditor();
  if (STocNode* entry = hFindDocEntry(editor.pGetRoot(), miDocumentId)) editor.Select(entry);
}

void CDlgFileInToc::RemoveEntryAttachment() {
  if (gpTocCtrl == nullptr) return;
  CTocEditor& editor = gpTocCtrl->rEditor();
  STocNode* entry = hFindDocEntry(editor.pGetRoot(), miDocumentId);
  if (entry == nullptr) return;
  // RemoveAttachment receives only the editor and not the entry, so the entry is selected
  // beforehand.
  editor.Select(entry);
  RemoveAttachment(editor);
  gpTocCtrl->oSaveModified(false);
  // Still attached (not saved, or another entry holds it): the row stays.
  if (hFindDocEntry(editor.pGetRoot(), miDocumentId) != nullptr) return;
  // The record loses its latest flag and the list is rebuilt from it. FillList replaces mvRows, so
  // row must not be used after that call.
  if (const STocReferenceRow* row = pSelectedRow()) {
    mReferences.MarkNotLatest(row->miRecord);
    FillList();
  }
  mpMark->setEnabled(false);
  mpRemove->setEnabled(false);
}

// Keys that oListKey does not take go to the base class.
void CDlgFileInToc::keyPressEvent(QKeyEvent* event) {
  if (!oListKey(event, mList, mpView, [this] { SelectionChanged(); })) CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
