/*
 * Shows the projects in a filtered list beside tab pages for the selected one, and creates,
 * renames, copies, deletes and opens projects. mpProjects holds the records from the server, and
 * each row carries the index of its record, so filtering and sorting leave the records in place. A
 * selection change goes through OnSelectionChanged, where mProtocol can ask about unsaved edits
 * before LoadRecord fills the pages. miLoadedRecord is the record in the pages and can differ from
 * the selected one for a moment. oReloadProjects replaces the records, so callers find their
 * project again by id.
 */
#include "quillon/admin/dlg_proj_admin.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/admin_texts.h"
#include "admin/shell_steps.h"
#include "fenestra/input_dialogs.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/text_tests.h"
#include "junctor/message_ids.h"
#include "quillon/admin/dlg_proj_admin_attach.h"
#include "quillon/admin/dlg_proj_admin_export.h"
#include "quillon/admin/dlg_proj_admin_general.h"
#include "quillon/admin/dlg_proj_admin_masl.h"
#include "quillon/admin/dlg_proj_admin_meta.h"
#include "quillon/admin/dlg_proj_admin_group.h"
#include "quillon/admin/dlg_proj_admin_s1000d.h"
#include "quillon/admin/project_filter.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/project_flags.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// A light grey; its three channels are equal, so the blue-green-red order of COLORREF makes no
// difference.
constexpr COLORREF kNoGroupColour = 0xEAEAEA;
// Must match the position of the usergroups column in OnInitDialog, where it is the fourth one
// added.
constexpr int kUsergroupsColumn = 3;

// The dialog whose input dialog runs (the dialog's test function has no context).
const CDlgProjAdmin* gpNamingDialog = nullptr;

// The input dialog calls this to test a name. With no dialog registered in gpNamingDialog, any
// name passes.
bool oTestProjectName(const CWnd*, const std::wstring& name, const std::wstring&, const std::wstring&) {
  return gpNamingDialog == nullptr || gpNamingDialog->oCheckProjectName(name);
}

// Any button other than Yes and No counts as Cancel, so an unexpected result keeps the user's
// edits instead of dropping them.
eSaveAnswer eAnswer(int button) {
  return button == IDYES ? eSaveAnswer::kYes : button == IDNO ? eSaveAnswer::kNo : eSaveAnswer::kCancel;
}

}  // namespace

// Builds the controls, the pages and their connections; columns, switches and data follow in
// OnInitDialog.
CDlgProjAdmin::CDlgProjAdmin() : CDialogVX(556, 80, 128, nullptr) {
  setWindowTitle(QString::fromWCharArray(oAdminEnglish() ? L"Administration of Projects" : L"Projektverwaltung"));
  auto* layout = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  auto* filters = new QHBoxLayout;
  filters->addWidget(new QLabel(QString::fromWCharArray(oAdminEnglish() ? L"Projects:" : L"Projekte:")));
  filters->addStretch();
  // Button i belongs to kProjectClassBits[i]; pClassButton depends on both arrays having the same
  // order.
  for (int i = 0; i < 3; ++i) {
    auto* button = pMakeClassButton(this, i);
    connect(button, &QPushButton::clicked, this, [this, i] { ToggleCategory(kProjectClassBits[i]); });
    filters->addWidget(button);
    mClassButtons[static_cast<std::size_t>(i)] = button;
  }
  mpWithoutGroups = new CMFCButtonVX(this);
  SetDlgCtrlID(mpWithoutGroups, 1780);
  mpWithoutGroups->setCheckable(true);
  mpWithoutGroups->setIcon(NoGroupIcon());
  mpWithoutGroups->setToolTip(QString::fromStdWString(sAdminText(quillon_msg::kProjectsWithoutUserGroupsJoined)));
  connect(mpWithoutGroups, &QPushButton::clicked, this, [this] { ToggleWithoutGroups(); });
  filters->addWidget(mpWithoutGroups);
  left->addLayout(filters);
  mpView = new CSortListView(mList, this);
  SetDlgCtrlID(mpView, 1298);
  left->addWidget(mpView, 1);
  auto* commands = new QHBoxLayout;
  mpNew = new CMFCButtonEx(this);
  mpChange = new CMFCButtonVX(this);
  mpDelete = new CMFCButtonVX(this);
  mpCopy = new CMFCButtonVX(this);
  SetDlgCtrlID(mpNew, 1004), SetDlgCtrlID(mpChange, 1061), SetDlgCtrlID(mpDelete, 1136), SetDlgCtrlID(mpCopy, 1133);
  mpShow = new QPushButton(QString::fromWCharArray(oAdminEnglish() ? L"Show" : L"Anzeigen"), this);
  SetDlgCtrlID(mpShow, 1032);
  for (QPushButton* button : {static_cast<QPushButton*>(mpNew), static_cast<QPushButton*>(mpCopy),
                              static_cast<QPushButton*>(mpChange), static_cast<QPushButton*>(mpDelete)})
    commands->addWidget(button);
  commands->addStretch();
  commands->addWidget(mpShow);
  left->addLayout(commands);
  layout->addLayout(left, 0, 0, 2, 1);

  mpTabs = new CTabCtrlEx(this);
  SetDlgCtrlID(mpTabs, 1370);
  layout->addWidget(mpTabs, 0, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QString::fromWCharArray(oAdminEnglish() ? L"Cancel" : L"Abbrechen"), this);
  mpApply = new QPushButton(QString::fromWCharArray(oAdminEnglish() ? L"Apply" : L"\u00dcbernehmen"), this);
  SetDlgCtrlID(mpApply, 1005);
  // Qt makes push buttons in a dialog auto-default, so Enter could press one of them. These three
  // opt out, in line with keyPressEvent, which swallows Enter.
  for (QPushButton* button : {ok, cancel, mpApply}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons, 1, 1);
  layout->setColumnStretch(0, 2);
  layout->setColumnStretch(1, 3);
  layout->setRowStretch(0, 1);

  connect(mpNew, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(mpChange, &QPushButton::clicked, this, [this] { OnChange(); });
  connect(mpDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(mpCopy, &QPushButton::clicked, this, [this] { OnCopy(); });
  connect(mpShow, &QPushButton::clicked, this, [this] { OnShow(); });
  connect(mpApply, &QPushButton::clicked, this, [this] { OnApply(); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  // The Apply button has no logic of its own here: mProtocol reports through this observer when it
  // is to be switched on or off.
  mProtocol.SetApplyObserver([this](bool on) { mpApply->setEnabled(on); });

  // Asks for name, description and note; OnNew, OnChange and OnCopy share it and differ in the
  // title id. The texts are written back only on OK, so a cancelled input leaves the caller's
  // texts as they were.
  mfnInput = [this](DWORD titleId, SProjectTexts& texts) {
    CDlgInput3 input(eGetUserLanguage(), 353, titleId, titleId == 50739 ? 50718 : 50717, 50496, 50900,
                     titleId == 50741 ? 6 : 73, 255, 255, 255);
    input.SetData(texts.msName, texts.msDescription, texts.msNote);
    input.SetTestFctn(&oTestProjectName);
    // The test function has no parameter for this dialog, so the pointer is set just for the time
    // of DoModal and reset right after it.
    gpNamingDialog = this;
    const bool accepted = input.DoModal() == IDOK;
    gpNamingDialog = nullptr;
    if (accepted) texts = {input.msName, input.msDescription, input.msNote};
    return accepted;
  };

  mList.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  mList.SetHasSmallImages(true);
  mpGeneral = new CDlgProjAdminGeneral(mProtocol);
  mpS1000D = new CDlgProjAdminS1000D(mProtocol);
  mpAttach = new CDlgProjAdminAttach(mProtocol);
  auto* meta = new CDlgProjAdminMeta(mProtocol);
  auto* masterSlave = new CDlgProjAdminMaSl(mProtocol);
  mpGroups = new CDlgProjAdminGroup(mProtocol);
  auto* groups = mpGroups;
  mpExport = new CDlgProjAdminExport(mProtocol);
  auto* exports = mpExport;
  // The protocol finds pages by these keys, while the table below sets text and order of the tabs;
  // a new page needs an entry in both.
  mProtocol.SetPage(eProjPage::kGeneral, mpGeneral);
  mProtocol.SetPage(eProjPage::kS1000D, mpS1000D);
  mProtocol.SetPage(eProjPage::kMetadata, meta);
  mProtocol.SetPage(eProjPage::kMasterSlave, masterSlave);
  mProtocol.SetPage(eProjPage::kGroups, groups);
  mProtocol.SetPage(eProjPage::kExport, exports);
  mProtocol.SetPage(eProjPage::kAttachments, mpAttach);
  const std::pair<DWORD, CDialogEmbedded*> tabs[] = {{50594, mpGeneral}, {50798, mpS1000D},   {50710, meta},
                                                      {50707, masterSlave}, {50829, groups}, {50542, exports},
                                                      {50451, mpAttach}};
  // mvPages gets one entry per tab, because keyPressEvent takes its size as the number of tabs
  // when it wraps around.
  for (const auto& [textId, page] : tabs) {
    mpTabs->AddPage(QString::fromStdWString(sAdminText(textId)), page, page->uGetTemplateID());
    mvPages.push_back(page);
  }
  mpTabs->Init();
  // Both objects need the filter: Qt sends mouse presses to the viewport of an item view and key
  // presses to the view itself.
  mpView->viewport()->installEventFilter(this);
  mpView->installEventFilter(this);
  resize(1180, 560);
}

// As a child widget the view would otherwise be deleted by the base class destructor, when the
// member mList no longer exists. Deleting it by hand also takes it off the parent's child list, so
// it is not deleted twice.
CDlgProjAdmin::~CDlgProjAdmin() {
  delete mpView;  // before the list it shows
  FreeRpcProjectList(mpProjects);
}

// Returns null for a bit that is not in kProjectClassBits. The callers use the result unchecked,
// so they must pass one of those bits.
CMFCButtonVX* CDlgProjAdmin::pClassButton(unsigned classBit) const {
  for (int i = 0; i < 3; ++i)
    if (kProjectClassBits[i] == classBit) return mClassButtons[static_cast<std::size_t>(i)];
  return nullptr;
}

// The columns come before the rows, and the selection signal is connected before the first project
// is selected. The pages start empty and read-only and are filled when the project now open is
// found in the list.
BOOL CDlgProjAdmin::OnInitDialog() {
  CDialogVX::OnInitDialog();
  miLoadedRecord = -1;
  // Description and note share what is left of the width: a view of 812 gives (812 - 212) / 2 =
  // 300 each, and one narrower than 212 gives 0 instead of a negative width.
  const int rest = std::max(0, mpView->width() - 212) / 2;
  mList.iAddColumn(sAdminText(quillon_msg::kName50716), 160, eSortText);
  mList.iAddColumn(sAdminText(quillon_msg::kDescription), static_cast<DWORD>(rest), eSortText);
  mList.iAddColumn(sAdminText(quillon_msg::kNote), static_cast<DWORD>(rest), eSortText);
  mList.iAddColumn(sAdminText(quillon_msg::kUsergroups), 30, eSortInt, LVCFMT_RIGHT);
  mpView->SyncFromList();
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] {
    if (pSelectedRecord() != nullptr) OnShow();
  });
  const bool administration = rUserRights().mbAdministration;
  mpWithoutGroups->setVisible(administration);
  muClassMask = kClassAll;
  for (CMFCButtonVX* button : mClassButtons) button->setChecked(true);
  SetWithoutGroups(false);
  mpNew->setEnabled(administration);
  EnableProjectCommands(false);
  mpShow->setEnabled(false);
  mpApply->setEnabled(false);
  LoadPages(0, true);
  // Selecting is tried only after a complete load; without an open project, or with one the
  // filters hide, no row is selected and the pages stay empty.
  if (oReloadProjects(nullptr)) oSelectProject(rSession().miProjectId);
  oInitStandardButtonITT(mpNew, mpChange, mpDelete, this, eGetUserLanguage(), &mToolTip);
  oAddButtonITT(mpCopy, eButCopy, &mToolTip, eGetUserLanguage());
  setMinimumSize(std::max(100, width() - 100), std::max(100, height() - 100));
  return TRUE;
}

// Does not refill the list: setChecked raises no clicked signal, so ToggleWithoutGroups does not
// run. The new setting takes effect at the next oFillList.
void CDlgProjAdmin::SetWithoutGroups(bool on) {
  moWithoutGroups = on;
  mpWithoutGroups->setChecked(on);
}

// Without the administration right the three commands stay off whatever the caller asks for. The
// button for new projects depends on that right alone and is set once in OnInitDialog.
void CDlgProjAdmin::EnableProjectCommands(bool enable) {
  const bool allowed = enable && rUserRights().mbAdministration;
  mpCopy->EnableWindow(allowed);
  mpChange->EnableWindow(allowed);
  mpDelete->EnableWindow(allowed);
}

// Collects the ids of all loaded records, including those the filters keep out of the list. Taken
// before a reload, the set lets iAddedProject find the newcomer.
std::set<int> CDlgProjAdmin::setListedIds() const {
  std::set<int> ids;
  for (std::int32_t i = 0; mpProjects != nullptr && i < mpProjects->miCount; ++i) ids.insert(mpProjects->pItems()[i].miId);
  return ids;
}

// Returns the first id that was not there before, or 0 if there is none: with 3 and 7 before and
// 3, 7 and 12 now, the result is 12.
int CDlgProjAdmin::iAddedProject(const std::set<int>& before) const {
  for (std::int32_t i = 0; mpProjects != nullptr && i < mpProjects->miCount; ++i)
    if (!before.contains(mpProjects->pItems()[i].miId)) return mpProjects->pItems()[i].miId;
  return 0;
}

// Reads the project list anew and, if a record is given, has the server store it in the same call.
// It frees the old records, so each SProject pointer and record index taken before is void
// afterwards; callers copy id and texts first. False means no answer or a message, but the list
// may have been refilled all the same.
bool CDlgProjAdmin::oReloadProjects(const SProject* record) {
  // The rows go before the records, because their item data are indices into mpProjects.
  mList.DeleteAllItems();
  miLoadedRecord = -1;
  FreeRpcProjectList(mpProjects);
  bool message = false;
  bool answered = oRpcProjectList(rSession(), record, mpProjects, &message);
  // A failed store is not repeated (it may have been done): the list is read plainly.
  if (!answered && record != nullptr) {
    FreeRpcProjectList(mpProjects);
    answered = oRpcProjectList(rSession(), nullptr, mpProjects);
    // Makes the result false although the list could be read, so the caller does not take the
    // store for done.
    message = true;
  }
  if (!answered) return false;
  oFillList(0);
  return !message;
}

// Rebuilds the rows from the records already loaded, according to the class mask and the switch
// for projects without groups. Returns whether presetId was among them and is now selected; 0
// selects nothing.
bool CDlgProjAdmin::oFillList(int presetId) {
  // Deleting and selecting rows changes the selection. Without this flag OnSelectionChanged would
  // take that for the user's doing and ask about edits or load pages.
  moSuppress = true;
  mList.DeleteAllItems();
  bool listed = false;
  const int count = mpProjects ? mpProjects->miCount : 0;
  for (const int index : vAdminDialogRows(mpProjects ? mpProjects->pItems() : nullptr, count, muClassMask,
                                          moWithoutGroups)) {
    const SProject& project = mpProjects->pItems()[index];
    unsigned classBit = 0;
    const bool noGroups = project.miAssignedGroups == 0;
    const int image = iGetProjectImage(static_cast<unsigned>(project.miDtdKind), classBit, noGroups);
    const int row = mList.AddItem({rpcmain::sTextOf(project.mpwName), sShownText(project.mpwDescription),
                                   sShownText(project.mpwNote), std::to_wstring(project.miAssignedGroups)},
                                  {image});
    // Row and record numbers drift apart through filtering and sorting. If records 0, 2 and 5 pass
    // the filters, the rows carry 0, 2 and 5 and keep them wherever the sort puts them.
    mList.SetItemData(row, static_cast<std::uint64_t>(index));
    if (noGroups) {
      mList.SetCellColor(row, 0, kNoGroupColour);
      mList.SetCellColor(row, kUsergroupsColumn, kNoGroupColour);
    }
    if (project.miId == presetId && presetId != 0) {
      mList.SelectItem(row);
      listed = true;
    }
  }
  // Sorting comes last and uses the column and direction the list already had, so a refill keeps
  // the user's order.
  mList.SortAgain(mList.uGetSortCol(), mList.oGetSortAscending());
  moSuppress = false;
  return listed;
}

// Searches the rows because their order says nothing about record numbers; returns -1 if the
// filters hide the record.
int CDlgProjAdmin::iRowOfRecord(int recordIndex) const {
  for (int row = 0; row < mList.GetItemCount(); ++row)
    if (static_cast<int>(mList.GetItemData(row)) == recordIndex) return row;
  return -1;
}

// Selects the project's row and makes sure its pages are loaded. Returns false if the project is
// unknown or filtered out, and then leaves selection and pages alone.
bool CDlgProjAdmin::oSelectProject(int projectId) {
  for (int row = 0; row < mList.GetItemCount(); ++row) {
    const auto index = static_cast<int>(mList.GetItemData(row));
    if (mpProjects->pItems()[index].miId != projectId) continue;
    mList.SelectItem(row);
    mpView->scrollTo(mpView->model()->index(row, 0));
    // SelectItem may already have loaded the record through OnSelectionChanged; the test avoids
    // loading it a second time.
    if (miLoadedRecord != index) LoadRecord(index);
    return true;
  }
  return false;
}

// The result points into mpProjects and is valid only until the next oReloadProjects.
const SProject* CDlgProjAdmin::pSelectedRecord() const {
  if (mpProjects == nullptr || mList.uGetSelectedCount() == 0) return nullptr;
  return &mpProjects->pItems()[mList.GetItemData(static_cast<int>(mList.uGetSelectedItem()))];
}

// The record shown in the pages, or null. While a selection change is being decided, this is still
// the old project and pSelectedRecord the new one.
const SProject* CDlgProjAdmin::pLoadedRecord() const {
  return miLoadedRecord < 0 || mpProjects == nullptr ? nullptr : &mpProjects->pItems()[miLoadedRecord];
}

// Project id 0 means empty pages. The commands are only ever switched on here; switching them off
// is left to the callers, as EmptyPages does.
void CDlgProjAdmin::LoadPages(int projectId, bool readOnly) {
  mProtocol.LoadPages(projectId, readOnly);
  if (rUserRights().mbAdministration && projectId != 0) EnableProjectCommands(true);
  UpdateShowButton();
}

void CDlgProjAdmin::LoadRecord(int recordIndex) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  miLoadedRecord = recordIndex;
  const SProject& project = mpProjects->pItems()[recordIndex];
  // A project that is not visible to the user gets empty pages through id 0, and one the user may
  // not administer is loaded read-only.
  LoadPages(oProjectVisible(project) ? project.miId : 0, !project.mbAdministrable);
  QApplication::restoreOverrideCursor();
}

void CDlgProjAdmin::EmptyPages() {
  miLoadedRecord = -1;
  LoadPages(0, true);
  EnableProjectCommands(false);
}

void CDlgProjAdmin::UpdateShowButton() {
  // The user groups page comes later: the record's group count stands in for it.
  const SProject* project = pSelectedRecord();
  // A project can be opened only if it has at least one group, is visible to the user and is not
  // the one already open.
  mpShow->setEnabled(project != nullptr && project->miAssignedGroups > 0 && project->miId != rSession().miProjectId &&
                     oProjectVisible(*project));
}

// False means the user cancelled, and the caller must stop what it was about to do. The question
// is passed as a callback, so mProtocol decides whether it is put at all. If discarded comes back
// true, the pages still have to be reloaded to show the stored values.
bool CDlgProjAdmin::oAskSaveChanges(const SProject* record, bool& discarded) {
  const std::wstring name = record ? rpcmain::sTextOf(record->mpwName) : std::wstring();
  return mProtocol.oAskSaveChanges([&] { return eAnswer(iErrorAskCancel(quillon_msg::kChangesProjectApplied, name)); }, discarded);
}

// Only a reminder about the loaded project; it holds nothing up. It must run before miLoadedRecord
// changes, or it would speak of the wrong project.
void CDlgProjAdmin::WarnNoUserGroup() {
  const SProject* project = pLoadedRecord();
  if (project == nullptr || project->miAssignedGroups > 0) return;
  if (project->miAccessLevel <= 1 || project->mbAdministrable)
    oErrorWarn(quillon_msg::kProjectNotAssignedUsergroup, rpcmain::sTextOf(project->mpwName).c_str());
}

bool CDlgProjAdmin::eventFilter(QObject* watched, QEvent* event) {
  // Every input starts without a refused selection change.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) mProtocol.ClearRefusal();
  // The event goes on to the base class, so clearing the refusal does not swallow the input.
  return CDialogVX::eventFilter(watched, event);
}

void CDlgProjAdmin::OnSelectionChanged() {
  if (moSuppress) return;
  const SProject* selected = pSelectedRecord();
  // The record index follows from the pointer's distance to the first record; -1 stands for no
  // selection, the same value miLoadedRecord has for empty pages.
  const int index = selected ? static_cast<int>(selected - mpProjects->pItems()) : -1;
  // Nothing to do when the selection returns to the loaded project; its pages keep their unsaved
  // edits.
  if (index == miLoadedRecord) return;
  if (miLoadedRecord >= 0) {
    bool reselect = false;
    const SProject* loaded = pLoadedRecord();
    if (!mProtocol.oAllowSelectionLoss([&] { return eAnswer(iErrorAskCancel(quillon_msg::kChangesProjectApplied, rpcmain::sTextOf(loaded->mpwName))); },
                                       reselect)) {
      // The old row comes back once the view's own handling of the input is over.
      QTimer::singleShot(0, this, [this] { Reselect(); });
      // miLoadedRecord is still the old record here, which is what Reselect needs to find the row
      // again.
      return;
    }
    WarnNoUserGroup();
  }
  if (index >= 0)
    LoadRecord(index);
  else
    EmptyPages();
}

// Runs with the signal suppressed, so that putting the old row back does not start another round
// of questions. If the row is no longer listed, nothing is selected.
void CDlgProjAdmin::Reselect() {
  const int row = iRowOfRecord(miLoadedRecord);
  moSuppress = true;
  mList.UnmarkAll();
  if (row >= 0) mList.SelectItem(row);
  moSuppress = false;
  UpdateShowButton();
}

// Tells the user the reason itself, so the caller only needs the result. Names are compared
// without regard to case.
bool CDlgProjAdmin::oCheckProjectName(const std::wstring& name) const {
  if (name.find_first_of(L"/:\"<>|*?\\\t") != std::wstring::npos) {
    oErrorMsg(junctor_msg::kProjectNameMustNotContain);
    return false;
  }
  // The selected row is left out, so that OnChange can keep a name or alter only its case, such as
  // "Pump" to "PUMP". OnNew clears the selection beforehand, so there each row counts.
  const int selected = mList.uGetSelectedCount() > 0 ? static_cast<int>(mList.uGetSelectedItem()) : -1;
  for (int row = 0; row < mList.GetItemCount(); ++row) {
    if (row == selected || !oCompEqualNoCase(mList.GetItemText(row, 0), name)) continue;
    oErrorMsg(fundel_msg::kProjectNameAlreadyExists);
    return false;
  }
  return true;
}

// Unsaved edits are settled first, then selection and pages are emptied, and only then is the name
// asked for. A cancelled input therefore leaves no project selected. The discarded flag needs no
// handling, since the pages are emptied anyway.
void CDlgProjAdmin::OnNew() {
  bool discarded = false;
  if (pSelectedRecord() != nullptr && !oAskSaveChanges(pSelectedRecord(), discarded)) return;
  WarnNoUserGroup();
  moSuppress = true;
  mList.UnmarkAll();
  moSuppress = false;
  EmptyPages();
  SProjectTexts texts;
  if (!mfnInput(50740, texts)) {
    EnableProjectCommands(false);
    UpdateShowButton();
    return;
  }
  // A new project has neither DTD nor group: both switches go on so that it is listed.
  muClassMask |= kClassNoDtd;
  pClassButton(kClassNoDtd)->setChecked(true);
  SetWithoutGroups(true);
  // The ids must be taken before oReloadProjects replaces the records.
  const std::set<int> before = setListedIds();
  // Goes out with id 0, where OnChange sends the id of an existing project. The text pointers lead
  // into texts, which must stay alive during the call.
  SProject record{0, 0, 0, texts.msName.data(), texts.msDescription.data(), texts.msNote.data(), 0, false};
  const int added = oReloadProjects(&record) ? iAddedProject(before) : 0;
  if (added != 0 && oSelectProject(added)) {
    admin_steps::MruSetName(added, texts.msName);
    mProtocol.AddFlags(kSetPreviews);
  } else {
    EnableProjectCommands(false);
  }
  UpdateShowButton();
}

void CDlgProjAdmin::OnChange() {
  const SProject* selected = pSelectedRecord();
  if (!mpChange->isEnabled() || selected == nullptr) return;
  bool discarded = false;
  if (!oAskSaveChanges(selected, discarded)) return;
  const int index = static_cast<int>(selected - mpProjects->pItems());
  // After discarded edits the pages are read again, so that they show the stored values even if
  // the input below is cancelled.
  if (discarded) LoadRecord(index);
  SProjectTexts texts{rpcmain::sTextOf(selected->mpwName), rpcmain::sTextOf(selected->mpwDescription),
                      rpcmain::sTextOf(selected->mpwNote)};
  if (!mfnInput(50741, texts)) return;
  // The id is copied because selected points into records that the next reload frees.
  const int id = selected->miId;
  SProject record{id, 0, 0, texts.msName.data(), texts.msDescription.data(), texts.msNote.data(), 0, false};
  const bool stored = oReloadProjects(&record);
  // Done even when the store was refused, because the reload has rebuilt the list and dropped the
  // selection.
  if (!oSelectProject(id)) {
    EnableProjectCommands(false);
    return;
  }
  if (!stored) return;
  // For the open project the name is also held in gProject, in the cache and in the frame title,
  // which must all follow the change.
  if (id == rSession().miProjectId) {
    gProject.msName = texts.msName;
    admin_steps::CacheRenameProject(texts.msName);
    rFrameServices().UpdateFrameTitle();
  }
  admin_steps::MruSetName(id, texts.msName);
}

void CDlgProjAdmin::OnCopy() {
  const SProject* selected = pSelectedRecord();
  if (selected == nullptr) return;
  bool discarded = false;
  if (!oAskSaveChanges(selected, discarded)) return;
  if (discarded) LoadRecord(static_cast<int>(selected - mpProjects->pItems()));
  WarnNoUserGroup();
  SProjectTexts texts{rpcmain::sTextOf(selected->mpwName), rpcmain::sTextOf(selected->mpwDescription),
                      rpcmain::sTextOf(selected->mpwNote)};
  if (!mfnInput(50739, texts)) return;
  // Qt stacks override cursors, so the pair in LoadRecord nests inside this one. There must be no
  // return before the matching restore below.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SProjectCopyRequest request{selected->miId, texts.msName.data(), texts.msDescription.data(), texts.msNote.data()};
  const std::set<int> before = setListedIds();
  // The copy has a call of its own, and the list is then read plainly. If the call fails, list and
  // selection stay as they are.
  if (oRpcCopyProject(rSession(), &request)) {
    const int added = oReloadProjects(nullptr) ? iAddedProject(before) : 0;
    if (added != 0 && oSelectProject(added))
      admin_steps::MruSetName(added, texts.msName);
    else
      EnableProjectCommands(false);
  }
  QApplication::restoreOverrideCursor();
  UpdateShowButton();
}

void CDlgProjAdmin::OnDelete() {
  const SProject* selected = pSelectedRecord();
  // The Delete key gets here as well as the button, so the button's state is tested to keep the
  // key from going past the rights.
  if (!mpDelete->isEnabled() || selected == nullptr) return;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteProject, rpcmain::sTextOf(selected->mpwName)) != IDYES) return;
  const int id = selected->miId;
  // An id with null texts stands for a deletion, unlike the records of OnNew and OnChange, which
  // carry texts.
  SProject record{id, 0, 0, nullptr, nullptr, nullptr, 0, false};
  oReloadProjects(&record);
  // A refused deletion leaves the project listed.
  if (oSelectProject(id)) return;
  // The remaining edits belong to the project that was deleted, so they are dropped before the
  // pages are emptied.
  mProtocol.DiscardChanges();
  EmptyPages();
  if (id == rSession().miProjectId) {
    admin_steps::CloseProject();
    admin_steps::UpdateProjectState();
  }
  admin_steps::MruRemoveProject(id);
  UpdateShowButton();
}

// Makes the selected project the open one while the dialog stays up. A double click gets here
// without the button, so visibility is tested again.
void CDlgProjAdmin::OnShow() {
  bool discarded = false;
  if (!oAskSaveChanges(pLoadedRecord(), discarded)) return;
  const SProject* selected = pSelectedRecord();
  if (selected == nullptr || !oProjectVisible(*selected)) return;
  gProject.msName = rpcmain::sTextOf(selected->mpwName);
  gSession.miProjectId = selected->miId;
  // Takes no project as argument, so the new id must already be in gSession.
  oRefreshProjectFlags();
  if (discarded) LoadRecord(static_cast<int>(selected - mpProjects->pItems()));
  if (rSession().miProjectId != 0 && rSession().miProjectId == mProtocol.iLoadedProject()) admin_steps::OpenProject();
  mpShow->setEnabled(false);
}

void CDlgProjAdmin::OnApply() {
  // Both flags are taken before the save, while the pages still hold their unsaved state; they
  // decide which parts of the row are renewed.
  const bool generalModified = mpGeneral->oModified();
  const bool groupsModified = mpGroups->oModified();
  mProtocol.SaveChanges();
  const SProject* loaded = pLoadedRecord();
  // Must come before the image is chosen below, since the image also depends on whether the
  // project has any groups.
  if (loaded != nullptr && groupsModified) UpdateGroupCount();
  if (loaded != nullptr && generalModified) {
    // The row shows the class of the DTD just chosen.
    auto& record = const_cast<SProject&>(*loaded);
    // The loaded record is altered in place, which saves a reload and keeps indices and selection
    // valid.
    record.miDtdKind = mpGeneral->iDtdKind();
    unsigned classBit = 0;
    if (const int row = iRowOfRecord(miLoadedRecord); row >= 0)
      mList.SetItemImage(row, 0, iGetProjectImage(static_cast<unsigned>(record.miDtdKind), classBit,
                                                  record.miAssignedGroups == 0));
  }
  // Only the open project has views to refresh. The test against 0 matters because with nothing
  // loaded and nothing open both ids would be 0 and therefore equal.
  if (mpAttach->oExistenceChanged() && mProtocol.iLoadedProject() != 0 &&
      mProtocol.iLoadedProject() == rSession().miProjectId)
    admin_steps::RefreshProjectViews();
  // Reset so that the next Apply does not refresh the views again for the same change.
  mpAttach->ClearExistenceChanged();
  UpdateShowButton();
}

void CDlgProjAdmin::UpdateGroupCount() {
  // The record keeps the stored number of groups; a project left without any
  // stays listed through the switch for projects without groups.
  auto& record = const_cast<SProject&>(*pLoadedRecord());
  record.miAssignedGroups = mpGroups->iAssignedCount();
  // The record is updated in any case, the cell only if the filters let the project have a row.
  if (const int row = iRowOfRecord(miLoadedRecord); row >= 0)
    mList.SetItemText(row, kUsergroupsColumn, std::to_wstring(record.miAssignedGroups));
  if (record.miAssignedGroups == 0 && !moWithoutGroups) SetWithoutGroups(true);
}

void CDlgProjAdmin::OnOK() {
  // Applying comes before the warning, because it brings the group count up to date that
  // WarnNoUserGroup tests. The dialog closes even if the warning appears.
  OnApply();
  WarnNoUserGroup();
  done(IDOK);
}

void CDlgProjAdmin::ToggleCategory(unsigned classBit) {
  // Only switching a class off can take the selected project out of the list, so only then are
  // unsaved edits asked about.
  const bool switchingOff = (muClassMask & classBit) != 0;
  if (switchingOff && pSelectedRecord() != nullptr) {
    bool discarded = false;
    if (!oAskSaveChanges(pSelectedRecord(), discarded)) {
      // The click has already flipped the button, so after Cancel it is pressed in again to match
      // the unchanged mask.
      pClassButton(classBit)->setChecked(true);
      return;
    }
    if (discarded) LoadRecord(miLoadedRecord);
    WarnNoUserGroup();
  }
  // Flips just this class: a mask of 7 and a bit of 2 give 5, and a second click gives 7 again.
  muClassMask ^= classBit;
  const SProject* loaded = pLoadedRecord();
  // The records are the same as before, so miLoadedRecord stays valid. Only if the loaded project
  // has dropped out of the list are its pages emptied.
  if (!oFillList(loaded ? loaded->miId : 0)) EmptyPages();
  UpdateShowButton();
}

void CDlgProjAdmin::ToggleWithoutGroups() {
  // The click has already changed the button, so the member just follows it.
  moWithoutGroups = mpWithoutGroups->isChecked();
  const SProject* loaded = pLoadedRecord();
  if (!oFillList(loaded ? loaded->miId : 0)) EmptyPages();
  UpdateShowButton();
}

void CDlgProjAdmin::keyPressEvent(QKeyEvent* event) {
  mProtocol.ClearRefusal();
  const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const auto count = static_cast<unsigned long>(mvPages.size());
  const auto step = [&](int by) {
    // Adding the page count first keeps the unsigned sum from falling below zero. With 7 tabs, a
    // step of 1 from the last one gives (6 + 7 + 2 - 1) % 7 = 0, the first.
    mpTabs->ActivatePage((mpTabs->uGetCurPage() + count + static_cast<unsigned long>(by + 1) - 1) % count);
  };
  if (modifiers == Qt::ControlModifier && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown)) {
    step(1);
  } else if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_PageUp) {
    mpTabs->ActivatePage((mpTabs->uGetCurPage() + count - 1) % count);
  } else if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_P) {
    mList.ExcelExport(true, nullptr, nullptr);
  } else if (modifiers == Qt::ShiftModifier && event->key() == Qt::Key_Backtab) {
    // Qt reports Shift+Tab as Key_Backtab. From the first of 7 tabs this gives (0 + 7 - 1) % 7 =
    // 6, the last.
    mpTabs->ActivatePage((mpTabs->uGetCurPage() + count - 1) % count);
  } else if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Delete) {
    OnDelete();
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    return;  // Enter does not close the administration
  } else {
    CDialogVX::keyPressEvent(event);
  }
}

// The dialog can open, rename or close the current project, so a modified TOC is dealt with first;
// if that step returns false, the administration does not open.
void RunProjectAdministration() {
  if (!admin_steps::oTocSaveModified()) return;
  CDlgProjAdmin dialog;
  dialog.DoModal();
}
