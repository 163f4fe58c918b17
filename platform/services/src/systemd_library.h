#pragma once

#include <systemd/sd-bus.h>

// The functions of the system's libsystemd that the service manager uses.
// The library is loaded when it is first needed: with its own libraries it
// is a noticeable part of every program's start, and only the installer and
// the service commands talk to the manager.
#define ZERAN_SYSTEMD_FUNCTIONS(X)                                                                    \
  X(bus_open_system) X(bus_flush_close_unref) X(bus_call_method) X(bus_call) X(bus_error_free)        \
  X(bus_get_property_string) X(bus_message_new_method_call) X(bus_message_append)                     \
  X(bus_message_enter_container) X(bus_message_read) X(bus_message_unref)

struct SSystemdApi {
#define ZERAN_SYSTEMD_MEMBER(name) decltype(&::sd_##name) name;
  ZERAN_SYSTEMD_FUNCTIONS(ZERAN_SYSTEMD_MEMBER)
#undef ZERAN_SYSTEMD_MEMBER
};

// libsystemd's functions; the first call loads it and the calls beside it
// wait. Null when the library or one of its functions is missing.
const SSystemdApi* pSystemdApi();
