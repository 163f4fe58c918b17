// Control of system services, as the Windows service manager offers it, over
// systemd's D-Bus interface. A service name without a dot means the unit
// "<name>.service". Tests install a fake with SetServiceControl.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "win/types.h"

// Service states, numbered as the Windows service manager numbers them.
constexpr DWORD SERVICE_STOPPED = 1;
constexpr DWORD SERVICE_START_PENDING = 2;
constexpr DWORD SERVICE_STOP_PENDING = 3;
constexpr DWORD SERVICE_RUNNING = 4;
constexpr DWORD SERVICE_CONTINUE_PENDING = 5;
constexpr DWORD SERVICE_PAUSE_PENDING = 6;
constexpr DWORD SERVICE_PAUSED = 7;

// One connection to a service manager; names are UTF-8.
class IServiceControl {
 public:
  virtual ~IServiceControl() = default;
  // False when the manager cannot be reached.
  virtual bool oConnected() const = 0;
  virtual bool oExists(const std::string& name) = 0;
  // Asks the manager to start the service; false when it refuses.
  virtual bool oStart(const std::string& name) = 0;
  // Asks the manager to stop the service; false when it refuses.
  virtual bool oStop(const std::string& name) = 0;
  virtual bool oQueryState(const std::string& name, DWORD& state) = 0;
  // Makes the manager read its unit files again; false when it refuses.
  virtual bool oReload() = 0;
  // Sets the service to start with the system, or no longer.
  virtual bool oEnable(const std::string& name) = 0;
  virtual bool oDisable(const std::string& name) = 0;
  // The names of the service units the manager knows ("<name>.service").
  virtual bool oListUnits(std::vector<std::string>& names) = 0;
};

// A connection to the installed manager: the fake when one is installed,
// else the system's service manager (systemd on the system bus).
std::unique_ptr<IServiceControl> pOpenServiceControl();

// The fake manager: services and their states in memory. A started service
// goes to `uStateAfterStart`; a stopped one to SERVICE_STOPPED. With a unit
// folder, a reload makes every "<name>.service" file there a known service
// (stopped when new) and forgets the services whose file is gone.
struct SFakeServices {
  bool bReachable = true;
  std::map<std::string, DWORD> states;
  DWORD uStateAfterStart = SERVICE_RUNNING;
  bool bRefuseStart = false;
  bool bRefuseStop = false;
  int iStartRequests = 0;
  int iStopRequests = 0;
  int iQueries = 0;
  std::string sUnitFolder;
  std::set<std::string> enabled;
  int iReloads = 0;
};
// Installs the fake (null: back to the system's manager). Not thread-safe.
void SetFakeServices(SFakeServices* fake);
