// The registry family's own helpers: the store key of a view, the Latin-1,
// UTF-8 and UTF-16 conversions, and an open key that closes itself.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "registry/registry.h"

// The key as the store holds it in the view of the flags (0: current view).
std::string sStoreKey(HKEY root, const std::string& key, REGSAM flags);
// Latin-1 bytes to wchar_t units, and UTF-16LE bytes to units.
std::wstring wsLatin1(const std::string& text);
std::wstring wsUnitsFromUtf16Bytes(const std::vector<BYTE>& bytes);
// A text as the store keeps it: UTF-8 as its characters, bytes that are no
// UTF-8 as Latin-1 (NULs stay).
std::wstring wsStoredText(const std::string& text);
// A stored text as UTF-8. A text that an older installer stored byte by byte
// (every unit below 0x100, together a UTF-8 text with a character beyond
// ASCII) gives back those bytes.
std::string sTextFromStored(const std::wstring& units);
bool oIsTextType(DWORD type);

class CRegKeyHandle {
 public:
  CRegKeyHandle(HKEY root, const std::string& key, REGSAM access, REGSAM flags);
  ~CRegKeyHandle();
  CRegKeyHandle(const CRegKeyHandle&) = delete;
  CRegKeyHandle& operator=(const CRegKeyHandle&) = delete;
  bool oIsOpen() const { return mhKey != nullptr; }
  LONG iStatus() const { return miStatus; }
  HKEY hKey() const { return mhKey; }
  // The value of any type and size as the store holds it: text types as
  // UTF-16LE bytes, others as their bytes.
  bool oQueryStored(const std::string& name, DWORD& type, std::vector<BYTE>& stored) const;
  // The name of a value as the store holds it: its characters, or the bytes
  // an older installer stored it under when only that form is there.
  std::wstring wsValueName(const std::string& name) const;
  // Sets a value under the name's characters; a twin of an older installer
  // under the name's bytes goes.
  LONG iSetValue(const std::string& name, DWORD type, const BYTE* data, DWORD size) const;

 private:
  HKEY mhKey = nullptr;
  LONG miStatus = ERROR_SUCCESS;
};
