// The SetVar element of the dialog description.
#include "messages/message_ids.h"
#include "wizard/wizard.h"
#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "entry/command_line.h"
#include "messages/messages.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"
#include "xml/node.h"

namespace {
bool oIsOn(const CXmlNode& element, const wchar_t* attribute) {
  std::wstring value = element.sGetAttribute(attribute);
  return value == L"yes" || value == L"true";
}
}  // namespace

bool oApplySetVar(const CXmlNode& element) {
  std::string name = sToString(element.sGetAttribute(L"name"));
  if (name.empty()) return ReportError(msg::uUnnamedVariable, std::string(pcGetCurrentPage()));
  bool ifSilent = oIsOn(element, L"ifSilent");
  bool ifEmpty = oIsOn(element, L"ifEmpty");
  bool encrypt = oIsOn(element, L"encrypt");
  CSetupVarStore* store = pGetSetupVars();
  bool set = !(ifSilent && !oIsSilent()) && !(ifEmpty && store && !store->sGetVar(name).empty());
  std::string value = sToString(element.sText());
  if (set && encrypt) value = sEncodeText(value);
  if (set && store) store->SetVar(name, value, false, false);
  if (encrypt && store) store->MarkSecret(name);
  if (oIsVerboseLogOpen())
    WriteVerboseLog("SetVar: \"" + name + "\" = \"" + (encrypt ? std::string("****") : value) + "\" [" +
                    (set ? "OK" : "SKIP") + "]\r\n");
  return set;
}
