// The entry of the test programs that run the installer with the fake
// service manager in place of the system's: the fake follows the unit
// folder below the system root.
#pragma once

#include "entry/entry.h"
#include "services/service_cmds.h"
#include "services/services.h"

inline int iGoWithFakeServices() {
  SFakeServices services;
  services.sUnitFolder = sGetUnitFolder();
  SetFakeServices(&services);
  const int code = iGo();
  SetFakeServices(nullptr);
  return code >= 0 && code <= 255 ? code : 1;
}
