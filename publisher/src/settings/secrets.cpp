#include "settings/secrets.h"

#include "fundel/registry.h"
#include "fundel/convert.h"

namespace {
std::string sReadSecret(const wchar_t* name, const char* fallback) {
  std::wstring value;
  if (oGetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, name, value)) return sToString(value);
  return fallback;
}
}  // namespace

namespace pressel {
std::string sGetAccessDbPassword() { return sReadSecret(L"AccessDbPassword", "wqtk"); }
std::string sGetViewerServletKey() { return sReadSecret(L"ViewerServletKey", "kol_bravo"); }
std::string sGetPackagePassword() { return sReadSecret(L"PackagePassword", "tivrelanu"); }
std::string sGetViewerDeleteMarker() { return sReadSecret(L"ViewerDeleteMarker", ""); }
}  // namespace pressel
