// zeran-setup with the fake service manager in place of the system's (the
// test machines have no systemd): the fake follows the unit folder below
// the system root, so the written unit files are what the test reads.
#include "services/services.h"
#include "setup/entry.h"
#include "setup/service_cmds.h"

int main() {
  SFakeServices services;
  services.sUnitFolder = sGetUnitFolder();
  SetFakeServices(&services);
  const int code = iGo();
  SetFakeServices(nullptr);
  return code >= 0 && code <= 255 ? code : 1;
}
