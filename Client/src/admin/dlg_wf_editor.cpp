// The workflow editor dialog.
#include "quillon/admin/dlg_wf_editor.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>

#include "fenestra/list_view.h"
#include "quillon/base/message_ids.h"
#include "wf_widgets.h"
#include "fenestra/menus.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "fundel/exception.h"
#include "xml/error.h"

namespace {

constexpr int kEditorListId = 1316, kAll2AdminId = 1472;
// The assignment state of a row sits in two hidden cells behind the columns.
constexpr int kReferenceCell = 2, kAssignmentCell = 3;


}  // namespace

CDlgWfEditor::CDlgWfEditor(const std::wstring& xpdl, CWnd* parent)
    : CDialogVX(602, 149, 353, parent), mWorkflow(xpdl) {
  SetTemplateSize(330, 220);
  const eLanguage language = eGetUserLanguage();
  setWindowTitle(qWfText(language == eLangGerman ? L"Neue Zuordnung der Nutzer / Nutzergruppen"
                                               : L"Assign new User / Usergroup"));
  auto* relation = new QLabel(qWfText(language == eLangGerman
                                        ? L"Zuordnung der Nutzer/Nutzergruppen des Workflows zu denen im Projekt:"
                                        : L"Relation between user/usergroups in the workflow and those in the current project:"),
                              this);
  relation->setGeometry(MapDialogRect(7, 7, 316, 9));
  auto* hint = new QLabel(qWfText(language == eLangGerman
                                    ? L"Klicken Sie auf die rechte Spalte, um eine Zuordnung vorzunehmen!"
                                    : L"Click on the right column to assign a user/usergroup!"),
                          this);
  hint->setGeometry(MapDialogRect(7, 17, 316, 9));
  mList.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS);
  mpListView = new CSortListView(mList, this);
  SetDlgCtrlID(mpListView, kEditorListId);
  mpListView->setGeometry(MapDialogRect(7, 29, 316, 162));
  connect(mpListView, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { OnListClick(index.row(), index.column(), QCursor::pos()); });
  mpAll2Admin = new QPushButton(QStringLiteral("All2Admin"), this);
  SetDlgCtrlID(mpAll2Admin, kAll2AdminId);
  mpAll2Admin->setGeometry(MapDialogRect(7, 199, 50, 14));
  mpAll2Admin->setAutoDefault(false);
  mpAll2Admin->hide();
  connect(mpAll2Admin, &QPushButton::clicked, this, [this] { OnAll2Admin(); });
  struct SButton {
    int id, x;
    const wchar_t* text;
  };
  for (const SButton& b : {SButton{IDOK, 219, L"OK"},
                           SButton{IDCANCEL, 273, language == eLangGerman ? L"Abbrechen" : L"Cancel"}}) {
    auto* button = new QPushButton(qWfText(b.text), this);
    SetDlgCtrlID(button, b.id);
    button->setGeometry(MapDialogRect(b.x, 199, 50, 14));
    button->setAutoDefault(false);
    if (b.id == IDOK) button->setDefault(true);
    connect(button, &QPushButton::clicked, this, [this, id = b.id] { id == IDOK ? OnOK() : OnCancel(); });
  }
}

CDlgWfEditor::~CDlgWfEditor() {
  CloseMenu();
  delete mpListView;  // the view refers to the list
}

bool CDlgWfEditor::oImportXpdl() {
  try {
    mWorkflow.Load();
  } catch (const CVXExceptionW& error) {
    return oErrorMsg(error);
  }
  return true;
}

BOOL CDlgWfEditor::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mList.SetExtendedStyle(mList.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.DeleteAllColumns();
  mList.SetHiddenCols(2);
  const eLanguage language = eGetUserLanguage();
  mList.iAddColumn(sGetErrorTextW(language, quillon_msg::kUserUsergroupWorkflow), 200, eSortText);
  mList.iAddColumn(sGetErrorTextW(language, quillon_msg::kUserUsergroupCurrentProject), 200, eSortText);
  mpAll2Admin->show();
  for (const SWfEditorRow& row : vWfEditorRows(mWorkflow))
    mList.AddItem(std::vector<std::wstring>{row.sDisplayName, row.sAssignedName, row.sReference, row.sAssignment});
  mpListView->SyncFromList();
  if (!mWorkflow.mvUnknown.empty()) oErrorMsg(quillon_msg::kFollowingUsersUsergroupsUnknownCurrent, sWfUnknownNames(mWorkflow.mvUnknown));
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  sizeable.AddControl(mpListView, 12);
  for (int id : {IDOK, IDCANCEL}) sizeable.AddControl(GetDlgItem(id), 3);
  sizeable.AddControl(mpAll2Admin, 3);
  return TRUE;
}

std::vector<SWfEditorRow> CDlgWfEditor::vRows() const {
  std::vector<SWfEditorRow> rows;
  for (int row = 0; row < mList.GetItemCount(); ++row)
    rows.push_back({mList.GetItemText(row, 0), mList.GetItemText(row, 1), mList.GetItemText(row, kReferenceCell),
                    mList.GetItemText(row, kAssignmentCell)});
  return rows;
}

void CDlgWfEditor::CloseMenu() {
  CMFCPopupMenuEx::DestroyMenu();
  if (mpMenu) {
    mpMenu->close();
    mpMenu->deleteLater();
  }
}

void CDlgWfEditor::OnListClick(int row, int column, const QPoint& globalPosition) {
  CloseMenu();
  if (mList.uGetSelectedCount() == 0 || row < 0 || row >= mList.GetItemCount() || column != 1) return;
  miClickedRow = row;
  mpMenu = new QMenu(this);
  for (const SWfMenuEntry& entry : vWfAssignMenu(mWorkflow, mmapCmdToId)) {
    if (entry.uCommand == 0) {
      mpMenu->addSeparator();
      continue;
    }
    QAction* action = mpMenu->addAction(qWfText(entry.sText));
    action->setIcon(style()->standardIcon(entry.oGroup ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    connect(action, &QAction::triggered, this, [this, command = entry.uCommand] { OnMenuCommand(command); });
  }
  mpMenu->popup(globalPosition);
}

void CDlgWfEditor::OnMenuCommand(std::uint32_t command) {
  if (miClickedRow < 0 || miClickedRow >= mList.GetItemCount()) return;
  SWfEditorRow row = vRows()[static_cast<std::size_t>(miClickedRow)];
  ApplyWfMenuCommand(mWorkflow, mmapCmdToId, command, row);
  mList.SetItemText(miClickedRow, kAssignmentCell, row.sAssignment);
  mList.SetItemText(miClickedRow, 1, row.sAssignedName);
}

void CDlgWfEditor::OnAll2Admin() {
  CloseMenu();
  std::vector<SWfEditorRow> rows = vRows();
  if (!oAssignAllToFirstGroup(mWorkflow, rows)) return;
  for (int row = 0; row < mList.GetItemCount(); ++row) {
    mList.SetItemText(row, kAssignmentCell, rows[static_cast<std::size_t>(row)].sAssignment);
    mList.SetItemText(row, 1, rows[static_cast<std::size_t>(row)].sAssignedName);
  }
}

void CDlgWfEditor::OnOK() {
  CloseMenu();
  std::wstring missing;
  const XpdlAssignments assignments = WfCollectAssignments(vRows(), missing);
  if (!missing.empty()) {
    oErrorMsg(quillon_msg::kAssignUserUsergroupFollowingUsers, missing);
    return;
  }
  // A rewriting that fails leaves the dialog open and sends nothing.
  try {
    mWorkflow.RemoveParticipants();
    mWorkflow.WriteParticipants();
    if (!mWorkflow.oReplacePerformers(assignments)) {
      oErrorMsg(quillon_msg::kWorkflowCouldNotAdaptedProject, sGetErrorTextW(eGetUserLanguage(), quillon_msg::kPerformerNoAssignmentToolSendMail));
      return;
    }
    mWorkflow.RemoveForeignExtAttributes();
  } catch (const CXmlError& error) {
    oErrorMsg(quillon_msg::kWorkflowCouldNotAdaptedProject, error.rsGetText());
    return;
  }
  CDialogVX::OnOK();
}

void CDlgWfEditor::OnCancel() {
  CloseMenu();
  CDialogVX::OnCancel();
}

void CDlgWfEditor::keyPressEvent(QKeyEvent* event) {
  // Ctrl+P exports the list; the editor has no Ctrl+A.
  if (event->key() == Qt::Key_P && WfListKey(event, mList, mpListView) == eWfListKey::Exported) return;
  CDialogVX::keyPressEvent(event);
}
