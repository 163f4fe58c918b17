// The data module codes the marked documents reference and the project
// lacks; marking selects the referencing documents in the documents list.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/dlg_file_questions.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/tools/client_resources.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free.h"

namespace {

// Fetches the missing module codes from the server, shows them with the number of files that
// reference each, and carries a selection of rows over to the main documents list. The loader
// turns the RPC list into plain vectors, and mCore keeps these and works out the ids to mark. Tree
// items carry the index of their mCore row, so the two stay linked however the user sorts.
constexpr UINT kMissDmcTemplate = 511;
constexpr DWORD kMissDmcHelp = 143, kMissDmcIconZeran = 353, kIconMark = 195;
constexpr int kListId = 1518, kMarkId = 1536;

// Sorts the count column as a number.
class CMissingItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Compares column 1 by value: 9 comes before 10, whereas as text "10" would come before "9". An
  // item outside a tree has no sort column and falls back to column 0, the text comparison of the
  // base class.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column == 1) return text(1).toInt() < other.text(1).toInt();
    return QTreeWidgetItem::operator<(other);
  }
};

}  // namespace

// Appends to missing without clearing it. A failed call returns false before anything is appended,
// while a null or empty list counts as success with nothing to add.
bool oLoadMissingModules(const std::vector<int>& fileIds, std::vector<SMissingModule>& missing) {
  SMissingRefList* list = nullptr;
  // Set up before the call fills list, so its destructor runs on the failure return as well as on
  // the normal one.
  DeleteRpcMissingRefs free(list);
  if (!oRpcGetMissingRefs(rSession(), fileIds, list)) return false;
  for (std::int32_t i = 0; list != nullptr && i < list->miCount; ++i) {
    const SMissingRef& ref = list->pItems()[i];
    SMissingModule module;
    // A null code becomes an empty string, because a std::wstring must not be built from a null
    // pointer.
    module.msDmc = ref.mpwDmc != nullptr ? ref.mpwDmc : L"";
    // A module without an id list is still appended, with no file ids, and so shows a count of 0.
    for (std::int32_t j = 0; ref.mpFileIds != nullptr && j < ref.mpFileIds->miCount; ++j)
      module.mviFileIds.push_back(ref.mpFileIds->pItems()[j]);
    missing.push_back(std::move(module));
  }
  return true;
}

// The loader is only stored here; OnInitDialog passes it to mCore, so creating the dialog makes no
// server call.
CDlgFileDocMissDMC::CDlgFileDocMissDMC(const std::vector<int>& fileIds, CWnd* parent)
    : CDialogVX(kMissDmcTemplate, kMissDmcHelp, kMissDmcIconZeran, parent), mCore(fileIds), mfnLoad(oLoadMissingModules) {
  setWindowTitle(qsTemplateText(L"Fehlende referenzierte Datenmodule", L"Missing Referenced Data Modules"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(qsTemplateText(L"Liste der Datenmodule, die nicht in diesem Projekt sind:",
                                           L"List of the data modules which are not in this project:"),
                            this),
                 1);
  mpMark = new QToolButton(this);
  SetDlgCtrlID(mpMark, kMarkId);
  top->addWidget(mpMark);
  layout->addLayout(top);
  mpList = new QTreeWidget(this);
  SetDlgCtrlID(mpList, kListId);
  mpList->setRootIsDecorated(false);
  mpList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  mpList->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(mpList, 1);
  auto* row = new QHBoxLayout;
  auto* close = new QPushButton(qsTemplateText(L"Schlie\u00dfen", L"Close"), this);
  SetDlgCtrlID(close, IDOK);
  row->addStretch(1);
  row->addWidget(close);
  layout->addLayout(row);
  connect(close, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(mpMark, &QToolButton::clicked, this, [this] { Mark(); });
  connect(mpList, &QTreeWidget::itemSelectionChanged, this,
          [this] { mpMark->setEnabled(CMissingModulesCore::oMarkEnabled(vSelectedRows().size())); });
  SetTemplateSize(200, 160);
}

BOOL CDlgFileDocMissDMC::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpMark->setIcon(hGetClientIcon(kIconMark));
  mpMark->setToolTip(QString::fromStdWString(sOperationText(quillon_msg::kMarkDocuments)));
  mpMark->setEnabled(false);
  mpList->setHeaderLabels({QString::fromStdWString(sOperationText(quillon_msg::kDMC)),
                           QString::fromStdWString(sOperationText(quillon_msg::kCount))});
  mpList->header()->resizeSection(0, 270);
  mpList->header()->resizeSection(1, 50);
  mpList->headerItem()->setTextAlignment(1, Qt::AlignRight);
  mCore.oLoad(mfnLoad);
  const auto& rows = mCore.rvGetRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* item = new CMissingItem(mpList);
    item->setText(0, QString::fromStdWString(rows[i].msDmc));
    item->setText(1, QString::number(rows[i].mviFileIds.size()));
    item->setTextAlignment(1, Qt::AlignRight);
    // Sorting moves the items but not the mCore rows, so the row index travels with the item and
    // vSelectedRows reads it back.
    item->setData(0, Qt::UserRole, static_cast<int>(i));
  }
  // Switched on after the filling; otherwise the tree would re-sort while the items are still
  // getting their texts.
  mpList->setSortingEnabled(true);
  // A negative sort column means that none is set, and column 0 is taken then.
  mpList->sortByColumn(mpList->sortColumn() < 0 ? 0 : mpList->sortColumn(), Qt::AscendingOrder);
  // Taller or shorter only.
  setMinimumWidth(sizeHint().width());
  // Equal minimum and maximum fix the width and leave the height free.
  setMaximumWidth(sizeHint().width());
  return TRUE;
}

// Gives indices into the mCore rows, not positions on screen.
std::vector<int> CDlgFileDocMissDMC::vSelectedRows() const {
  std::vector<int> rows;
  for (const QTreeWidgetItem* item : mpList->selectedItems()) rows.push_back(item->data(0, Qt::UserRole).toInt());
  return rows;
}

// Replaces the selection of the documents list with the files behind the selected rows. Without a
// documents list or without ids that selection is left as it is.
void CDlgFileDocMissDMC::Mark() {
  CDocumListCtrl* documents = rGetListPanes().pMainList(true);
  const std::vector<std::int32_t> ids = mCore.vIdsToMark(vSelectedRows());
  if (documents != nullptr && !ids.empty()) {
    documents->ClearSelectIDs();
    for (const std::int32_t id : ids) documents->AddSelectID(id);
    documents->SelectIDs(true);
    // The focus follows the first id. A negative row number is skipped, leaving the focused item
    // unchanged.
    const int first = documents->iFindRow(ids.front());
    if (first >= 0) documents->rGetInner().SetFocusedItem(first);
  }
  // Runs even if nothing was marked, so the keyboard stays with this list.
  mpList->setFocus();
}

// Takes Ctrl+A only without Shift or Alt; Ctrl+Shift+A, for example, goes on to the base class.
void CDlgFileDocMissDMC::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers();
  if (event->key() == Qt::Key_A && (mods & Qt::ControlModifier) && !(mods & (Qt::ShiftModifier | Qt::AltModifier))) {
    mpList->selectAll();
    // Runs after the selection handler and has the last word: one row in the list is enough to
    // enable the button.
    mpMark->setEnabled(mpList->topLevelItemCount() > 0);
    return;
  }
  CDialogVX::keyPressEvent(event);
}
