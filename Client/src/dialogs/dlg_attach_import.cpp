// The question for a new attachment: the file, its type and a description.
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_widgets.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/dlg_attach.h"
#include "quillon/server/review_calls.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free.h"

namespace quillon {

namespace {

// A full path chosen by browsing is longer than a typed name, so the file
// name field has no limit of its own.
constexpr int kDescriptionLimit = 255;

}  // namespace

// The static takes gsImportDocFolder on the first call only, so later changes to that global are
// not seen here. All instances of the dialog share the value, and OnOK replaces it with the folder
// of the accepted file.
std::wstring& CDlgFileAttachImport::rsFolder() {
  static std::wstring folder = gsImportDocFolder;
  return folder;
}

// Holds the type picked last across dialogs while the client runs; -1 means that none is
// remembered.
int& CDlgFileAttachImport::riTypeId() {
  static int id = -1;
  return id;
}

CDlgFileAttachImport::CDlgFileAttachImport(CWnd* parent) : CDialogVX(507, 160, kDocDialogIcon, parent) {
  setWindowTitle(qsTemplateText(L"Dateianhang importieren", L"Import File Attachment"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(qsTemplateText(L"Anhangstyp:", L"Attach Type:"), this), 0, 0);
  mpTypes = new QComboBox(this);
  SetDlgCtrlID(mpTypes, 1642);
  grid->addWidget(mpTypes, 0, 1, 1, 2);
  grid->addWidget(new QLabel(qsTemplateText(L"Dateiname:", L"Filename:"), this), 1, 0);
  mpFile = new CEditDrop(this);
  mpFile->Init(CEditDrop::eFiles);
  SetDlgCtrlID(mpFile, 1639);
  grid->addWidget(mpFile, 1, 1);
  auto* browse = new QPushButton(this);
  SetDlgCtrlID(browse, 1640);
  oChangeButton(browse, eButBrowseFile);
  grid->addWidget(browse, 1, 2);
  grid->addWidget(new QLabel(qsTemplateText(L"Beschreibung:", L"Description:"), this), 2, 0, Qt::AlignTop);
  mpDescription = new QPlainTextEdit(this);
  SetDlgCtrlID(mpDescription, 1645);
  grid->addWidget(mpDescription, 2, 1, 1, 2);
  layout->addLayout(grid, 1);
  mpOk = pAddOkCancelRow(this, layout);
  connect(mpFile, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
  // The activated signal comes only from a choice by the user, so the setCurrentIndex call in
  // OnInitDialog does not overwrite the remembered type.
  connect(mpTypes, &QComboBox::activated, this, [this](int index) {
    riTypeId() = mpTypes->itemData(index).toInt();
    UpdateOk();
  });
  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
  connect(mpDescription, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = mpDescription->toPlainText();
    // setPlainText raises textChanged again, and that second pass ends at once because the text
    // now fits: 300 pasted characters become 255, and 255 is not above the limit.
    if (text.size() > kDescriptionLimit) mpDescription->setPlainText(text.left(kDescriptionLimit));
  });
  resize(460, 220);
}

// The type list fetched in OnInitDialog belongs to the dialog and lives as long as it does.
CDlgFileAttachImport::~CDlgFileAttachImport() { FreeRpcAttachTypes(mpTypeList); }

BOOL CDlgFileAttachImport::OnInitDialog() {
  CDialogVX::OnInitDialog();
  if (oRpcAttachTypeList(rSession(), nullptr, mpTypeList)) {
    for (int i = 0; i < mpTypeList->miCount; ++i)
      mpTypes->addItem(QString::fromStdWString(sAttachTypeText(mpTypeList->pItems()[i])), mpTypeList->pItems()[i].miId);
    // The type picked last is preselected; after a Cancel without a new pick none is.
    int index = -1;
    for (int i = 0; i < mpTypeList->miCount; ++i)
      if (mpTypeList->pItems()[i].miId == riTypeId()) index = i;
    // Needed for -1 as well: a combo box selects its first item by itself when items are added,
    // and this clears that choice.
    mpTypes->setCurrentIndex(index);
  }
  // Must come after the preselection, which still reads the old value. A new pick or OnOK stores
  // an id again.
  riTypeId() = -1;
  UpdateOk();
  return TRUE;
}

// OK needs both a file name and a chosen type; OnOK relies on this state as its own check.
void CDlgFileAttachImport::UpdateOk() { mpOk->setEnabled(!mpFile->text().isEmpty() && mpTypes->currentIndex() >= 0); }

void CDlgFileAttachImport::Browse() {
  QFileDialog dialog(this, qsToolText(quillon_msg::kAttachmentImport), QString::fromStdWString(rsFolder()));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!mpFile->text().isEmpty()) dialog.selectFile(mpFile->text());
  // A cancelled file dialog leaves the name typed so far as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  mpFile->setText(dialog.selectedFiles().front());
  UpdateOk();
}

// Copies the controls into members, because the caller reads the answer through GetData once the
// modal dialog has closed.
void CDlgFileAttachImport::OnOK() {
  if (!mpOk->isEnabled()) return;
  msDescription = sTrimBlanks(mpDescription->toPlainText().toStdWString());
  mpDescription->setPlainText(QString::fromStdWString(msDescription));
  miTypeId = mpTypes->currentData().toInt();
  riTypeId() = miTypeId;
  msPath = mpFile->text().toStdWString();
  std::wstring folder;
  SplitPath(msPath, &folder, nullptr, nullptr);
  // A bare file name has no folder part, and then the folder remembered earlier stays.
  if (!folder.empty()) rsFolder() = folder;
  CDialogVX::OnOK();
}

// The values are those stored by OnOK, so call this only after DoModal has returned IDOK.
void CDlgFileAttachImport::GetData(int& typeId, std::wstring& path, std::wstring& description) const {
  typeId = miTypeId;
  path = msPath;
  description = msDescription;
}

}  // namespace quillon
