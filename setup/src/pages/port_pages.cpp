// The pages of ports and server addresses: the server's port, the web
// server and the server a client connects to.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "description/language.h"
#include "page_support.h"
#include "pages/input_pages.h"
#include "vars/vars.h"

namespace {
// The port of the first visit, kept once a port was confirmed.
int giOrigPort = 0;
// Set by OnNext once the check has passed. It lives outside the page object, so a page built again
// on the way back still knows about it.
bool goPortConfirmed = false;

int iPortNumber(const std::string& text) {
  // Nine digits at most keep the value within int, so stoi cannot throw. "80a", "-1" and "" give
  // 0, while "70000" gives 70000: the port range is not tested here.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(text);
}
}  // namespace

CDlgChPortS::CDlgChPortS() : CDlgBase("") {
  // Confirming a port stops this update. If Port is 7000 at first and the user confirms 7100, a
  // page built later still passes 7000 to vServerPortChoices, which can then offer both.
  if (!goPortConfirmed) giOrigPort = iPortNumber(sGetSetupVar("Port"));
  auto* layout = new QVBoxLayout(&rBody());
  mpPort = new QComboBox(&rBody());
  mpPort->setEditable(true);
  // Without this, Enter in the editable box would add the typed text to the list.
  mpPort->setInsertPolicy(QComboBox::NoInsert);
  mpPort->lineEdit()->setMaxLength(31);
  mpInfo = new QLabel(&rBody());
  mpInfo->setWordWrap(true);
  layout->addWidget(mpPort);
  layout->addWidget(mpInfo);
  layout->addStretch(1);
}

// The next page built after this takes the Port variable of that moment as its first port again.
void CDlgChPortS::ResetPortMemory() {
  giOrigPort = 0;
  goPortConfirmed = false;
}

void CDlgChPortS::InitPage() {
  mpInfo->setText(sQt(pcGetPageText("Info")));
  for (const std::string& port : vServerPortChoices(giOrigPort)) mpPort->addItem(sQt(port.c_str()));
  // A preset that is not offered stays typed, so that Next says what is wrong with it.
  const QString preset = sQtValue(sGetSetupVar("Port"));
  // Qt makes the first added item current by itself, so the preset is selected explicitly. A
  // preset not in the list gives index -1, which clears the edit text; the next step then types it
  // in.
  mpPort->setCurrentIndex(mpPort->findText(preset, Qt::MatchExactly));
  if (mpPort->currentIndex() < 0) mpPort->setEditText(preset);
}

void CDlgChPortS::OnNext() {
  const std::string port = sValueText(mpPort->currentText());
  // There is no server field on this page, hence the null. The port counts as confirmed only after
  // the check has accepted and stored it.
  if (SRefusal refusal = CheckServerPort(port); refusal.oRefused()) return ShowRefusal(refusal, nullptr);
  goPortConfirmed = true;
  LeavePage("Next");
}

CDlgHttpConfig::CDlgHttpConfig(bool checkPorts) : CDlgBase(""), moCheckPorts(checkPorts) {
  auto* grid = new QGridLayout(&rBody());
  mpHost = pAddField(*grid, "Server:", guShortFieldChars);
  mpHttpPort = pAddField(*grid, "HTTP:", guShortFieldChars);
  mpHttpsPort = pAddField(*grid, "HTTPS:", guShortFieldChars);
  // After three fields rowCount() is the row below the last one; the stretch there keeps the
  // fields together at the top.
  grid->setRowStretch(grid->rowCount(), 1);
}

void CDlgHttpConfig::InitPage() {
  SetFieldText(*mpHost, sGetSetupVar("HostName"));
  SetFieldText(*mpHttpPort, sGetSetupVar("HttpPort"));
  SetFieldText(*mpHttpsPort, sGetSetupVar("HttpsPort"));
  // This has to come before the focus is chosen: with a read-only HostName the host field is
  // disabled and the focus goes to the HTTP port.
  DisableIfReadOnly(*mpHost, "HostName");
  (mpHost->isEnabled() ? mpHost : mpHttpPort)->setFocus();
}

void CDlgHttpConfig::OnNext() {
  const SRefusal refusal =
      CheckHttpConfig(sFieldText(*mpHost), sFieldText(*mpHttpPort), sFieldText(*mpHttpsPort), moCheckPorts);
  // The host field goes along so that a Yes to the offer of this computer's name can be written
  // into it.
  if (refusal.oRefused()) return ShowRefusal(refusal, mpHost);
  LeavePage("Next");
}

// The suffix is appended to the variable names "Port" and "IpAddress" on reading and is handed to
// the check for storing. Both must use the same one, or the page would show one pair of variables
// and change another.
CDlgSelPortCL::CDlgSelPortCL(std::string suffix) : CDlgBase(""), msSuffix(std::move(suffix)) {
  auto* grid = new QGridLayout(&rBody());
  mpHost = pAddField(*grid, "IP / Servername", guShortFieldChars);
  mpPort = pAddField(*grid, "Port", guShortFieldChars);
  grid->setRowStretch(grid->rowCount(), 1);
}

void CDlgSelPortCL::InitPage() {
  SetFieldText(*mpPort, sGetSetupVar("Port" + msSuffix));
  SetFieldText(*mpHost, sGetSetupVar("IpAddress" + msSuffix));
  mpHost->setFocus();
}

void CDlgSelPortCL::OnNext() {
  // The address is checked and stored before the port, so a refused port leaves the new address in
  // its variable while the page stays.
  if (SRefusal refusal = CheckClientAddress(sFieldText(*mpHost), sFieldText(*mpPort), msSuffix); refusal.oRefused())
    return ShowRefusal(refusal, mpHost);
  LeavePage("Next");
}
