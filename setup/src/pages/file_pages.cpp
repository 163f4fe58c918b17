// The file name pages: a file typed, dropped or chosen, with a password on
// the second one.
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "description/language.h"
#include "fenestra/edits.h"
#include "page_support.h"
#include "pages/input_pages.h"
#include "vars/vars.h"

namespace {
// "Text|*.txt|All|*.*" as the file dialog's "Text (*.txt);;All (*.*)".
QString sQtFilter(const std::string& pairs) {
  QStringList filters;
  const QStringList parts = sQt(pairs.c_str()).split('|');
  for (int index = 0; index + 1 < parts.size(); index += 2)
    filters << parts[index] + " (" + QString(parts[index + 1]).replace(';', ' ') + ")";
  return filters.join(";;");
}
}  // namespace

CDlgFilename::CDlgFilename(std::string fileVar) : CDlgBase(""), msFileVar(std::move(fileVar)) {
  auto* grid = new QGridLayout(&rBody());
  mpText2 = new QLabel(&rBody());
  mpText2->setWordWrap(true);
  mpFile = new CEditDrop(&rBody());
  mpChange = new QToolButton(&rBody());
  grid->addWidget(mpText2, 0, 0, 1, 2);
  grid->addWidget(mpFile, 1, 0);
  grid->addWidget(mpChange, 1, 1);
  connect(mpChange, &QToolButton::clicked, this, [this] { OnChange(); });
}

void CDlgFilename::InitPage() {
  mpText2->setText(sQt(pcGetPageText("Text2")));
  SetFieldText(*mpFile, sGetSetupVar(msFileVar));
  SetButtonIcon(*mpChange, style()->standardIcon(QStyle::SP_FileIcon));
  mpChange->setToolTip(sQt(pcGetText("DlgButtonChange")));
  mpFile->Init(CEditDrop::eFiles);
}

void CDlgFilename::OnChange() {
  const QString file = QFileDialog::getOpenFileName(this, sQt(pcGetText("DlgFilenameFDTitle")), mpFile->text(),
                                                    sQtFilter(pcGetText("DlgFilenameFDFilter")), nullptr,
                                                    QFileDialog::ReadOnly);
  if (!file.isEmpty()) mpFile->setText(file);
}

void CDlgFilename::OnNext() {
  if (mpFile->text().isEmpty() && !oConfirmWarning("DlgFilenameError")) return;
  pGetSetupVars()->SetVar(msFileVar, sFieldText(*mpFile), false, false);
  LeavePage("Next");
}

CDlgFilenamePassw::CDlgFilenamePassw(std::string fileVar, std::string passwordVar)
    : CDlgFilename(std::move(fileVar)), msPasswordVar(std::move(passwordVar)) {
  auto* grid = static_cast<QGridLayout*>(rBody().layout());
  mpText4 = new QLabel(&rBody());
  mpPassword = new QLineEdit(&rBody());
  mpText5 = new QLabel(&rBody());
  mpRepeat = new QLineEdit(&rBody());
  grid->addWidget(mpText4, 2, 0, 1, 2);
  grid->addWidget(mpPassword, 3, 0);
  grid->addWidget(mpText5, 4, 0, 1, 2);
  grid->addWidget(mpRepeat, 5, 0);
  grid->setRowStretch(6, 1);
}

void CDlgFilenamePassw::InitPage() {
  CDlgFilename::InitPage();
  mpText4->setText(sQt(pcGetPageText("Text4")));
  mpText5->setText(sQt(pcGetPageText("Text5")));
  const std::string password = sReadPasswordVar(msPasswordVar);
  SetPasswordField(*mpPassword, password, guShortPasswordChars);
  SetPasswordField(*mpRepeat, password, guShortPasswordChars);
}

void CDlgFilenamePassw::OnNext() {
  if (mpFile->text().isEmpty()) {
    if (oConfirmWarning("DlgFilenamePasswError")) LeavePage("Next");
    return;
  }
  const SRefusal refusal =
      CheckFilePassword(sFieldText(*mpFile), sFieldText(*mpPassword), sFieldText(*mpRepeat), msFileVar, msPasswordVar);
  if (refusal.oRefused()) return ShowRefusal(refusal, nullptr);
  LeavePage("Next");
}
