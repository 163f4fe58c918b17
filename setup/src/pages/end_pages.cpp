// The errors page, the closing page of a removal or a cancel, the finish
// page of an installation, and the page factory of the frame.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "description/description.h"
#include "description/language.h"
#include "entry/verbose_log.h"
#include "files/user_edits.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "pages/input_pages.h"
#include "pages/wizard_pages.h"
#include "run/run.h"
#include "system/system_cmds.h"
#include "text/system.h"
#include "text/text.h"
#include "vars/vars.h"

CDlgErrors::CDlgErrors() : CDlgBase(""), mpList(new QListWidget(&rBody())) {
  auto* layout = new QVBoxLayout(&rBody());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mpList);
  mpList->setFont(gCFontFixed());
  mpList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CDlgErrors::InitPage() {
  rBack().hide();
  rBack().setEnabled(false);
  rCancel().setEnabled(false);
  rNext().setText("OK");
}

void CDlgErrors::InsertRow(const std::string& text) { mpList->insertItem(0, QString::fromUtf8(text)); }

CDlgClose::CDlgClose() : CDlgBase(""), mpStateIcon(new QLabel(&rBody())), mpText2(new QLabel(&rBody())) {
  auto* layout = new QVBoxLayout(&rBody());
  layout->addWidget(mpStateIcon);
  layout->addWidget(mpText2);
  layout->addStretch(1);
  mpText2->setWordWrap(true);
}

void CDlgClose::InitPage() {
  rBack().hide();
  rNext().hide();
  const std::string page = pcGetCurrentPage();
  const bool cancelled = page == "DlgCancel" || page == "DlgCancelUnInst";
  muStateIcon = cancelled ? guCancelIcon : guSuccessIcon;
  mpStateIcon->setPixmap(gGetSetupIcon(muStateIcon).pixmap(16, 16));
  mpText2->setText(sQt(pcGetPageText("Text2")));
  rCancel().setText(sQt(pcGetText("DlgButtonClose")));
  MakeCloseTheDefault();
  if (const std::string log = gsVerboseLogPath; !log.empty()) mpText2->setText(sQtValue("Logfile => " + log));
}

CDlgTerm::CDlgTerm()
    : CDlgBase(""),
      mpStateIcon(new QLabel(&rBody())),
      mpRebootTitle(new QLabel(&rBody())),
      mpReboot(new QLabel(&rBody())),
      mpKept(new QLabel(&rBody())),
      mpCleanUp(new QCheckBox(&rBody())) {
  auto* layout = new QVBoxLayout(&rBody());
  layout->addWidget(mpStateIcon);
  layout->addWidget(mpRebootTitle);
  layout->addWidget(mpReboot);
  layout->addWidget(mpKept);
  layout->addStretch(1);
  layout->addWidget(mpCleanUp);
  mpRebootTitle->setFont(gCFontTitle());
  mpReboot->setWordWrap(true);
  mpKept->setWordWrap(true);
  mpRebootTitle->hide();
  mpReboot->hide();
  mpKept->hide();
}

void CDlgTerm::InitPage() {
  rBack().hide();
  rBack().setEnabled(false);
  rNext().hide();
  mpStateIcon->setPixmap(gGetSetupIcon(CDlgClose::guSuccessIcon).pixmap(16, 16));
  rCancel().setText(sQt(pcGetText("DlgButtonClose")));
  MakeCloseTheDefault();
  if (oIsRestartNeeded()) {
    mpRebootTitle->setText(sQt(pcGetPageText("TextRebootTitle")));
    mpReboot->setText(sQt(pcGetPageText("TextReboot")));
    mpRebootTitle->show();
    mpReboot->show();
  }
  if (const std::vector<std::string> kept = vGetKeptFiles(); !kept.empty()) {
    const bool removal = eGetInstState() == eInstState::Installed;
    const bool german = sGetSetupVar("Language") == "de";
    std::string text = removal ? (german ? "Diese Dateien haben Sie ge\xc3\xa4ndert; sie bleiben, wo sie sind:"
                                         : "You changed these files; they stay where they are:")
                               : (german ? "Diese Dateien haben Sie ge\xc3\xa4ndert; sie bleiben, die neuen liegen daneben als \".new\":"
                                         : "You changed these files; they stay as they are, the new ones lie beside them as \".new\":");
    for (const std::string& file : kept) text += "\n" + file;
    mpKept->setText(QString::fromStdString(text));
    mpKept->show();
  }
  const CSetupVarStore* vars = pGetSetupVars();
  const bool packaged = vars && (vars->oHasVar("SFX") || vars->oHasVar("sfx"));
  mpCleanUp->setVisible(packaged);
  mpCleanUp->setChecked(false);
  if (!packaged) return;
  mpCleanUp->setText(sQt(pcGetText("DlgCheckDelInstaller")));
  const std::string choice = sToLowerCopy(sGetSetupVar("InstallerFiles"));
  mpCleanUp->setChecked(choice.empty() || choice == "clean" || choice == "remove" || choice == "delete");
}

std::vector<std::string> vCleanUpArguments(const std::string& helper, const std::string& folder) {
  std::vector<std::string> arguments = {helper, "-w", gpcSetupProgram, "-c", folder};
  for (const char* file : gpcInstallerFiles) arguments.insert(arguments.end(), {"-f", file});
  arguments.insert(arguments.end(), {"-f", "res/Appl.ico", "-f", gpcUninstallHelper});
  // From the parent, the relative folder: "res", then the folder itself,
  // each only when empty; nothing above it.
  const std::filesystem::path path(folder);
  const std::string parent = path.parent_path().string(), name = path.filename().string();
  arguments.insert(arguments.end(), {"-c", parent.empty() ? std::string("/") : parent, "-d", name + "/res"});
  return arguments;
}

bool CDlgTerm::CleanUpInstaller() {
  if (!mpCleanUp->isChecked()) return true;
  const std::string folder = sGetModuleDir();
  std::error_code error;
  if (std::filesystem::is_empty(folder, error) || error) return true;
  if (folder.empty() || folder == "/") return true;
  // The helper waits for the installer to end, then removes the files and
  // folders one by one; no command interpreter reads the paths.
  const std::string helper = folder + "/" + gpcUninstallHelper;
  if (oSpawnDetached(vCleanUpArguments(helper, folder))) return true;
  const int code = errno;
  std::string reason;
  return ReportError(msg::uProcessNotStarted, helper, sGetLastErrorText(reason), std::to_string(code));
}

void CDlgTerm::OnCancel() {
  CleanUpInstaller();
  LeavePage("Cancel");
}

void CDlgTerm::OnNext() {
  CleanUpInstaller();
  if (oIsRestartNeeded() && !oRebootSystem()) return;  // the page stays
  LeavePage("Next");
}

CDlgBase* pCreateWizardPage(const SPageKind& kind) {
  if (std::strcmp(kind.pcClass, "CDlgErrors") == 0) return new CDlgErrors;
  if (std::strcmp(kind.pcClass, "CDlgClose") == 0) return new CDlgClose;
  if (std::strcmp(kind.pcClass, "CDlgReadyToX") == 0) return new CDlgReadyToX(kind.pcArg);
  if (std::strcmp(kind.pcClass, "CDlgRunInstall") == 0) return new CDlgRunInstall;
  if (std::strcmp(kind.pcClass, "CDlgStart") == 0) return new CDlgStart(oIsStartPageReady());
  if (std::strcmp(kind.pcClass, "CDlgFilesInUse") == 0)
    return new CDlgFilesInUse(std::strcmp(kind.pcArg, "DlgButtonNext") == 0);
  if (std::strcmp(kind.pcClass, "CDlgTerm") == 0) return new CDlgTerm;
  if (CDlgBase* page = pCreateInputPage(kind)) return page;
  LogNotBuiltYet(kind.pcClass);
  return nullptr;
}
