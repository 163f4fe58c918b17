// Calls of the viewer web application: HTTP GET requests to its servlets
// below the run's web application address, each answered with "OK" or a small
// XML document. All calls run on the caller's thread.
#pragma once

#include <functional>
#include <string>

#include "win/types.h"

class CPubMainBase;

namespace pressel {
// Message ids of a polled job: start, request failure, waiting, time-out, done.
struct SProgressMsgIds {
  DWORD uStart = 0;
  DWORD uFail = 0;
  DWORD uWait = 0;
  DWORD uTimeOut = 0;
  DWORD uDone = 0;
};

// Each call is made for the run (null: without a run), whose settings give
// the viewer's address and whose environment names the viewer in messages.
// Sends the request (up to 10 attempts); true with the body in reply (when
// given), else the critical message ends the run.
bool oCallServlet(const CPubMainBase* run, const std::wstring& url, DWORD id, std::string* reply, bool checkStop);
void PingViewer(CPubMainBase* run);
// Also takes the viewer's SQL debugging switch into the run's settings.
void CheckViewerDbConn(CPubMainBase* run);
void SyncViewerEnviron(const CPubMainBase* run, const std::wstring& serverName);
bool oChangeViewerModel(const CPubMainBase* run, const std::wstring& code, bool full, std::string* reply);
void FlushPubToViewer(CPubMainBase* run, DWORD modules, DWORD validModules);
void PollViewerProgress(const CPubMainBase* run, const std::wstring& url, DWORD count, const SProgressMsgIds& ids);
// Event 0 "PubStart", 1 "PubEnd", 2 "PubAbort"; the date only for the start.
std::wstring sMakeEventLogUrl(const CPubMainBase* run, DWORD event, double date);
void SendEventLog(const CPubMainBase* run, DWORD event, double date);
// The check at the start of a run: PingViewer.
void CheckWebServer(CPubMainBase* run);

// Every wait of the calls goes through this function (milliseconds); null
// puts back the real sleep.
void SetViewerSleep(std::function<void(DWORD)> sleep);
// Waits through that function.
void WaitViewer(DWORD ms);

// Reply readers.
enum eViewerReply { VIEWER_OK, VIEWER_NOT_XML, VIEWER_PASS, VIEWER_FAIL_RETRY, VIEWER_FAIL, VIEWER_OTHER };
// The kind of a reply and the text of its result element.
eViewerReply eClassifyViewerReply(const std::string& body, std::wstring& resultText);
// The text after "action='GetDbConnStr'>" up to "</result>" (or the end);
// false when the marker is missing.
bool oGetViewerConnText(const std::string& reply, std::string& text);
// The number of the progress element (leading digits; -1 when none) and the
// result type and text; false when the reply is not XML.
bool oReadViewerProgress(const std::string& reply, long& progress, std::wstring& type, std::wstring& text);
// A connection string with the values of password keys replaced by "***".
std::wstring sMaskConnString(const std::wstring& connection);
}  // namespace pressel
