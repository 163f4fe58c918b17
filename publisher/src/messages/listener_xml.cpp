// The XML run log: one element or entry per message.
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "fundel/special_chars.h"
#include "fundel/text_tests.h"
#include "messages/build_version.h"
#include "pressel/engine.h"
#include "pressel/listeners.h"

CMessageListenerXML::CMessageListenerXML(const std::string& logPath, const std::string& stylePath)
    : msStylePath(stylePath) {
  StartListener(logPath);
}

CMessageListenerXML::~CMessageListenerXML() { FinishListener(); }

// The head is written before the listener joins the hub, so no entry can precede it. If opening
// fails on the first start, moStarted stays false and FinishListener does nothing.
void CMessageListenerXML::StartListener(const std::string& logPath) {
  moStepOpen = moSubStepOpen = moFileOpen = moSummaryOpen = false;
  Init(logPath, true);
  SetKeepOpen();
  // Written out at each step and substep and after each major or critical error.
  UseBuffer();
  // A path ending in .xsl is taken as it is, else it is a folder: "styles" becomes
  // "styles/Log.xsl".
  std::string style = oEndsWith(msStylePath, ".xsl", false) ? msStylePath : msStylePath + "/Log.xsl";
  WriteHead(eEncodingUTF8, "log", style);
  moStarted = true;
  rCGetMsgInst().AddListener(this);
}

void CMessageListenerXML::FinishListener() {
  // Lets the destructor follow an explicit finish without closing the log twice.
  if (!moStarted) return;
  moStarted = false;
  // Leaves the hub first, so that no message lands behind the closing tags.
  rCGetMsgInst().RemoveListener(this);
  try {
    CloseStepTag();
    if (moSummaryOpen) {
      WriteLine("</summary>");
      moSummaryOpen = false;
    }
  } catch (...) {  // finishing a log never fails its caller; Finish still closes it
  }
  Finish();
}

// Starts with a blank so it can follow an element name directly; empty when times aren't logged.
std::string CMessageListenerXML::sDateAttr() const {
  return oIsLogTime() ? " date='" + sGetDateLocA(dGetNowUTC(), 4) + "'" : std::string();
}

void CMessageListenerXML::CloseFileTag() {
  if (!moFileOpen) return;
  WriteLine("</file>");
  moFileOpen = false;
}

void CMessageListenerXML::CloseSubStepTag() {
  if (!moSubStepOpen) return;
  CloseFileTag();
  WriteLine("</substep>");
  moSubStepOpen = false;
}

void CMessageListenerXML::CloseStepTag() {
  if (!moStepOpen) return;
  CloseSubStepTag();
  // Needed for a file directly under the step: without an open substep, the call above returns
  // before it closes files.
  CloseFileTag();
  WriteLine("</step>");
  moStepOpen = false;
  FlushFile();
}

void CMessageListenerXML::Listen(const SMsgEvent* event) {
  // Indexed by the message type, so the order must match the enum's values from MSG_INFO to
  // MSG_CRITICAL. MSG_WARN_NOCOUNT has no name here and is mapped to "Warn" before the lookup.
  static const char* const kEntryTypes[] = {"Info", "Debug", "Init", "Correction", "Warn", "Error", "Major", "Critical"};
  std::string text = sToString(sReplaceCharForXML(event->sText, true, true));
  switch (event->eType) {
    case MSG_INFO:
    case MSG_DEBUG:
    case MSG_INIT:
    case MSG_CORRECTION:
    case MSG_WARN:
    case MSG_ERROR:
    case MSG_MAJOR:
    case MSG_CRITICAL:
    case MSG_WARN_NOCOUNT: {
      const char* type = event->eType == MSG_WARN_NOCOUNT ? "Warn" : kEntryTypes[event->eType];
      std::string line;
      // Room for the markup: the longest type, "Correction", with a five-digit id takes
      // 13+10+6+5+2+8 = 44 characters.
      line.reserve(text.size() + 48);
      line.append("<entry type='").append(type).append("' id='").append(std::to_string(event->uId));
      line.append("'>").append(text).append("</entry>");
      WriteLine(line);
      if (event->eType == MSG_MAJOR || event->eType == MSG_CRITICAL) FlushFile();
      break;
    }
    case MSG_STEP:
      CloseStepTag();
      // CloseStepTag flushes only if a step was open; this also writes out what came before the
      // first step.
      FlushFile();
      WriteLine("<step" + sDateAttr() + " name='" + text + "'>");
      moStepOpen = true;
      break;
    case MSG_SUBSTEP:
      CloseSubStepTag();
      FlushFile();
      WriteLine("<substep" + sDateAttr() + " name='" + text + "'>");
      moSubStepOpen = true;
      break;
    case MSG_FILE:
      CloseFileTag();
      WriteLine("<file" + sDateAttr() + " name='" + text + "'>");
      moFileOpen = true;
      break;
    case MSG_SUMMARY: {
      // The summary stands beside the steps, not in one. It stays open until FinishListener, so
      // later entries fall inside it.
      CloseStepTag();
      std::string duration =
          oIsLogTime() ? " duration='" + sGetTimeDurationA(mdDateStart, dGetNowUTC(), false) + "'" : std::string();
      WriteLine("<summary" + sDateAttr() + duration + " name='" + text + "'>");
      moSummaryOpen = true;
      break;
    }
    case MSG_START:
      // Kept as the base of the duration in the summary.
      mdDateStart = dGetNowUTC();
      // Any language but German is logged as "en". The literal name carries its ampersand already
      // escaped, as only the event's text went through the replacement above.
      WriteLine(std::string("<start lang='") + (eGetPubDllLanguage() == eLangGerman ? "de" : "en") + "'" +
                sDateAttr() + " prog='" + text + "' name='by Veltrona GmbH &amp; Co. KG' version='" + pressel::sBuildVersion() + "' />");
      break;
    // No flag tracks an open block, so each MSG_BLOCK needs its MSG_BLOCK_END for the log to stay
    // well-formed.
    case MSG_BLOCK:
      WriteLine(text.empty() ? std::string("<block>") : "<block title='" + text + "'>");
      break;
    case MSG_BLOCK_END:
      WriteLine("</block>");
      break;
    default:
      break;
  }
}
