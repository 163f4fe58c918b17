// The target-folder page: the folder, a button to change it and the space
// of the local file systems.
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "description/language.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fenestra/wnd.h"
#include "fundel/convert.h"
#include "page_support.h"
#include "pages/input_pages.h"
#include "vars/vars.h"

CDlgTargetDir::CDlgTargetDir(std::string varName, std::string textPrefix)
    : CDlgBase(""), msVarName(std::move(varName)), msTextPrefix(std::move(textPrefix)) {
  auto* layout = new QVBoxLayout(&rBody());
  mpText2 = new QLabel(&rBody());
  mpText2->setWordWrap(true);
  mpPath = new QLabel(&rBody());
  mpChange = new QToolButton(&rBody());
  mpText4 = new QLabel(&rBody());
  mpSpaceHeading = new QLabel(&rBody());
  mpSpaceHeading->setFont(gCFontFixed());
  mpSpace = new QListWidget(&rBody());
  mpSpace->setSelectionMode(QAbstractItemView::NoSelection);
  mpSpace->setFont(gCFontFixed());
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(mpPath, 1);
  pathRow->addWidget(mpChange);
  layout->addWidget(mpText2);
  layout->addLayout(pathRow);
  layout->addWidget(mpText4);
  layout->addWidget(mpSpaceHeading);
  layout->addWidget(mpSpace, 1);
  connect(mpChange, &QToolButton::clicked, this, [this] { OnChange(); });
}

void CDlgTargetDir::InitPage() {
  mpText2->setText(sQt(pcGetText(msTextPrefix + "Text2")));
  mpPath->setText(sQtValue(sGetSetupVar(msVarName)));
  mpText4->setText(sQt(pcGetText(msTextPrefix + "Text4")));
  SetButtonIcon(*mpChange, style()->standardIcon(QStyle::SP_DirOpenIcon));
  mpChange->setToolTip(sQt(pcGetText("DlgButtonChange")));
  FillSpaceList();
}

void CDlgTargetDir::FillSpaceList() {
  mvMounts = vGetMountSpace();
  const SSpaceList list = FormatSpaceList(
      mvMounts, {pcGetText("DlgTargetDirSpaceMount"), pcGetText("DlgTargetDirSpaceFree"), pcGetText("DlgTargetDirSpaceNeeded")});
  // The list's frame and margin stand before its lines: the heading keeps them too.
  const int indent = mpSpace->frameWidth() + mpSpace->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, mpSpace);
  mpSpaceHeading->setIndent(indent);
  mpSpaceHeading->setText(QString::fromStdString(list.sHeading));
  mpSpace->clear();
  for (const std::string& line : list.vLines) mpSpace->addItem(QString::fromStdString(line));
}

void CDlgTargetDir::OnChange() {
  const std::string start = sValueText(mpPath->text());
  const eLanguage language = sGetSetupVar("Language") == "de" ? eLangGerman : eLangEnglish;
  CDlgFolder chooser(sMultiByteToWString(sEncodeUTF8(pcGetPageText("Title"))), language,
                     sMultiByteToWString(start), QIcon(), true, nullptr, false);
  chooser.SetDriveTypes(guDriveFixed);
  if (chooser.DoModal() != IDOK) return;
  std::string chosen = sEncodeUTF8(chooser.sGetPathName());
  if (SRefusal refusal = CheckFolderText(chosen, false); refusal.oRefused()) return ShowRefusal(refusal, nullptr);
  pGetSetupVars()->SetVar(msVarName, chosen, false, false);
  mpPath->setText(sQtValue(chosen));
  FillSpaceList();
}

void CDlgTargetDir::OnNext() {
  if (pFindShortMount(mvMounts)) return ShowRefusal({0, msTextPrefix + "Error", {}, false}, nullptr);
  LeavePage("Next");
}
