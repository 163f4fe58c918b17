// zeran-setup with the fake service manager, its wizard driven as a person
// would on an offscreen display: Next on every page (Close where it has
// none), Cancel on the run page with the question answered Yes. A timer of
// the user-interface thread presses the buttons, so the driver goes with
// the application; a silent run is left alone.
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "services/services.h"
#include "setup/command_line.h"
#include "setup/entry.h"
#include "setup/language.h"
#include "setup/messages.h"
#include "setup/service_cmds.h"
#include "setup/wizard_frame.h"
#include "setup/wizard_pages.h"

namespace {
// Every box is answered Yes and written to standard error, for the test to
// read which boxes came.
int AnswerYes(const wchar_t* text, const wchar_t* caption, UINT, LANGID language) {
  std::fprintf(stderr, "box %u: %s: %s\n", static_cast<unsigned>(language), sEncodeUTF8(std::wstring(caption)).c_str(),
               sEncodeUTF8(std::wstring(text)).c_str());
  return IDYES;
}

void PressTheNextButton() {
  if (oIsSilent()) return;  // a silent run presses its own buttons
  auto* frame = dynamic_cast<setup::CMainFrame*>(pGetSetupFrame());
  CDlgBase* page = frame ? frame->pGetCurrentPage() : nullptr;
  if (!page) return;
  if (std::strcmp(pcGetCurrentPage(), "DlgRunInstall") == 0) {
    if (page->rCancel().isEnabled()) page->rCancel().click();
    return;
  }
  if (auto* start = dynamic_cast<CDlgStart*>(page); start && !start->oIsReady()) return;
  for (QPushButton* button : {&page->rNext(), &page->rCancel()})
    if (!button->isHidden() && button->isEnabled()) return button->click();
}

void StartDriver() {
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, &PressTheNextButton);
  timer->start(10);
}
Q_COREAPP_STARTUP_FUNCTION(StartDriver)
}  // namespace

int main() {
  SFakeServices services;
  services.sUnitFolder = sGetUnitFolder();
  SetFakeServices(&services);
  SetMessageBoxFunction(AnswerYes);
  const int code = iGo();
  SetFakeServices(nullptr);
  return code >= 0 && code <= 255 ? code : 1;
}
