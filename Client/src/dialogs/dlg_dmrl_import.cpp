// The DMRL import dialog.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_dmrl_import.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>

#include <stdlib.h>

#include <filesystem>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "quillon/base/frame_report.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/dialogs/dlg_dmrl_select.h"
#include "quillon/dialogs/dmrl_import_core.h"
#include "quillon/operations/doc_list_kinds.h"
#include "quillon/model/data_module_file.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/operations/doc_action_list.h"
#include "quillon/operations/docum.h"
#include "quillon/server/list_calls.h"
#include "quillon/server/query_records.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free_value.h"

namespace quillon {

// The flag tells a result without any file list apart from a list that was delivered, which may be
// empty; the two marking methods depend on this.
struct SProjectDocuments {
  bool mbHasList = false;
  std::vector<CDocum> mvFiles;
};

namespace {

constexpr UINT kTemplateDmrlImport = 593;
constexpr DWORD kHelpDmrlImport = 145, kIconDmrlImport = 353;
constexpr std::int32_t kImportFlagsDmrl = 0x180;
// A mask of two bits; either of them in the project flags hides the box for the file extension.
constexpr std::uint32_t kXmlProject = 0x2 | 0x4;

// The states of the two boxes while the client runs, taken over on Close.
bool gbRememberedPrefix = false, gbRememberedExtension = false;

// The writer's lines go to the progress window.
class CProgressReportSink : public IFrameReportSink {
 public:
  // The message text takes four parameters. Missing ones stay empty and further ones are dropped:
  // with two given, the third and fourth are empty strings.
  void ReportMessage(DWORD code, DWORD messageId, const std::vector<std::wstring>& params) override {
    std::wstring p[4];
    for (std::size_t i = 0; i < params.size() && i < 4; ++i) p[i] = params[i];
    ReportToFrame(code, sGetErrorTextW(eGetUserLanguage(), MsgId{messageId}, p[0], p[1], p[2], p[3]));
  }
};

CProgressReportSink& rProgressSink() {
  // Static, so the reference given to the module writer in the dialog's constructor stays valid
  // for as long as the client runs.
  static CProgressReportSink sink;
  return sink;
}

// Shows the wait cursor for the length of a scope, including each early return. Qt keeps override
// cursors on a stack, so every set needs exactly one restore; a copy would restore twice and is
// therefore forbidden.
struct SWaitCursor {
  SWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~SWaitCursor() { QApplication::restoreOverrideCursor(); }
  SWaitCursor(const SWaitCursor&) = delete;
  SWaitCursor& operator=(const SWaitCursor&) = delete;
};

CMFCButtonVX* pIconButton(CDialogVX& dialog, int id, QStyle::StandardPixmap icon, DWORD tip) {
  auto* button = new CMFCButtonVX(&dialog);
  CWnd::SetDlgCtrlID(button, static_cast<UINT>(id));
  button->setIcon(dialog.style()->standardIcon(icon));
  button->setToolTip(QString::fromStdWString(sGetErrorTextW(eGetUserLanguage(), MsgId{tip})));
  return button;
}

}  // namespace

// mList holds the DMRL entries and gets a reader and a writer for them; mRows holds the visible
// rows. Each row carries the index of its entry, and that index links the two. The project flags
// are read once here and used for the whole life of the dialog.
CDlgDMRLImport::CDlgDMRLImport(CWnd* parent)
    : CDialogVX(kTemplateDmrlImport, kHelpDmrlImport, kIconDmrlImport, parent),
      muProjectFlags(static_cast<std::uint32_t>(rOpenProject().miFlags)),
      mList(new CDMRLFileExcel(static_cast<std::uint32_t>(rOpenProject().miFlags),
                               [this](const std::wstring& fileName, const std::vector<SDMRLSheet*>& sheets,
                                      std::size_t& chosen) { return oChooseDmrlSheet(fileName, sheets, chosen, this); }),
            new CDataModuleFile(rProgressSink())) {
  setWindowTitle(qsTemplateText(L"DMRL-Import", L"DMRL Import"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Datenmodule:", L"Data modules:"), this), 0, 0, 1, 3);
  mRows.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS);
  mRows.SetExtendedStyle(mRows.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mpView = new CSortListView(mRows, this);
  SetDlgCtrlID(mpView, 1468);
  layout->addWidget(mpView, 1, 0, 1, 3);
  auto* icons = new QVBoxLayout;
  mpNotInDmrl = pIconButton(*this, 1535, QStyle::SP_FileDialogContentsView, quillon_msg::kMarkAllModulesDoNot);
  mpNotInProject = pIconButton(*this, 1534, QStyle::SP_FileDialogInfoView, quillon_msg::kMarkAllModulesDoNotExist);
  mpSort = pIconButton(*this, 1544, QStyle::SP_ArrowUp, quillon_msg::kSortSelection);
  icons->addWidget(mpNotInDmrl), icons->addWidget(mpNotInProject), icons->addWidget(mpSort), icons->addStretch();
  layout->addLayout(icons, 1, 3);
  mpPrefix = new QCheckBox(qsTemplateText(L"Pr\u00e4fix: 'DMC-'", L"Prefix: 'DMC-'"), this);
  mpExtension = new QCheckBox(qsTemplateText(L"Dateiendung: '.sgml'", L"File extension: '.sgml'"), this);
  SetDlgCtrlID(mpPrefix, 1602), SetDlgCtrlID(mpExtension, 1603);
  layout->addWidget(mpPrefix, 2, 0), layout->addWidget(mpExtension, 2, 1);
  mpCount = new QLabel(this);
  SetDlgCtrlID(mpCount, 1532);
  mpImport = new QPushButton(qsTemplateText(L"Importieren...", L"Import..."), this);
  SetDlgCtrlID(mpImport, 1470);
  auto* close = new QPushButton(qsTemplateText(L"Schlie\u00dfen", L"Close"), this);
  SetDlgCtrlID(close, IDCANCEL);
  // Keeps Enter from triggering a button that merely has the focus or comes first, as Qt dialogs
  // otherwise do.
  for (QPushButton* button : {mpImport, close}) button->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(mpCount), bottom->addStretch(), bottom->addWidget(mpImport), bottom->addWidget(close);
  layout->addLayout(bottom, 3, 0, 1, 4);
  layout->setRowStretch(1, 1);
  connect(mpImport, &QPushButton::clicked, this, [this] { OnImport(); });
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpNotInDmrl, &QPushButton::clicked, this, [this] { OnMarkNotInDMRL(); });
  connect(mpNotInProject, &QPushButton::clicked, this, [this] { OnMarkNotInProject(); });
  connect(mpSort, &QPushButton::clicked, this, [this] { OnSortBySelection(); });
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnItemChanged(); });
  resize(720, 480);
}

// The view refers to mRows and is deleted while that member still exists, not later with the Qt
// children.
CDlgDMRLImport::~CDlgDMRLImport() { delete mpView; }

BOOL CDlgDMRLImport::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // In these projects the extension box has no meaning, so it is hidden and its remembered state
  // cleared. This has to happen before the states are put into the boxes below.
  if (muProjectFlags & kXmlProject) {
    mpExtension->hide();
    gbRememberedExtension = false;
  }
  mpPrefix->setChecked(gbRememberedPrefix);
  mpExtension->setChecked(gbRememberedExtension);
  mList.FillList(mRows);
  // The last column is known only after FillList has created the columns: with six of them this is
  // 5. OnSortBySelection writes its key there.
  miHiddenColumn = static_cast<int>(mRows.uGetCols()) - 1;
  mpView->SyncFromList();
  mpImport->setEnabled(false);
  mpSort->setEnabled(false);
  ShowCount();
  return TRUE;
}

// The Close button ends here, and this is where the states of the two boxes are saved for the next
// dialog.
void CDlgDMRLImport::OnCancel() {
  gbRememberedPrefix = mpPrefix->isChecked();
  gbRememberedExtension = mpExtension->isChecked();
  CDialogVX::OnCancel();
}

void CDlgDMRLImport::ShowCount() {
  mpCount->setEnabled(false);
  mpCount->setText(QString::fromStdWString(sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kDataModulesMarked},
                                                          std::to_wstring(mRows.GetItemCount()),
                                                          std::to_wstring(mRows.uGetSelectedCount()))));
}

// Import needs a selection and a document language other than 0; sorting needs only the selection.
void CDlgDMRLImport::OnItemChanged() {
  const bool any = mRows.uGetSelectedCount() > 0;
  mpImport->setEnabled(any && iDocLanguage() != 0);
  mpSort->setEnabled(any);
  ShowCount();
}

// Returns entry indexes, not row numbers. After sorting, row 0 may show entry 7, and then 7 is
// returned for it.
std::vector<std::int32_t> CDlgDMRLImport::vSelectedIndexes() const {
  std::vector<DWORD> rows;
  mRows.GetSelectedItems(rows);
  std::vector<std::int32_t> indexes;
  for (const DWORD row : rows) indexes.push_back(static_cast<std::int32_t>(mRows.GetItemData(static_cast<int>(row))));
  return indexes;
}

// The file name that the entry in this row would get with the present state of the boxes. Callers
// compare it with names in lower case. A hidden extension box counts as not checked.
std::wstring CDlgDMRLImport::sExpectedName(int row) const {
  const auto index = static_cast<std::size_t>(mRows.GetItemData(row));
  return sExpectedDmrlFileName(*mList.rvGetEntries()[index], muProjectFlags, mpPrefix->isChecked(),
                               mpExtension->isChecked() && !mpExtension->isHidden());
}

// Reads the project's documents from the server. False means that the call failed; true with
// mbHasList still false means that it delivered no list.
bool CDlgDMRLImport::oProjectDocuments(SProjectDocuments& documents) const {
  SDocListQuery query{};
  InitDocListQuery(query);
  query.miListKind = 1;
  query.mbDocuments = true;
  query.miFolderId = -1;
  query.miOptions = 2;
  SDocListResult result{};
  const bool read = oRpcGetDocList(rSession(), query, result);
  if (read && result.mpFiles != nullptr) {
    documents.mbHasList = true;
    for (std::int32_t i = 0; i < result.mpFiles->miCount; ++i) documents.mvFiles.emplace_back(result.mpFiles->pItems()[i]);
  }
  // All three parts are freed whether or not the call succeeded, which is why the result starts
  // out zeroed and there is no return before this point.
  RpcFreeValue(result.mpChoices);
  RpcFreeValue(result.mpColumns);
  RpcFreeValue(result.mpFiles);
  return read;
}

// Marks the rows whose module is missing from the project. If the documents cannot be read, the
// present selection stays.
void CDlgDMRLImport::OnMarkNotInProject() {
  SWaitCursor wait;
  SProjectDocuments documents;
  if (!oProjectDocuments(documents)) return;
  std::set<std::wstring> present;
  for (const CDocum& file : documents.mvFiles)
    if (file.miLanguage == iDocLanguage()) present.insert(sToLower(file.msFileName));
  for (int row = 0; row < mRows.GetItemCount(); ++row)
    mRows.SetItemSelected(row, !documents.mbHasList || present.count(sExpectedName(row)) == 0);
  mpView->SyncFromList();
  mpView->setFocus();
  OnItemChanged();
}

// The opposite question to OnMarkNotInProject: it looks for project documents that no entry of the
// list expects. These are not rows of this dialog, so its own marks are removed and the result
// goes to the main documents list.
void CDlgDMRLImport::OnMarkNotInDMRL() {
  SWaitCursor wait;
  for (int row = 0; row < mRows.GetItemCount(); ++row) mRows.SetItemSelected(row, false);
  mpView->SyncFromList();
  OnItemChanged();
  SProjectDocuments documents;
  if (!oProjectDocuments(documents)) return;
  IDocActionList* main = pGetImportTargetList(true);
  if (main == nullptr) return;
  // Cleared before the check for a list, so that ids from an earlier run do not remain when there
  // is nothing to compare.
  main->rUpdates().ClearSelectIDs();
  if (!documents.mbHasList) return;
  std::set<std::wstring> expected;
  // The names are collected in a set first, so each project document needs one lookup and not a
  // pass over all rows.
  for (int row = 0; row < mRows.GetItemCount(); ++row) expected.insert(sExpectedName(row));
  for (const CDocum& file : documents.mvFiles)
    if (expected.count(sToLower(file.msFileName)) == 0) main->rUpdates().AddSelectID(file.miFileID);
  // The main documents list selects them, the others unmarked, when it
  // takes its updates.
  ReportToFrame(kReportListUpdates, main);
}

// Writes the selection into the hidden column as "1" or "0" and sorts by that column, so the
// marked rows come together.
void CDlgDMRLImport::OnSortBySelection() {
  for (int row = 0; row < mRows.GetItemCount(); ++row)
    mRows.SetItemText(row, miHiddenColumn, mRows.oIsSelected(row) ? L"1" : L"0");
  mRows.SortAgain(static_cast<DWORD>(miHiddenColumn), false);
  mpView->SyncFromList();
  mpView->scrollToTop();
  mpView->setFocus();
}

// Runs in fixed steps: choose the issue, set the writer's context, create a folder, write the
// modules there and start the import. The selection is taken at the start and used unchanged
// throughout.
void CDlgDMRLImport::OnImport() {
  const std::vector<std::int32_t> indexes = vSelectedIndexes();
  if (indexes.empty()) return;
  CDlgDMRLSelS1000DVers issue(mList, indexes, muProjectFlags, this);
  // A function set in mfnRunIssueDialog replaces the modal call; either way only IDOK goes on.
  if ((mfnRunIssueDialog ? mfnRunIssueDialog(issue) : issue.DoModal()) != IDOK) return;
  // Must precede oCreateModules, whose writer depends on the project flags and the chosen issue.
  mList.SetWriterContext(SDmWriteContext{muProjectFlags, issue.uGetIssueCode()});
  // Each import writes into a folder of its own, removed by the import
  // worker after its last file.
  std::string pattern = (std::filesystem::temp_directory_path() / "zeran-dmrl-XXXXXX").string();
  // mkdtemp writes into the string it is given, replacing the six X by characters that make the
  // name unique, and creates the folder. After success the pattern therefore holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    ReportToFrame(kReportErrorLine, sGetErrorTextW(eGetUserLanguage(), fundel_msg::kFileCannotSaved, std::filesystem::path(pattern).wstring()));
    return;
  }
  const std::wstring folder = std::filesystem::path(pattern).wstring();
  if (!mList.oCreateModules(indexes, folder, mpPrefix->isChecked(), mpExtension->isChecked() && !mpExtension->isHidden(),
                            this)) {
    std::error_code ignored;
    // The worker has not been started yet, so the folder is removed here. The error code variant
    // is used so that a failed removal does not throw.
    std::filesystem::remove_all(std::filesystem::path(pattern), ignored);
    return;
  }
  // From this call on the folder belongs to the import worker and must not be removed here.
  StartImportFolders(true, folder, folder, this, kImportFlagsDmrl, true);
}

void CDlgDMRLImport::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_P) {
    mRows.ExcelExport(true, nullptr, nullptr);
    return;
  }
  // Selects in mRows first; SyncFromList then shows it in the view, and OnItemChanged brings
  // buttons and count up to date.
  if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_A) {
    for (int row = 0; row < mRows.GetItemCount(); ++row) mRows.SetItemSelected(row, true);
    mpView->SyncFromList();
    OnItemChanged();
  }
  CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
