#include "quillon/tools/dlg_path_image.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/edits.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/files.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"
#include "quillon/tools/dialog_buttons.h"

namespace {

constexpr UINT kTemplatePathImage = 548;
constexpr DWORD kHelpPathImage = 114;
constexpr DWORD kIconBrowse = 58;
constexpr DWORD kIconFolderChooser = 1049;
constexpr int kMaxPath = 260;

}  // namespace

DWORD SPathImageChoice::uAccept(std::wstring& result) const {
  switch (meMode) {
    case kStandard: result = msStandard; return 0;
    case kDocument: result = msDocument; return 0;
    case kCustom: break;
  }
  result = msCustom;
  return oDirExist(msCustom) ? 0 : CDlgPathImage::kMsgMissingFolder;
}

CDlgPathImage::CDlgPathImage(CWnd* parent) : CDialogVX(kTemplatePathImage, kHelpPathImage, kIdiDialog, parent) {
  setWindowTitle(qsTemplateText(L"Verzeichnis der referenzierten Grafiken", L"Directory of Referenced Graphics"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const QString labels[3] = {QStringLiteral("Standard:"), qsTemplateText(L"Dokument:", L"Document:"),
                             qsTemplateText(L"Beliebig:", L"Custom:")};
  for (int mode = 0; mode < 3; ++mode) {
    mpModes[mode] = new QRadioButton(labels[mode], this);
    SetDlgCtrlID(mpModes[mode], 1344 + mode);
    grid->addWidget(mpModes[mode], mode, 0);
    connect(mpModes[mode], &QRadioButton::clicked, this,
            [this, mode] { SetMode(static_cast<SPathImageChoice::eMode>(mode)); });
  }
  mpStandard = new QLineEdit(this);
  mpDocument = new QLineEdit(this);
  mpCustom = new CEditDrop(this);
  mpStandard->setReadOnly(true);
  mpDocument->setReadOnly(true);
  mpCustom->setEnabled(false);
  SetDlgCtrlID(mpStandard, 1443);
  SetDlgCtrlID(mpDocument, 1444);
  SetDlgCtrlID(mpCustom, 1445);
  mpBrowse = new QToolButton(this);
  SetDlgCtrlID(mpBrowse, 1100);
  connect(mpBrowse, &QToolButton::clicked, this, [this] { OnChooseFolder(); });
  grid->addWidget(mpStandard, 0, 1, 1, 2);
  grid->addWidget(mpDocument, 1, 1, 1, 2);
  grid->addWidget(mpCustom, 2, 1);
  grid->addWidget(mpBrowse, 2, 2);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  pAddOkCancelRow(this, layout);
  SetTemplateSize(300, 90);
}

BOOL CDlgPathImage::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpBrowse->setIcon(hGetIconRes16(kIconBrowse));
  mpBrowse->setToolTip(qsToolText(quillon_msg::kSelectDirectory));
  mpCustom->Init(CEditDrop::eFolders);
  mpCustom->setMaxLength(kMaxPath);
  mChoice.msStandard = msStandard;
  mChoice.msDocument = msDocument;
  mpStandard->setText(QString::fromStdWString(msStandard));
  mpDocument->setText(QString::fromStdWString(msDocument));
  setMinimumSize(size());
  setMaximumHeight(height());  // wider, not higher
  mpModes[SPathImageChoice::kDocument]->setChecked(true);
  SetMode(SPathImageChoice::kDocument);
  return TRUE;
}

void CDlgPathImage::SetMode(SPathImageChoice::eMode mode) {
  mChoice.meMode = mode;
  mpModes[mode]->setChecked(true);
  if (mode != SPathImageChoice::kCustom) mChoice.uAccept(msResult);
  mpStandard->setEnabled(mode == SPathImageChoice::kStandard);
  mpDocument->setEnabled(mode == SPathImageChoice::kDocument);
  mpCustom->setEnabled(mode == SPathImageChoice::kCustom);
  mpBrowse->setEnabled(mode == SPathImageChoice::kCustom);
}

void CDlgPathImage::OnChooseFolder() {
  std::wstring start = mpCustom->text().toStdWString();
  if (start.empty()) start = msResult;
  CDlgFolder chooser(sToolText(quillon_msg::kSelectDirectoryImportGraphics), static_cast<eLanguage>(rSession().miLanguage),
                     sSelectPath(start.c_str()), hGetIconRes(kIconFolderChooser), true, nullptr, false);
  chooser.SetHelpTopic(kHelpPathImage);
  if (chooser.DoModal() == IDOK) {
    msResult = chooser.sGetPathName();
    mpCustom->setText(QString::fromStdWString(msResult));
  }
  mpBrowse->setDown(false);
}

void CDlgPathImage::OnOK() {
  mChoice.msCustom = mpCustom->text().toStdWString();
  const DWORD error = mChoice.uAccept(msResult);
  if (error) {
    oErrorMsg(MsgId{error});
    return;
  }
  CDialogVX::OnOK();
}

void ChooseGraphicsFolder(std::wstring& folder) {
  CDlgPathImage dialog;
  dialog.msStandard = gsImportImgFolder;
  dialog.msDocument = folder;
  folder = dialog.DoModal() == IDOK ? dialog.msResult : std::wstring();
}
