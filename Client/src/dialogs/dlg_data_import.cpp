// The data-import dialogs: read-only fields over the delivery file, the
// lists they hand back, and the publication module list with its viewer.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_data_import.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_widgets.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "quillon/base/tool_texts.h"
#include "xml/error.h"

namespace quillon {

namespace {

constexpr UINT kTemplateDdn = 509, kTemplateIo = 515, kTemplatePm = 529, kTemplatePmList = 530;
constexpr DWORD kHelpDdn = 166, kHelpIoPm = 167, kHelpPmList = 169;

constexpr int kPmListButton = 1751, kShowButton = 1750;

// A row of the form: its label and the fields beside it (control ids).
struct SFormRow {
  const wchar_t* mpcGerman;
  const wchar_t* mpcEnglish;
  std::vector<int> mvControls;
};

// Gives the form layout for a kind of file. The control ids are the link to the rest of the
// dialog, which reaches the fields by id, so they must stay in step with it. The tables are
// static, so the returned reference stays valid.
const std::vector<SFormRow>& rvFormRows(eImportFile kind) {
  static const std::vector<SFormRow> ddn = {
      {L"DDN:", L"DDN:", {1713, 1721, 1722, 1723, 1724}},
      {L"Ausgabe:", L"Issue:", {1715, 1725, 1726, 1727}},
      {L"Von", L"From", {1714, 1716, 1717}},
      {L"An", L"To", {1718, 1719, 1720}}};
  static const std::vector<SFormRow> io = {
      {L"IOC:", L"IOC:", {1728, 1729, 1730}},
      {L"Ausgabe:", L"Issue:", {1731, 1732, 1733, 1734}},
      {L"Sprache:", L"Language:", {1735}},
      {L"Titel:", L"Title:", {1744}}};
  static const std::vector<SFormRow> pm = {
      {L"PMC:", L"PMC:", {1736, 1737, 1738, 1746}},
      {L"Ausgabe:", L"Issue:", {1739, 1740, 1741, 1742}},
      {L"Sprache:", L"Language:", {1743}},
      {L"Titel:", L"Title:", {1745}}};
  switch (kind) {
    case eImportFile::Ddn: return ddn;
    case eImportFile::InfoObject: return io;
    // Leaves the switch for the return below, which also gives any value without a case a valid
    // table.
    case eImportFile::PubModule: break;
  }
  return pm;
}

}  // namespace

// Builds the form shared by the import dialogs from the row table: one label for each row and one
// read-only field for each id. The fields stay empty until OnInitDialog of the derived class calls
// LoadAndFill.
CDlgDataImportBase::CDlgDataImportBase(UINT templateId, DWORD helpId, eImportFile kind, CWnd* parent)
    : CDialogVX(templateId, helpId, kDocDialogIcon, parent), meKind(kind) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int line = 0;
  for (const SFormRow& row : rvFormRows(kind)) {
    grid->addWidget(new QLabel(qsTemplateText(row.mpcGerman, row.mpcEnglish), this), line, 0);
    auto* fields = new QHBoxLayout;
    for (const int id : row.mvControls) {
      auto* edit = new QLineEdit(this);
      edit->setReadOnly(true);
      SetDlgCtrlID(edit, id);
      // A single field, such as the title, takes the whole width; fields that share a row get no
      // stretch factor.
      fields->addWidget(edit, row.mvControls.size() == 1 ? 1 : 0);
    }
    grid->addLayout(fields, line++, 1);
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  mpImport = new QPushButton(qsTemplateText(L"Importieren", L"Import"), this);
  mpImport->setDefault(true);
  SetDlgCtrlID(mpImport, IDOK);
  mpCancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), this);
  SetDlgCtrlID(mpCancel, IDCANCEL);
  buttons->addWidget(mpImport);
  buttons->addWidget(mpCancel);
  // The button row has to remain the last item of the layout, because the DDN dialog finds it by
  // that position.
  layout->addLayout(buttons);
  connect(mpImport, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(mpCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  resize(560, sizeHint().height());
  // Only the width may change.
  setMaximumHeight(sizeHint().height());
}

// Loads the source into mBinding and then shows it in the fields. A CVXExceptionW ends here as a
// message, so the dialog still opens, and callers go on with whatever the binding holds.
void CDlgDataImportBase::LoadAndFill(bool fromFile, const std::wstring& source) {
  try {
    LoadImportDocument(mBinding, this, meKind, fromFile, source);
    mBinding.FillDialog();
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  }
}

CDlgFileDDNImport::CDlgFileDDNImport(bool fromFile, const std::wstring& ddn, const std::wstring& folder, CWnd* parent)
    : CDlgDataImportBase(kTemplateDdn, kHelpDdn, eImportFile::Ddn, parent),
      moFromFile(fromFile), msDdn(ddn), msFolder(folder) {
  setWindowTitle(qsTemplateText(L"Datenimport - Data Dispatch Note", L"Data Import - Data Dispatch Note"));
  mpPmList = new QPushButton(qsTemplateText(L"Liste der PM", L"List of PM"), this);
  SetDlgCtrlID(mpPmList, kPmListButton);
  // Takes the last layout item, the button row added by the base constructor, and inserts the
  // button at its left end, before the stretch. The cast holds only while that item is a
  // QHBoxLayout.
  static_cast<QHBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout())->insertWidget(0, mpPmList);
  // The lists are read at the time of the click, so it does not matter that they are still empty
  // when this is connected.
  connect(mpPmList, &QPushButton::clicked, this, [this] {
    CDlgFilePMList list(mLists.mvPubModules, msFolder, this);
    list.DoModal();
  });
}

BOOL CDlgFileDDNImport::OnInitDialog() {
  CDialogVX::OnInitDialog();
  LoadAndFill(moFromFile, msDdn);
  // Reads from the binding filled by LoadAndFill, so it has to follow that call.
  mLists = ReadDdnFileLists(mBinding);
  // Without publication modules there would be nothing to list, so the button is disabled.
  mpPmList->setEnabled(!mLists.mvPubModules.empty());
  return TRUE;
}

// Hands out copies of the lists read in OnInitDialog; before the dialog has been opened all three
// are empty.
void CDlgFileDDNImport::GetLists(std::vector<std::wstring>& modules, std::vector<std::wstring>& others,
                                 std::vector<std::wstring>& publicationModules) const {
  modules = mLists.mvModules;
  others = mLists.mvOthers;
  publicationModules = mLists.mvPubModules;
}

// Serves info objects and publication modules, which differ in template, form rows and title
// field. The file is not touched before OnInitDialog.
CDlgFileCodesImport::CDlgFileCodesImport(eImportFile kind, const std::wstring& path, bool viewOnly, CWnd* parent)
    : CDlgDataImportBase(kind == eImportFile::InfoObject ? kTemplateIo : kTemplatePm, kHelpIoPm, kind, parent),
      msPath(path), moViewOnly(viewOnly) {}

BOOL CDlgFileCodesImport::OnInitDialog() {
  CDialogVX::OnInitDialog();
  LoadAndFill(true, msPath);
  // As a viewer the dialog has nothing to import: the import button disappears and the remaining
  // one is called Close.
  if (moViewOnly) {
    mpImport->hide();
    mpCancel->setText(qsToolText(fundel_msg::kClose));
  }
  return TRUE;
}

// Accepts the import only if the title passes the check, then collects the module codes for the
// caller. In view mode it does nothing, so the viewer is left through OnCancel.
void CDlgFileCodesImport::OnOK() {
  if (moViewOnly) return;
  const int titleId = meKind == eImportFile::InfoObject ? kIoTitleControl : kPmTitleControl;
  // 0 means that the title is accepted. Any other value is the id of the message to show, and the
  // dialog stays open.
  const DWORD refusal = uMissingTitleMessage(meKind, sGetControlText(GetDlgItem(titleId)));
  if (refusal != 0) {
    oErrorMsg(MsgId{refusal});
    return;
  }
  // Starts from an empty list, so that no codes from before are mixed with those of this run.
  mvCodes.clear();
  try {
    ReadModuleCodes(mBinding, meKind, mvCodes);
  } catch (const CXmlError& error) {
    oErrorMsg(fundel_msg::kFreeText, error.rsGetText());
  }
  CDialogVX::OnOK();
}

CDlgFileIOImport::CDlgFileIOImport(const std::wstring& path, CWnd* parent)
    : CDlgFileCodesImport(eImportFile::InfoObject, path, false, parent) {
  setWindowTitle(qsTemplateText(L"Datenimport - Info Object", L"Data Import - Info Object"));
}

CDlgFilePMImport::CDlgFilePMImport(const std::wstring& path, bool viewOnly, CWnd* parent)
    : CDlgFileCodesImport(eImportFile::PubModule, path, viewOnly, parent) {
  setWindowTitle(qsTemplateText(L"Datenimport - Publication Modules", L"Data Import - Publication Modules"));
}

// Takes copies of the names and the folder, so the window does not depend on the lists of its
// caller. Only one row can be selected at a time.
CDlgFilePMList::CDlgFilePMList(const std::vector<std::wstring>& publicationModules, const std::wstring& folder,
                               CWnd* parent)
    : CDialogVX(kTemplatePmList, kHelpPmList, kDocDialogIcon, parent), mvModules(publicationModules), msFolder(folder) {
  setWindowTitle(qsTemplateText(L"Liste der Publication Modules", L"List of Publication Modules"));
  auto* layout = new QVBoxLayout(this);
  mList.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  mpView = new CSortListView(mList, this);
  SetDlgCtrlID(mpView, 1749);
  layout->addWidget(mpView, 1);
  auto* buttons = new QHBoxLayout;
  mpShow = new QPushButton(qsTemplateText(L"Lesen", L"Read"), this);
  SetDlgCtrlID(mpShow, kShowButton);
  auto* close = new QPushButton(qsToolText(fundel_msg::kClose), this);
  buttons->addWidget(mpShow);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(mpShow, &QPushButton::clicked, this, [this] { ShowSelected(); });
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] { ShowSelected(); });
  resize(400, 300);
}

// The view uses mList, so it must go before the members do; as a Qt child it would be destroyed
// after them.
CDlgFilePMList::~CDlgFilePMList() { delete mpView; }

BOOL CDlgFilePMList::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mList.iAddColumn(sToolText(quillon_msg::kFilename), 350, eSortText);
  for (const std::wstring& name : mvModules) mList.AddItem({name});
  mpView->SyncFromList();
  // Nothing is selected at the start. The connection below enables the button as soon as exactly
  // one row is.
  mpShow->setEnabled(false);
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { mpShow->setEnabled(mList.uGetSelectedCount() == 1); });
  return TRUE;
}

// Called by the button and by a double click. The double click does not pass the button's enabled
// state, so the selection is checked here again.
void CDlgFilePMList::ShowSelected() {
  if (mList.uGetSelectedCount() != 1) return;
  // The rows hold names relative to the folder: "/data/in" and "a.xml" give "/data/in/a.xml".
  const std::wstring path = msFolder + L"/" + mList.GetItemText(static_cast<int>(mList.uGetSelectedItem()), 0);
  // Tested before the content, so that a missing file gets its own message and not the one about
  // the wrong kind of file.
  if (!oFileExist(path)) {
    oErrorMsg(fundel_msg::kFileNotFound, path);
    return;
  }
  if (!oIsPublicationModuleFile(path)) {
    oErrorMsg(quillon_msg::kSelectedXmlFileNotPublication);
    return;
  }
  // Opened in view mode, so it returns no codes and changes nothing in this list.
  CDlgFilePMImport viewer(path, true, this);
  viewer.DoModal();
}

void CDlgFilePMList::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl, Shift and Alt are compared. Other modifier bits, such as the one for the keypad, do
  // not matter, while Ctrl+Shift+P is not taken as Ctrl+P.
  const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_P)
    mList.ExcelExport(true, nullptr, nullptr);
  else
    CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
