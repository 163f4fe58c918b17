// The facts of the computer that tests replace: rights, the screen, the
// network, processes and services.
#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>

#include "fundel/processes.h"
#include "probes/detect.h"
#include "services/services.h"

namespace {
bool oNetworkUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* entry = list; entry && !up; entry = entry->ifa_next)
    up = entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6) &&
         (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

int iScreenDpiX() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                                      : nullptr;
  return screen ? static_cast<int>(screen->logicalDotsPerInchX() + 0.5) : 96;
}

bool oServiceState(const std::string& unit, bool running) {
  auto control = pOpenServiceControl();
  DWORD state = 0;
  if (!control || !control->oConnected() || !control->oExists(unit)) return false;
  return !running || (control->oQueryState(unit, state) && state == SERVICE_RUNNING);
}

SSystemFacts RealFacts() {
  SSystemFacts facts;
  facts.isAdmin = [] { return geteuid() == 0; };
  facts.screenDpiX = iScreenDpiX;
  facts.networkUp = oNetworkUp;
  facts.countProcesses = [](const std::string& pattern) { return static_cast<unsigned>(uExistProcess(pattern)); };
  facts.serviceExists = [](const std::string& unit) { return oServiceState(unit, false); };
  facts.serviceRunning = [](const std::string& unit) { return oServiceState(unit, true); };
  facts.startService = [](const std::string& unit) {
    auto control = pOpenServiceControl();
    return control && control->oConnected() && control->oStart(unit);
  };
  return facts;
}
}  // namespace

SSystemFacts& rSystemFacts() {
  static SSystemFacts facts = RealFacts();
  return facts;
}

void ResetSystemFacts() { rSystemFacts() = RealFacts(); }
