// The common shape of a server call: the session record copied, the stub run
// under a guard that takes every failure of the run time, a failed call's
// text shown, the results left to the caller.
#pragma once

#include <cstdlib>

#include "quillon/base/worker_reports.h"
#include "quillon/server/binding.h"
#include "quillon/server/call_context.h"

// Runs a call that has no error text under the guard: true with the stub's
// result in result, false after an exception (its banner shown). The
// stub's out-values are only written when its whole answer was read.
template <class Stub, class... Args>
bool oRpcCallBare(bool& result, const Stub& stub, Args... args) {
  try {
    result = stub(args...);
    ClearServerConnectionLost();
    return true;
  } catch (const CRpcException& failure) {
    return ReportRpcStatus(failure.iStatus());
  }
}

// Calls stub(args..., &error text) with the arguments as the caller gives
// them in full (a context handle first, or no session record). True when the
// server reported success; a failure shows the server's text (code 22) or,
// for an exception, the banner of its status.
template <class Stub, class... Args>
bool oRpcCallOn(const Stub& stub, Args... args) {
  wchar_t* error = nullptr;
  try {
    const bool ok = stub(args..., &error);
    ClearServerConnectionLost();
    if (ok) {
      std::free(error);
      return true;
    }
  } catch (const CRpcException& failure) {
    std::free(error);
    return ReportRpcStatus(failure.iStatus());
  }
  return oReportServerError(error);
}

// Calls stub(&copy of session, args..., &error text), as oRpcCallOn.
template <class Stub, class... Args>
bool oRpcCall(const Stub& stub, const SSessionContext& session, Args... args) {
  const SSessionContext copy = session;
  return oRpcCallOn(stub, &copy, args...);
}

// The shape of the calls whose success may come with a text: the text is
// shown with the report code given (22 error line, 21 warning line) and sets
// warningShown when given; the result stays true. A failure is reported as
// in oRpcCallOn. The arguments are given in full.
template <class Stub, class... Args>
bool oRpcCallNotedOn(const Stub& stub, DWORD reportCode, bool* warningShown, Args... args) {
  wchar_t* error = nullptr;
  try {
    const bool ok = stub(args..., &error);
    ClearServerConnectionLost();
    if (!ok) return oReportServerError(error);
  } catch (const CRpcException& failure) {
    std::free(error);
    return ReportRpcStatus(failure.iStatus());
  }
  if (error != nullptr) {
    reportCode == kReportWarningLine ? oReportServerError2(error) : oReportServerError(error);
    if (warningShown != nullptr) *warningShown = true;
  }
  return true;
}

template <class Stub, class... Args>
bool oRpcCallNoted(const Stub& stub, DWORD reportCode, bool* warningShown, const SSessionContext& session,
                   Args... args) {
  const SSessionContext copy = session;
  return oRpcCallNotedOn(stub, reportCode, warningShown, &copy, args...);
}
