// The names under which client and server present themselves: application,
// cache, modules folder, catalogue, service and registry keys, and the three
// process-wide modes that change them.
//
// The mode flags are plain values without a lock: set them at start-up,
// before other threads ask for names.
#pragma once

#include <string>

#include "win/types.h"

void SetBaseServer();
void SetIsUnitTest();
bool oIsUnitTest();
// The developer-registry flag becomes oIsDeveloperMode(commandLine).
void SetRegDeveloper(const char* commandLine);
bool oGetRegDeveloper();

std::wstring sGetAppNameClient();
std::wstring sGetCacheInitialPath();
std::wstring sGetModulesPath();
std::string sGetIndexServerCatalogName();
std::string sGetServiceNameA();
std::wstring sGetServiceNameW();
std::wstring sGetServiceDisplayName();

// Registry sub-keys without a root: the client keys live under
// HKEY_CURRENT_USER, the server keys under HKEY_LOCAL_MACHINE.
std::wstring sGetRegKeyClient();
std::wstring sGetRegKeyClientSettings();
std::string sGetRegKeyServerA();
std::wstring sGetRegKeyServerW();
std::string sGetRegKeyDBUserA();
std::wstring sGetRegKeyDBUserW();

// "<first>\<folder>\<name>_<second>.<ext>" for a file path; a file without
// extension gives a path ending in the dot.
std::string sGetProjPath(const std::string& filePath, DWORD first, const std::string& folder, DWORD second);
std::wstring sGetProjPath(const std::wstring& filePath, DWORD first, const std::wstring& folder, DWORD second);
