// The common shape of a server call: the session record copied, the stub run
// under a guard that takes every failure of the run time, a failed call's
// text shown, the results left to the caller.
#pragma once

#include <cstdlib>

#include "quillon/server/binding.h"
#include "quillon/server/call_context.h"

// Calls stub(&copy of session, args..., &error text). True when the server
// reported success; a failure shows the server's text (code 22) or, for an
// exception, the banner of its status.
template <class Stub, class... Args>
bool oRpcCall(const Stub& stub, const SSessionContext& session, Args... args) {
  const SSessionContext copy = session;
  wchar_t* error = nullptr;
  try {
    if (stub(&copy, args..., &error)) {
      std::free(error);
      return true;
    }
  } catch (const CRpcException& failure) {
    std::free(error);
    return ReportRpcStatus(failure.iStatus());
  }
  return oReportServerError(error);
}
