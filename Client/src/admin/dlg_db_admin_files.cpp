// The database files dialog.
#include "quillon/admin/dlg_db_admin_files.h"

#include <QLabel>

#include "dlg_server_admin_widgets.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/admin/dlg_server_admin_core.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/server_calls.h"
#include "rpcmain/free_value.h"

namespace {

// Cell 3 lies behind the three visible columns and holds the index of the finding.
constexpr int kFindingListId = 1301, kFindingIndexCell = 3;

}  // namespace

CDlgDBAdminFiles::CDlgDBAdminFiles(CWnd* parent) : CDialogVX(502, 136, 353, parent) {
  SetTemplateSize(420, 240);
  setWindowTitle(qAdminText(eGetUserLanguage() == eLangGerman ? L"Administration der Datenbankdateien"
                                                              : L"Administration of Database Files"));
  auto* label = new QLabel(qAdminText(eGetUserLanguage() == eLangGerman
                                          ? L"Dateien, die im Dateisystem der Datenbank fehlen oder nicht referenziert sind:"
                                          : L"Files, missing in the filesystem of database or not referenced:"),
                           this);
  label->setGeometry(MapDialogRect(7, 7, 406, 10));
  mpListView = pAdminListView(*this, mList, kFindingListId, QRect(7, 19, 406, 194));
  pAdminCloseButton(*this, QRect(358, 219, 55, 14));
}

// The view goes first because it shows mList. Left to Qt, it would be deleted as a child widget
// after the member list is gone.
CDlgDBAdminFiles::~CDlgDBAdminFiles() {
  delete mpListView;
  FreeFindings();
}

// The reset to null lets FillFileList and the destructor both call this without freeing a list
// twice.
void CDlgDBAdminFiles::FreeFindings() {
  RpcFreeValue(mpFindings);
  mpFindings = nullptr;
}

BOOL CDlgDBAdminFiles::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mList.DeleteAllColumns();
  // Three columns are added below, but rows carry four texts; the last one is the hidden index.
  mList.SetHiddenCols(1);
  mList.iAddColumn(sAdminMessage(quillon_msg::kProject50737), 90, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kFiles), 200, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kError), 110, eSortText);
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  sizeable.AddControl(mpListView, 12);
  sizeable.AddControl(GetDlgItem(IDCANCEL), 3);
  FillFileList();
  return TRUE;
}

// Reads the findings anew and rebuilds the rows. Pointers into the old mpFindings are invalid
// afterwards.
void CDlgDBAdminFiles::FillFileList() {
  SAdminWaitCursor wait;
  FreeFindings();
  mList.DeleteAllItems();
  if (oRpcGetFileDiscrepancies(rSession(), mpFindings) && mpFindings) {
    for (std::int32_t i = 0; i < mpFindings->miCount; ++i) {
      // The record's first text is the project, the second the file.
      const SFileDiscrepancy& finding = mpFindings->pItems()[i];
      // The finding's number serves as the message id, with the file name as its argument. The
      // index in the last cell still leads to the right record after the user has sorted the list.
      mList.AddItem(std::vector<std::wstring>{
          sAdminText(finding.mpwFile), sAdminText(finding.mpwText2),
          sGetErrorTextW(eGetUserLanguage(), MsgId{static_cast<DWORD>(finding.miNumber)}, sAdminText(finding.mpwText2).c_str()),
          std::to_wstring(i)});
    }
  }
  mList.SortAgain(0, true);
  mpListView->SyncFromList();
}

// Turns the selected rows into findings, asks once with the number of paths, deletes them and
// reads the list again.
void CDlgDBAdminFiles::DeleteUnreferencedFiles() {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  std::vector<std::int32_t> indexes;
  // The leading 0 makes an empty cell read as 0 instead of making std::stoi throw; 012 still reads
  // as 12.
  for (DWORD row : rows) indexes.push_back(std::stoi(L"0" + mList.GetItemText(static_cast<int>(row), kFindingIndexCell)));
  // The paths are strings of their own, and their count, not that of the selected rows, appears in
  // the question.
  const std::vector<std::wstring> paths = vUnreferencedPaths(mpFindings, indexes);
  if (paths.empty()) return;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteUnreferencedFile, std::to_wstring(paths.size())) != IDYES) return;
  {
    SAdminWaitCursor wait;
    // The first failed deletion ends the loop. The refill below then shows what the server still
    // reports.
    for (const std::wstring& path : paths)
      if (!oRpcDeleteServerFile(rSession(), path.c_str(), true)) break;
  }
  FillFileList();
}

// Delete without a modifier starts the deletion; other keys go to the shared list keys first and
// then to the dialog.
void CDlgDBAdminFiles::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    DeleteUnreferencedFiles();
    return;
  }
  if (oAdminListKey(event, mList)) return;
  CDialogVX::keyPressEvent(event);
}
