// The restart of the computer: logind's Reboot over the system bus.
#include <systemd/sd-bus.h>

#include "messages/message_ids.h"
#include "messages/messages.h"
#include "system/system_cmds.h"

namespace {

bool oLogindReboot() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) return false;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const int rc = sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                                    "org.freedesktop.login1.Manager", "Reboot", &error, nullptr, "b", 0);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return rc >= 0;
}

RebootRequest& rRequest() {
  static RebootRequest request;
  return request;
}

}  // namespace

void SetRebootRequest(RebootRequest request) { rRequest() = std::move(request); }

bool oRebootSystem() {
  const bool started = rRequest() ? rRequest()() : oLogindReboot();
  return started ? true : ReportError(msg::uNoShutdownRight);
}
