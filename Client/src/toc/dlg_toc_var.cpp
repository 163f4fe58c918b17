// The TOC variables dialog (template 592).
#include "quillon/toc/dlg_toc_var.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "fenestra/input_dialogs.h"
#include "fenestra/messages.h"
#include "fundel/strings.h"
#include "junctor/message_ids.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"
#include "quillon/toc/toc_rules.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

constexpr int kColName = 0, kColValue = 1;
constexpr int kIndexRole = Qt::UserRole, kIdTextRole = Qt::UserRole + 1;
constexpr std::uint32_t kS1000DProject = 0x10000;

// The rows sort by the id as text until the user sorts.
class CVarItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : -1;
    if (column < 0) return data(0, kIdTextRole).toString() < other.data(0, kIdTextRole).toString();
    return QTreeWidgetItem::operator<(other);
  }
};

// The dialog whose input is tested (one input dialog runs at a time).
const CDlgTocVar* gpTestedDialog = nullptr;
int giEditedIndex = -1;

bool oInputTest(const CWnd*, const std::wstring& name, const std::wstring& value) {
  return gpTestedDialog == nullptr || gpTestedDialog->oCheckTocVarInput(name, sReplCRLF(value, false), giEditedIndex);
}

}  // namespace

CDlgTocVar::CDlgTocVar(int tocId, const std::wstring& title, CWnd* parent)
    : CDialogVX(592, 119, 353, parent), miTocId(tocId), msTitle(title) {
  SetTemplateSize(300, 170);
  setWindowTitle(qsTemplateText(L"TOC-Variablen", L"TOC Variables"));
  mbReadOnly = rActiveLabel().miId != 0 || rUserRights().miToc > 4;
  mpList = new QTreeWidget(this);
  SetDlgCtrlID(mpList, 1314);
  mpList->setGeometry(MapDialogRect(7, 7, 230, 156));
  mpList->setColumnCount(2);
  mpList->setHeaderLabels({qsToolText(quillon_msg::kName50716), qsToolText(quillon_msg::kValue50833)});
  mpList->setColumnWidth(kColName, 120);
  mpList->setRootIsDecorated(false);
  mpList->setSortingEnabled(false);
  mpList->header()->setSortIndicatorShown(true);
  mpList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(mpList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    mpList->setSortingEnabled(true);
    mpList->sortItems(column, mpList->header()->sortIndicatorOrder());
  });
  auto button = [this](const wchar_t* german, const wchar_t* english, int id, int y) {
    auto* b = new QPushButton(qsTemplateText(german, english), this);
    SetDlgCtrlID(b, id);
    b->setGeometry(MapDialogRect(243, y, 50, 14));
    return b;
  };
  mpNew = button(L"Neu...", L"New...", 1004, 7);
  mpEdit = button(L"Ändern...", L"Edit...", 1061, 25);
  mpDelete = button(L"Löschen", L"Delete", 1136, 43);
  mpStandard = button(L"Standard", L"Standard", 1788, 61);
  mpStandard->setToolTip(qsToolText(quillon_msg::kAddTOCVariablesPublishIETD));
  mpClose = button(L"Schließen", L"Close", IDCANCEL, 149);
  connect(mpNew, &QPushButton::clicked, this, [this] { NewVariable(); });
  connect(mpEdit, &QPushButton::clicked, this, [this] { EditVariable(); });
  connect(mpDelete, &QPushButton::clicked, this, [this] { DeleteVariable(); });
  connect(mpStandard, &QPushButton::clicked, this, [this] { AddStandardVariables(); });
  connect(mpClose, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpList, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(mpList, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!mbReadOnly) EditVariable();
  });
  connect(mpList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (!mbReadOnly) mpList->editItem(item, kColValue);
  });
  connect(mpList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (mbFilling || column != kColValue) return;
    const int row = mpList->indexOfTopLevelItem(item);
    if (!oEndValueEdit(row, sUnits(item->text(kColValue))))
      QMetaObject::invokeMethod(this, [this, row] {
        if (QTreeWidgetItem* again = mpList->topLevelItem(row)) mpList->editItem(again, kColValue);
      }, Qt::QueuedConnection);
  });
}

int CDlgTocVar::DoModal() {
  if (!mbLoaded && !oStoreAndReload(nullptr)) return 3;
  mbLoaded = true;
  return CDialogVX::DoModal();
}

BOOL CDlgTocVar::OnInitDialog() {
  CDialogVX::OnInitDialog();
  if (!mbLoaded) mbLoaded = oStoreAndReload(nullptr);
  mpNew->setEnabled(!mbReadOnly);
  mpStandard->setVisible((static_cast<std::uint32_t>(rOpenProject().miFlags) & kS1000DProject) != 0);
  mpStandard->setEnabled(!mbReadOnly);
  UpdateButtons();
  return TRUE;
}

bool CDlgTocVar::oStoreAndReload(const STocVar* record) {
  STocVarList* list = nullptr;
  bool stored = oRpcTocVarList(rSession(), iDocLanguage(), rActiveLabel().miId, miTocId, record, list);
  if (!stored) {
    FreeRpcTocVarList(list);
    if (record == nullptr || !oRpcTocVarList(rSession(), iDocLanguage(), rActiveLabel().miId, miTocId, nullptr, list)) {
      FreeRpcTocVarList(list);
      return false;
    }
  }
  mvVariables.clear();
  for (std::int32_t i = 0; list != nullptr && i < list->miCount; ++i) {
    const STocVar& v = list->pItems()[i];
    mvVariables.push_back({v.miId, rpcmain::sTextOf(v.mpwName), v.miNumber, rpcmain::sTextOf(v.mpwValue)});
  }
  FreeRpcTocVarList(list);
  Fill();
  // A store that failed is no success, even when the list could be read again.
  return stored;
}

void CDlgTocVar::Fill() {
  mbFilling = true;
  mpList->clear();
  for (std::size_t i = 0; i < mvVariables.size(); ++i) {
    const STocVarRow& v = mvVariables[i];
    auto* item = new CVarItem(mpList);
    item->setText(kColName, qsUnits(v.msName));
    item->setText(kColValue, qsUnits(sReplCRLF(v.msValue, true)));
    item->setData(0, kIndexRole, static_cast<int>(i));
    item->setData(0, kIdTextRole, QString::number(v.miId));
    if (!mbReadOnly) item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  if (mpList->isSortingEnabled())
    mpList->sortItems(mpList->sortColumn(), mpList->header()->sortIndicatorOrder());
  else
    mpList->sortItems(-1, Qt::AscendingOrder), mpList->invisibleRootItem()->sortChildren(-1, Qt::AscendingOrder);
  mpList->clearSelection();
  mbFilling = false;
  UpdateButtons();
}

int CDlgTocVar::iIndexOfRow(int row) const {
  const QTreeWidgetItem* item = mpList->topLevelItem(row);
  return item != nullptr ? item->data(0, kIndexRole).toInt() : -1;
}

int CDlgTocVar::iSelectedIndex() const {
  const auto selected = mpList->selectedItems();
  return selected.isEmpty() ? -1 : selected.front()->data(0, kIndexRole).toInt();
}

void CDlgTocVar::UpdateButtons() {
  const bool one = iSelectedIndex() >= 0 && !mbReadOnly;
  mpEdit->setEnabled(one);
  mpDelete->setEnabled(one);
}

QPushButton& CDlgTocVar::rGetButton(int id) {
  switch (id) {
    case 1004: return *mpNew;
    case 1061: return *mpEdit;
    case 1136: return *mpDelete;
    case 1788: return *mpStandard;
    default: return *mpClose;
  }
}

bool CDlgTocVar::oStoreVariable(const STocVar& record, const std::wstring& selectName) {
  const bool stored = oStoreAndReload(&record);
  if (stored && !selectName.empty()) SelectByName(selectName);
  return stored;
}

bool CDlgTocVar::oCheckTocVarInput(const std::wstring& name, const std::wstring& value, int editedIndex) const {
  std::vector<std::wstring> names;
  for (const auto& v : mvVariables) names.push_back(v.msName);
  if (oHasOtherTocVarName(names, name, editedIndex)) {
    oErrorMsg(junctor_msg::kCurrentTOCContainsVariableSame);
    return false;
  }
  return oCheckTocVarValue(name, value);
}

namespace {

// A record whose texts point into the given strings (not owned).
STocVar MakeRecord(int id, std::wstring* name, int aux, std::wstring* value) {
  return STocVar{id, name != nullptr ? name->data() : nullptr, aux, value != nullptr ? value->data() : nullptr};
}

}  // namespace

void CDlgTocVar::NewVariable() {
  if (mbReadOnly) return;
  mpList->clearSelection();
  CDlgInput2 input(eGetUserLanguage(), 353, quillon_msg::kNewTOCVariable, 50717, 50813, 120, 64, 255);
  gpTestedDialog = this, giEditedIndex = -1;
  input.SetTestFctn(&oInputTest);
  const bool ok = input.DoModal() == IDOK;
  gpTestedDialog = nullptr;
  if (!ok) return;
  std::wstring name = input.msName, value = sReplCRLF(input.msDescription, false);
  oStoreVariable(MakeRecord(0, &name, 0, &value), name);
}

void CDlgTocVar::EditVariable() {
  const int index = iSelectedIndex();
  if (index < 0 || mbReadOnly) return;
  const STocVarRow row = mvVariables[static_cast<std::size_t>(index)];
  CDlgInput2 input(eGetUserLanguage(), 353, quillon_msg::kChangeTOCVariable, 50717, 50813, 121, 64, 255);
  input.SetData(row.msName, sReplCRLF(row.msValue, true));
  gpTestedDialog = this, giEditedIndex = index;
  input.SetTestFctn(&oInputTest);
  const bool ok = input.DoModal() == IDOK;
  gpTestedDialog = nullptr;
  if (!ok) return;
  std::wstring name = input.msName, value = sReplCRLF(input.msDescription, false);
  oStoreVariable(MakeRecord(row.miId, &name, row.miAux, &value), name);
}

void CDlgTocVar::DeleteVariable() {
  const int index = iSelectedIndex();
  if (index < 0 || !mpDelete->isEnabled()) return;
  const STocVarRow row = mvVariables[static_cast<std::size_t>(index)];
  if (iErrorAsk(quillon_msg::kReallyWantDeleteVariableTOC, row.msName) != IDYES) return;
  if (oStoreAndReload(&static_cast<const STocVar&>(MakeRecord(row.miId, nullptr, row.miAux, nullptr)))) UpdateButtons();
}

void CDlgTocVar::AddStandardVariables() {
  if (mbReadOnly) return;
  std::vector<std::wstring> names;
  for (const auto& v : mvVariables) names.push_back(v.msName);
  for (STocVarValue standard : MissingStandardVariables(names, msTitle, sIssuerCode())) {
    const STocVar record = MakeRecord(0, &standard.msName, 0, &standard.msValue);
    oStoreAndReload(&record);
  }
}

bool CDlgTocVar::oEndValueEdit(int row, const std::wstring& text) {
  const int index = iIndexOfRow(row);
  if (index < 0) return true;
  const std::wstring value = sTrimBlanks(text, true);
  STocVarRow variable = mvVariables[static_cast<std::size_t>(index)];
  if (!oCheckTocVarValue(variable.msName, value)) return false;
  std::wstring stored = sReplCRLF(value, false);
  oStoreVariable(MakeRecord(variable.miId, &variable.msName, variable.miAux, &stored), variable.msName);
  return true;
}

void CDlgTocVar::SelectByName(const std::wstring& name) {
  for (int row = 0; row < mpList->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = mpList->topLevelItem(row);
    if (sUnits(item->text(kColName)) != name) continue;
    mpList->setCurrentItem(item);
    mpList->scrollToItem(item);
    mpList->setFocus();
    return;
  }
}

void CDlgTocVar::keyPressEvent(QKeyEvent* event) {
  const bool plain = event->modifiers() == Qt::NoModifier;
  if (plain && event->key() == Qt::Key_Delete) {
    DeleteVariable();
    return;
  }
  if (plain && event->key() == Qt::Key_F2 && !mbReadOnly) {
    if (QTreeWidgetItem* item = mpList->currentItem()) mpList->editItem(item, kColValue);
    return;
  }
  CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
