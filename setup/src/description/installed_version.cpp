// The installed version in the registry store and the parameters its install
// log saved.
#include "fundel/convert.h"
#include "fundel/registry.h"
#include "win/utf8.h"
#include "conditions/conditions.h"
#include "description/description.h"
#include "registry/installer_registry.h"
#include "vars/vars.h"

bool oReadInstalledVersion(const std::string& productKey, std::string& version, std::string& folder) {
  const std::string key = sRegKeyInView(HKEY_LOCAL_MACHINE, productKey, uGetViewFlags(0));
  std::vector<std::string> names;
  if (!oRegEnumKeys(HKEY_LOCAL_MACHINE, key.c_str(), names) || names.empty()) return false;
  const std::string* highest = &names.front();
  for (const std::string& name : names)
    if (iCompareVersions(name, *highest) > 0) highest = &name;
  version = *highest;
  std::string path;
  // Read as the installer's writer stored it, so that a folder of any name
  // comes back byte for byte.
  if (!oReadRegString(HKEY_LOCAL_MACHINE, key + "\\" + *highest, "InstPath", path, 0)) return false;
  while (!path.empty() && path.back() == '\0') path.pop_back();
  folder = path.substr(0, 260);
  return true;
}

bool oFindInstalledVersion(const std::string& maker, const std::string& product, const std::string& previousProduct,
                           std::string& version, std::string& folder, bool& foundUnderOldName) {
  foundUnderOldName = false;
  const std::string base = "SOFTWARE\\" + maker + "\\";
  if (oReadInstalledVersion(base + product, version, folder)) return true;
  if (previousProduct.empty() || !oReadInstalledVersion(base + previousProduct, version, folder)) return false;
  foundUnderOldName = true;
  return true;
}

void ReadSetupParams() {
  CXmlNode root = GetInstLogRoot();
  CXmlNode params = root ? root.selectSingleNode(L"SetupParams") : CXmlNode();
  CSetupVarStore* store = pGetSetupVars();
  if (!params || !store) return;
  const eInstState state = eGetInstState();
  const bool keepUpdateVars =
      state == eInstState::Update || state == eInstState::Patch || state == eInstState::LogMissing;
  CXmlNamedNodeMap attributes = params.attributes();
  for (LONG index = 0; index < attributes.length(); ++index) {
    CXmlNode attribute = attributes.item(index);
    const std::string name = sToString(attribute.sBaseName());
    if (keepUpdateVars && store->oIsUpdateVar(name)) continue;
    store->SetVar(name, sUtf16ToUtf8(attribute.sNodeValue()), false, false);
  }
}
