// The file properties dialog.
#include "quillon/dialogs/dlg_file_prop.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/list_export.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_lang_sel.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/tools/client_resources.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// Lists a file's properties as name and value rows, and lets the user pick another language or
// open the metadata editor. SetProperties fills mProps and has to run before OnInitDialog, which
// copies it to the controls. A new language is held in mProps until OnOK has asked about it, and
// the caller then fetches it with oGetChangedState. SFileProperties holds the rows and the
// language decision without touching any control.
constexpr UINT kPropTemplate = 531;
constexpr DWORD kPropHelp = 36;
constexpr DWORD kIconDocuments = 1048, kIconGraphics = 1049;

}  // namespace

// Replaces all rows, so repeated calls don't pile up. Five rows are always present, even with
// empty values; the sixth is added just when checkedOutSince has text.
void SFileProperties::SetRows(const std::wstring& folder, const std::wstring& size, const std::wstring& creationDate,
                              const std::wstring& createdBy, const std::wstring& checkedOut,
                              const std::wstring& checkedOutSince) {
  mvRows = {{sToolText(quillon_msg::kFolder), folder},        {sToolText(quillon_msg::kSize), size},      {sToolText(quillon_msg::kCreationDate), creationDate},
            {sToolText(quillon_msg::kCreated), createdBy},     {sToolText(quillon_msg::kCheckedOut), checkedOut}};
  if (!checkedOutSince.empty()) mvRows.emplace_back(sToolText(quillon_msg::kCheckedOutSince), checkedOutSince);
}

// Returns whether the dialog may close. With given language 1 and chosen language 2, IDNO puts the
// choice back to 1 and closes, IDCANCEL keeps 2 and stays open, and any other answer closes with
// 2.
bool SFileProperties::oCloseOnAnswer(int answer) {
  if (answer == IDCANCEL) return false;
  if (answer == IDNO) miChosenLanguage = miGivenLanguage;
  return true;
}

// A null list is accepted: the dialog then counts as one for documents, and OnMetadata does
// nothing. The list pointer is kept for OnMetadata, so the list must outlive the dialog.
CDlgFileProp::CDlgFileProp(bool languageChangeable, IDocCommandList* list, CWnd* parent)
    : CDialogVX(kPropTemplate, kPropHelp, kIdiDialog, parent),
      mbLanguageChangeable(languageChangeable),
      mbDocuments(list == nullptr || list->oIsDocuments()),
      mpDocList(list) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(qsTemplateText(L"Datei", L"File"), this));
  mpFile = new QLineEdit(this);
  mpFile->setReadOnly(true);
  SetDlgCtrlID(mpFile, 1153);
  top->addWidget(mpFile, 1);
  mpLanguage = new QPushButton(this);
  mpLanguage->setCheckable(true);
  SetDlgCtrlID(mpLanguage, 1105);
  mpLanguageIcon = new QLabel(this);
  SetDlgCtrlID(mpLanguageIcon, 1328);
  top->addWidget(mpLanguage);
  top->addWidget(mpLanguageIcon);
  layout->addLayout(top);
  layout->addWidget(new QLabel(qsTemplateText(L"Eigenschaften", L"Properties"), this));
  mList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  mList.iAddColumn(sToolText(quillon_msg::kName50716), 120, eSortText);
  mList.iAddColumn(sToolText(quillon_msg::kValue50833), 270, eSortText);
  mpView = new CSortListView(mList, this);
  SetDlgCtrlID(mpView, 1768);
  layout->addWidget(mpView, 1);
  auto* bottom = new QHBoxLayout;
  mpKindIcon = new QLabel(this);
  SetDlgCtrlID(mpKindIcon, 1769);
  mpMetadata = new QPushButton(qsTemplateText(L"&Metadaten", L"&Metadata"), this);
  SetDlgCtrlID(mpMetadata, 1017);
  // Keeps Enter from triggering this button in place of OK.
  mpMetadata->setAutoDefault(false);
  bottom->addWidget(mpKindIcon);
  bottom->addWidget(mpMetadata);
  bottom->addStretch(1);
  layout->addLayout(bottom);
  pAddOkCancelRow(this, layout);
  connect(mpLanguage, &QPushButton::clicked, this, [this] { OnLanguage(); });
  connect(mpMetadata, &QPushButton::clicked, this, [this] { OnMetadata(); });
  SetTemplateSize(260, 170);
}

CDlgFileProp::~CDlgFileProp() { delete mpView; }  // before the list it shows

void CDlgFileProp::SetProperties(const std::wstring& captionName, const std::wstring& fileText,
                                 const std::wstring& folder, const std::wstring& size,
                                 const std::wstring& creationDate, const std::wstring& createdBy,
                                 const std::wstring& checkedOut, const std::wstring& checkedOutSince,
                                 bool metadataEnabled, int languageId) {
  msCaption = captionName, msFileText = fileText;
  mProps.SetRows(folder, size, creationDate, createdBy, checkedOut, checkedOutSince);
  mProps.mbMetadata = metadataEnabled;
  // Both languages start equal, so nothing counts as changed until ChooseLanguage stores a
  // different one.
  mProps.miGivenLanguage = mProps.miChosenLanguage = languageId;
}

BOOL CDlgFileProp::OnInitDialog() {
  CDialogVX::OnInitDialog();
  setWindowTitle(QString::fromStdWString(sGetErrorTextW(nullptr, eGetUserLanguage(), MsgId{quillon_msg::kProperties}, msCaption)));
  mpFile->setText(QString::fromStdWString(msFileText));
  // Exactly one of the two is shown: the button where the language may be changed, the plain icon
  // where it may not. ShowLanguageIcon updates both, so it need not know which one is visible.
  mpLanguage->setVisible(mbLanguageChangeable);
  mpLanguageIcon->setVisible(!mbLanguageChangeable);
  ShowLanguageIcon();
  mpKindIcon->setPixmap(hGetIconRes(mbDocuments ? kIconDocuments : kIconGraphics).pixmap(32, 32));
  mpMetadata->setEnabled(mProps.mbMetadata);
  mList.DeleteAllItems();
  for (const auto& [name, value] : mProps.mvRows) mList.AddItem({name, value});
  // The view shows the rows of mList after this call, so it has to follow the last AddItem.
  mpView->SyncFromList();
  return TRUE;
}

void CDlgFileProp::ShowLanguageIcon() {
  const QIcon icon = hGetTypeIcon(mProps.miChosenLanguage);
  mpLanguage->setIcon(icon);
  mpLanguageIcon->setPixmap(icon.pixmap(16, 16));
}

// The choice changes just when the selection dialog ends with OK and also delivers a language.
// Cancelling keeps the previous choice.
void CDlgFileProp::OnLanguage() {
  if (mbLanguageChangeable) {
    CDlgFileLangSel dialog(!mbDocuments, this);
    dialog.SetLanguage(mProps.miChosenLanguage);
    std::int32_t language = 0;
    if (dialog.DoModal() == IDOK && dialog.oGetLanguage(&language)) ChooseLanguage(language);
  }
  // The button is checkable and toggles itself on each click. Resetting it on every path stops it
  // from staying pressed after the selection dialog closes.
  mpLanguage->setChecked(false);
}

void CDlgFileProp::ChooseLanguage(std::int32_t language) {
  mProps.miChosenLanguage = language;
  ShowLanguageIcon();
}

void CDlgFileProp::OnMetadata() {
  if (mpDocList == nullptr) return;
  // Passes the language chosen so far, which OnOK may not have confirmed yet.
  CDocumListCmd(mpDocList).EditMetadata(msFileText, mProps.miChosenLanguage, this);
}

void CDlgFileProp::OnOK() {
  // The question appears only after a change, because the && skips it otherwise. A cancelled
  // answer returns before the base OnOK and leaves the dialog open.
  if (mProps.oChanged() && !mProps.oCloseOnAnswer(iErrorAskCancel(kMsgAskLanguage))) return;
  CDialogVX::OnOK();
}

// languageId is written only when the result is true; on false the caller's value stays as it was.
bool CDlgFileProp::oGetChangedState(int& languageId) const {
  if (!mProps.oChanged()) return false;
  languageId = mProps.miChosenLanguage;
  return true;
}

void CDlgFileProp::keyPressEvent(QKeyEvent* event) {
  // Masking drops other modifiers, such as the keypad flag, from the comparison. Ctrl+P exports
  // the list and ends here, while Ctrl+Shift+P does not match and goes on to the base class.
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_P && mods == Qt::ControlModifier) {
    SortListExcelExport(mList, true, nullptr, nullptr);
    return;
  }
  CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
