// The successor of a page from the Dialogs description and the move to it.
#include <string>
#include <vector>

#include "fenestra/messages.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "fundel/convert.h"
#include "fundel/strings.h"
#include "conditions/conditions.h"
#include "entry/command_line.h"
#include "description/description.h"
#include "entry/entry.h"
#include "description/language.h"
#include "commands/sections.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"
#include "wizard/wizard.h"

namespace {

// A text node's text, blanks and line breaks trimmed; empty for others.
std::string sTextOf(const CXmlNode& node) {
  if (node.eType() != eXmlText && node.eType() != eXmlCData) return {};
  std::string text = sEncodeUTF8(node.sText());
  TrimBlanks(text, true);
  return text;
}

// The entry Dialogs/<page>/<button>; page and button must be XML names, so
// that no name changes what the path selects.
CXmlNode FindEntry(const CXmlNode& dialogs, const std::string& page, const std::string& button) {
  const std::wstring widePage = sMultiByteToWString(page), wideButton = sMultiByteToWString(button);
  if (!dialogs || !oIsXmlName(widePage, false) || !oIsXmlName(wideButton, false)) return {};
  return dialogs.selectSingleNode(widePage + L"/" + wideButton);
}

// The candidates of the entry's element children; false when the last inner
// test evaluated did not hold.
bool oCollectGroupCandidates(const CXmlNode& entry, std::vector<std::string>& candidates) {
  bool lastTestHolds = true;
  for (const CXmlNode& group : entry.childNodes()) {
    if (group.eType() != eXmlElement || !oCheckNodeTests(group)) continue;
    for (const CXmlNode& child : group.childNodes()) {
      if (child.eType() == eXmlElement) {
        const std::string name = child.sBaseNameUtf8();
        if (name == "Test") {
          lastTestHolds = oCheckTestElement(child);
          if (!lastTestHolds) break;
        } else if (name == "SetVar") {
          oApplySetVar(child);
        }
      } else if (std::string text = sTextOf(child); !text.empty()) {
        candidates.push_back(text);
      }
    }
  }
  return lastTestHolds;
}
}  // namespace

namespace {
// The lookup of oFindNextPage; `reported` tells whether it reported 40028,
// which it does only when `report` allows.
bool oLookUpNextPage(const std::string& page, const std::string& button, SPageRef& next, bool report,
                     bool& reported) {
  reported = false;
  next = SPageRef{};
  const CXmlNode root = GetSetupRoot();
  if (!root) return false;
  const CXmlNode entry = FindEntry(root.selectSingleNode(L"Dialogs"), page, button);
  std::vector<std::string> candidates;
  if (entry) {
    if (const CXmlNode test = entry.selectSingleNode(L"Test"); test && !oCheckTestElement(test)) return false;
    for (const CXmlNode& child : entry.childNodes())
      if (std::string text = sTextOf(child); !text.empty()) candidates.push_back(text);
    if (!oCollectGroupCandidates(entry, candidates)) return false;
  }
  if (candidates.empty()) {
    reported = report;
    return report ? ReportError(msg::uNoNextDialog, page) : false;
  }
  next.cName = candidates.back();
  std::string icon;
  if (const std::wstring name = sMultiByteToWString(next.cName); oIsXmlName(name, false))
    if (const CXmlNode attribute = root.selectSingleNode(L"Dialogs/" + name + L"/@icon"))
      icon = sEncodeUTF8(attribute.sText());
  next.iIcon = icon.empty() ? 0 : uIconBitmapId(icon);
  return true;
}
}  // namespace

bool oFindNextPage(const std::string& page, const std::string& button, SPageRef& next) {
  bool reported = false;
  return oLookUpNextPage(page, button, next, true, reported);
}

namespace {
bool oIsRunPage(const std::string& name) {
  return name == "DlgRunInstall" || name == "DlgRunUninstall" || name == "DlgRunUpdate";
}

// No successor for the button nor for Cancel: the wizard ends. A silent run
// shows no box, which nobody could close, and ends with 40028 instead.
bool oEndWithoutSuccessor() {
  if (oIsSilent()) {
    WriteVerboseLog("Error searching next dialog\r\n");
    SetExitCode(static_cast<int>(msg::uNoNextDialog));
  } else {
    MessageBoxExW(L"Error searching next dialog", L"Veltrona\u00ae Setup", MB_ICONERROR, uGetSetupBoxLanguage());
  }
  SetUiRunning(false);
  if (IWizardHost* host = pGetWizardHost()) host->CloseWizard();
  return false;
}
}  // namespace

bool oGoToNextPage(const std::string& button) {
  SPageRef next;
  const std::string current = pcGetCurrentPage();
  // The missing successor is reported once: the fallback to Cancel reports
  // only when the button's own lookup did not.
  bool reported = false;
  if (!oLookUpNextPage(current, button, next, true, reported) &&
      !oLookUpNextPage(current, "Cancel", next, !reported, reported))
    return oEndWithoutSuccessor();
  WriteVerboseLog("NextDialog \"" + current + "\"\r\n");
  if (const CXmlNode section = GetActiveSection()) oReadSection(section, false);
  SendShowPage(next);
  // Nobody presses in a silent run, nor after a stop signal.
  if ((oIsSilent() || oIsStopRequested()) && !oIsRunPage(pcGetCurrentPage()))
    if (IWizardHost* host = pGetWizardHost()) host->PostNextPress();
  return true;
}

bool oShowFirstPage() {
  SetCurrentPage({"Start", 0});
  return oGoToNextPage("First");
}
