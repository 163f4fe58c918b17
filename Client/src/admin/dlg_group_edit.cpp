/*
 * Lets the user create, edit or view one usergroup: its name, its description, three levels and
 * its members. The caller hands the group in with SetGroup, runs the dialog and, after IDOK,
 * fetches the result with GetGroupRecord; nothing is stored on the server from here. OnInitDialog
 * reads the details into mDetail, from which FillLevels and FillUsers fill the controls. mvMembers
 * holds the member ids, and OnAssign and OnUnassign change it before they move rows. OnOK checks
 * the input and sets mChosen, which GetGroupRecord needs.
 */
#include "quillon/admin/dlg_group_edit.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>

#include "admin/admin_texts.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// These index mpCombos, mLevels and mChosen alike, and the rows of the kinds table in the
// constructor follow the same order.
constexpr int kDocuments = 0, kGraphics = 1, kTocs = 2;

}  // namespace

// Only builds and connects the controls; the data arrives in OnInitDialog. The groups pointer is
// kept and used again in OnOK, so the list behind it must outlive the dialog's run.
CDlgGroupEdit::CDlgGroupEdit(bool readOnly, const SGroupList* groups)
    : CDialogVX(537, 42, 128, nullptr), moReadOnly(readOnly), mpGroups(groups) {
  setWindowTitle(qAdminText(L"Modify Usergroups", L"Benutzergruppe \u00e4ndern"));
  auto* layout = new QGridLayout(this);
  mpName = new QLineEdit(this), mpDescription = new QLineEdit(this);
  SetDlgCtrlID(mpName, 1321), SetDlgCtrlID(mpDescription, 1137);
  mpName->setMaxLength(255), mpDescription->setMaxLength(255);
  layout->addWidget(new QLabel(qAdminText(L"Name:", L"Name:")), 0, 0);
  layout->addWidget(mpName, 0, 1, 1, 3);
  layout->addWidget(new QLabel(qAdminText(L"Description:", L"Beschreibung:")), 1, 0);
  layout->addWidget(mpDescription, 1, 1, 1, 3);
  const wchar_t* kinds[3][2] = {{L"Documents:", L"Dokumente:"}, {L"Graphics:", L"Grafiken:"}, {L"TOCs:", L"TOCs:"}};
  // The loop index fixes both the control id and the grid row: kind 2 gets id 1359 and row 4, just
  // above the user lists that start in row 5.
  for (int kind = 0; kind < 3; ++kind) {
    auto* combo = new QComboBox(this);
    SetDlgCtrlID(combo, static_cast<UINT>(1357 + kind));
    layout->addWidget(new QLabel(qAdminText(kinds[kind][0], kinds[kind][1])), 2 + kind, 0);
    layout->addWidget(combo, 2 + kind, 1, 1, 3);
    mpCombos[static_cast<std::size_t>(kind)] = combo;
  }
  mpAssigned = new CListBoxEx(this), mpUsers = new CListBoxEx(this);
  SetDlgCtrlID(mpAssigned, 1309), SetDlgCtrlID(mpUsers, 1311);
  for (CListBoxEx* list : {mpAssigned, mpUsers}) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  mpAssign = new CMFCButtonVX(this), mpUnassign = new CMFCButtonVX(this);
  SetDlgCtrlID(mpAssign, 1056), SetDlgCtrlID(mpUnassign, 1057);
  oAddButtonITT(mpAssign, eButInsert2, &mToolTip, eGetUserLanguage());
  SetStyleIcon(mpAssign, QStyle::SP_ArrowLeft);
  oAddButtonITT(mpUnassign, eButRemove, &mToolTip, eGetUserLanguage());
  SetStyleIcon(mpUnassign, QStyle::SP_ArrowRight);
  layout->addWidget(new QLabel(qAdminText(L"Assigned users:", L"Zugeordnete Benutzer:")), 5, 0, 1, 2);
  layout->addWidget(new QLabel(qAdminText(L"Users:", L"Benutzer:")), 5, 3);
  auto* moves = new QVBoxLayout;
  moves->addStretch(), moves->addWidget(mpAssign), moves->addWidget(mpUnassign), moves->addStretch();
  layout->addWidget(mpAssigned, 6, 0, 1, 2);
  layout->addLayout(moves, 6, 2);
  layout->addWidget(mpUsers, 6, 3);
  layout->setRowStretch(6, 1);
  auto* buttons = new QHBoxLayout;
  mpOk = new QPushButton(QStringLiteral("OK"), this);
  mpClose = new QPushButton(qAdminText(L"Close", L"Schlie\u00dfen"), this);
  buttons->addStretch(), buttons->addWidget(mpOk), buttons->addWidget(mpClose);
  layout->addLayout(buttons, 7, 0, 1, 4);
  connect(mpOk, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(mpClose, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpAssign, &QPushButton::clicked, this, [this] { OnAssign(); });
  connect(mpUnassign, &QPushButton::clicked, this, [this] { OnUnassign(); });
  // A double click does not pass through the button, so the button's state is tested here;
  // otherwise a read-only dialog could still change members.
  connect(mpUsers, &QListWidget::itemDoubleClicked, this, [this] { if (mpAssign->isEnabled()) OnAssign(); });
  connect(mpAssigned, &QListWidget::itemDoubleClicked, this, [this] { if (mpUnassign->isEnabled()) OnUnassign(); });
  // Keeps the selection in one list at a time, so that only the button fitting that list is on.
  // Clearing the other list raises its own selection signal, and the early return on an empty
  // selection stops that signal from clearing this list in turn.
  const auto selectionRule = [this](CListBoxEx* changed, CListBoxEx* other) {
    if (changed->selectedItems().isEmpty()) return;
    other->clearSelection();
    mpAssign->setEnabled(!moReadOnly && changed == mpUsers);
    mpUnassign->setEnabled(!moReadOnly && changed == mpAssigned);
  };
  connect(mpUsers, &QListWidget::itemSelectionChanged, this, [=, this] { selectionRule(mpUsers, mpAssigned); });
  connect(mpAssigned, &QListWidget::itemSelectionChanged, this, [=, this] { selectionRule(mpAssigned, mpUsers); });
  resize(520, 480);
}

// The dialog owns the three lists that hang on mDetail and gives them back here, whether it was
// accepted or cancelled.
CDlgGroupEdit::~CDlgGroupEdit() {
  FreeRpcIdNameList(mDetail.mpList1);
  FreeRpcIdNameList(mDetail.mpList2);
  FreeRpcIntArray(mDetail.mpIds);
}

// Must run before the dialog is shown, because OnInitDialog reads these members. An id of 0 stands
// for a new group and also picks a different help page.
void CDlgGroupEdit::SetGroup(const std::wstring& name, const std::wstring& description, int id) {
  msName = name, msDescription = description, miId = id;
  SetHelpID(id != 0 ? 40 : 42);
}

BOOL CDlgGroupEdit::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpAssign->setEnabled(false), mpUnassign->setEnabled(false);
  if (moReadOnly)
    setWindowTitle(qAdminText(L"View Usergroup", L"Benutzergruppe anzeigen"));
  else if (miId == 0)
    setWindowTitle(qAdminText(L"New Usergroup", L"Neue Benutzergruppe"));
  mpName->setText(QString::fromStdWString(msName));
  mpDescription->setText(QString::fromStdWString(msDescription));
  // The call is made for a new group too, with id 0, because the offered levels and the users to
  // choose from come out of mDetail as well.
  moRead = oRpcGetGroup(rSession(), miId, mDetail);
  if (moRead) {
    FillLevels();
    // The member ids must be complete before FillUsers runs, since it decides by them which list a
    // user goes into. A null id array means no members.
    for (std::int32_t i = 0; mDetail.mpIds != nullptr && i < mDetail.mpIds->miCount; ++i)
      mvMembers.push_back(mDetail.mpIds->pItems()[i]);
    FillUsers();
  }
  // The levels of the administrator group cannot be altered: its combos still show them but take
  // no input.
  if (miId == kAdministratorGroup)
    for (QComboBox* combo : mpCombos) combo->setEnabled(false);
  // Comes after the filling, so that these settings have the last word over the enabled states.
  // With OK hidden, the remaining button keeps its caption "Close"; only the editable dialog
  // renames it to "Cancel".
  if (moReadOnly) {
    mpName->setReadOnly(true), mpDescription->setReadOnly(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{mpCombos[0], mpCombos[1], mpCombos[2], mpAssigned, mpUsers,
                                                           mpAssign, mpUnassign})
      widget->setEnabled(false);
    mpOk->hide();
  } else {
    mpClose->setText(qAdminText(L"Cancel", L"Abbrechen"));
  }
  // The minimum and the maximum width are both the present width, so the dialog can only grow in
  // height.
  setMinimumSize(size());
  setMaximumWidth(width());
  return TRUE;
}

// The combo items are added in the order of mLevels, so a combo's current index is also an index
// into the choices of its kind; OnOK relies on that. Items are appended without clearing, so this
// may run only once per dialog.
void CDlgGroupEdit::FillLevels() {
  const SUserRights& rights = mDetail.mRights;
  const int current[3] = {rights.miDocuments, rights.miGraphics, rights.miToc};
  for (int kind = 0; kind < 3; ++kind) {
    auto& choices = mLevels[static_cast<std::size_t>(kind)];
    choices = vOfferedLevels(mDetail.mpList1, mDetail.mbFlag, kind == kTocs);
    QComboBox* combo = mpCombos[static_cast<std::size_t>(kind)];
    for (const SLevelChoice& choice : choices) combo->addItem(QString::fromStdWString(choice.msName));
    combo->setCurrentIndex(iLevelIndex(choices, current[kind]));
  }
}

// Splits the users over the two lists by membership. With members 5 and 9 and users 3, 5 and 9,
// user 3 goes to mpUsers and the others to mpAssigned.
void CDlgGroupEdit::FillUsers() {
  for (std::int32_t i = 0; mDetail.mpList2 != nullptr && i < mDetail.mpList2->miCount; ++i) {
    const SIdName& user = mDetail.mpList2->pItems()[i];
    const bool member = std::find(mvMembers.begin(), mvMembers.end(), user.miId) != mvMembers.end();
    // The read-only view shows members only, as there is nothing to assign.
    if (!member && moReadOnly) continue;
    const std::wstring name = rpcmain::sTextOf(user.mpwName);
    // The id is attached to the row that AddString returns, not to the loop index, because the
    // users are spread over two lists.
    const int row = (member ? mpAssigned : mpUsers)->AddString(name.c_str());
    (member ? mpAssigned : mpUsers)->SetItemData(row, static_cast<DWORD>(user.miId));
  }
}

// Takes rows over together with their user ids. It does not touch mvMembers, so the callers update
// that first, while the source list still has its selection.
void CDlgGroupEdit::MoveSelected(CListBoxEx* from, CListBoxEx* to) {
  to->clearSelection();
  // Runs from the last row to the first, because deleting a row shifts the ones below it: after
  // row 3 is gone, rows 0 to 2 keep their numbers.
  for (int row = from->count() - 1; row >= 0; --row) {
    if (!from->item(row)->isSelected()) continue;
    // Text and id must be read before DeleteString, which removes the item that holds them.
    const std::wstring text = from->item(row)->text().toStdWString();
    const DWORD data = from->GetItemData(row);
    from->DeleteString(static_cast<UINT>(row));
    const int added = to->AddString(text.c_str());
    to->SetItemData(added, data);
    to->item(added)->setSelected(true);
  }
}

void CDlgGroupEdit::OnAssign() {
  for (QListWidgetItem* item : mpUsers->selectedItems())
    mvMembers.push_back(static_cast<int>(mpUsers->GetItemData(mpUsers->row(item))));
  MoveSelected(mpUsers, mpAssigned);
  mpAssign->setEnabled(false);
  // A moved user arrives selected, so the opposite button is on at once and the step can be taken
  // back with one click.
  mpUnassign->setEnabled(!mpAssigned->selectedItems().isEmpty());
  mpAssigned->setFocus();
}

// Checks the whole selection before changing anything, so a refused user leaves both the lists and
// mvMembers as they were.
void CDlgGroupEdit::OnUnassign() {
  // Rows carry their user's id, so that equal names take the right user.
  for (QListWidgetItem* item : mpAssigned->selectedItems()) {
    const int userId = static_cast<int>(mpAssigned->GetItemData(mpAssigned->row(item)));
    if (!oMayUnassign(miId, userId, rSession().miUserId)) {
      oErrorMsg(quillon_msg::kUserMayNotRemoveHimself);
      return;
    }
  }
  for (QListWidgetItem* item : mpAssigned->selectedItems())
    std::erase(mvMembers, static_cast<int>(mpAssigned->GetItemData(mpAssigned->row(item))));
  MoveSelected(mpAssigned, mpUsers);
  mpUnassign->setEnabled(false);
  mpAssign->setEnabled(!mpUsers->selectedItems().isEmpty());
  mpUsers->setFocus();
}

// Closes with IDOK only if the checks pass; after a message the dialog stays open with the input
// kept.
void CDlgGroupEdit::OnOK() {
  if (moReadOnly) {
    OnCancel();
    return;
  }
  // Trimming comes before the test for an empty name, so a name made of blanks counts as missing.
  msName = sTrimBlanks(mpName->text().toStdWString());
  msDescription = sTrimBlanks(mpDescription->text().toStdWString());
  if (msName.empty()) {
    oErrorMsg(quillon_msg::kFillNameField);
    return;
  }
  const SUserRights& rights = mDetail.mRights;
  const int asRead[3] = {rights.miDocuments, rights.miGraphics, rights.miToc};
  // Each combo index is turned back into a level through the choices that filled that combo, with
  // the level as read passed along.
  for (int kind = 0; kind < 3; ++kind)
    mChosen[static_cast<std::size_t>(kind)] = iChosenLevel(mLevels[static_cast<std::size_t>(kind)],
                                                           mpCombos[static_cast<std::size_t>(kind)]->currentIndex(),
                                                           asRead[kind]);
  if (oGroupNameTaken(mpGroups, msName, miId)) {
    oErrorMsg(fundel_msg::kUserGroupNameAlreadyExists);
    return;
  }
  done(IDOK);
}

// Valid only after OnOK has set mChosen. The record points into msName and msDescription, so it
// must not be used after the dialog is gone or SetGroup is called again. The dialog keeps no hold
// on the id array it puts into the record.
void CDlgGroupEdit::GetGroupRecord(SGroupInput& record) {
  // The flag bytes and the first level travel as read.
  SUserRights rights = mDetail.mRights;
  rights.miDocuments = mChosen[kDocuments], rights.miGraphics = mChosen[kGraphics], rights.miToc = mChosen[kTocs];
  record = SGroupInput{miId, msName.data(), msDescription.data(), rights, MakeRpcIntArray(mvMembers)};
}
