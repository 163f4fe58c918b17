#include <cwctype>
#include <mutex>
#include <thread>

#include "library/message_ids.h"
#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "fundel/http.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "library/pub_text.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "settings/secrets.h"
#include "viewer/viewer.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {
constexpr DWORD kServletTimeoutMs = 120000;
constexpr int kServletAttempts = 10;

std::mutex gViewerSleepMutex;
std::function<void(DWORD)> gViewerSleep;

void ViewerSleep(DWORD ms) {
  std::function<void(DWORD)> sleep;
  {
    std::lock_guard lock(gViewerSleepMutex);
    sleep = gViewerSleep;
  }
  if (sleep)
    sleep(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

const CPubSettings* pViewerSettings(const CPubMainBase* run) { return run != nullptr ? run->pCGetPubSets() : nullptr; }

std::wstring sViewerBase(const CPubMainBase* run) {
  const CPubSettings* settings = pViewerSettings(run);
  return settings != nullptr ? settings->rCGetIniOutput().rsGetWebAppURL() : std::wstring();
}

bool oViewerKORLA(const CPubMainBase* run) { return run != nullptr && run->oIsEnvironKORLA(); }

std::wstring sViewerName(const CPubMainBase* run) { return sGetViewerName(oViewerKORLA(run)); }

std::wstring sLower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// The connection-string field of a setting "connection|user|password".
std::wstring sConnField(const std::wstring& setting) { return setting.substr(0, setting.find(L'|')); }

void WriteTearLine(const std::string& url, eTearStat result, DWORD status, const std::string& body) {
  const std::string text = sGetErrorTextA(eLangEnglish, fundel_msg::kFreeText4, url, std::to_string(static_cast<int>(result)),
                                          std::to_string(status), "\"" + sReplCRLF(body, true) + "\"");
  CPubMainBase::gmVXInternalLog.WriteLine("TEAR: " + text);
}

// The address as written to a log: the servlet key masked.
std::string sLoggedUrl(const std::string& url) {
  std::string out = url;
  const std::string key = pressel::sGetViewerServletKey();
  if (key.empty()) return out;
  for (std::size_t pos = out.find(key); pos != std::string::npos; pos = out.find(key, pos + 3)) out.replace(pos, key.size(), "***");
  return out;
}

std::wstring sInstPathForEvents(const CPubMainBase* run) {
  std::wstring path = run != nullptr ? run->sGetProjInstPath() : std::wstring();
  const CPubSettings* settings = pViewerSettings(run);
  if (!path.empty() || settings == nullptr) return path;
  const CIniTOC& toc = settings->rCGetIniTOC();
  path = toc.rsGetTocFile();
  if (const std::size_t slash = path.find_last_of(L'\\'); slash != std::wstring::npos) path = path.substr(slash + 1);
  if (path.empty()) path = toc.rsGetTocCode() + L"_" + toc.rsGetTocLang();
  return path;
}

void ViewerMismatch(const std::wstring& setting, const std::string& viewer, const wchar_t* word) {
  rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kConfigurationErrorDatabaseConnectionVeltrona, pressel::sMaskConnString(sConnField(setting)),
                       pressel::sMaskConnString(sMultiByteToWString(viewer)), word);
}
}  // namespace

namespace pressel {
void WaitViewer(DWORD ms) { ViewerSleep(ms); }

void SetViewerSleep(std::function<void(DWORD)> sleep) {
  std::lock_guard lock(gViewerSleepMutex);
  gViewerSleep = std::move(sleep);
}

bool oCallServlet(const CPubMainBase* run, const std::wstring& url, DWORD id, std::string* reply, bool checkStop) {
  CMessage& hub = rCGetMsgInst();
  const std::string address = sToString(url);
  const std::wstring viewer = sViewerName(run);
  for (int attempt = 1; attempt <= kServletAttempts; ++attempt) {
    const bool last = attempt == kServletAttempts;
    DWORD status = 0;
    std::string body;
    const eTearStat result = eTearGet(address.c_str(), status, body, nullptr, kServletTimeoutMs, nullptr, false, nullptr);
    if (result != 0) {
      if (attempt == 1) WriteTearLine(sLoggedUrl(address), result, status, body);
      hub.Write(last ? MSG_CRITICAL : MSG_WARN, pressel_msg::kConnectionWebServerCouldNot, sFormatTearMsgW(result, status), viewer);
    } else {
      std::wstring text;
      switch (eClassifyViewerReply(body, text)) {
        case VIEWER_OK:
        case VIEWER_PASS:
          if (reply != nullptr) *reply = body;
          return true;
        case VIEWER_FAIL_RETRY:
          if (!last) {
            hub.Write(MSG_WARN, MsgId{id}, text, viewer);
            ViewerSleep(kServletTimeoutMs);
            break;
          }
          [[fallthrough]];
        case VIEWER_FAIL:
          hub.Write(MSG_CRITICAL, MsgId{id}, text, viewer);
          break;
        case VIEWER_NOT_XML:
        case VIEWER_OTHER:
          hub.Write(MSG_CRITICAL, pressel_msg::kConnectionWebServerEstablishedBut, sMultiByteToWString(body), viewer);
          break;
      }
    }
    if (checkStop) CheckPubDllStop();
  }
  return false;  // not reached: the tenth failure is critical
}

void PingViewer(CPubMainBase* run) {
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kCheckConnectionWebServer, sViewerName(run));
  oCallServlet(run, sViewerBase(run) + L"/ivSetup?Action=Ping", 36458, nullptr, true);
  CheckViewerDbConn(run);
  CheckPubDllStop();
}

void CheckWebServer(CPubMainBase* run) { PingViewer(run); }

void CheckViewerDbConn(CPubMainBase* run) {
  std::string reply;
  oCallServlet(run, sViewerBase(run) + L"/ivSetup?Action=GetDbConnStr&Fetch=AppProps", 36721, &reply, true);
  std::string viewerText;
  if (!oGetViewerConnText(reply, viewerText))
    rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kConnectionWebServerEstablishedBut, sMultiByteToWString(reply), sViewerName(run));
  const std::wstring viewerLower = sLower(sMultiByteToWString(viewerText));
  const CPubSettings* settings = pViewerSettings(run);
  if (settings != nullptr) {
    const CIniDatabase& db = settings->rCGetIniDatabase();
    if (!db.rsGetMDBTmpl().empty()) {
      if (viewerLower.find(sLower(db.rsGetMDBTmpl())) == std::wstring::npos)
        ViewerMismatch(db.rsGetMDBTmpl(), viewerText, L"-");
    } else {
      const std::wstring setting = !db.rsGetDB2Conn().empty() ? db.rsGetDB2Conn() : db.rsGetSQLConn();
      if (!setting.empty()) {
        std::wstring host, port, database;
        const std::wstring conn = sConnField(setting);
        std::size_t pos = 0;
        while (pos <= conn.size()) {
          std::size_t end = conn.find(L';', pos);
          if (end == std::wstring::npos) end = conn.size();
          const std::wstring part = conn.substr(pos, end - pos);
          pos = end + 1;
          const std::size_t eq = part.find(L'=');
          if (eq == std::wstring::npos) continue;
          const std::wstring key = sLower(part.substr(0, eq));
          std::wstring value = part.substr(eq + 1);
          if (key == L"hostname") {
            host = sLower(value);
          } else if (key == L"server") {
            if (value.rfind(L".\\", 0) == 0) value.erase(0, 2);
            host = sLower(value);
          } else if (key == L"port") {
            port = sLower(value);
          } else if (key == L"database" || key == L"databasename") {
            database = sLower(value.substr(0, value.find(L'|')));
          }
        }
        if (host.empty() && database.empty())
          ViewerMismatch(setting, viewerText, L"-");
        else if (!host.empty() && viewerLower.find(host) == std::wstring::npos)
          ViewerMismatch(setting, viewerText, L"Host");
        else if (!port.empty() && viewerLower.find(port) == std::wstring::npos)
          ViewerMismatch(setting, viewerText, L"Port");
        else if (!database.empty() && viewerLower.find(database) == std::wstring::npos)
          ViewerMismatch(setting, viewerText, L"DB");
      }
    }
  }
  CXmlDocument doc = CXmlDocument::create();
  doc.SetValidateOnParse(false);
  if (doc.loadXML(sMultiByteToWString(reply)) && run != nullptr) {
    CPubSettings* writable = run->pCGetPubSetsNotConst();
    for (const CXmlNode& entry : doc.asNode().selectNodes(L"//properties/entry")) {
      if (sLower(entry.sGetAttribute(L"key")) == L"sqldebugging" && writable != nullptr)
        writable->SetSQLDebug(sLower(entry.sGetAttribute(L"val")) == L"yes");
    }
  }
  CheckPubDllStop();
}

void SyncViewerEnviron(const CPubMainBase* run, const std::wstring& serverName) {
  // The main core of the publication database is disconnected around the call
  // once the database writer exists.
  const std::wstring url = sViewerBase(run) + L"/ivSetup?Action=SyncEnviron&key=" +
                           sQueryValue(sMultiByteToWString(sGetViewerServletKey())) + L"&AppServerName=" +
                           sQueryValue(serverName) + L"&NCage=" + L"&Environ=" + (oViewerKORLA(run) ? L"2" : L"3") +
                           L"&Add=1";
  oCallServlet(run, url, 36515, nullptr, true);
}

bool oChangeViewerModel(const CPubMainBase* run, const std::wstring& code, bool full, std::string* reply) {
  std::wstring params = code + L"|";
  const CPubSettings* settings = pViewerSettings(run);
  if (full && settings != nullptr) {
    const CIniTOC& toc = settings->rCGetIniTOC();
    params += toc.rsGetMIDesc() + L"|" + toc.rsGetMIRestrict() + L"|" + toc.rsGetMIRespMail() + L"|";
  } else {
    params += L"|||";
  }
  params += L"GUID";
  const std::wstring encoded = sMultiByteToWString(sEncodeText(sEncodeUTF8(params)));
  return oCallServlet(run, sViewerBase(run) + L"/ivChangeModel?Params=" + sQueryValue(encoded) + L"&Format=xml",
                      36722, reply, true);
}

void FlushPubToViewer(CPubMainBase* run, DWORD modules, DWORD validModules) {
  rCGetMsgInst().Write(MSG_STEP, pressel_msg::kIntegratePublication, sViewerName(run));
  const DWORD lifeCycle = run != nullptr ? run->uGetLifeCycle() : 0;
  const std::wstring instPath = run != nullptr ? run->sGetProjInstPath() : std::wstring();
  oCallServlet(run, sViewerBase(run) + L"/ivPublish?Action=PubFlush&InstPath=" + sQueryValue(instPath) +
                        L"&LifeCycID=" + std::to_wstring(lifeCycle),
               36188, nullptr, true);
  PollViewerProgress(run, sViewerBase(run) + L"/ivPublish?Action=PubFlushProgress", modules + validModules,
                     SProgressMsgIds {36495, 36499, 36496, 36498, 36497});
  CheckPubDllStop();
}

void PollViewerProgress(const CPubMainBase* run, const std::wstring& url, DWORD count, const SProgressMsgIds& ids) {
  CMessage& hub = rCGetMsgInst();
  const std::wstring viewer = sViewerName(run);
  const eMessageType detail = oViewerKORLA(run) ? MSG_DEBUG : MSG_DETAIL;
  hub.Write(detail, MsgId{ids.uStart}, viewer);
  const CPubSettings* settings = pViewerSettings(run);
  const double factor = settings != nullptr ? settings->rCGetIniConfig().dGetFactorServlet() : 0.025;
  const double allowed = static_cast<double>(count) * factor + 360.0;
  const DWORD polls = allowed >= 4294967295.0 ? 0xFFFFFFFFu : allowed <= 0 ? 0 : static_cast<DWORD>(allowed);
  long highest = -1;
  for (DWORD poll = 1; poll <= polls && poll != 0; ++poll) {
    CheckPubDllStop();
    std::string reply;
    oCallServlet(run, url, ids.uFail, &reply, true);
    long progress = -1;
    std::wstring type, text;
    if (!oReadViewerProgress(reply, progress, type, text)) {
      hub.Write(MSG_ERROR, fundel_msg::kFreeText, L"ProgressError: sResponse=" + sMultiByteToWString(reply));
    } else {
      if (progress > highest) {
        hub.Write(MSG_POOL_PROGRESS, pressel_msg::kProgressText, L"DB: " + std::to_wstring(progress) + L"%");
        highest = progress;
      }
      if (type == L"pass") {
        if (text == L"ok") {
          hub.Write(MSG_INFO, MsgId{ids.uDone}, viewer);
          return;
        }
        if (text == L"wait")
          hub.Write(detail, MsgId{ids.uWait}, viewer);
        else
          hub.Write(MSG_ERROR, fundel_msg::kFreeText, L"ProgressError: pass=" + text);
      } else {
        hub.Write(MSG_ERROR, pressel_msg::kViewerReplyType, type);
      }
    }
    ViewerSleep((poll < 10 ? poll : 10) * 1000);
    if (poll == 0xFFFFFFFFu) break;
  }
  hub.Write(MSG_CRITICAL, MsgId{ids.uTimeOut}, viewer);
}

std::wstring sMakeEventLogUrl(const CPubMainBase* run, DWORD event, double date) {
  static const wchar_t* const kEvents[] = {L"PubStart", L"PubEnd", L"PubAbort"};
  const wchar_t* name = event < 3 ? kEvents[event] : kEvents[2];
  const CPubSettings* settings = pViewerSettings(run);
  const std::wstring techReg = settings != nullptr ? settings->rCGetIniTOC().rsGetTechRegCode() : std::wstring();
  const DWORD lifeCycle = run != nullptr ? run->uGetLifeCycle() : 0;
  std::wstring url = sViewerBase(run) + L"/ivEventLog?Action=" + name +
                     L"&InstPath=" + sQueryValue(sInstPathForEvents(run)) +
                     L"&TechRegCode=" + sEncodeQueryText(techReg) + L"&LifeCycID=" + std::to_wstring(lifeCycle);
  if (event == 0) {
    url += L"&Date=" + sGetStrDblW(date);
  } else if (event == 1) {
    url += L"&PubId=" + std::to_wstring(run != nullptr ? run->uGetPubID() : 0) + L"&PubVersion=" +
           std::to_wstring(run != nullptr ? run->uGetNewPubVersion() : 0);
  }
  return url;
}

void SendEventLog(const CPubMainBase* run, DWORD event, double date) {
  oCallServlet(run, sMakeEventLogUrl(run, event, date), 36459, nullptr, true);
}
}  // namespace pressel
