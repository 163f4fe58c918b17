// The registry writers: key paths created level by level, values set in an
// existing key, each change recorded for the removal and each overwritten
// value saved for the rollback of an update.
#include <cstdio>
#include <cstring>

#include "registry/reg_core.h"
#include "messages/message_ids.h"
#include "registry/reg_records.h"
#include "description/description.h"
#include "messages/messages.h"
#include "registry/installer_registry.h"

namespace {

// A REG_SZ that reads back unchanged from a quoted AddReg text: Latin-1
// printable characters with no variable bar and no run of blanks (the
// command reader folds them), closed by exactly one NUL.
bool oIsPlainText(const std::wstring& units) {
  // An empty value or one without a closing NUL is not plain; sRegValueText then writes it as hex,
  // which keeps its exact bytes.
  if (units.empty() || units.back() != L'\0') return false;
  // The bound leaves out the closing NUL. Another NUL before it is below 0x20 and fails the test.
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    const wchar_t unit = units[i];
    if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || unit > 0xFF || unit == L'|') return false;
    if (unit == L' ' && i > 0 && units[i - 1] == L' ') return false;
  }
  return true;
}

// Expects units that oIsPlainText accepted: each then fits in one byte, and the last is the NUL
// that the loop drops. Backslashes and quotes are escaped, so C:\a comes out as "C:\\a".
std::string sQuotedText(const std::wstring& units) {
  std::string out = "\"";
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    const char c = static_cast<char>(units[i]);
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The value name as an AddReg line names it.
std::string sNameText(const std::string& name) {
  // An empty name is the key's default value, written as a bare @. A value really named @ gets
  // quotes below and stays distinct.
  if (name.empty()) return "@";
  std::string out = "\"";
  for (char c : name) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Opens the existing key, saves the old value, sets the new one and records
// it; `set` returns the store's result code.
template <class Set>
bool oWriteValue(HKEY root, const std::string& key, const std::string& name, REGSAM flags, Set set) {
  // Lives outside the block so that the handle is closed before a failed set is reported.
  LONG status;
  {
    // Opens the key but does not create it; a new key has to go through oCreateRegKeyLogged first.
    CRegKeyHandle handle(root, key, KEY_ALL_ACCESS, flags);
    if (!handle.oIsOpen()) return ReportError(msg::uKeyMissing, pcGetRegRootName(root), key);
    // The old value has to be saved before set replaces it; if the save fails, the value stays as
    // it was.
    if (oIsRegLogOpen(eRegLog::Rollback) && !oSaveOldRegValue(root, key, name, flags)) return false;
    // Recorded before the value is set: a killed run leaves none unrecorded.
    if (oIsRegLogOpen(eRegLog::Install) && !oWriteRegValueRecord(sGetBitAttr(flags), root, key, name)) return false;
    status = set(handle);
  }
  return status == ERROR_SUCCESS || ReportError(msg::uValueNotCreated, pcGetRegRootName(root), key, name);
}

LONG iSetWide(const CRegKeyHandle& key, const std::string& name, DWORD type, const std::wstring& units) {
  // The size is passed in bytes, not units. No terminator is added, so units must already hold the
  // closing NUL.
  return key.iSetValue(name, type, reinterpret_cast<const BYTE*>(units.data()),
                       static_cast<DWORD>(units.size() * sizeof(wchar_t)));
}
// Passes no view flag, so the key must be a path as the store spells it. A key that already exists
// counts as success, since RegCreateKeyExA then just opens it.
bool oCreateNativeKey(HKEY root, const std::string& key) {
  HKEY created = nullptr;
  if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_CREATE_SUB_KEY, nullptr, &created,
                      nullptr) != ERROR_SUCCESS)
    return false;
  RegCloseKey(created);
  return true;
}
}  // namespace

// Creates only the missing levels of the path and records each one before it is made, so a run
// killed in between can leave a record without a key, but no key without a record.
bool oCreateRegKeyLogged(HKEY root, const std::string& key, bool overwrite, REGSAM flags) {
  const bool logged = oIsRegLogOpen(eRegLog::Install);
  if (oRegKeyExist(root, key, flags)) {
    // An existing key is recorded only with overwrite and an open install log; otherwise there is
    // nothing to do.
    return !(overwrite && logged) || oWriteRegKeyRecord(sGetBitAttr(flags), root, key);
  }
  // The 32-bit view's own level of the store is made (and removed) natively.
  const std::string storeKey = sStoreKey(root, key, flags);
  if (storeKey != key) {
    // Cuts the store path after the level that the view inserts. If Software\App (12 characters)
    // is stored as Software\WOW6432Node\App (24), the length is 24 - 12 + 8 = 20, which leaves
    // Software\WOW6432Node.
    const std::string viewLevel = storeKey.substr(0, storeKey.size() - key.size() + key.find('\\'));
    if (!oRegKeyExist(root, viewLevel, KEY_WOW64_64KEY)) {
      // The bit attribute is empty because this path already spells out the view's level.
      if (logged && !oWriteRegKeyRecord("", root, viewLevel)) return false;
      if (!oCreateNativeKey(root, viewLevel)) return ReportError(msg::uKeyNotCreated, pcGetRegRootName(root), viewLevel);
    }
  }
  // For A\B\C the prefixes are A, A\B and A\B\C. At the last one end is npos, substr takes the
  // whole key, and the check at the bottom leaves the loop before end + 1 is computed.
  for (std::size_t end = key.find('\\');; end = key.find('\\', end + 1)) {
    const std::string prefix = key.substr(0, end);
    // The prefix is empty for an empty key or one with a leading backslash; there is nothing to
    // create then.
    if (!prefix.empty() && !oRegKeyExist(root, prefix, flags)) {
      if (logged && !oWriteRegKeyRecord(sGetBitAttr(flags), root, prefix)) return false;  // before the key is there
      HKEY created = nullptr;
      if (RegCreateKeyExA(root, sStoreKey(root, prefix, flags).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_CREATE_SUB_KEY | uGetViewFlags(flags), nullptr, &created, nullptr) != ERROR_SUCCESS)
        return ReportError(msg::uKeyNotCreated, pcGetRegRootName(root), prefix);
      RegCloseKey(created);
    }
    if (end == std::string::npos) return true;
  }
}

bool oSetRegString(HKEY root, const std::string& key, const std::string& name, const std::string& text, long length,
                   REGSAM flags) {
  // A negative length means up to the first NUL. Otherwise length counts bytes, capped at the
  // text's size, and NULs inside them are kept.
  std::size_t size = length < 0 ? std::strlen(text.c_str()) : std::min<std::size_t>(length, text.size());
  // One closing NUL is dropped here because one is appended below.
  if (size && text[size - 1] == '\0') --size;
  std::string data = text.substr(0, size);
  // A NUL that is still inside marks a list. The five bytes a, NUL, b, NUL, NUL shrink to four,
  // become REG_MULTI_SZ and get the fifth back; a plain abc becomes REG_SZ.
  const DWORD type = data.find('\0') == std::string::npos ? REG_SZ : REG_MULTI_SZ;
  data += '\0';
  const std::wstring units = wsStoredText(data);
  return oWriteValue(root, key, name, flags, [&](const CRegKeyHandle& handle) { return iSetWide(handle, name, type, units); });
}

bool oSetRegMultiStringW(HKEY root, const std::string& key, const std::string& name, const std::u16string& text,
                         REGSAM flags) {
  // Copies unit by unit and adds nothing: the text brings the NULs of its list itself.
  const std::wstring units(text.begin(), text.end());
  return oWriteValue(root, key, name, flags, [&](const CRegKeyHandle& handle) { return iSetWide(handle, name, REG_MULTI_SZ, units); });
}

bool oSetRegDWord(HKEY root, const std::string& key, const std::string& name, DWORD number, REGSAM flags) {
  return oWriteValue(root, key, name, flags, [&](const CRegKeyHandle& handle) {
    // Capturing number by reference works because oWriteValue runs the lambda before it returns.
    return handle.iSetValue(name, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  });
}

bool oSetRegBinary(HKEY root, const std::string& key, const std::string& name, const std::vector<BYTE>& bytes,
                   DWORD type, REGSAM flags) {
  return oWriteValue(root, key, name, flags, [&](const CRegKeyHandle& handle) {
    return handle.iSetValue(name, type, bytes.data(), static_cast<DWORD>(bytes.size()));
  });
}

bool oSetRegBinaryW(HKEY root, const std::string& key, const std::string& name, const std::vector<BYTE>& bytes,
                    DWORD type, REGSAM flags) {
  return oWriteValue(root, key, name, flags, [&](const CRegKeyHandle& handle) {
    // Text types are turned from UTF-16LE bytes into units and written wide; others go byte for
    // byte, as in oSetRegBinary.
    if (oIsTextType(type)) return iSetWide(handle, name, type, wsUnitsFromUtf16Bytes(bytes));
    return handle.iSetValue(name, type, bytes.data(), static_cast<DWORD>(bytes.size()));
  });
}

// Builds the value part of an AddReg line from the stored bytes. Whatever fits neither the quoted
// nor the dword form falls through to hex with its type number, so odd sizes and other types keep
// their bytes.
std::string sRegValueText(DWORD type, const std::vector<BYTE>& stored) {
  if (type == REG_SZ) {
    const std::wstring units = wsUnitsFromUtf16Bytes(stored);
    // An odd byte count is not a whole number of UTF-16 units, so such a value goes to hex.
    if (stored.size() % 2 == 0 && oIsPlainText(units)) return sQuotedText(units);
  }
  char byteText[8];
  if (type == REG_DWORD && stored.size() == 4) {
    // The store keeps the low byte first and the text wants the high one first: 2A 01 00 00
    // becomes dword:0000012A.
    std::snprintf(byteText, sizeof byteText, "%02X%02X", stored[3], stored[2]);
    std::string text = std::string("dword:") + byteText;
    std::snprintf(byteText, sizeof byteText, "%02X%02X", stored[1], stored[0]);
    return text + byteText;
  }
  // Type 3 with the bytes 01 FF gives hex(3):01,FF; without bytes, nothing follows the colon.
  std::string text = "hex(" + std::to_string(type) + "):";
  text.reserve(text.size() + stored.size() * 3);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    std::snprintf(byteText, sizeof byteText, i ? ",%02X" : "%02X", stored[i]);
    text += byteText;
  }
  return text;
}

bool oSaveOldRegValue(HKEY root, const std::string& key, const std::string& name, REGSAM flags) {
  DWORD type = REG_NONE;
  std::vector<BYTE> stored;
  // Without an old value there is nothing to save, and the write may go on.
  if (!CRegKeyHandle(root, key, KEY_READ, flags).oQueryStored(name, type, stored)) return true;
  return oWriteOldRegValueRecord(sGetBitAttr(flags), root, key, sNameText(name), sRegValueText(type, stored));
}
