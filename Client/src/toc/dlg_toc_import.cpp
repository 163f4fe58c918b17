// The TOC import options dialog (template 572 "TOC Import").
#include "quillon/toc/dlg_toc_import.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "fenestra/messages.h"
#include "toc/toc_text.h"

namespace quillon {

bool goShowImportedToc = true;

CDlgTocImport::CDlgTocImport(CWnd* parent) : CDialogVX(572, 92, 0, parent) {
  SetTemplateSize(200, 92);
  setWindowTitle(qsTemplateText(L"TOC-Import", L"TOC Import"));
  struct SKind {
    int iCtrlId;
    const wchar_t* pcGerman;
    const wchar_t* pcEnglish;
  };
  const SKind kinds[3] = {
      {1373, L"Ein komplett neues TOC importieren", L"Import a completely new TOC"},
      {1372, L"Ein vorhandenes TOC in einer neuen Sprache importieren", L"Import an existing TOC in a new language"},
      {1371, L"Ein vorhandenes TOC \u00fcberschreiben", L"Overwrite an existing TOC"},
  };
  for (int kind = 0; kind < 3; ++kind) {
    mpKinds[kind] = new QRadioButton(qsTemplateText(kinds[kind].pcGerman, kinds[kind].pcEnglish), this);
    SetDlgCtrlID(mpKinds[kind], kinds[kind].iCtrlId);
    mpKinds[kind]->setGeometry(MapDialogRect(10, 8 + 14 * kind, 180, 10));
    connect(mpKinds[kind], &QRadioButton::clicked, this, [this, kind] {
      miImportKind = kind;
      mpOK->setEnabled(true);
    });
  }
  mpShow = new QCheckBox(qsTemplateText(L"Das importierte TOC anzeigen", L"Show the imported TOC"), this);
  SetDlgCtrlID(mpShow, 1108);
  mpShow->setGeometry(MapDialogRect(10, 54, 180, 10));
  mpOK = new QPushButton(qsTemplateText(L"OK", L"OK"), this);
  SetDlgCtrlID(mpOK, IDOK);
  mpOK->setGeometry(MapDialogRect(89, 72, 50, 14));
  mpOK->setDefault(true);
  auto* cancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), this);
  SetDlgCtrlID(cancel, IDCANCEL);
  cancel->setGeometry(MapDialogRect(143, 72, 50, 14));
  connect(mpOK, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CDlgTocImport::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpShow->setChecked(goShowImportedToc);
  for (QRadioButton* kind : mpKinds) kind->setChecked(false);
  mpOK->setEnabled(false);
  return TRUE;
}

void CDlgTocImport::OnOK() {
  if (!mpOK->isEnabled()) return;
  goShowImportedToc = mpShow->isChecked();
  CDialogVX::OnOK();
}

}  // namespace quillon
