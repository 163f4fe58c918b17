// The DTD administration dialog.
#include "quillon/admin/dlg_dtd_admin.h"

#include <QFileDialog>
#include <QIcon>
#include <QPushButton>

#include <filesystem>
#include <system_error>

#include "dlg_server_admin_widgets.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/text_tests.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/list_calls.h"
#include "quillon/tools/dtd_transfer.h"
#include "rpcmain/free_value.h"

namespace {

constexpr int kDtdListId = 1298, kDtdNewId = 1004, kDtdEditId = 1061, kDtdDeleteId = 1136;
// Cell 5 is the hidden id behind the five visible columns 0 to 4.
constexpr int kDtdImportId = 1155, kDtdExportId = 1006, kDtdIdCell = 5;

// Adapts the two transfer functions to the order of arguments used in this dialog: both take their
// parameters in a different order.
SDtdTransfer ToolsTransfer() {
  return {[](const std::wstring& baseFolder, const std::wstring& dtdName, const std::vector<std::wstring>& files) {
            return oUploadDtdFiles(files, baseFolder, dtdName);
          },
          [](const std::wstring& serverFolder, const std::wstring& localFolder) {
            return oDownloadServerFolder(localFolder, serverFolder);
          }};
}

// One transfer for the whole process, made on first use and replaced through SetDtdTransfer.
SDtdTransfer& rDtdTransfer() {
  static SDtdTransfer transfer = ToolsTransfer();
  return transfer;
}

// The folders last chosen, for the whole run of the client.
std::optional<std::wstring>& rLastExportFolder() {
  // Empty until the first choice; until then the callers start in the configured folder.
  static std::optional<std::wstring> folder;
  return folder;
}
std::optional<std::wstring>& rLastUploadFolder() {
  static std::optional<std::wstring> folder;
  return folder;
}

// Gives a record a writable pointer into the string without handing over ownership. The string
// must stay alive and unchanged until the call with the record has returned.
wchar_t* pwText(std::wstring& text) { return text.data(); }

// An empty result means that the user cancelled, which differs from a chosen empty path.
std::optional<std::wstring> oChooseFolder(DWORD title, const std::wstring& start) {
  CDlgFolder folder(sAdminMessage(title), eGetUserLanguage(), start, QIcon(), true, nullptr, false);
  folder.SetHelpTopic(29);
  if (folder.DoModal() != IDOK) return std::nullopt;
  return folder.sGetPathName();
}

std::optional<std::wstring> oChooseCatalog(const std::wstring& baseFolder) {
  const QString file = QFileDialog::getOpenFileName(nullptr, qAdminText(sAdminMessage(quillon_msg::kSelectCatalogSchemaFile)),
                                                    qAdminText(baseFolder), QStringLiteral("Catalog Files (*.soc)"));
  if (file.isEmpty()) return std::nullopt;
  return file.toStdWString();
}

// If the user has earlier chosen not to be asked again, the answer is IDOK without a dialog.
int iAskFolderNotEmpty() {
  CDlgMsgBox box(eGetUserLanguage(), 307, 50784, sAdminMessage(quillon_msg::kTargetDirectoryNotEmptyFiles), 1057);
  if (box.oDontAskAgain(50004, &gsetDontAskAgain)) return IDOK;
  return box.DoModal();
}

// With the error code, a folder that cannot be opened yields the end iterator and so counts as
// having no entries, instead of throwing.
bool oFolderHasEntries(const std::wstring& folder) {
  std::error_code error;
  return std::filesystem::directory_iterator(folder, error) != std::filesystem::directory_iterator();
}

}  // namespace

// A transfer without an upload function brings back the default pair; the download function is not
// examined.
void SetDtdTransfer(SDtdTransfer transfer) {
  rDtdTransfer() = transfer.fnUploadDtdFolder ? std::move(transfer) : ToolsTransfer();
}

CDlgDtdAdmin::CDlgDtdAdmin(CWnd* parent) : CDialogVX(504, 29, 353, parent) {
  SetTemplateSize(480, 200);
  setWindowTitle(qAdminText(eGetUserLanguage() == eLangGerman ? L"Administration der DTDs / Schemas"
                                                              : L"Administration of DTDs / Schemas"));
  mpListView = pAdminListView(*this, mList, kDtdListId, QRect(7, 7, 436, 164));
  // A tip of 0 makes a button with text alone: the icon argument is then ignored. The others get
  // an icon and a tooltip. Without auto default, Enter does not press a button merely because it
  // has the focus.
  auto button = [this](int id, const QString& text, QStyle::StandardPixmap icon, DWORD tip, const QRect& place) {
    auto* push = new QPushButton(text, this);
    SetDlgCtrlID(push, id);
    if (tip) {
      push->setIcon(style()->standardIcon(icon));
      push->setToolTip(qAdminText(sAdminMessage(tip)));
    }
    push->setGeometry(MapDialogRect(place.x(), place.y(), place.width(), place.height()));
    push->setAutoDefault(false);
    return push;
  };
  connect(button(kDtdNewId, {}, QStyle::SP_FileDialogNewFolder, 39065, QRect(449, 7, 24, 16)),
          &QAbstractButton::clicked, this, [this] { OnNew(); });
  connect(button(kDtdEditId, {}, QStyle::SP_FileDialogDetailedView, 39072, QRect(449, 27, 24, 16)),
          &QAbstractButton::clicked, this, [this] { OnEdit(); });
  connect(button(kDtdDeleteId, {}, QStyle::SP_TrashIcon, 39071, QRect(449, 47, 24, 16)), &QAbstractButton::clicked,
          this, [this] { OnDelete(); });
  const bool german = eGetUserLanguage() == eLangGerman;
  connect(button(kDtdImportId, german ? QStringLiteral("Importieren...") : QStringLiteral("Import..."),
                 QStyle::SP_ArrowUp, 0, QRect(7, 178, 60, 14)),
          &QAbstractButton::clicked, this, [this] { OnImport(); });
  connect(button(kDtdExportId, german ? QStringLiteral("Exportieren...") : QStringLiteral("Export..."),
                 QStyle::SP_ArrowDown, 0, QRect(70, 178, 60, 14)),
          &QAbstractButton::clicked, this, [this] { OnExport(); });
  pAdminCloseButton(*this, QRect(418, 178, 55, 14));
  // A double click arrives in OnEdit even while the edit button is disabled, so OnEdit checks the
  // button itself.
  connect(mpListView, &QAbstractItemView::doubleClicked, this, [this] { OnEdit(); });
  connect(mpListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
}

// The view is deleted while mList still exists; the records can go last, since the rows hold their
// own texts.
CDlgDtdAdmin::~CDlgDtdAdmin() {
  delete mpListView;
  FreeDtds();
}

void CDlgDtdAdmin::FreeDtds() {
  RpcFreeValue(mpDtds);
  mpDtds = nullptr;
}

BOOL CDlgDtdAdmin::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mList.DeleteAllColumns();
  // The rows get six texts for five columns; the sixth is the id that pSelected reads.
  mList.SetHiddenCols(1);
  mList.iAddColumn(sAdminMessage(quillon_msg::kName50716), 100, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kType), 56, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kCatalog), 94, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kExtractionGraphics), 130, eSortText);
  mList.iAddColumn(L"S1000D", 55, eSortText);
  // The list is filled before the buttons are set, and nothing is selected yet, so only New stays
  // usable among the buttons that depend on a record.
  oRefreshDtdList(nullptr);
  EnableButtons(false, false);
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  for (int id : {kDtdNewId, kDtdEditId, kDtdDeleteId}) sizeable.AddControl(pControl(id), 1);
  sizeable.AddControl(mpListView, 12);
  for (int id : {kDtdImportId, kDtdExportId}) sizeable.AddControl(pControl(id), 2);
  sizeable.AddControl(pControl(IDCANCEL), 3);
  return TRUE;
}

// Sends a record and replaces mpDtds with the answer, but leaves the visible rows alone. The old
// list is freed before the call, so the texts of the record must not point into it. The copy of
// the record is shallow and does not help there.
bool CDlgDtdAdmin::oStore(SDtd record, bool* answeredWithMessage) {
  FreeDtds();
  bool message = false;
  const bool stored = oRpcDtdList(rSession(), &record, mpDtds, &message);
  if (answeredWithMessage) *answeredWithMessage = message;
  return stored;
}

// One server call both stores the record and returns the new list; null just reads. The texts of
// the record must not belong to mpDtds, which is freed first. True means stored and answered
// without a message, so a caller can get false although the rows are up to date.
bool CDlgDtdAdmin::oRefreshDtdList(const SDtd* record) {
  mList.DeleteAllItems();
  FreeDtds();
  bool message = false;
  bool stored = oRpcDtdList(rSession(), record, mpDtds, &message);
  bool read = stored;
  if (!stored) {
    // The store failed, but the rows are already cleared, so the list is read again without the
    // record. The result still reports the failure.
    FreeDtds();
    read = oRpcDtdList(rSession(), nullptr, mpDtds);
  }
  if (read && mpDtds) {
    const eLanguage language = eGetUserLanguage();
    for (std::int32_t i = 0; i < mpDtds->miCount; ++i) {
      // Rows are added in the order of the records; oSelectDtd relies on this.
      const SDtd& dtd = mpDtds->pItems()[i];
      mList.AddItem(std::vector<std::wstring>{sAdminText(dtd.mpwName), sDtdTypeText(dtd.miNumber),
                                              sAdminText(dtd.mpwText2), sAdminText(dtd.mpwText3),
                                              sGetErrorTextW(language, dtd.miNumber & eDtdS1000D ? fundel_msg::kYes : fundel_msg::kNo),
                                              std::to_wstring(dtd.miId)});
    }
  }
  mpListView->SyncFromList();
  return stored && !message;
}

// Uses the record index as the row number, which holds right after oRefreshDtdList and no longer
// once the user has sorted by a column. Returns false if the id is not in the list, for example
// after a deletion.
bool CDlgDtdAdmin::oSelectDtd(std::int32_t id) {
  for (std::int32_t i = 0; mpDtds && i < mpDtds->miCount; ++i) {
    if (mpDtds->pItems()[i].miId != id) continue;
    mList.SelectItem(i);
    mpListView->SyncFromList();
    OnSelectionChanged();
    return true;
  }
  return false;
}

// Finds the record through the hidden id of the first selected row, so sorting does no harm. The
// result points into mpDtds and is invalid after the next refresh: callers copy what they need
// before that.
const SDtd* CDlgDtdAdmin::pSelected() const {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  if (rows.empty() || !mpDtds) return nullptr;
  // The added 0 lets an empty cell read as id 0 instead of throwing.
  const std::int32_t id = std::stoi(L"0" + mList.GetItemText(static_cast<int>(rows.front()), kDtdIdCell));
  for (std::int32_t i = 0; i < mpDtds->miCount; ++i)
    if (mpDtds->pItems()[i].miId == id) return &mpDtds->pItems()[i];
  return nullptr;
}

// Export needs a selection. The actions that change a record also need one that is not built in.
void CDlgDtdAdmin::EnableButtons(bool selected, bool builtIn) {
  pControl(kDtdExportId)->setEnabled(selected);
  for (int id : {kDtdImportId, kDtdEditId, kDtdDeleteId}) pControl(id)->setEnabled(selected && !builtIn);
}

void CDlgDtdAdmin::OnSelectionChanged() {
  const SDtd* selected = pSelected();
  EnableButtons(selected != nullptr, selected && oIsBuiltInDtd(sAdminText(selected->mpwName)));
}

// Works in two steps, because the upload runs against a record that already exists: first a record
// with name and extraction is created to get an id, then the files are uploaded, and at last the
// catalog and the flags are stored under that id. If a later step fails, the record is removed.
void CDlgDtdAdmin::OnNew() {
  // The edit dialog asks pSelected() when it checks its fields. Without a selection it passes id
  // 0, as fits a new record.
  mList.UnmarkAll();
  mpListView->SyncFromList();
  CDlgDtdEdit edit(0, this);
  if ((mfnRunEdit ? mfnRunEdit(edit) : edit.DoModal()) != IDOK) return;
  // The new record is the id the list did not hold before: another
  // administrator's newer DTD must not receive this upload.
  const std::set<std::int32_t> before = DtdIds(mpDtds);
  std::wstring name = edit.msName, extraction = edit.msExtraction, catalog;
  // Id 0 asks for a new record; the catalog and the flags are not known yet.
  SDtd created{0, pwText(name), nullptr, pwText(extraction), 0};
  if (!oRefreshDtdList(&created)) return;
  const std::int32_t id = iNewDtdId(before, mpDtds);
  // With id 0 there is no new record to go on with, and storing with it would create another one.
  if (id == 0) return;
  oSelectDtd(id);
  // The same texts again, now with the id, so this changes the record instead of adding one.
  SDtd record{id, pwText(name), nullptr, pwText(extraction), 0};
  // For a schema no catalog is asked for and the string stays empty.
  if (oUploadDtdFiles(name, &catalog, edit.moSchema)) {
    record.mpwText2 = pwText(catalog);
    record.miNumber = (edit.moSchema ? eDtdSchema : 0) | (edit.moS1000D ? eDtdS1000D : 0);
  } else {
    record.mpwName = nullptr;  // the record made above goes again
  }
  if (!oRefreshDtdList(&record)) {
    // A record with an id but no name is a deletion, as in OnDelete. This takes back the record
    // whose second store did not succeed.
    record.mpwName = nullptr;
    oRefreshDtdList(&record);
  } else {
    oSelectDtd(id);
  }
  // After a removal the id is not found and nothing is selected, so the buttons still show the
  // state of the vanished row.
  if (!pSelected()) EnableButtons(false, false);
}

// Fills the dialog from the selected record and stores the result under the same id.
void CDlgDtdAdmin::OnEdit() {
  const SDtd* selected = pSelected();
  if (!pControl(kDtdEditId)->isEnabled() || !selected) return;
  // Copied now, because the refresh below frees the list that selected points into.
  const std::int32_t id = selected->miId, oldFlags = selected->miNumber;
  CDlgDtdEdit edit(id, this);
  edit.msName = sAdminText(selected->mpwName);
  edit.msCatalog = sAdminText(selected->mpwText2);
  edit.msExtraction = sAdminText(selected->mpwText3);
  // Two bits of the flags become check boxes; the old flags go along when the new value is built,
  // since they may hold other bits such as eDtdReimported.
  edit.moSchema = (oldFlags & eDtdSchema) != 0;
  edit.moS1000D = (oldFlags & eDtdS1000D) != 0;
  if ((mfnRunEdit ? mfnRunEdit(edit) : edit.DoModal()) != IDOK) return;
  // The pointers lead into the strings of the dialog object, which lives until the end of this
  // method.
  SDtd record{id, pwText(edit.msName), pwText(edit.msCatalog), pwText(edit.msExtraction),
              iEditedDtdFlags(oldFlags, edit.moSchema, edit.moS1000D)};
  const bool stored = oRefreshDtdList(&record);
  if (!stored || !oSelectDtd(id)) {
    pControl(kDtdEditId)->setEnabled(false);
    pControl(kDtdDeleteId)->setEnabled(false);
  }
}

// The Delete key comes here without going through the button, so the button's state is checked to
// keep built-in records from being deleted.
void CDlgDtdAdmin::OnDelete() {
  const SDtd* selected = pSelected();
  if (!pControl(kDtdDeleteId)->isEnabled() || !selected) return;
  const std::int32_t id = selected->miId;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteDTD, sAdminText(selected->mpwName)) != IDYES) return;
  // The id with null texts tells the server to delete the record.
  SDtd record{id, nullptr, nullptr, nullptr, 0};
  oRefreshDtdList(&record);
  // If the record is still there, it is selected again and the buttons follow it; otherwise there
  // is no selection left.
  if (!oSelectDtd(id)) EnableButtons(false, false);
}

// Uploads the files of an existing record again and then tells the server about it with the flag
// eDtdReimported.
void CDlgDtdAdmin::OnImport() {
  const SDtd* selected = pSelected();
  if (!selected || oIsBuiltInDtd(sAdminText(selected->mpwName))) return;
  // A shallow copy: its texts still belong to mpDtds, so that list must not be freed before the
  // call below has returned.
  SDtd record = *selected;
  // The null catalog skips the question for a catalog file, and the stored one is kept.
  if (!oUploadDtdFiles(sAdminText(record.mpwName), nullptr, (record.miNumber & eDtdSchema) != 0)) return;
  record.miNumber |= eDtdReimported;
  // The answer goes to a list of its own and is freed at once. Passing mpDtds through
  // oRefreshDtdList would free the texts that the record points to.
  SDtdList* discarded = nullptr;
  oRpcDtdList(rSession(), &record, discarded);
  RpcFreeValue(discarded);
}

// Available for built-in records too, since it changes nothing on the server.
void CDlgDtdAdmin::OnExport() {
  const SDtd* selected = pSelected();
  if (!selected) return;
  const std::wstring name = sAdminText(selected->mpwName);
  auto& remembered = rLastExportFolder();
  const std::optional<std::wstring> folder =
      (mfnChooseFolder ? mfnChooseFolder : oChooseFolder)(50524, remembered.value_or(gsExportFolder));
  if (!folder) return;
  // Remembered before the question about a folder that is not empty, so the choice is offered
  // again even if the user stops there.
  remembered = *folder;
  if (oFolderHasEntries(*folder) && (mfnAskFolderNotEmpty ? mfnAskFolderNotEmpty() : iAskFolderNotEmpty()) != IDOK)
    return;
  // The server path is relative: the name Book gives ..\DTDs\Book.
  rDtdTransfer().fnDownloadServerFolder(L"..\\DTDs\\" + name, *folder);
}

// Asks for the folder, if needed for the catalog, and for a confirmation, then hands the files to
// the transfer. Cancelling at one of these points returns false, just as a failed upload does, and
// OnNew then removes its record.
bool CDlgDtdAdmin::oUploadDtdFiles(const std::wstring& name, std::wstring* catalog, bool schema) {
  auto& remembered = rLastUploadFolder();
  const std::optional<std::wstring> base =
      (mfnChooseFolder ? mfnChooseFolder : oChooseFolder)(50525, remembered.value_or(gsImportDocFolder));
  if (!base) return false;
  remembered = *base;
  if (catalog && !schema) {
    // Repeats until the file lies directly in the base folder or the user cancels. With the base
    // C:\dtd, C:\dtd\sub\a.soc is refused, while C:\dtd\a.soc stores a.soc, without the folder.
    for (;;) {
      const std::optional<std::wstring> file = (mfnChooseCatalog ? mfnChooseCatalog : oChooseCatalog)(*base);
      if (!file) return false;
      const std::filesystem::path path(*file);
      if (oCompEqualNoCase(path.parent_path().wstring(), std::filesystem::path(*base).wstring())) {
        *catalog = path.filename().wstring();
        break;
      }
      oErrorMsg(quillon_msg::kCatalogFileMustLocatedBase);
    }
  }
  // The base folder is counted as well: with two subfolders the question names three folders.
  std::vector<std::wstring> folders{*base}, files;
  std::error_code error;
  // Both the start and the increment report through the error code, so a folder that cannot be
  // read ends the walk without an exception.
  for (auto it = std::filesystem::recursive_directory_iterator(*base, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory()) folders.push_back(it->path().wstring());
    if (it->is_regular_file()) files.push_back(it->path().wstring());
  }
  if (iErrorOKCancel(quillon_msg::kFileSFromDirectoryS, std::to_wstring(files.size()), std::to_wstring(folders.size())) != IDOK) return false;
  return rDtdTransfer().fnUploadDtdFolder(*base, name, files);
}

// Delete goes to OnDelete, which does its own checks; the remaining keys are offered to the list
// and then to the dialog.
void CDlgDtdAdmin::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Delete) {
    OnDelete();
    return;
  }
  if (oAdminListKey(event, mList)) return;
  CDialogVX::keyPressEvent(event);
}
