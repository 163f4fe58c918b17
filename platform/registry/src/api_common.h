// Width-independent registry operations shared by the wide and narrow forms.
#pragma once

#include <string>

#include "store.h"

struct SRegBase {
  CRegStore* pStore = nullptr;
  sqlite3_int64 iId = 0;
  REGSAM uSam = 0;
};

LONG lRegBase(HKEY key, SRegBase& base);
LONG lRegOpen(HKEY key, const std::wstring& subKey, REGSAM sam, bool create, PHKEY result, DWORD* disposition);
LONG lRegDeleteKey(HKEY key, const std::wstring& subKey);
LONG lRegSet(HKEY key, const std::wstring& name, DWORD type, const std::string& data);
LONG lRegQuery(HKEY key, const std::wstring& name, DWORD& type, std::string& data);
LONG lRegGetValue(HKEY key, const std::wstring& subKey, const std::wstring& name, DWORD flags, DWORD& type,
                  std::string& data);
LONG lRegDeleteValue(HKEY key, const std::wstring& name);
LONG lRegEnumKey(HKEY key, DWORD index, std::wstring& name);
LONG lRegEnumValue(HKEY key, DWORD index, std::wstring& name, DWORD& type, std::string& data);
// Copies a value out under the buffer rules of the query functions.
LONG lRegCopyOut(const std::string& value, BYTE* data, DWORD* cbData);
bool oRegIsText(DWORD type);

// Texts between the stored UTF-16LE bytes and the caller's width.
using PFromStored = std::string (*)(const std::string& stored);
using PToStored = std::string (*)(const BYTE* data, DWORD cb);
// The query, get and set calls once the names are wide: texts go through the
// width's converter, other values are copied as they are.
LONG lRegQueryOut(HKEY key, const std::wstring& name, PFromStored fromStored, DWORD* type, BYTE* data,
                  DWORD* cbData);
LONG lRegGetValueOut(HKEY key, const std::wstring& subKey, const std::wstring& name, DWORD flags,
                     PFromStored fromStored, DWORD* type, void* data, DWORD* cbData);
LONG lRegSetIn(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD cbData, PToStored toStored);
