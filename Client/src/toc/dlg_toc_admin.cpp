// The TOC administration dialog (template 570) and its copy dialog (571).
#include "quillon/toc/dlg_toc_admin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "fenestra/input_dialogs.h"
#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "junctor/message_ids.h"
#include "quillon/admin/toc_workflow.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/dlg_labels.h"
#include "quillon/server/check_in.h"
#include "quillon/server/list_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/toc_calls.h"
#include "quillon/server/workflow_calls.h"
#include "quillon/toc/dlg_toc_prop.h"
#include "quillon/toc/dlg_toc_var.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/toc_files.h"
#include "quillon/tools/dlg_status_change.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

constexpr int kPositionRole = Qt::UserRole;
constexpr int kActionStart = 1, kActionCancel = 10, kKindToc = 4;

enum eAdminButton : int {
  kBtnNew = 1004, kBtnEdit = 1061, kBtnDelete = 1136, kBtnCopy = 1133, kBtnStatus = 1703, kBtnRefresh = 1822,
  kBtnExport = 1784, kBtnLabel = 1467, kBtnStart = 1040, kBtnCancel = 1039, kBtnTodo = 1041, kBtnHistory = 1613,
  kBtnVariables = 1038, kBtnShow = 1037, kBtnClose = IDCANCEL,
};

const CDlgTocAdmin* gpNameCheckDialog = nullptr;
int giNameCheckToc = 0;
bool oNameTest(const CWnd*, const std::wstring& name, const std::wstring&) {
  return gpNameCheckDialog == nullptr || gpNameCheckDialog->oCheckTocName(sTrimBlanks(name), giNameCheckToc);
}

}  // namespace

CDlgTocAdmin::CDlgTocAdmin(CWnd* parent)
    : CDialogVX(570, 93, 353, parent), mbWorkflow((rOpenProject().miOptions1 & kProjectHasWorkflow) != 0) {
  SetTemplateSize(420, 220);
  setWindowTitle(qsTemplateText(L"Verwaltung der TOCs", L"Administration of TOCs"));
  auto* label = new QLabel(qsTemplateText(L"TOCs:", L"TOCs:"), this);
  label->setGeometry(MapDialogRect(7, 7, 100, 8));
  mpList = new QTreeWidget(this);
  SetDlgCtrlID(mpList, 1298);
  mpList->setGeometry(MapDialogRect(7, 18, 340, 176));
  mpList->setRootIsDecorated(false);
  mpList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QStringList headers;
  if (mbWorkflow) headers << qsToolText(quillon_msg::kActivity);
  headers << qsToolText(quillon_msg::kName50716) << qsToolText(quillon_msg::kDescription) << qsToolText(quillon_msg::kDate) << qsToolText(quillon_msg::kUser) << qsToolText(quillon_msg::kSize50791)
          << qsToolText(quillon_msg::kState);
  mpList->setHeaderLabels(headers);
  const struct {
    int id;
    const wchar_t *german, *english;
    DWORD tip;
  } buttons[] = {
      {kBtnNew, L"Neu", L"New", 39065},           {kBtnEdit, L"Ändern", L"Edit", 39072},
      {kBtnDelete, L"Löschen", L"Delete", 39071}, {kBtnCopy, L"Kopieren", L"Copy", 0},
      {kBtnStatus, L"Status", L"Status", 50802},  {kBtnRefresh, L"Aktualisieren", L"Refresh", 38016},
      {kBtnExport, L"Export", L"Export", 0},      {kBtnLabel, L"Label", L"Label", 50679},
      {kBtnStart, L"Start", L"Start", 50860},     {kBtnCancel, L"Abbruch", L"Cancel", 50850},
      {kBtnTodo, L"Aktivitäten", L"Activities", 50863}, {kBtnHistory, L"Historie", L"History", 50854},
  };
  int y = 18;
  for (const auto& b : buttons) {
    auto* button = new QPushButton(qsTemplateText(b.german, b.english), this);
    SetDlgCtrlID(button, b.id);
    button->setGeometry(MapDialogRect(353, y, 60, 13));
    button->setAutoDefault(false);
    if (b.tip != 0) button->setToolTip(qsToolText(b.tip));
    mvButtons.emplace_back(b.id, button);
    y += 14;
  }
  const struct {
    int id;
    const wchar_t *german, *english;
    int x;
  } bottom[] = {{kBtnVariables, L"Variablen...", L"Variables...", 7}, {kBtnShow, L"Anzeigen", L"Show", 61},
                {kBtnClose, L"Schließen", L"Close", 363}};
  for (const auto& b : bottom) {
    auto* button = new QPushButton(qsTemplateText(b.german, b.english), this);
    SetDlgCtrlID(button, b.id);
    button->setGeometry(MapDialogRect(b.x, 200, 50, 14));
    button->setAutoDefault(false);
    mvButtons.emplace_back(b.id, button);
  }
  auto on = [this](int id, auto handler) { connect(&rGetButton(id), &QPushButton::clicked, this, handler); };
  on(kBtnNew, [this] { NewToc(); });
  on(kBtnEdit, [this] { EditToc(); });
  on(kBtnDelete, [this] { DeleteToc(); });
  on(kBtnCopy, [this] { CopyToc(); });
  on(kBtnStatus, [this] { ChangeStatus(); });
  on(kBtnRefresh, [this] { Refresh(); });
  on(kBtnExport, [this] {
    if (gpTocCtrl != nullptr && !vSelected().empty())
      oExportToc(gpTocCtrl->rEditor(), rGetTocFileDialogs(), vSelected().front()->miId, vSelected().front()->msName);
  });
  on(kBtnLabel, [this] {
    std::vector<std::int32_t> ids;
    for (const STocRecord* r : vSelected()) ids.push_back(r->miId);
    if (!ids.empty()) CDlgLabelAdmin(this).oCreateLabel(4, ids);
  });
  on(kBtnStart, [this] { StartWorkflow(true); });
  on(kBtnCancel, [this] { StartWorkflow(false); });
  on(kBtnTodo, [this] {
    std::vector<std::uint32_t> ids;
    for (const STocRecord* r : vSelected())
      if (!r->msActivity.empty()) ids.push_back(static_cast<std::uint32_t>(r->miId));
    if (oShowTocWfTodo(ids, this)) Refresh();
  });
  on(kBtnHistory, [this] {
    std::vector<std::uint32_t> ids;
    for (const STocRecord* r : vSelected()) ids.push_back(static_cast<std::uint32_t>(r->miObjectId));
    ShowTocWfHistory(ids, this);
  });
  on(kBtnVariables, [this] {
    if (vSelected().size() == 1) CDlgTocVar(miSelectedTocId, vSelected().front()->msName, this).DoModal();
  });
  on(kBtnShow, [this] { ShowToc(); });
  on(kBtnClose, [this] { OnCancel(); });
  connect(mpList, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
  connect(mpList, &QTreeWidget::itemDoubleClicked, this, [this] { ShowToc(); });
}

QPushButton& CDlgTocAdmin::rGetButton(int id) {
  for (auto& [buttonId, button] : mvButtons)
    if (buttonId == id) return *button;
  return *mvButtons.back().second;
}

BOOL CDlgTocAdmin::OnInitDialog() {
  CDialogVX::OnInitDialog();
  rGetButton(kBtnStatus).setVisible(rUserRights().mbReviewWorkflowStatus);
  rGetButton(kBtnTodo).setEnabled(mbWorkflow);
  rGetButton(kBtnHistory).setEnabled(mbWorkflow);
  if (oRefresh(nullptr) && gpTocCtrl != nullptr) oSelectById(gpTocCtrl->rEditor().iGetActiveToc());
  OnSelectionChanged();
  return TRUE;
}

bool CDlgTocAdmin::oRefresh(const SToc* store) {
  mpList->clear();
  mvRecords.clear();
  STocList* tocs = nullptr;
  if (!oRpcTocList(rSession(), store, tocs)) {
    FreeRpcTocList(tocs);
    if (store == nullptr || !oRpcTocList(rSession(), nullptr, tocs)) {
      FreeRpcTocList(tocs);
      return false;
    }
  }
  for (std::int32_t i = 0; tocs != nullptr && i < tocs->miCount; ++i) {
    const STocListItem& t = tocs->pItems()[i];
    mvRecords.push_back({t.miNumber1, t.miNumber2, rpcmain::sTextOf(t.mpwText1), rpcmain::sTextOf(t.mpwText2),
                         rpcmain::sTextOf(t.mpwText3), rpcmain::sTextOf(t.mpwText4), t.mdTime,
                         rpcmain::sTextOf(t.mpwText5), t.miNumber3, t.miNumber4});
  }
  FreeRpcTocList(tocs);
  for (std::size_t i = 0; i < mvRecords.size(); ++i) {
    const STocRecord& r = mvRecords[i];
    QStringList cells;
    if (mbWorkflow) cells << qsUnits(r.msActivity);
    cells << qsUnits(r.msName) << qsUnits(r.msDescription) << qsUnits(sGetDateLocW(r.mdDate, 2)) << qsUnits(r.msUser)
          << QString::number(r.miSize) << qsUnits(sGetStatusText(static_cast<std::uint32_t>(r.miStatus)));
    auto* item = new QTreeWidgetItem(mpList, cells);
    item->setData(0, kPositionRole, static_cast<int>(i));
  }
  mpList->sortItems(mbWorkflow ? 1 : 0, Qt::AscendingOrder);
  OnSelectionChanged();
  return true;
}

std::vector<const STocRecord*> CDlgTocAdmin::vSelected() const {
  std::vector<const STocRecord*> selected;
  for (const QTreeWidgetItem* item : mpList->selectedItems())
    selected.push_back(&mvRecords[static_cast<std::size_t>(item->data(0, kPositionRole).toInt())]);
  return selected;
}

void CDlgTocAdmin::OnSelectionChanged() {
  const auto selected = vSelected();
  STocAdminState state;
  state.miSelected = static_cast<int>(selected.size());
  state.moWorkflow = mbWorkflow;
  state.moWorkflowAdmin = rUserRights().mbReviewWorkflowStatus;
  state.moPaneVisible = gpTocCtrl != nullptr && gpTocCtrl->isVisible();
  state.moDocLanguage = iDocLanguage() != 0;
  if (selected.size() == 1) {
    state.moActivity = !selected.front()->msActivity.empty();
    state.moInReview = (selected.front()->miStatus & 4) != 0;
    state.moOpenInEditor = gpTocCtrl != nullptr && gpTocCtrl->rEditor().iGetActiveToc() == selected.front()->miId;
  }
  miSelectedTocId = selected.size() == 1 ? selected.front()->miId : -1;
  const STocAdminButtons b = TocAdminButtons(state);
  const std::pair<int, bool> enabled[] = {
      {kBtnExport, b.moExport}, {kBtnCopy, b.moCopy},       {kBtnDelete, b.moDelete},      {kBtnEdit, b.moProperties},
      {kBtnLabel, b.moNewLabel}, {kBtnVariables, b.moVariables}, {kBtnStatus, b.moStatus}, {kBtnShow, b.moShow},
      {kBtnStart, b.moStartWorkflow}, {kBtnCancel, b.moCancelWorkflow}};
  for (const auto& [id, on] : enabled) rGetButton(id).setEnabled(on);
}

bool CDlgTocAdmin::oSelectById(int tocId) {
  for (int row = 0; row < mpList->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = mpList->topLevelItem(row);
    if (mvRecords[static_cast<std::size_t>(item->data(0, kPositionRole).toInt())].miId != tocId) continue;
    mpList->clearSelection();
    item->setSelected(true);
    mpList->setCurrentItem(item);
    mpList->setFocus();
    return true;
  }
  return false;
}

bool CDlgTocAdmin::oSelectByName(const std::wstring& name) {
  for (const STocRecord& r : mvRecords)
    if (r.msName == name) return oSelectById(r.miId);
  return false;
}

bool CDlgTocAdmin::oCheckTocName(const std::wstring& name, int editedTocId) const {
  if (name.empty()) {
    oErrorMsg(junctor_msg::kTOCNameShouldNotEmpty);
    return false;
  }
  for (const STocRecord& r : mvRecords)
    if (r.miId != editedTocId && oCompEqualNoCase(r.msName, name)) {
      oErrorMsg(junctor_msg::kTOCAlreadyExistsProject, name);
      return false;
    }
  return true;
}

void CDlgTocAdmin::NewToc() {
  CDlgInput2 input(eGetUserLanguage(), 353, quillon_msg::kCreateNewTOC, 50816, 50496, 74, 255, 255);
  gpNameCheckDialog = this, giNameCheckToc = 0;
  input.SetTestFctn(&oNameTest);
  const bool ok = input.DoModal() == IDOK;
  gpNameCheckDialog = nullptr;
  if (!ok) return;
  std::wstring name = sTrimBlanks(input.msName), description = sTrimBlanks(input.msDescription);
  const SToc store{0, name.data(), description.data()};
  if (oRefresh(&store)) oSelectByName(name);
}

void CDlgTocAdmin::EditToc() {
  const auto selected = vSelected();
  if (selected.size() != 1) return;
  const STocRecord record = *selected.front();
  CDlgTocProp dialog(record.miId, record.msName, true, this);
  gpNameCheckDialog = this, giNameCheckToc = record.miId;
  dialog.mpfnCheck = [](CDlgTocProp&, const std::wstring& name, const std::wstring&) {
    return gpNameCheckDialog == nullptr || gpNameCheckDialog->oCheckTocName(name, giNameCheckToc);
  };
  const int result = dialog.DoModal();
  gpNameCheckDialog = nullptr;
  if (result != IDOK) return;
  std::wstring name, description;
  dialog.GetNameAndDescription(name, description);
  const SToc store{record.miId, name.data(), description.data()};
  if (!oRefresh(&store)) return;
  oSelectById(record.miId);
  if (gpTocCtrl != nullptr) gpTocCtrl->rEditor().ReloadIfActive(record.miId);
}

void CDlgTocAdmin::DeleteToc() {
  const auto selected = vSelected();
  if (selected.size() != 1 || !rGetButton(kBtnDelete).isEnabled()) return;
  const STocRecord record = *selected.front();
  if (iErrorAsk(quillon_msg::kReallyWantDeleteTOC, record.msName) != IDYES) return;
  const SToc store{record.miId, nullptr, nullptr};
  if (!oRefresh(&store)) return;
  if (gpTocCtrl != nullptr) gpTocCtrl->rEditor().CloseIfActive(record.miId);
  rGetButton(kBtnStart).setEnabled(false);
  rGetButton(kBtnCancel).setEnabled(false);
}

void CDlgTocAdmin::CopyToc() {
  const auto selected = vSelected();
  if (selected.size() != 1) return;
  CDlgTocCopy copy(selected.front()->miId, this);
  if (copy.DoModal() != IDOK) return;
  STocCopyValues v = TocCopyValues(copy.mChoice);
  const STocCopyRequest request{v.miTocId, v.msName.data(), v.msDescription.data(), v.miTargetProject,
                                v.moStructureOnly, v.moSubTocs, v.moVariables};
  bool remark = false;
  if (!oRpcCopyToc(rSession(), &request, &remark) || remark || v.miTargetProject != 0) return;
  if (oRefresh(nullptr)) oSelectByName(v.msName);
}

void CDlgTocAdmin::ChangeStatus() {
  const auto selected = vSelected();
  if (selected.size() != 1) return;
  const STocRecord record = *selected.front();
  CDlgStatusChange dialog(kKindToc, static_cast<DWORD>(record.miStatus), this);
  DWORD status = 0;
  std::wstring labelName, labelText;
  if (dialog.DoModal() != IDOK || !dialog.oGetStatus(status, labelName, labelText)) return;
  if (!oRpcSetTocStatus(rSession(), record.miId, static_cast<int>(status), labelName.c_str(), labelText.c_str())) return;
  moStatusChanged = true;
  if (oRefresh(nullptr)) oSelectByName(record.msName);
}

void CDlgTocAdmin::Refresh() {
  const int selected = miSelectedTocId;
  if (!oRefresh(nullptr)) return;
  oSelectById(selected);
  if (gpTocCtrl != nullptr) gpTocCtrl->rEditor().ReloadIfActive(selected);
}

void CDlgTocAdmin::StartWorkflow(bool start) {
  const auto selected = vSelected();
  if (selected.size() != 1) return;
  const STocRecord record = *selected.front();
  if (!oRpcAssignActivity(rSession(), rSession().miUserId, kKindToc, record.miObjectId, 0,
                          start ? kActionStart : kActionCancel) ||
      !oRefresh(nullptr))
    return;
  const bool found = oSelectById(record.miId);
  rGetButton(kBtnCancel).setEnabled(start && found);
  rGetButton(kBtnStart).setEnabled(!start && found);
}

void CDlgTocAdmin::ShowToc() {
  const auto selected = vSelected();
  if (selected.size() != 1 || gpTocCtrl == nullptr) return;
  gpTocCtrl->SetToc(selected.front()->miId, false);
  gpTocCtrl->LoadToc(false);
  rGetButton(kBtnShow).setEnabled(false);
}

void CDlgTocAdmin::keyPressEvent(QKeyEvent* event) {
  const bool plain = event->modifiers() == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) return;  // Enter does not close
  if (plain && event->key() == Qt::Key_Delete) return DeleteToc();
  if (plain && event->key() == Qt::Key_F5) return Refresh();
  CDialogVX::keyPressEvent(event);
}

CDlgTocCopy::CDlgTocCopy(int sourceTocId, CWnd* parent) : CDialogVX(571, 116, 0, parent) {
  mChoice.miSourceTocId = sourceTocId;
  SetTemplateSize(250, 190);
  setWindowTitle(qsTemplateText(L"TOC kopieren", L"Copy TOC"));
  auto row = [this](const wchar_t* german, const wchar_t* english, int y) {
    auto* label = new QLabel(qsTemplateText(german, english), this);
    label->setGeometry(MapDialogRect(7, y + 2, 60, 8));
  };
  row(L"Alter Name:", L"Old name:", 7);
  mpOldName = new QLineEdit(this);
  mpOldName->setReadOnly(true);
  mpOldName->setGeometry(MapDialogRect(70, 7, 173, 12));
  row(L"Neuer Name:", L"New name:", 23);
  mpNewName = new QLineEdit(this);
  mpNewName->setMaxLength(255);
  mpNewName->setGeometry(MapDialogRect(70, 23, 173, 12));
  row(L"Beschreibung:", L"Description:", 39);
  mpDescription = new QPlainTextEdit(this);
  mpDescription->setGeometry(MapDialogRect(70, 39, 173, 40));
  mpStructureOnly = new QCheckBox(qsTemplateText(L"Nur TOC-Struktur", L"TOC structure only"), this);
  mpStructureOnly->setGeometry(MapDialogRect(14, 88, 200, 10));
  mpOtherProject = new QCheckBox(qsTemplateText(L"in ein anderes Projekt:", L"to another project:"), this);
  mpOtherProject->setGeometry(MapDialogRect(14, 102, 100, 10));
  mpProjects = new QComboBox(this);
  mpProjects->setGeometry(MapDialogRect(116, 100, 127, 12));
  mpSubTocs = new QCheckBox(qsTemplateText(L"Unter-TOCs kopieren", L"copy Sub TOCs"), this);
  mpSubTocs->setGeometry(MapDialogRect(24, 116, 200, 10));
  mpVariables = new QCheckBox(qsTemplateText(L"mit TOC-Variablen", L"TOC variables included"), this);
  mpVariables->setGeometry(MapDialogRect(14, 130, 200, 10));
  mpOK = new QPushButton(qsTemplateText(L"OK", L"OK"), this);
  mpOK->setGeometry(MapDialogRect(139, 170, 50, 14));
  auto* cancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), this);
  cancel->setGeometry(MapDialogRect(193, 170, 50, 14));
  connect(mpOK, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpNewName, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
  connect(mpProjects, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
  connect(mpOtherProject, &QCheckBox::clicked, this, [this](bool on) {
    if (on) mpStructureOnly->setChecked(true);
    UpdateControls();
  });
  connect(mpStructureOnly, &QCheckBox::clicked, this, [this] {
    if (mpOtherProject->isChecked()) mpStructureOnly->setChecked(true);
  });
}

BOOL CDlgTocCopy::OnInitDialog() {
  CDialogVX::OnInitDialog();
  SProjectList* projects = nullptr;
  if (oRpcProjectList(rSession(), nullptr, projects) && projects != nullptr)
    for (std::int32_t i = 0; i < projects->miCount; ++i) {
      const SProject& p = projects->pItems()[i];
      if (p.miId != rSession().miProjectId && p.miAccessLevel <= 5)
        mpProjects->addItem(qsUnits(rpcmain::sTextOf(p.mpwName)), p.miId);
    }
  FreeRpcProjectList(projects);
  mpOtherProject->setEnabled(mpProjects->count() > 0);
  mpProjects->setCurrentIndex(-1);
  mpVariables->setChecked(true);
  SToc toc{};
  STocItemList* versions = nullptr;
  if (oRpcGetTocProps(rSession(), mChoice.miSourceTocId, toc, versions)) {
    mpOldName->setText(qsUnits(rpcmain::sTextOf(toc.mpwName)));
    mpDescription->setPlainText(qsUnits(rpcmain::sTextOf(toc.mpwText2)));
  }
  RpcFreeValue(toc);
  RpcFreeValue(versions);
  UpdateControls();
  return TRUE;
}

void CDlgTocCopy::UpdateControls() {
  const bool other = mpOtherProject->isChecked();
  mpProjects->setEnabled(other);
  mpSubTocs->setEnabled(other);
  mpOK->setEnabled(!mpNewName->text().trimmed().isEmpty() && (!other || mpProjects->currentIndex() >= 0));
}

void CDlgTocCopy::OnOK() {
  mChoice.msNewName = sUnits(mpNewName->text().trimmed());
  mChoice.msDescription = sUnits(mpDescription->toPlainText());
  mChoice.moStructureOnly = mpStructureOnly->isChecked();
  mChoice.moOtherProject = mpOtherProject->isChecked();
  mChoice.miProjectId = mChoice.moOtherProject ? mpProjects->currentData().toInt() : 0;
  mChoice.moSubTocs = mpSubTocs->isChecked();
  mChoice.moVariables = mpVariables->isChecked();
  CDialogVX::OnOK();
}

}  // namespace quillon
