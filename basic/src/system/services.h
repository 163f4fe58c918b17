// Starting, stopping and testing system services. Failures throw
// CVXExceptionA (narrow forms) or CVXExceptionW (wide forms) with level 3:
// 39073 manager not reachable, 39074 no such service, 39075 not started,
// 39076 not stopped.
#pragma once

#include "win/types.h"

// Starts the service; a service that runs already is left alone. Unless
// `waitMs` is 0xFFFFFFFF, waits up to `waitMs` (20 polls) for it to run.
void ServiceStart(const char* name, DWORD waitMs);
void ServiceStart(const wchar_t* name, DWORD waitMs);

// Asks a running service to stop and returns without waiting; a stopped
// service is left alone. With `throwOnFailure` unset only an unreachable
// manager throws.
void ServiceStop(const char* name, bool throwOnFailure);
void ServiceStop(const wchar_t* name, bool throwOnFailure);

// True when the service's state is running; false on every failure.
bool oIsServiceRunning(const char* name);
bool oIsServiceRunning(const wchar_t* name);
