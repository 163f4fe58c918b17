// The publishing dialog and its copy dialog.
#include <QCheckBox>

#include <functional>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fenestra/list_export.h"
#include "fenestra/list_view.h"
#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/pub_settings.h"
#include "quillon/toc/publish_folders.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/operations/tool_functions.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

// The cells behind the seven columns: id, kind, format, record index.
constexpr int kColumns = 7, kHiddenIndex = kColumns + 3;
// All three bytes are equal, so the blue-green-red order of COLORREF makes no difference.
constexpr COLORREF kGrey = 0xEAEAEA;
// Control ids, which also serve as the keys under which pGetButton finds the buttons.
constexpr int kNew = 1004, kEdit = 1061, kDelete = 1136, kCopy = 1133, kOpenWith = 1323, kPublish = 1335;
constexpr int kGreyColumnsFrom = 4;

// Hands the list's key presses to the dialog first.
class CKeyForward : public QObject {
 public:
  CKeyForward(QObject* parent, std::function<bool(QKeyEvent*)> handler) : QObject(parent), mfnHandler(std::move(handler)) {}
  // Returning true keeps the key press from the list. Other events, and keys the handler does not
  // use, go on to it.
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress && mfnHandler(static_cast<QKeyEvent*>(event));
  }

 private:
  std::function<bool(QKeyEvent*)> mfnHandler;
};

}  // namespace

// Keeps a reference to list for the name test in OnOK, so that object must outlive the dialog;
// OnCopy passes its own mCore and runs the dialog modally.
CDlgTocPublishCopy::CDlgTocPublishCopy(const std::wstring& oldName, const CPubInstructionCore& list, CWnd* parent)
    : CDialogVX(576, 117, 0, parent), mrList(list) {
  setWindowTitle(qsTemplateText(L"Publikationsanweisung kopieren", L"Copy Publication Instruction"));
  auto* layout = new QFormLayout(this);
  auto* old = new QLineEdit(qsUnits(oldName), this);
  old->setReadOnly(true);
  SetDlgCtrlID(old, 1453);
  layout->addRow(qsTemplateText(L"Alter Name:", L"Old name:"), old);
  mpNewName = new QLineEdit(this);
  mpNewName->setMaxLength(64);
  SetDlgCtrlID(mpNewName, 1452);
  layout->addRow(qsTemplateText(L"Neuer Name:", L"New name:"), mpNewName);
  mpOther = new QCheckBox(qsTemplateText(L"in ein anderes Projekt:", L"to another project:"), this);
  SetDlgCtrlID(mpOther, 1113);
  mpProjects = new QComboBox(this);
  SetDlgCtrlID(mpProjects, 1131);
  layout->addRow(mpOther, mpProjects);
  mpOk = new QPushButton(QStringLiteral("OK"), this);
  mpOk->setDefault(true);
  auto* cancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), this);
  layout->addRow(mpOk, cancel);
  connect(mpOk, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpNewName, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
  connect(mpOther, &QCheckBox::clicked, this, [this](bool on) {
    mpProjects->setEnabled(on);
    UpdateOk();
  });
  connect(mpProjects, &QComboBox::currentIndexChanged, this, [this] { UpdateOk(); });
}

// Each entry carries its project id as item data, which OnOK reads back as the copy target.
BOOL CDlgTocPublishCopy::OnInitDialog() {
  CDialogVX::OnInitDialog();
  SProjectList* projects = nullptr;
  if (oRpcProjectList(rSession(), nullptr, projects))
    for (const SCopyTarget& target : vCopyTargets(projects, rSession().miProjectId))
      mpProjects->addItem(qsUnits(target.msName), target.miId);
  // Stands outside the if, so it runs after a failed call too. The names have been turned into the
  // combo box's own strings by then.
  FreeRpcProjectList(projects);
  // A combo box selects its first entry by itself when filled; clearing that makes the user pick a
  // project, which UpdateOk checks through the index.
  mpProjects->setCurrentIndex(-1);
  mpOther->setEnabled(mpProjects->count() > 0);
  mpProjects->setEnabled(false);
  mpOk->setEnabled(false);
  return TRUE;
}

// OK needs a new name and, if the box is checked, a chosen project. With the box unchecked the
// combo box does not count.
void CDlgTocPublishCopy::UpdateOk() {
  mpOk->setEnabled(!mpNewName->text().isEmpty() && (!mpOther->isChecked() || mpProjects->currentIndex() >= 0));
}

void CDlgTocPublishCopy::OnOK() {
  if (!mpOk->isEnabled()) return;
  msNewName = sUnits(mpNewName->text());
  if (mpOther->isChecked()) {
    miTarget = mpProjects->currentData().toInt();
  } else {
    // Only a copy within this project is tested, because the list at hand holds this project's
    // instructions. A name already taken leaves the dialog open. Id 0 says that the copy has no
    // record of its own yet.
    if (!mrList.oIsNameFree(msNewName, 0)) return;
    // 0 stands for the current project; OnCopy relies on it.
    miTarget = 0;
  }
  CDialogVX::OnOK();
}

// The file ids are kept as a pointer and handed to the worker in OnPublish, so the caller's vector
// must live at least that long.
CDlgTocPublish::CDlgTocPublish(bool tocMode, bool documents, const std::vector<int>* fileIds, CWnd* parent)
    : CDialogVX(575, 38, 353, parent), mCore(tocMode, documents, static_cast<std::uint32_t>(rOpenProject().miFlags)),
      mpvFileIds(fileIds) {
  setWindowTitle(QStringLiteral("Publication - ") + (tocMode ? QStringLiteral("TOC") : qsToolText(quillon_msg::kList)));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Publikationsanweisungen:", L"Publication Instructions:")), 0, 0);
  mList.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  mList.SetExtendedStyle(mList.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  const std::pair<std::wstring, DWORD> columns[kColumns] = {
      {sToolText(quillon_msg::kName50716), 240}, {sToolText(quillon_msg::kType), 75}, {sToolText(quillon_msg::kFormat), 75}, {L"DTD", 130},
      {sToolText(quillon_msg::kExportDocuments50731), 40},  {sToolText(quillon_msg::kExportGraphics50732), 40}, {sToolText(quillon_msg::kPublishSubTOCs), 40}};
  for (const auto& [title, width] : columns) mList.iAddColumn(title, width, eSortText);
  // Fill appends four cells to the seven visible ones, at positions 7 to 10; the record index sits
  // at 10, where kHiddenIndex looks for it.
  mList.SetHiddenCols(4);
  for (int column = kGreyColumnsFrom; column < kColumns; ++column) mList.SetColumnColor(column, kGrey);
  mpView = new CSortListView(mList, this);
  mpView->setDragEnabled(false);
  SetDlgCtrlID(mpView, 1298);
  layout->addWidget(mpView, 1, 0, 7, 1);
  // The list spans rows 1 to 7 while the five buttons fill rows 1 to 5; giving the spare height to
  // row 7 keeps the buttons together at the top.
  layout->setRowStretch(7, 1);
  const std::pair<int, QString> buttons[] = {{kOpenWith, qsToolText(fenestra_msg::kOpen38023)},
                                             {kNew, qsTemplateText(L"Neu...", L"New...")},
                                             {kCopy, qsToolText(fenestra_msg::kCopy)},
                                             {kEdit, qsTemplateText(L"Ändern...", L"Edit...")},
                                             {kDelete, qsTemplateText(L"Löschen", L"Delete")}};
  int row = 1;
  for (const auto& [id, text] : buttons) {
    auto* button = new QPushButton(text, this);
    SetDlgCtrlID(button, id);
    mvButtons.emplace_back(id, button);
    layout->addWidget(button, row++, 1);
  }
  mpIcon = new QLabel(this);
  SetDlgCtrlID(mpIcon, 1770);
  layout->addWidget(mpIcon, 8, 0);
  auto* publish = new QPushButton(qsTemplateText(L"Publizieren...", L"Publish..."), this);
  SetDlgCtrlID(publish, kPublish);
  publish->setDefault(true);
  // Publish joins the table because UpdateButtons switches it. Close stays out of it, being always
  // available.
  mvButtons.emplace_back(kPublish, publish);
  auto* close = new QPushButton(qsTemplateText(L"Schließen", L"Close"), this);
  layout->addWidget(publish, 8, 0, Qt::AlignRight);
  layout->addWidget(close, 8, 1);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  // These lookups work only after the loop above has filled mvButtons; before that pGetButton
  // returns null.
  connect(pGetButton(kNew), &QPushButton::clicked, this, [this] { OnNew(); });
  connect(pGetButton(kEdit), &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(pGetButton(kCopy), &QPushButton::clicked, this, [this] { OnCopy(); });
  connect(pGetButton(kDelete), &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(pGetButton(kOpenWith), &QPushButton::clicked, this, [this] { OnOpenWith(); });
  connect(publish, &QPushButton::clicked, this, [this] { OnPublish(); });
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] {
    if (iSelectedIndex() >= 0) OnPublish();
  });
  // The filter is a child of the view and is deleted with it.
  mpView->installEventFilter(new CKeyForward(mpView, [this](QKeyEvent* event) { return oHandleKey(event); }));
  resize(820, 360);
}

// The view works on mList, a member that would be destroyed before the base class deletes the
// child widgets. Deleting the view here makes it go while the list still exists.
CDlgTocPublish::~CDlgTocPublish() { delete mpView; }

// Callers use the result without a null test, so each id they pass must belong to one of the six
// buttons in the table.
QPushButton* CDlgTocPublish::pGetButton(int id) const {
  for (const auto& [own, button] : mvButtons)
    if (own == id) return button;
  return nullptr;
}

BOOL CDlgTocPublish::OnInitDialog() {
  CDialogVX::OnInitDialog();
  oUpdateList(nullptr);
  return TRUE;
}

// All changes pass through here: the core gets the request, then the list is rebuilt from what the
// core holds. Fill runs even after a failure, so list and core stay in step. OnInitDialog passes
// null for the first reading, with no change to make.
bool CDlgTocPublish::oUpdateList(const SPubInstruction* request) {
  const bool read = mCore.oUpdateList(request);
  Fill();
  return read;
}

void CDlgTocPublish::Fill() {
  mList.DeleteAllItems();
  for (std::int32_t index : mCore.vShown()) {
    std::vector<std::wstring> cells = mCore.vCells(index);
    // Brings the row to exactly seven cells, so the hidden values land at their fixed positions
    // whatever vCells returned.
    cells.resize(kColumns);
    const SPubInstruction& record = mCore.rAt(index);
    // A record with numbers 12, 2 and 1 at index 4 gets "12", "2", "1" and "4" in cells 7 to 10.
    for (std::int32_t hidden : {record.miNumber1, record.miNumber2, record.miNumber3, index})
      cells.push_back(std::to_wstring(hidden));
    mList.AddItem(cells);
  }
  // Sorting comes after all rows are in and before the view takes them over; the buttons follow
  // last because the rebuild can change the selection.
  mList.SortAgain(0, true);
  mpView->SyncFromList();
  UpdateButtons();
}

// Returns the index of the record in the core, not the row, or -1 without a selection. Sorting
// moves rows, so the index is read from the hidden cell: the top row may well stand for record 4.
std::int32_t CDlgTocPublish::iSelectedIndex() const {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  if (rows.empty()) return -1;
  return static_cast<std::int32_t>(std::wcstol(mList.GetItemText(static_cast<int>(rows.front()), kHiddenIndex).c_str(), nullptr, 10));
}

// The counterpart of iSelectedIndex: finds the row by its hidden record index. A negative index,
// as for a record no longer found, just clears the selection.
void CDlgTocPublish::SelectIndex(std::int32_t index) {
  mList.UnmarkAll();
  if (index >= 0) mList.uSelectListEntry(static_cast<DWORD>(index), kHiddenIndex);
  UpdateButtons();
}

// The core decides what is allowed for the selected record, with -1 for none. Called after each
// rebuild and each change of selection.
void CDlgTocPublish::UpdateButtons() {
  const CPubInstructionCore::SButtons state = mCore.Buttons(iSelectedIndex());
  pGetButton(kNew)->setEnabled(state.mbNew);
  pGetButton(kPublish)->setEnabled(state.mbPublish);
  pGetButton(kOpenWith)->setEnabled(state.mbOpenWith);
  pGetButton(kEdit)->setEnabled(state.mbEdit);
  pGetButton(kDelete)->setEnabled(state.mbDelete);
  pGetButton(kCopy)->setEnabled(state.mbCopy);
}

void CDlgTocPublish::OnNew() {
  // Ctrl+N arrives here through oHandleKey without passing the button, so its disabled state alone
  // would not hold the command back.
  if (!mCore.Buttons(-1).mbNew) return;
  CDlgTocPublishNew choice(mCore.oS1000D(), mCore.oTocMode(), this);
  if (choice.DoModal() != IDOK) return;
  auto settings = pNewPubSettingsDialog(choice.eGetKind(), 0, choice.sGetName(), choice.eGetFormat(), true,
                                        mCore.oTocMode(), mCore.oS1000D(), this);
  if (!settings) return;
  // Set before DoModal, so the settings dialog can test names while it is open.
  settings->SetNameTest([this](const std::wstring& name, std::int32_t id) { return oIsNameFree(name, id); });
  if (settings->DoModal() != IDOK) return;
  SPubInstruction request{};
  settings->StoreInstruction(request);
  const std::wstring name = settings->rCore().msName;
  oUpdateList(&request);
  // A new instruction was created with id 0, so it is looked up by its name after the update.
  SelectIndex(mCore.iIndexOfName(name));
}

void CDlgTocPublish::OnEdit() {
  const std::int32_t index = iSelectedIndex();
  if (index < 0) return;
  const SPubInstruction& stored = mCore.rAt(index);
  // Copied because oUpdateList renews the records, after which the reference to the stored one
  // must not be used.
  const std::int32_t id = stored.miNumber1;
  const bool edit = mCore.oEditRight();
  auto settings = pNewPubSettingsDialog(stored.miNumber2, id, rpcmain::sTextOf(stored.mpwText1), stored.miNumber3, edit,
                                        mCore.oTocMode(), mCore.oS1000D(), this);
  if (!settings) return;
  settings->LoadInstruction(stored);
  settings->SetNameTest([this](const std::wstring& name, std::int32_t own) { return oIsNameFree(name, own); });
  // Without the edit right the settings still open, with edit passed as false, but OK sends
  // nothing.
  if (settings->DoModal() != IDOK || !mCore.oEditRight()) return;
  SPubInstruction request{};
  settings->StoreInstruction(request);
  oUpdateList(&request);
  // Searched by id, since the name may just have been changed.
  SelectIndex(mCore.iIndexOfId(id));
}

void CDlgTocPublish::OnCopy() {
  const std::int32_t index = iSelectedIndex();
  // Repeats the button's condition for Ctrl+C, which does not go through the button.
  if (index < 0 || !mCore.Buttons(index).mbCopy) return;
  const SPubInstruction& source = mCore.rAt(index);
  CDlgTocPublishCopy copy(rpcmain::sTextOf(source.mpwText1), mCore, this);
  if (copy.DoModal() != IDOK) return;
  const std::wstring name = copy.rsNewName();
  const SPubInstruction request =
      CPubInstructionCore::CopyRequest(source.miNumber1, source.miNumber2, name, copy.iTargetProject());
  oUpdateList(&request);
  // A copy sent to another project does not appear in this list, so there is nothing to select.
  if (copy.iTargetProject() == 0) SelectIndex(mCore.iIndexOfName(name));
}

void CDlgTocPublish::OnDelete() {
  const std::int32_t index = iSelectedIndex();
  // The Delete key reaches this method whatever the selection or the button's state, so both are
  // tested before the question is asked.
  if (index < 0 || !mCore.Buttons(index).mbDelete) return;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteMarkedEntry) != IDYES) return;
  const SPubInstruction request = CPubInstructionCore::DeleteRequest(mCore.rAt(index).miNumber1);
  oUpdateList(&request);
}

void CDlgTocPublish::OnOpenWith() {
  const std::int32_t index = iSelectedIndex();
  if (index < 0) return;
  const SPubInstruction& record = mCore.rAt(index);
  CDlgOpenWith dialog(true, static_cast<unsigned long>(record.miNumber2), static_cast<unsigned long>(record.miNumber3),
                      353, 99);
  dialog.DoModal();
}

void CDlgTocPublish::OnPublish() {
  const std::int32_t index = iSelectedIndex();
  if (index < 0) return;
  // True just for an instruction of the viewer kind with the viewer installed; for other kinds the
  // installation is not looked up.
  const bool viewer = mCore.rAt(index).miNumber2 == kPubViewer && oIsViewerInstalled();
  // The core answers with 0 when publishing may go ahead, otherwise with the id of the message
  // that says why not.
  if (const DWORD refusal = mCore.uPublishRefusal(index, viewer)) {
    oErrorMsg(MsgId{refusal});
    return;
  }
  // In list mode, or without a TOC control, the worker gets id 0 and an empty name.
  std::int32_t tocId = 0;
  std::wstring tocName;
  if (mCore.oTocMode() && gpTocCtrl != nullptr) {
    tocId = gpTocCtrl->rEditor().iGetActiveToc();
    tocName = gpTocCtrl->rEditor().rsGetTocName();
  }
  StartPublishWorker(mCore.pMakeWorker(index, tocId, tocName, mpvFileIds, this));
}

// Called from the list's event filter and from keyPressEvent. True means the key is used up, even
// if the command found nothing to do, such as Delete without a selection.
bool CDlgTocPublish::oHandleKey(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Ctrl must be held without Shift or Alt, so AltGr, which Windows reports as Ctrl+Alt, triggers
  // none of these.
  const bool ctrl = (mods & Qt::ControlModifier) != 0 && (mods & (Qt::ShiftModifier | Qt::AltModifier)) == 0;
  const bool listFocus = mpView->hasFocus();
  const int key = event->key();
  // Delete and Ctrl+P work wherever the focus is in the dialog; Ctrl+E, Ctrl+N and Ctrl+C need it
  // on the list.
  if (key == Qt::Key_Delete) OnDelete();
  else if (ctrl && key == Qt::Key_P) SortListExcelExport(mList, false, nullptr, nullptr);
  else if (ctrl && key == Qt::Key_E && listFocus) OnEdit();
  else if (ctrl && key == Qt::Key_N && listFocus) OnNew();
  else if (ctrl && key == Qt::Key_C && listFocus) OnCopy();
  else return false;
  return true;
}

void CDlgTocPublish::keyPressEvent(QKeyEvent* event) {
  // Keys without a meaning here go on to the base class, which would otherwise never see them.
  if (!oHandleKey(event)) CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
