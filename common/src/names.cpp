#include "junctor/names.h"

#include "fundel/convert.h"
#include "fundel/dev_mode.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"

namespace {

bool gbBaseServer = false;
bool gbRegDeveloper = false;
bool gbUnitTest = false;

const wchar_t* baseSuffix() { return gbBaseServer ? L"_Base" : L""; }

std::wstring makerKey() { return std::wstring(L"Software\\Veltrona") + (gbRegDeveloper ? L"_Dev" : L""); }

template <typename Str>
Str projPath(const Str& filePath, const Str& first, const Str& folder, const Str& second) {
  Str name, ext;
  SplitPath(filePath, nullptr, &name, &ext);
  using Char = typename Str::value_type;
  const Char backslash[] = {Char('\\'), Char(0)};
  const Char underscore[] = {Char('_'), Char(0)};
  const Char dot[] = {Char('.'), Char(0)};
  return first + backslash + folder + backslash + name + underscore + second + dot + ext;
}

}  // namespace

void SetBaseServer() { gbBaseServer = true; }
void SetIsUnitTest() { gbUnitTest = true; }
bool oIsUnitTest() { return gbUnitTest; }
void SetRegDeveloper(const char* commandLine) { gbRegDeveloper = commandLine && oIsDeveloperMode(commandLine); }
bool oGetRegDeveloper() { return gbRegDeveloper; }

std::wstring sGetAppNameClient() { return std::wstring(L"Veltrona\u00AE ZERAN") + baseSuffix(); }
std::wstring sGetCacheInitialPath() { return std::wstring(L"ZERAN") + baseSuffix(); }
std::wstring sGetModulesPath() { return L"..\\Modules\\"; }
std::string sGetIndexServerCatalogName() { return sToString(std::wstring(L"Quillon_Docs") + baseSuffix()); }
std::wstring sGetServiceNameW() { return std::wstring(L"QuillonService") + baseSuffix(); }
std::string sGetServiceNameA() { return sToString(sGetServiceNameW()); }
std::wstring sGetServiceDisplayName() { return L"Veltrona\u00AE ZERAN Server"; }

std::wstring sGetRegKeyClient() { return makerKey() + L"\\" + sGetAppNameClient(); }
std::wstring sGetRegKeyClientSettings() { return sGetRegKeyClient() + L"\\Settings"; }
std::wstring sGetRegKeyServerW() { return makerKey() + L"\\" + sGetServiceNameW(); }
std::string sGetRegKeyServerA() { return sToString(sGetRegKeyServerW()); }
std::wstring sGetRegKeyDBUserW() { return sGetRegKeyServerW() + L"\\DBUser"; }
std::string sGetRegKeyDBUserA() { return sToString(sGetRegKeyDBUserW()); }

std::string sGetProjPath(const std::string& filePath, DWORD first, const std::string& folder, DWORD second) {
  return projPath(filePath, sGetStrA(first), folder, sGetStrA(second));
}

std::wstring sGetProjPath(const std::wstring& filePath, DWORD first, const std::wstring& folder, DWORD second) {
  return projPath(filePath, sGetStrW(first), folder, sGetStrW(second));
}
