// The attachment list windows: by type over the project, and of one file.
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dialog_widgets.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/date_formats.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/project_folders.h"
#include "quillon/dialogs/dlg_attach.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/review_calls.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace quillon {

namespace {

constexpr DWORD kHelpLists = 159;
// Type dialog controls.
constexpr int kTypeMark = 1657, kTypeExport = 1649, kTypeRead = 1648, kTypeDelete = 1650, kTypeListExport = 1653;
// File dialog controls.
constexpr int kFileImport = 1632, kFileExport = 1633, kFileRead = 1631, kFileReactivate = 1647, kFileDelete = 1634,
              kFileListExport = 1637;

std::wstring sTextOf(const wchar_t* text) { return rpcmain::sTextOf(text); }

// One set of list export settings for all windows by type, kept while the client runs; the windows
// of one file have their own below.
SListExportChoice& rTypeListExport() {
  static SListExportChoice choice;
  return choice;
}
SListExportChoice& rFileListExport() {
  static SListExportChoice choice;
  return choice;
}

// Lets the import code open and close the progress window without knowing the frame: both calls
// are turned into frame reports. Import passes an instance to oImportAttachment.
class CFrameProgress : public IAttachImportProgress {
 public:
  void Open() override {
    SProgressOpen open;
    open.msTitle = sToolText(quillon_msg::kAttachmentImport);
    open.miKind = 1;
    ReportToFrame(kReportOpenProgress, &open);
  }
  void Close() override { ReportToFrame(kReportCloseProgress, nullptr); }
};

}  // namespace

// --- shared -----------------------------------------------------------------

CDlgAttachList::CDlgAttachList(UINT templateId, CWnd* parent) : CDialogVX(templateId, kHelpLists, kDocDialogIcon, parent) {
  // The control id of the list depends on the template: 500, the window by type, gets 1651, and
  // the window of one file, 506, gets 1635.
  mpView = pReportList(*this, mList, templateId == 500 ? 1651 : 1635, false);
}

CDlgAttachList::~CDlgAttachList() {
  // The view works on mList, a member. Left to Qt's parent and child clean-up it would be
  // destroyed only after the members, so it is deleted here while mList still exists.
  delete mpView;
  FreeRpcAttachments(mpAttachments);
}

QPushButton* CDlgAttachList::pGetButton(int id) const {
  return pButtonIn(mButtons, id);
}

std::wstring CDlgAttachList::sDescriptionCell(const SAttachment& attachment) {
  return sReplCRLF(sTextOf(attachment.mpwText2), true);
}

std::wstring CDlgAttachList::sDateCell(const SAttachment& attachment) { return sGetDateLocW(attachment.mdTime, 2); }

// Reloads the whole window. The derived class decides through oFetch what is read and through
// vCells how a record is shown. Rows refer to records by index, so the record list and the rows
// have to be replaced together. If the fetch fails, the list stays empty and the buttons are still
// updated.
void CDlgAttachList::Refresh() {
  SDialogWaitCursor wait;
  // From here on, pointers returned earlier by vSelected are invalid, as they point into the freed
  // list.
  FreeRpcAttachments(mpAttachments);
  mList.DeleteAllItems();
  if (oFetch(mpAttachments)) {
    for (int i = 0; i < mpAttachments->miCount; ++i) {
      std::vector<std::wstring> cells = vCells(mpAttachments->pItems()[i]);
      // The raw time goes behind the visible cells as a number. By type there are seven visible
      // cells, so it becomes cell 7; for one file there are six, so it becomes cell 6. The
      // SetSortPos calls name these positions, so a new cell in vCells shifts them.
      cells.push_back(sGetStrDblW(mpAttachments->pItems()[i].mdTime));
      // The row carries its record index as data, so a selected row still leads to its record
      // after the user has sorted the list.
      AddIndexedRow(mList, std::move(cells), static_cast<std::size_t>(i));
    }
  }
  SortAndShow(mList, *mpView);
  UpdateButtons();
}

// The pointers refer to records owned by mpAttachments. They are valid until the next Refresh, so
// copy what is needed beyond that.
std::vector<const SAttachment*> CDlgAttachList::vSelected() const {
  std::vector<const SAttachment*> selected;
  for (const std::size_t index : vSelectedData(mList)) selected.push_back(&mpAttachments->pItems()[index]);
  return selected;
}

// Nothing is sent unless something is selected and the user answers Yes. Deleting means setting
// bit 0 of the record's flags while the other bits stay: 4 is sent as 5, and 5 stays 5. Refresh
// comes last because it frees the records that the loop reads.
void CDlgAttachList::DeleteSelected() {
  const std::vector<const SAttachment*> selected = vSelected();
  if (selected.empty() || iErrorAsk(quillon_msg::kReallyWantDeleteSelectedAttachments) != IDYES) return;
  for (const SAttachment* attachment : selected)
    oRpcSetAttachmentFlags(rSession(), attachment->miId, attachment->miNumber2 | 1);
  Refresh();
}

// The folder chooser starts at the folder remembered by the derived class and checks a choice with
// oIsExportFolderAllowed. Only a confirmed folder is remembered, and the selection is read after
// that.
void CDlgAttachList::ExportSelected() {
  CDlgFolder chooser(sToolText(quillon_msg::kAttachmentExport), eGetUserLanguage(), rsExportFolder(), KindIcon(), true, nullptr, false);
  chooser.SetHelpTopic(kHelpLists);
  chooser.SetTestFctn(&oIsExportFolderAllowed);
  if (chooser.DoModal() != IDOK) return;
  rsExportFolder() = chooser.sGetPathName();
  iExportAttachments(vSelected(), rsExportFolder());
}

// Plain Del works through the derived class's delete button, found by iDeleteButton, so the key
// obeys the same enabled state as the button. Del with a modifier and all other keys go to the
// list first and to the base dialog if the list does not take them.
void CDlgAttachList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    // Swallowed when deleting is not allowed.
    if (QPushButton* remove = pGetButton(iDeleteButton()); remove != nullptr && remove->isEnabled()) DeleteSelected();
    return;
  }
  if (!oListKey(event, mList, mpView, [this] { UpdateButtons(); })) CDialogVX::keyPressEvent(event);
}

// --- by type ----------------------------------------------------------------

int& CDlgAttachType::riKind() {
  // The choice between documents and graphics outlasts the window; the first window starts with
  // documents.
  static int kind = kAttachDocuments;
  return kind;
}

int& CDlgAttachType::riTypeId() {
  // The type shown last, kept between windows. FillTypes replaces it when another type ends up
  // selected, and -1 stands for no type.
  static int id = -1;
  return id;
}

std::wstring& CDlgAttachType::rsExportFolder() {
  // Filled from gsExportFolder at the first call and independent of it afterwards. The window of
  // one file remembers its folder separately.
  static std::wstring folder = gsExportFolder;
  return folder;
}

// Builds the controls around the list view that the base constructor has already made. No data is
// read here; that waits for OnInitDialog.
CDlgAttachType::CDlgAttachType(CWnd* parent) : CDlgAttachList(500, parent) {
  mpExportChoice = &rTypeListExport();
  setWindowTitle(qsTemplateText(L"Dateianh\u00e4nge", L"File Attachments"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(qsTemplateText(L"Angeh\u00e4ngte Dateien vom Typ:", L"Attached files of type:"), this));
  mpTypes = new QComboBox(this);
  SetDlgCtrlID(mpTypes, 1654);
  top->addWidget(mpTypes, 1);
  mpDocuments = new QRadioButton(this);
  SetDlgCtrlID(mpDocuments, 1655);
  oAddButtonITT(mpDocuments, eButDocuments, quillon_msg::kDocuments, &mTips, eGetUserLanguage());
  mpGraphics = new QRadioButton(this);
  SetDlgCtrlID(mpGraphics, 1656);
  oAddButtonITT(mpGraphics, eButDocuments2, quillon_msg::kGraphics50651, &mTips, eGetUserLanguage());
  top->addWidget(mpDocuments);
  top->addWidget(mpGraphics);
  // Buttons are stored under their control ids, which is how pGetButton and UpdateButtons find
  // them again.
  mButtons[kTypeMark] = pToolButton(*this, kTypeMark, eButDocuments, quillon_msg::kMarkDocumentsGraphics, mTips);
  mButtons[kTypeExport] = pToolButton(*this, kTypeExport, eButExport, quillon_msg::kExportAttachment, mTips);
  mButtons[kTypeRead] = pToolButton(*this, kTypeRead, eButRead, 0, mTips);
  mButtons[kTypeDelete] = pToolButton(*this, kTypeDelete, eButDelete, quillon_msg::kDeleteDeactivateDel, mTips);
  for (const int id : {kTypeMark, kTypeExport, kTypeRead, kTypeDelete}) top->addWidget(mButtons[id]);
  layout->addLayout(top);
  layout->addWidget(mpView, 1);
  auto* bottom = new QHBoxLayout;
  mButtons[kTypeListExport] = pTextButton(*this, kTypeListExport, qsTemplateText(L"Export...", L"Export..."));
  bottom->addWidget(mButtons[kTypeListExport]);
  bottom->addStretch();
  // The button has the id IDOK, but its click runs OnCancel: the window has nothing to confirm.
  QPushButton* close = pTextButton(*this, IDOK, qsToolText(fundel_msg::kClose));
  bottom->addWidget(close);
  layout->addLayout(bottom);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  // The comma keeps the order: the kind is stored first, because Refresh reads it through oFetch
  // and UpdateButtons.
  connect(mpDocuments, &QRadioButton::clicked, this, [this] { riKind() = kAttachDocuments, Refresh(); });
  connect(mpGraphics, &QRadioButton::clicked, this, [this] { riKind() = kAttachGraphics, Refresh(); });
  // Only a choice by the user gets here, so filling the combo box in FillTypes causes no extra
  // server call.
  connect(mpTypes, &QComboBox::activated, this, [this](int index) {
    riTypeId() = mpTypes->itemData(index).toInt();
    Refresh();
  });
  connect(mButtons[kTypeMark], &QPushButton::clicked, this, [this] { MarkFiles(); });
  connect(mButtons[kTypeExport], &QPushButton::clicked, this, [this] { ExportSelected(); });
  connect(mButtons[kTypeRead], &QPushButton::clicked, this, [this] {
    // Reading works on exactly one attachment; with none or several selected the click does
    // nothing.
    if (const auto selected = vSelected(); selected.size() == 1) oReadAttachment(*selected.front());
  });
  connect(mButtons[kTypeDelete], &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(mButtons[kTypeListExport], &QPushButton::clicked, this, [this] { ExportList(*this, mList, rTypeListExport()); });
  resize(760, 380);
}

CDlgAttachType::~CDlgAttachType() { FreeRpcAttachTypes(mpTypeList); }

// The order matters: columns before rows, then the kind allowed by the rights, then the type, and
// last Refresh, which uses both for its query.
BOOL CDlgAttachType::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // The order must match the cells returned by vCells. The number column is aligned to the right,
  // the others to the left.
  const std::tuple<DWORD, DWORD, eSortType> columns[] = {{50551, 180, eSortText}, {50687, 30, eSortText},
                                                         {50450, 120, eSortText}, {50495, 80, eSortText},
                                                         {50791, 60, eSortInt},   {50489, 90, eSortDouble},
                                                         {50534, 90, eSortText}};
  for (const auto& [title, width, sort] : columns)
    mList.iAddColumn(sToolText(title), width, sort, sort == eSortInt ? LVCFMT_RIGHT : LVCFMT_LEFT);
  // Counted from 0, column 5 is the date cell and 7 the raw time that Refresh appends to each row.
  mList.SetSortPos(5, 7);
  mList.SetHiddenCols(2);
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  // A rights value of 6 or more disables the button for that kind.
  mpDocuments->setEnabled(rUserRights().miDocuments < 6);
  mpGraphics->setEnabled(rUserRights().miGraphics < 6);
  // The remembered kind may not be open to this user, so iAttachKindShown settles it from the
  // rights. The result is taken over only at level 5 or below; otherwise neither button is checked
  // and the remembered kind stays.
  const int shown = iAttachKindShown(riKind(), rUserRights());
  if (iAttachRightsLevel(rUserRights(), shown) <= 5) {
    // setChecked raises no clicked signal, so the handlers connected in the constructor do not run
    // and the list is fetched just once, at the end.
    riKind() = shown;
    (shown == kAttachDocuments ? mpDocuments : mpGraphics)->setChecked(true);
  }
  FillTypes();
  Refresh();
  return TRUE;
}

// Refills the combo box and brings the remembered type in line with it. If the server call fails,
// the box stays empty and the remembered id is kept.
void CDlgAttachType::FillTypes() {
  FreeRpcAttachTypes(mpTypeList);
  mpTypes->clear();
  if (!oRpcAttachTypeList(rSession(), nullptr, mpTypeList)) return;
  for (int i = 0; i < mpTypeList->miCount; ++i)
    mpTypes->addItem(QString::fromStdWString(sAttachTypeText(mpTypeList->pItems()[i])), mpTypeList->pItems()[i].miId);
  // Looks up the remembered id in the new list. The id of the entry found is stored back
  // afterwards, so the query and the combo box agree even if the old type is gone.
  const int index = iAttachTypeIndex(mpTypeList->pItems(), mpTypeList->miCount, riTypeId());
  mpTypes->setCurrentIndex(index);
  // No type at all: -1 is asked for.
  riTypeId() = index < 0 ? -1 : mpTypeList->pItems()[index].miId;
}

bool CDlgAttachType::oFetch(SAttachmentList*& list) {
  // The 0 stands where the window of one file passes its file id; here the kind and the type
  // narrow the result instead.
  return oRpcGetAttachments(rSession(), rActiveLabel().miId, 0, riKind(), riTypeId(), list);
}

std::vector<std::wstring> CDlgAttachType::vCells(const SAttachment& a) const {
  // Guards the table access: 0 to 6 are used as they are, and anything else, such as -1 or 7,
  // falls back to entry 0.
  const int language = a.miNumber4 >= 0 && a.miNumber4 < 7 ? a.miNumber4 : 0;
  return {sTextOf(a.mpwText5), gppcLangShortW[language], sTextOf(a.mpwText1), sDescriptionCell(a),
          std::to_wstring(a.miNumber1), sDateCell(a), sTextOf(a.mpwText3)};
}

// Runs after each Refresh and each change of the selection. The decision depends on the number of
// selected rows and the rights for the current kind.
void CDlgAttachType::UpdateButtons() {
  const SAttachButtons buttons =
      AttachTypeButtons(static_cast<int>(mList.uGetSelectedCount()), iAttachRightsLevel(rUserRights(), riKind()));
  mButtons[kTypeMark]->setEnabled(buttons.moMarkOrExport);
  mButtons[kTypeExport]->setEnabled(buttons.moMarkOrExport);
  mButtons[kTypeRead]->setEnabled(buttons.moRead);
  mButtons[kTypeListExport]->setEnabled(buttons.moListExport);
  mButtons[kTypeDelete]->setEnabled(buttons.moDelete);
}

// Selects the files that own the selected attachments in the main list of the current kind. If
// there is no such list, nothing happens.
void CDlgAttachType::MarkFiles() {
  CDocumListCtrl* list = rGetListPanes().pMainList(riKind() == kAttachDocuments);
  if (list == nullptr) return;
  std::vector<std::int32_t> ids;
  for (const auto& [fileId, file] : MarkAttachedFiles(vSelected())) ids.push_back(fileId);
  list->DeselectAll();
  // Ids from an earlier request must go before new ones are added, or SelectIDs would mark those
  // files too.
  list->ClearSelectIDs();
  for (const std::int32_t id : ids) list->AddSelectID(id);
  list->SelectIDs(true);
}

// --- of one file ------------------------------------------------------------

std::wstring& CDlgFileAttach::rsExportFolder() {
  // Separate from the folder of the window by type, though both start from gsExportFolder.
  static std::wstring folder = gsExportFolder;
  return folder;
}

// The context of current version, deactivated list and administration right is fixed here for the
// life of the window, whereas UpdateButtons asks for the rights level each time.
CDlgFileAttach::CDlgFileAttach(int fileId, int objectKind, bool isCurrentVersion, const std::wstring& fileName,
                               int version, bool inDeactivatedList, CWnd* parent)
    : CDlgAttachList(506, parent), miFileId(fileId), miObjectKind(objectKind),
      mContext{isCurrentVersion, inDeactivatedList, rUserRights().mbAdministration}, msFileName(fileName),
      miVersion(version) {
  mpExportChoice = &rFileListExport();
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(qsTemplateText(L"Liste der angeh\u00e4ngten Dateien:", L"List of attached files:"), this));
  top->addStretch();
  mButtons[kFileImport] = pToolButton(*this, kFileImport, eButImport, quillon_msg::kImportNewAttachment, mTips);
  mButtons[kFileExport] = pToolButton(*this, kFileExport, eButExport, quillon_msg::kExportAttachment, mTips);
  mButtons[kFileRead] = pToolButton(*this, kFileRead, eButRead, 0, mTips);
  mButtons[kFileReactivate] = pToolButton(*this, kFileReactivate, eButUndo, quillon_msg::kReactivate, mTips);
  mButtons[kFileDelete] = pToolButton(*this, kFileDelete, eButDelete, quillon_msg::kDeleteDeactivateDel, mTips);
  for (const int id : {kFileImport, kFileExport, kFileRead, kFileReactivate, kFileDelete}) top->addWidget(mButtons[id]);
  layout->addLayout(top);
  layout->addWidget(mpView, 1);
  auto* bottom = new QHBoxLayout;
  auto* kind = new QLabel(this);
  SetDlgCtrlID(kind, 1646);
  kind->setPixmap(KindIcon().pixmap(16, 16));
  bottom->addWidget(kind);
  mButtons[kFileListExport] = pTextButton(*this, kFileListExport, qsTemplateText(L"Export...", L"Export..."));
  bottom->addWidget(mButtons[kFileListExport]);
  bottom->addStretch();
  QPushButton* close = pTextButton(*this, IDOK, qsToolText(fundel_msg::kClose));
  bottom->addWidget(close);
  layout->addLayout(bottom);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mButtons[kFileImport], &QPushButton::clicked, this, [this] { Import(); });
  connect(mButtons[kFileExport], &QPushButton::clicked, this, [this] { ExportSelected(); });
  connect(mButtons[kFileRead], &QPushButton::clicked, this, [this] {
    if (const auto selected = vSelected(); selected.size() == 1) oReadAttachment(*selected.front());
  });
  connect(mButtons[kFileReactivate], &QPushButton::clicked, this, [this] { ReactivateSelected(); });
  connect(mButtons[kFileDelete], &QPushButton::clicked, this, [this] {
    DeleteSelected();
    moChanged = true;
  });
  connect(mButtons[kFileListExport], &QPushButton::clicked, this, [this] { ExportList(*this, mList, rFileListExport()); });
  resize(700, 340);
}

// Kinds 1, 2 and 4 have icons of their own; any other value gets 1046. The icon also serves the
// folder chooser of the export.
QIcon CDlgFileAttach::KindIcon() const {
  return hGetIconRes16(miObjectKind == 1 ? 1048 : miObjectKind == 2 ? 1049 : miObjectKind == 4 ? 1050 : 1046);
}

BOOL CDlgFileAttach::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // Version -1 selects the title without a version number; with version 3 the second text is used
  // and receives "3".
  setWindowTitle(QString::fromStdWString(
      miVersion == -1 ? sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kFileAttachments50452}, msFileName)
                      : sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kFileAttachmentsVersion}, msFileName, std::to_wstring(miVersion))));
  // One column for each cell of vCells, in the same order. There are six here because the type and
  // language columns of the other window are replaced by a single one.
  const std::tuple<DWORD, DWORD, eSortType> columns[] = {{50716, 180, eSortText}, {50456, 120, eSortText},
                                                         {50495, 100, eSortText}, {50791, 60, eSortInt},
                                                         {50489, 90, eSortDouble}, {50534, 100, eSortText}};
  for (const auto& [title, width, sort] : columns)
    mList.iAddColumn(sToolText(title), width, sort, sort == eSortInt ? LVCFMT_RIGHT : LVCFMT_LEFT);
  // One less than in the window by type, as there is one column fewer: 4 is the date cell and 6
  // the appended raw time.
  mList.SetSortPos(4, 6);
  mList.SetHiddenCols(2);
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  Refresh();
  return TRUE;
}

bool CDlgFileAttach::oFetch(SAttachmentList*& list) {
  // The file id narrows the query here, and 0 is passed for the type, where the window by type
  // passes its chosen id.
  return oRpcGetAttachments(rSession(), rActiveLabel().miId, miFileId, miObjectKind, 0, list);
}

std::vector<std::wstring> CDlgFileAttach::vCells(const SAttachment& a) const {
  return {sTextOf(a.mpwText1), sTextOf(a.mpwText4), sDescriptionCell(a), std::to_wstring(a.miNumber1), sDateCell(a),
          sTextOf(a.mpwText3)};
}

// Reads the selected records and not just their number, because with a single one its bit 0, set
// for a deactivated attachment, influences the result.
void CDlgFileAttach::UpdateButtons() {
  const auto selected = vSelected();
  const SAttachButtons buttons =
      FileAttachButtons(static_cast<int>(selected.size()), iAttachRightsLevel(rUserRights(), miObjectKind), mContext,
                        selected.size() == 1 && (selected.front()->miNumber2 & 1) != 0);
  // Import does not depend on the selection. It needs the current version, a rights level below 5
  // and an active label id of 0; delete and reactivate share the last condition.
  mButtons[kFileImport]->setEnabled(mContext.moCurrentVersion && iAttachRightsLevel(rUserRights(), miObjectKind) < 5 &&
                                    rActiveLabel().miId == 0);
  mButtons[kFileExport]->setEnabled(buttons.moMarkOrExport);
  mButtons[kFileRead]->setEnabled(buttons.moRead);
  mButtons[kFileListExport]->setEnabled(buttons.moListExport);
  mButtons[kFileDelete]->setEnabled(buttons.moDelete && rActiveLabel().miId == 0);
  mButtons[kFileReactivate]->setEnabled(buttons.moReactivate && rActiveLabel().miId == 0);
}

// Asks for the file, hands it to the import and then selects the new row. A cancelled question
// leaves everything as it was, including moChanged.
void CDlgFileAttach::Import() {
  CDlgFileAttachImport question(this);
  if (question.DoModal() != IDOK) return;
  int typeId = -1;
  std::wstring path, description;
  question.GetData(typeId, path, description);
  moChanged = true;
  CFrameProgress progress;
  std::wstring name;
  // Only the name part is needed, to find the row later: the list shows attachment names in column
  // 0.
  SplitPath(path.c_str(), nullptr, &name);
  if (oImportAttachment(typeId, path, description, miObjectKind, miFileId, progress)) {
    Refresh();
    // The new row exists only after Refresh. The selection is made in mList, and SyncFromList then
    // carries it over to the visible view.
    mList.uSelectListEntry(name, 0);
    mpView->SyncFromList();
  }
}

// Reverses DeleteSelected by clearing bit 0 of the flags and leaving the rest: 5 is sent as 4.
void CDlgFileAttach::ReactivateSelected() {
  const auto selected = vSelected();
  if (selected.empty() || iErrorAsk(quillon_msg::kReallyWantReactivateSelectedAttachments) != IDYES) return;
  std::vector<std::wstring> names;
  for (const SAttachment* attachment : selected) {
    oRpcSetAttachmentFlags(rSession(), attachment->miId, attachment->miNumber2 & ~1);
    // The names are copied because Refresh frees the records; afterwards they are used to select
    // the same attachments again.
    names.push_back(sTextOf(attachment->mpwText1));
  }
  Refresh();
  mList.oSelectListEntry(names, 0);
  mpView->SyncFromList();
  moChanged = true;
}

}  // namespace quillon
