// Error reporting: the verbose log line, then the frame or the queue. The
// frame pointer, the nesting counter, the queueing flag and the queue share
// one lock, which is never held while the frame handles a message.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

#include "entry/command_line.h"
#include "entry/verbose_log.h"
#include "fundel/strings.h"
#include "messages/messages.h"
#include "vars/vars.h"

namespace {
struct SQueuedError {
  DWORD uID;
  std::string sParams;
};

std::mutex gReportLock;
ISetupFrame* gpFrame = nullptr;
int giNesting = 0;
bool goQueueing = false;
std::deque<SQueuedError> gQueue;

void Deliver(DWORD id, const std::string& params) {
  ISetupFrame* frame = nullptr;
  {
    std::lock_guard<std::mutex> lock(gReportLock);
    if (!gpFrame || giNesting > 0) return;  // no frame, or a report is being shown: the log has it
    if (goQueueing) {
      gQueue.push_back({id, params});
      return;
    }
    ++giNesting;
    frame = gpFrame;
  }
  frame->SendFrameMessage(guWmErrorReport, id, params);
  std::lock_guard<std::mutex> lock(gReportLock);
  --giNesting;
}
}  // namespace

void SetSetupFrame(ISetupFrame* frame) {
  std::lock_guard<std::mutex> lock(gReportLock);
  gpFrame = frame;
}

ISetupFrame* pGetSetupFrame() {
  std::lock_guard<std::mutex> lock(gReportLock);
  return gpFrame;
}

bool ReportError(MsgId id, const char* p1, const char* p2, const char* p3) {
  std::string params = sJoinErrorParams(p1, p2, p3);
  const bool silent = oIsSilent();
  if (oIsVerboseLogOpen() || silent) {
    const std::string text = sGetMsgTextUtf8(id, params);
    if (oIsVerboseLogOpen()) WriteVerboseLog("Error Message: \"" + text + "\"\r\n");
    // Nobody sees a silent run's boxes: its messages go to standard error.
    if (silent) std::fprintf(stderr, "zeran-setup: %u: %s\n", static_cast<unsigned>(id), text.c_str());
  }
  Deliver(id, params);
  return false;
}

bool ReportError(MsgId id, const std::string& s1) { return ReportError(id, s1.c_str()); }
bool ReportError(MsgId id, const std::string& s1, const std::string& s2) {
  return ReportError(id, s1.c_str(), s2.c_str());
}
bool ReportError(MsgId id, const std::string& s1, const std::string& s2, const std::string& s3) {
  return ReportError(id, s1.c_str(), s2.c_str(), s3.c_str());
}

void SetErrorQueueing(bool queueing) {
  std::lock_guard<std::mutex> lock(gReportLock);
  goQueueing = queueing;
}

void FlushErrorQueue() {
  std::deque<SQueuedError> queued;
  ISetupFrame* frame = nullptr;
  {
    std::lock_guard<std::mutex> lock(gReportLock);
    queued.swap(gQueue);
    frame = gpFrame;
  }
  if (!frame) return;
  for (const SQueuedError& error : queued) frame->SendFrameMessage(guWmErrorReport, error.uID, error.sParams);
  frame->SendFrameMessage(guWmErrorReport, guSetupMsgEndMarker, "NOK");
}

DWORD uGetFirstQueuedError() {
  std::lock_guard<std::mutex> lock(gReportLock);
  return gQueue.empty() ? 0 : gQueue.front().uID;
}

bool oHasQueuedErrors() {
  std::lock_guard<std::mutex> lock(gReportLock);
  return !gQueue.empty();
}

std::string& sGetLastErrorText(std::string& out) {
  int code = errno;
  char buffer[512] = {};
  const char* text = strerror_r(code, buffer, sizeof buffer);
  std::string message = text ? text : "";
  TrimBlanks(message, false);
  if (message.empty() || message.rfind("Unknown error", 0) == 0) message = "Unknown Error Message";
  out = message + " (ErrorID #" + std::to_string(code) + ")";
  return out;
}
