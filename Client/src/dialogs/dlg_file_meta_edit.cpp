// The metadata definition dialog of the project metadata page.
#include "quillon/dialogs/dlg_file_meta_edit.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/project_calls.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// Edits one metadata definition: its extraction rule and either one name per language or a single
// neutral name. oEditMetaDefinition loads the entry into mCore before the dialog runs and writes
// it back only after OK. In between the core holds the state, and Fill rebuilds the table from its
// rows after each change. Names are edited in the table: EditName opens the editor, EndNameEdit
// passes the text to the core and moves on to the row the core asks for.
constexpr UINT kEditTemplate = 524;
constexpr DWORD kEditHelpChange = 71, kEditHelpNew = 72;
// Applies to the extraction rule and to each name editor.
constexpr int kEditTextLimit = 255;
constexpr int kEditLanguageColumn = 0, kEditNameColumn = 1;

}  // namespace

CDlgFileMetaEdit::CDlgFileMetaEdit(const IMetaDefOwner& owner, bool extractionEditable, bool keywordsAllowed,
                                   int projectId, CWnd* parent)
    : CDialogVX(kEditTemplate, kEditHelpChange, 0, parent),
      mCore(owner, extractionEditable, keywordsAllowed),
      miProjectId(projectId) {
  setWindowTitle(qsTemplateText(L"Metadaten-Definition \u00e4ndern", L"Change Metadata Definition"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  mpExtraction = new QComboBox(this);
  mpExtraction->setEditable(true);
  mpExtraction->lineEdit()->setMaxLength(kEditTextLimit);
  SetDlgCtrlID(mpExtraction, 1129);
  form->addRow(qsTemplateText(L"Extraktion", L"Extraction"), mpExtraction);
  layout->addLayout(form);
  layout->addWidget(new QLabel(qsTemplateText(L"Name der Metadaten-Definition", L"Name of the metadata definition"), this));
  mpNeutral = new QCheckBox(qsToolText(quillon_msg::kLanguageNeutral), this);
  SetDlgCtrlID(mpNeutral, 1188);
  layout->addWidget(mpNeutral);
  mpNames = new QTableWidget(0, 2, this);
  SetDlgCtrlID(mpNames, 1310);
  mpNames->setHorizontalHeaderLabels({qsToolText(quillon_msg::kLanguage), qsToolText(quillon_msg::kName)});
  mpNames->setColumnWidth(kEditLanguageColumn, 120);
  mpNames->setColumnWidth(kEditNameColumn, 200);
  mpNames->horizontalHeader()->setStretchLastSection(true);
  mpNames->verticalHeader()->hide();
  mpNames->setSelectionBehavior(QAbstractItemView::SelectRows);
  mpNames->setSelectionMode(QAbstractItemView::SingleSelection);
  // Qt must not open an editor by itself: editing starts through EditName alone, which keeps
  // mbEditing and the length limit right.
  mpNames->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(mpNames, 1);
  pAddOkCancelRow(this, layout);
  // The clicked signal comes from the user only, so the setChecked call in OnInitDialog does not
  // run SetNeutral.
  connect(mpNeutral, &QCheckBox::clicked, this, [this](bool checked) {
    mCore.SetNeutral(checked);
    Fill();
  });
  // A chosen keyword is passed to the core only while the definition is neutral; otherwise it just
  // stays in the edit field.
  connect(mpExtraction, &QComboBox::activated, this, [this](int index) {
    if (!mCore.mbNeutral) return;
    mCore.ChooseKeyword(mpExtraction->itemText(index).toStdWString());
    Fill();
  });
  connect(mpNames, &QTableWidget::cellClicked, this, [this](int row, int) { EditName(row); });
  connect(mpNames->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this](QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) EndNameEdit(mpNames->currentRow(), line->text());
  });
  // An edit cancelled with Escape closes the editor without a commit. Without this reset mbEditing
  // would stay true and F2 would be blocked.
  connect(mpNames->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { mbEditing = false; });
  SetTemplateSize(260, 200);
}

CDlgFileMetaEdit::~CDlgFileMetaEdit() = default;

BOOL CDlgFileMetaEdit::OnInitDialog() {
  CDialogVX::OnInitDialog();
  SLanguageList* languages = nullptr;
  // Works on a copy, so the project id set here does not reach the shared session.
  SSessionContext session = rSession();
  session.miProjectId = miProjectId;
  mCore.mvLanguages.clear();
  if (oRpcGetLanguages(session, true, languages))
    for (std::int32_t i = 0; i < languages->miCount; ++i)
      mCore.mvLanguages.push_back(rpcmain::sTextOf(languages->pItems()[i].mpwText1));
  // Runs whether or not the call succeeded; the pointer starts as null for that reason.
  FreeRpcLanguages(languages);
  // The languages have to be in place before the core sets itself up.
  mCore.Init();
  if (mCore.oExtractionEnabled()) {
    for (const std::wstring& keyword : mCore.vOfferedKeywords()) mpExtraction->addItem(QString::fromStdWString(keyword));
    // Adding the first item makes it current in a combo box. Resetting the index keeps that
    // keyword from posing as the rule before the real text is set.
    mpExtraction->setCurrentIndex(-1);
    mpExtraction->setEditText(QString::fromStdWString(mCore.msExtraction));
    mpExtraction->lineEdit()->setCursorPosition(0);  // a long rule shows its start
  } else {
    mpExtraction->setEnabled(false);
  }
  // Id 0 marks a new definition, which gets its own title and help page.
  if (mCore.miId == 0) {
    setWindowTitle(qsToolText(quillon_msg::kNewMetadataDefinition));
    SetHelpID(kEditHelpNew);
  }
  mpNeutral->setChecked(mCore.mbNeutral);
  Fill();
  return TRUE;
}

// The table owns its items, and setItem deletes the one it replaces, so repeated filling does not
// pile up items.
void CDlgFileMetaEdit::Fill() {
  const auto rows = mCore.vRows();
  mpNames->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    auto* language = new QTableWidgetItem(QString::fromStdWString(rows[static_cast<std::size_t>(row)].first));
    language->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    mpNames->setItem(row, kEditLanguageColumn, language);
    auto* name = new QTableWidgetItem(QString::fromStdWString(rows[static_cast<std::size_t>(row)].second));
    // The name cell needs the editable flag even with edit triggers off, since editItem does
    // nothing on a cell without it.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    mpNames->setItem(row, kEditNameColumn, name);
  }
}

void CDlgFileMetaEdit::EditName(int row) {
  // Callers may pass -1 or a row of an empty table; nothing is opened then.
  if (row < 0 || row >= mpNames->rowCount()) return;
  mbEditing = true;
  mpNames->setCurrentCell(row, kEditNameColumn);
  mpNames->editItem(mpNames->item(row, kEditNameColumn));
  // The editor exists only after editItem, so its length limit can be set no earlier.
  if (auto* line = qobject_cast<QLineEdit*>(mpNames->indexWidget(mpNames->currentIndex()))) line->setMaxLength(kEditTextLimit);
}

// The core decides whether the text is stored and which row comes next. Stored with next at 2
// opens row 2; stored with next at -1 ends the editing; a text that was not stored leads back to
// the row in next.
void CDlgFileMetaEdit::EndNameEdit(int row, const QString& text) {
  int next = -1;
  const eNameEdit outcome = mCore.eEndNameEdit(row, text.toStdWString(), next);
  mbEditing = false;
  // The delegate writes the editor's text after this; the rows are set afterwards.
  QTimer::singleShot(0, this, [this, outcome, next] {
    Fill();
    if (outcome != eNameEdit::kStored || next >= 0) EditName(next);
  });
}

void CDlgFileMetaEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && !mbEditing) {
    // Without a current row currentRow gives -1, which becomes the first row.
    EditName(std::max(0, mpNames->currentRow()));
    return;
  }
  CDialogVX::keyPressEvent(event);
}

void CDlgFileMetaEdit::OnOK() {
  // A refused check leaves the dialog open. After a passed one the field shows the rule as the
  // core holds it.
  if (!mCore.oCheckOK(mpExtraction->currentText().toStdWString())) return;
  mpExtraction->setEditText(QString::fromStdWString(mCore.msExtraction));
  CDialogVX::OnOK();
}

bool oEditMetaDefinition(const IMetaDefOwner& owner, int languages, bool extractionEditable, bool keywordsAllowed,
                         int projectId, bool documents, SMetaDefEntry& entry) {
  CDlgFileMetaEdit dialog(owner, extractionEditable, keywordsAllowed, projectId);
  CMetaEditCore& core = dialog.rCore();
  core.miId = entry.miId;
  core.mbDocuments = documents;
  core.mbNeutral = entry.moNeutral;
  core.msExtraction = entry.msRule;
  // The page keeps one name per language, or the one neutral name; the dialog
  // a slot per language and the neutral slot last.
  core.mvNames = entry.moNeutral ? std::vector<std::wstring>{} : entry.mvNames;
  // With 3 languages there are 4 slots. A neutral entry starts with all four empty and its one
  // name goes into slot 3; otherwise slots 0 to 2 take the language names and slot 3 stays empty.
  core.mvNames.resize(static_cast<std::size_t>(languages) + 1);
  if (entry.moNeutral && !entry.mvNames.empty()) core.mvNames.back() = entry.mvNames.front();
  dialog.SetHelpID(entry.miId == 0 ? 72 : 71);
  // The core worked on copies, so entry is unchanged after a cancel.
  if (dialog.DoModal() != IDOK) return false;
  dialog.GetDefinition(entry);
  return true;
}
