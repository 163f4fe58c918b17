// The page state of the user-interface thread: the current page, the
// rectangle of the page left last, the start page's readiness and the host.
#include "setup/wizard.h"

namespace {
SPageRecord gCurrentPage;
SPageRect gPageRect;
bool goStartPageReady = false;
IWizardHost* gpHost = nullptr;
}  // namespace

std::vector<SPageRecord> gvPageHistory;
bool goDisablePrev = true;

void SetCurrentPage(const SPageRecord& page) { gCurrentPage = page; }
const SPageRecord& rGetCurrentPage() { return gCurrentPage; }
const char* pcGetCurrentPage() { return gCurrentPage.sPageName.c_str(); }

void SetPageRect(const SPageRect& rect) { gPageRect = rect; }
void GetPageRect(SPageRect& rect) { rect = gPageRect; }

void SetStartPageReady(bool ready) { goStartPageReady = ready; }
bool oIsStartPageReady() { return goStartPageReady; }

void SetWizardHost(IWizardHost* host) { gpHost = host; }
IWizardHost* pGetWizardHost() { return gpHost; }

void ResetPageState() {
  gCurrentPage = SPageRecord{};
  gPageRect = SPageRect{};
  goStartPageReady = false;
  gvPageHistory.clear();
  goDisablePrev = true;
}

void LeavePageFlow(const std::string& button, const SPageRect& rect) {
  if (button == "Next") gvPageHistory.push_back(gCurrentPage);
  SetPageRect(rect);
  if (button != "Prev" || gvPageHistory.empty()) {
    oGoToNextPage(button);
    return;
  }
  if (gvPageHistory.size() == 1) goDisablePrev = true;
  SendShowPage(gvPageHistory.back());
  gvPageHistory.pop_back();
}
