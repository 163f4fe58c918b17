// The store of setup variables: parallel lists in first-setting order,
// looked up by a linear scan. Each name's hash stands beside it, so that the
// scan compares numbers and only a match compares the bytes.
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include "fundel/convert.h"
#include "vars/vars.h"
#include "xml/node.h"

CSetupVarStore::CSetupVarStore(std::string storeName) : msStoreName(std::move(storeName)) {}

namespace {
std::size_t uNameHash(const std::string& name) { return std::hash<std::string_view>()(name); }
}  // namespace

int CSetupVarStore::iFindVar(const std::string& name) const {
  const std::size_t hash = uNameHash(name);
  for (std::size_t i = 0; i < mvHashes.size(); ++i)
    if (mvHashes[i] == hash && mvNames[i] == name) return static_cast<int>(i);
  return -1;
}

void CSetupVarStore::SetVar(const std::string& name, const std::string& value, bool readOnly, bool update) {
  int index = iFindVar(name);
  if (index >= 0) {
    mvValues[static_cast<std::size_t>(index)] = value;
    return;
  }
  mvNames.push_back(name);
  mvHashes.push_back(uNameHash(name));
  mvValues.push_back(value);
  mvReadOnly.push_back(readOnly);
  mvUpdate.push_back(update);
}

std::string CSetupVarStore::sGetVar(const std::string& name) const {
  int index = iFindVar(name);
  return index < 0 ? std::string() : mvValues[static_cast<std::size_t>(index)];
}

bool CSetupVarStore::oGetVar(const std::string& name, std::string& value) const {
  int index = iFindVar(name);
  if (index < 0) return false;
  value = mvValues[static_cast<std::size_t>(index)];
  return true;
}

bool CSetupVarStore::oHasVar(const std::string& name) const { return iFindVar(name) >= 0; }

bool CSetupVarStore::oIsReadOnly(const std::string& name) const {
  int index = iFindVar(name);
  return index >= 0 && mvReadOnly[static_cast<std::size_t>(index)];
}

bool CSetupVarStore::oIsUpdateVar(const std::string& name) const {
  int index = iFindVar(name);
  return index >= 0 && mvUpdate[static_cast<std::size_t>(index)];
}

void CSetupVarStore::MarkSecret(const std::string& name) {
  if (!oIsSecret(name)) mvSecretNames.push_back(name);
}

bool CSetupVarStore::oIsSecret(const std::string& name) const {
  static const char* const passwordNames[] = {"Password", "Password1", "Password2", "DbPassword", "DbPassword2"};
  for (const char* password : passwordNames)
    if (name == password) return true;
  return std::find(mvSecretNames.begin(), mvSecretNames.end(), name) != mvSecretNames.end();
}

void CSetupVarStore::AppendAsXml(std::string& out) const {
  out += "<" + msStoreName + " ";
  for (std::size_t i = 0; i < mvNames.size(); ++i)
    if (!oIsSecret(mvNames[i]) && oIsXmlName(sToWString(mvNames[i]), false))
      out += setup::sReplaceCharForXMLTag(mvNames[i]) + "='" + setup::sReplaceCharForXMLTag(mvValues[i]) + "' ";
  out += "/>\r\n";
}

namespace {
std::unique_ptr<CSetupVarStore> gpSetupVars;
}

CSetupVarStore* pGetSetupVars() { return gpSetupVars.get(); }

CSetupVarStore& CreateSetupVarStore() {
  gpSetupVars = std::make_unique<CSetupVarStore>("SetupParams");
  return *gpSetupVars;
}

void FreeSetupVarStore() { gpSetupVars.reset(); }

std::string sGetSetupVar(const std::string& name) {
  CSetupVarStore* store = pGetSetupVars();
  return store ? store->sGetVar(name) : std::string();
}
