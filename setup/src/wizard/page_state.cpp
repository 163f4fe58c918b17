// The page state of the user-interface thread: the current page, the
// rectangle of the page left last, the start page's readiness and the host.
#include "wizard/wizard.h"

namespace {
SPageRef gCurrentPage;
SPageRect gPageRect;
bool goStartPageReady = false;
IWizardHost* gpHost = nullptr;
}  // namespace

std::vector<SPageRef> gvPageHistory;
bool goDisablePrev = true;

void SetCurrentPage(const SPageRef& page) { gCurrentPage = page; }
const SPageRef& rGetCurrentPage() { return gCurrentPage; }
const char* pcGetCurrentPage() { return gCurrentPage.cName.c_str(); }

void SetPageRect(const SPageRect& rect) { gPageRect = rect; }
void GetPageRect(SPageRect& rect) { rect = gPageRect; }

void SetStartPageReady(bool ready) { goStartPageReady = ready; }
bool oIsStartPageReady() { return goStartPageReady; }

void SetWizardHost(IWizardHost* host) { gpHost = host; }
IWizardHost* pGetWizardHost() { return gpHost; }

void ResetPageState() {
  gCurrentPage = SPageRef{};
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
