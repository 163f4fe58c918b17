// MinSetupVersion, the sub-installation log commands, the page request to
// the frame, and the steps that later parts of the installer build.
#include "messages/message_ids.h"
#include "commands/operations.h"
#include "conditions/conditions.h"
#include "messages/error_codes.h"
#include "log/inst_log.h"
#include "messages/messages.h"
#include "wizard/page_record.h"
#include "entry/verbose_log.h"

bool oMinSetupVersion(const std::string& required) {
  const std::string own = sGetEngineVersion();
  if (own.empty()) return ReportError(msg::uVersionUnknown, "libSetup.so");
  if (iCompareVersions(own, required) < 0) return ReportError(msg::uSetupTooOld, required, own);
  return true;
}

bool oSubInstStart(const std::string& folder) {
  oOpenSubInstLog(folder);
  return true;  // the command succeeds whatever the log does
}

bool oSubInstStop() {
  EndNestedInstLog();
  return true;
}

void SendShowPage(const SPageRef& page) {
  if (ISetupFrame* frame = pGetSetupFrame()) frame->SendFrameMessage(guWmShowPage, page.iIcon, page.cName);
}

bool oOperationNotBuilt(const std::string& name) {
  LogNotBuiltYet(name.c_str());
  return false;
}
