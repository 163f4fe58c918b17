// The label administration, the new-label dialog and the label view.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_labels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/combos.h"
#include "fenestra/input_dialogs.h"
#include "fenestra/list_export.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// Three dialogs create, manage and choose labels, leaving the label data and its rules to core
// objects. The administration shows the core's own list through a view, so after the core has
// changed something, Sync must carry the new state to the view and the buttons. For a new label it
// runs the small input dialog, reads the trimmed values after OK and passes them to the core. The
// label view fills a grouped combo box from the core's entries and returns the chosen entry number
// to it on OK.
constexpr UINT kTemplateAdmin = 541, kTemplateNew = 542, kTemplateView = 543;
constexpr DWORD kHelpAdmin = 61, kHelpView = 64, kHelpChange = 63;
// Shared by the new-label dialog and the input dialog in OnEdit, so a label can be edited within
// the same lengths it was created with.
constexpr int kNameMax = 64, kDescriptionMax = 255;

QString qs(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

CDlgLabelNew::CDlgLabelNew(std::int32_t type, CWnd* parent)
    : CDialogVX(kTemplateNew, LabelNewLook(type).muHelpId, kIdiDialog, parent), miType(type) {
  // Looked up a second time because the base class needed the help id before this local could
  // exist.
  const SLabelNewLook look = LabelNewLook(type);
  setWindowTitle(qsToolText(look.muCaption));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(hGetIconRes(look.muIcon).pixmap(32, 32));
  SetDlgCtrlID(icon, 1560);
  auto* text = new QLabel(qsToolText(look.muText), this);
  text->setWordWrap(true);
  SetDlgCtrlID(text, 1463);
  top->addWidget(icon);
  top->addWidget(text, 1);
  layout->addLayout(top);
  layout->addWidget(new QLabel(qsToolText(quillon_msg::kName50717), this));
  mpName = new QLineEdit(this);
  mpName->setMaxLength(kNameMax);
  SetDlgCtrlID(mpName, 1465);
  layout->addWidget(mpName);
  layout->addWidget(new QLabel(qsToolText(quillon_msg::kDescription50496), this));
  mpDescription = new CEditHScroll(this);
  SetDlgCtrlID(mpDescription, 1466);
  layout->addWidget(mpDescription, 1);
  mpLock = new QCheckBox(qsTemplateText(L"Betroffene Dokumente/Grafiken sperren", L"Lock affected documents/graphics"), this);
  SetDlgCtrlID(mpLock, 1464);
  layout->addWidget(mpLock);
  mpOk = pAddOkCancelRow(this, layout);
  mpOk->setEnabled(false);
  connect(mpName, &QLineEdit::textChanged, this, [this](const QString& name) { mpOk->setEnabled(!name.isEmpty()); });
  // QPlainTextEdit has no length limit of its own, so longer text is cut here. Pasting 300
  // characters leaves 255. setPlainText raises textChanged again, but the nested call finds 255,
  // which is not above the limit, and ends there.
  connect(mpDescription, &QPlainTextEdit::textChanged, this, [this] {
    if (mpDescription->toPlainText().size() > kDescriptionMax) {
      QString cut = mpDescription->toPlainText().left(kDescriptionMax);
      mpDescription->setPlainText(cut);
    }
  });
  SetTemplateSize(260, 150);
}

// Trims the inputs before the check, so the check and GetData see the same texts. If a check is
// set and refuses, the method returns without the base call and the dialog stays open for a
// correction.
void CDlgLabelNew::OnOK() {
  msName = sTrimBlanks(mpName->text().toStdWString());
  msDescription = sTrimBlanks(mpDescription->toPlainText().toStdWString(), true);
  mpDescription->setPlainText(qs(msDescription));
  mbLock = mpLock->isChecked();
  if (mfnCheck && !mfnCheck(msName, msDescription)) return;
  CDialogVX::OnOK();
}

// Gives the values stored by the last OnOK, so it is meant for use after DoModal returned IDOK. A
// null pointer skips that value.
void CDlgLabelNew::GetData(std::wstring* name, std::wstring* description, bool* lock) const {
  if (name) *name = msName;
  if (description) *description = msDescription;
  if (lock) *lock = mbLock;
}

CDlgLabelAdmin::CDlgLabelAdmin(CWnd* parent) : CDialogVX(kTemplateAdmin, kHelpAdmin, kIdiDialog, parent) {
  setWindowTitle(qsTemplateText(L"Verwaltung der Labels", L"Administration of Labels"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Labels:", L"Labels:"), this));
  auto* row = new QHBoxLayout;
  mpView = new CSortListView(mCore.rList(), this);
  SetDlgCtrlID(mpView, 1298);
  row->addWidget(mpView, 1);
  auto* side = new QVBoxLayout;
  mpNew = new QPushButton(this), mpEdit = new QPushButton(this), mpDelete = new QPushButton(this);
  SetDlgCtrlID(mpNew, kBtnNew), SetDlgCtrlID(mpEdit, kBtnEdit), SetDlgCtrlID(mpDelete, kBtnDelete);
  // Without this, Qt could make one of these buttons the default and let Enter press it.
  for (QPushButton* button : {mpNew, mpEdit, mpDelete}) button->setAutoDefault(false), side->addWidget(button);
  side->addStretch(1);
  row->addLayout(side);
  layout->addLayout(row, 1);
  auto* bottom = new QHBoxLayout;
  mpShow = new QPushButton(qsTemplateText(L"Anzeigen", L"Show"), this);
  SetDlgCtrlID(mpShow, kBtnShow);
  mpShow->setAutoDefault(false);
  auto* close = new QPushButton(qsToolText(fundel_msg::kClose), this);
  SetDlgCtrlID(close, IDCANCEL);
  close->setAutoDefault(false);
  bottom->addWidget(mpShow);
  bottom->addStretch(1);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  connect(mpNew, &QPushButton::clicked, this, [this] {
    // The old marks are removed from the list and then from the view before the dialog opens. Type
    // 0 with no file ids is the plain label from the administration.
    mCore.rList().UnmarkAll();
    mpView->SyncFromList();
    oCreateLabel(0, {});
  });
  connect(mpEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(mpDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(mpShow, &QPushButton::clicked, this, [this] { OnShow(); });
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] { OnShow(); });
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  SetTemplateSize(320, 200);
}

CDlgLabelAdmin::~CDlgLabelAdmin() { delete mpView; }  // before the list it shows

QPushButton* CDlgLabelAdmin::pGetButton(int id) const {
  switch (id) {
    case kBtnNew: return mpNew;
    case kBtnEdit: return mpEdit;
    case kBtnDelete: return mpDelete;
    case kBtnShow: return mpShow;
    default: return nullptr;
  }
}

// The list is opened before Sync copies it to the view. mbOpened has to be true by then, because
// Sync and UpdateButtons return at once without it.
BOOL CDlgLabelAdmin::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mCore.SetWindowExists(true);
  mbOpened = true;
  mpShow->setEnabled(false);
  mCore.oOpen();
  oInitStandardButtonITT(mpNew, mpEdit, mpDelete, this, nullptr);
  Sync();
  return TRUE;
}

void CDlgLabelAdmin::Sync() {
  // oCreateLabel can also run on an object whose window was never opened; then there is no display
  // to bring up to date.
  if (!mbOpened) return;
  mpView->SyncFromList();
  UpdateButtons();
}

void CDlgLabelAdmin::UpdateButtons() {
  if (!mbOpened) return;
  const CLabelAdminCore::SButtons buttons = mCore.Buttons();
  mpEdit->setEnabled(buttons.mbEdit);
  mpDelete->setEnabled(buttons.mbDelete);
  mpShow->setEnabled(buttons.mbShow);
}

// Asks for name and description and has the core create the label. Returns false on cancel,
// otherwise the core's result. An unopened administration is not used as parent. The name check
// applies to type 0 only; other types reach the core without it.
bool CDlgLabelAdmin::oCreateLabel(std::int32_t type, const std::vector<std::int32_t>& fileIds) {
  CDlgLabelNew dialog(type, mbOpened ? this : nullptr);
  if (type == 0)
    dialog.SetNameCheck([this](const std::wstring& name, const std::wstring&) { return mCore.oNameFree(name); });
  if (dialog.DoModal() != IDOK) return false;
  std::wstring name, description;
  bool lock = false;
  dialog.GetData(&name, &description, &lock);
  const bool ok = mCore.oCreate(type, fileIds, name, description, lock);
  // Runs after a failed creation too, so the view always matches the core's list.
  Sync();
  return ok;
}

void CDlgLabelAdmin::OnEdit() {
  const std::int32_t id = mCore.iSelectedId();
  const SLabelItem* label = mCore.pFind(id);
  // Leaves without a dialog if no label with a positive id is selected or the core does not know
  // it.
  if (id <= 0 || label == nullptr) return;
  CDlgInput2 input(eGetUserLanguage(), kIdiDialog, quillon_msg::kChangeLabel, quillon_msg::kName50717, quillon_msg::kDescription50496, kHelpChange,
                   kNameMax, kDescriptionMax);
  input.SetData(label->msName, label->msDescription);
  // The test lambda captures nothing and so has no access to this object; the static pointer gives
  // it the core. It is set again before each DoModal, so a later administration object does not
  // meet the core of an earlier one.
  static CLabelAdminCore* spCore = nullptr;
  spCore = &mCore;
  input.SetTestFctn([](const CWnd*, const std::wstring& name, const std::wstring&) { return spCore->oNameFree(name); });
  if (input.DoModal() != IDOK) return;
  mCore.oChange(id, input.msName, input.msDescription);
  Sync();
}

void CDlgLabelAdmin::OnDelete() {
  const std::int32_t id = mCore.iSelectedId();
  const SLabelItem* label = mCore.pFind(id);
  // The Delete key gets here even while the button is disabled, so the permission is asked from
  // the core again.
  if (!mCore.Buttons().mbDelete || label == nullptr) return;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteLabel, label->msName) != IDYES) return;
  mCore.oDelete(id);
  Sync();
}

void CDlgLabelAdmin::OnShow() {
  // Show goes off after a successful call and is judged afresh at the next selection change or
  // Sync.
  if (mCore.oShow()) mpShow->setEnabled(false);
}

void CDlgLabelAdmin::keyPressEvent(QKeyEvent* event) {
  // Other modifier bits, such as the one for the numeric keypad, are masked out so they do not
  // spoil the comparison.
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_P && mods == Qt::ControlModifier) {
    SortListExcelExport(mCore.rList(), true, nullptr, nullptr);
    return;
  }
  if (event->key() == Qt::Key_Delete) {
    OnDelete();
    return;
  }
  // Enter is swallowed so that it does not reach the base class and trigger a default action
  // there.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  CDialogVX::keyPressEvent(event);
}

CDlgLabelView::CDlgLabelView(CWnd* parent) : CDialogVX(kTemplateView, kHelpView, kIdiDialog, parent) {
  setWindowTitle(qsTemplateText(L"Label-Ansicht", L"Label View"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Ansicht mit folgendem Label:", L"View with the following label:"), this));
  auto* row = new QHBoxLayout;
  mpCombo = new CGroupedComboBox(this);
  SetDlgCtrlID(mpCombo, 1187);
  mpGroup = new QCheckBox(this);
  SetDlgCtrlID(mpGroup, 1845);
  mpGroup->setToolTip(qsToolText(quillon_msg::kLabelsSortHistory));
  oChangeButIcon(mpGroup, static_cast<eButCode>(34));
  row->addWidget(mpCombo, 1);
  row->addWidget(mpGroup);
  layout->addLayout(row);
  mpOk = pAddOkCancelRow(this, layout);
  mpOk->setEnabled(false);
  connect(mpGroup, &QCheckBox::toggled, this, [this](bool checked) {
    // The check box works the other way round: checked means not grouped by type. The refill
    // passes false so that the current choice is looked up again instead of starting anew.
    mCore.mbGroupByType = !checked;
    FillCombo(false);
  });
  // activated comes only from the user, not from SetCurSel, so OK stays disabled until a label has
  // been picked by hand.
  connect(mpCombo, &QComboBox::activated, this, [this](int) {
    mpCombo->OnCbnSelChange();
    mpOk->setEnabled(true);
  });
  SetTemplateSize(240, 60);
}

BOOL CDlgLabelView::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // If opening fails, the combo box stays empty and OK disabled.
  if (mCore.oOpen()) FillCombo(true);
  return TRUE;
}

void CDlgLabelView::FillCombo(bool initial) {
  int selectedLabel = -1;
  // Read before Clear drops the selection. Entry 3 becomes 2, entry 0 leaves -1, and no selection
  // becomes -2.
  const int entry = mpCombo->GetCurSelEntry();
  if (entry > 0) selectedLabel = entry - 1;
  else if (entry < 0) selectedLabel = -2;
  int selectable = -1;
  const std::vector<SLabelViewEntry> entries = mCore.Entries(selectedLabel, initial, selectable);
  mpCombo->Clear();
  int comboIndex = -1, count = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SLabelViewEntry& e = entries[i];
    if (e.mbHeading) {
      mpCombo->AddGroup(e.msText.c_str(), e.muColor, e.muStyle);
      continue;
    }
    mpCombo->AddEntry(e.msText.c_str(), CGroupedComboBox::guDefaultColor, e.muStyle);
    // selectable counts entries without headings, while the combo box needs the row with headings.
    // For heading, A, B, heading, C and selectable 2, the count reaches 2 at C and comboIndex
    // becomes 4.
    if (++count == selectable) comboIndex = static_cast<int>(i);
  }
  // Only the first fill falls back to row 0; later ones pass -1 on if the old choice is not found.
  if (comboIndex < 0 && initial) comboIndex = 0;
  mpCombo->SetCurSel(comboIndex);
}

void CDlgLabelView::OnOK() {
  // The choice goes to the core before the base class closes the dialog.
  mCore.Choose(mpCombo->GetCurSelEntry());
  CDialogVX::OnOK();
}

}  // namespace quillon
