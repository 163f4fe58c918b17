// Version numbers "a.b.c.d" and the version resource of the system's own
// binaries (fundel/version_resource.h). Nothing here throws.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

constexpr DWORD ALL_VERSION_PARTS = 0xFFFFFFFFu;

// Negative, 0 or positive; parts compare as numbers, then as texts without case.
int iVersionCompare(const char* a, const char* b, DWORD parts = ALL_VERSION_PARTS);
int iVersionCompare(const wchar_t* a, const wchar_t* b, DWORD parts = ALL_VERSION_PARTS);
int iVersionCompare(const std::string& a, const std::string& b, DWORD parts = ALL_VERSION_PARTS);
int iVersionCompare(const std::wstring& a, const std::wstring& b, DWORD parts = ALL_VERSION_PARTS);
// Index of the highest version (the earliest among equals); -1 when empty.
int iGetMaxVersion(const std::vector<std::string>& versions);
int iGetMaxVersion(const std::vector<std::wstring>& versions);
// 1 when each of the first four parts differs by at most its limit, else 0.
int oVersionEqualsDelta(const std::string& a, const std::string& b, DWORD d1, DWORD d2, DWORD d3, DWORD d4);
int oVersionEqualsDelta(const std::wstring& a, const std::wstring& b, DWORD d1, DWORD d2, DWORD d3, DWORD d4);
// Four parts in four bytes, the first highest; parts above 255 count as 255.
DWORD uGetVersionID(const char* version);
DWORD uGetVersionID(const wchar_t* version);
std::string sGetVerionByIdA(DWORD id);
std::wstring sGetVerionByIdW(DWORD id);

// The file version "%i.%i.%i.%i" of a binary's version resource into a
// buffer of at least 64 characters; false when the file has none.
bool oGetFileVersion(const char* path, char* buffer);
bool oGetFileVersion(const wchar_t* path, wchar_t* buffer);
std::string sGetFileVersionA(const char* path);
std::wstring sGetFileVersionW(const wchar_t* path);
// The file version of the running program.
bool oGetVersion(char* buffer);
bool oGetVersion(wchar_t* buffer);
// The first non-empty description / copyright over the translations.
bool oGetFileDescription(const char* path, std::string& description);
bool oGetFileDescription(const wchar_t* path, std::wstring& description);
std::string sGetFileCopyrightA(const char* path);
std::wstring sGetFileCopyrightW(const wchar_t* path);
// The years of the copyright ("2008-2023"); "" when none or at its very end.
std::string sGetFileCopyrightYearsA(const char* path);
std::wstring sGetFileCopyrightYearsW(const wchar_t* path);
// The language of the translations: 0 none, the one language, 127 several.
DWORD uGetExeLanguage(const char* path);
DWORD uGetExeLanguage(const wchar_t* path);
