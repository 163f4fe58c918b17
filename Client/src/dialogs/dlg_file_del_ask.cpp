// Whether the marked files are deleted for good or deactivated.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "quillon/dialogs/dlg_file_questions.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace {

// Lets the user pick between two radio buttons and hands each click to mCore, which alone decides
// whether OK may close the dialog. OK starts disabled and is re-evaluated after each choice, and
// the same mCore test guards both the button state and the OK handler.
constexpr UINT kDelAskTemplate = 510;
constexpr DWORD kDelAskHelp = 112;
constexpr int kDeleteRadio = 1343, kDeactivateRadio = 1342;

}  // namespace

CDlgFileDelAsk::CDlgFileDelAsk(bool documents, CWnd* parent) : CDialogVX(kDelAskTemplate, kDelAskHelp, 0, parent) {
  setWindowTitle(qsTemplateText(L"L\u00f6schen / Deaktivieren", L"Delete / Deactivate"));
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(hGetIconRes(documents ? kKindIconDocuments : kKindIconGraphics).pixmap(32, 32));
  SetDlgCtrlID(icon, kKindIconCtrl);
  body->addWidget(icon, 0, Qt::AlignTop);
  auto* choices = new QVBoxLayout;
  choices->addWidget(new QLabel(qsTemplateText(L"Datei(en) entfernen:", L"Remove file(s):"), this));
  mpDelete = new QRadioButton(
      qsTemplateText(L"L&\u00f6schen (nicht r\u00fcckg\u00e4ngig zu machen)", L"D&elete (this process cannot be reverted)"),
      this);
  mpDeactivate = new QRadioButton(qsTemplateText(L"&Deaktivieren", L"&Deactivate"), this);
  SetDlgCtrlID(mpDelete, kDeleteRadio);
  SetDlgCtrlID(mpDeactivate, kDeactivateRadio);
  choices->addWidget(mpDelete);
  choices->addWidget(mpDeactivate);
  body->addLayout(choices, 1);
  layout->addLayout(body);
  mpOk = pAddOkCancelRow(this, layout);
  // The clicked signal follows user action and is not emitted by setChecked, so mCore hears only
  // of real choices.
  connect(mpDelete, &QRadioButton::clicked, this, [this] { Choose(CDelAskCore::kDelete); });
  connect(mpDeactivate, &QRadioButton::clicked, this, [this] { Choose(CDelAskCore::kDeactivate); });
  SetTemplateSize(210, 70);
}

// By the MFC convention FALSE means that the handler has placed the focus itself. The focus does
// not check the radio, so OK stays disabled until a click.
BOOL CDlgFileDelAsk::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpOk->setEnabled(false);
  mpDelete->setFocus();
  return FALSE;
}

void CDlgFileDelAsk::Choose(int choice) {
  mCore.Choose(choice);
  mpOk->setEnabled(mCore.oMayClose());
}

// Tests mCore again, so a call that does not come through the button cannot close the dialog
// either.
void CDlgFileDelAsk::OnOK() {
  if (mCore.oMayClose()) CDialogVX::OnOK();
}
