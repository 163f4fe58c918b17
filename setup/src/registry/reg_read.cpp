// The registry readers and deletions, in the view of the access flags.
#include <cstring>

#include "registry/reg_core.h"
#include "messages/message_ids.h"
#include "description/description.h"
#include "messages/messages.h"
#include "registry/installer_registry.h"


// Reads and value deletions open a CRegKeyHandle for the one call; the text and number readers
// build on the query here, which hands out text types as UTF-8 and other types as raw bytes in the
// same string. The flags pick the view for the whole call. The readers return false without a
// message when the value is missing or has the wrong type. The deletions take a missing target as
// done and report a failed delete.
bool oQueryRegValue(HKEY root, const std::string& key, const std::string& name, DWORD& type, std::string& data,
                    REGSAM flags) {
  std::vector<BYTE> stored;
  if (!CRegKeyHandle(root, key, KEY_READ, flags).oQueryStored(name, type, stored)) return false;
  data = oIsTextType(type) ? sTextFromStored(wsUnitsFromUtf16Bytes(stored)) : std::string(stored.begin(), stored.end());
  return true;
}

// Assigns text only on success, so a default set by the caller survives a missing value or one of
// another type.
bool oReadRegText(HKEY root, const std::string& key, const std::string& name, std::string& text, REGSAM flags) {
  DWORD type = REG_NONE;
  std::string data;
  if (!oQueryRegValue(root, key, name, type, data, flags) || !oIsTextType(type)) return false;
  text = std::move(data);
  return true;
}

// Unlike oReadRegText, a failure empties text.
bool oReadRegString(HKEY root, const std::string& key, const std::string& name, std::string& text, REGSAM flags) {
  if (oReadRegText(root, key, name, text, flags)) return true;
  text.clear();
  return false;
}

bool oReadRegDWord(HKEY root, const std::string& key, const std::string& name, DWORD& number, REGSAM flags) {
  DWORD type = REG_NONE;
  std::string data;
  if (!oQueryRegValue(root, key, name, type, data, flags)) return false;
  // A REG_BINARY of 0 to 4 bytes also counts as a number; the size limit keeps the copy inside
  // number.
  if (!(type == REG_DWORD && data.size() == 4) && !(type == REG_BINARY && data.size() <= 4)) return false;
  // A short value fills only the low bytes: 01 02 gives 0x0201, an empty one 0.
  number = 0;
  std::memcpy(&number, data.data(), data.size());
  return true;
}

// Appends to names without clearing it; false means the key could not be opened.
bool oGetRegSubKeys(HKEY root, const std::string& key, std::vector<std::string>& names, REGSAM flags) {
  CRegKeyHandle handle(root, key, KEY_ENUMERATE_SUB_KEYS, flags);
  if (!handle.oIsOpen()) return false;
  for (DWORD index = 0;; ++index) {
    char name[1024];
    // The call overwrites size with the name's length, so it is set anew for each index.
    DWORD size = sizeof name;
    if (RegEnumKeyExA(handle.hKey(), index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      return true;
    names.emplace_back(name, size);
  }
}

bool oHasRegSubKeys(HKEY root, const std::string& key, REGSAM flags) {
  std::vector<std::string> names;
  // A key that cannot be opened counts as having subkeys, which makes oDeleteRegKey leave it
  // alone.
  return !oGetRegSubKeys(root, key, names, flags) || !names.empty();
}

// A key with subkeys stays and still gives true, so success does not prove that the key is gone.
bool oDeleteRegKey(HKEY root, const std::string& key, REGSAM flags) {
  if (oHasRegSubKeys(root, key, flags)) return true;
  const LONG status = RegDeleteKeyExA(root, sStoreKey(root, key, flags).c_str(), uGetViewFlags(flags), 0);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ||
         ReportError(msg::uKeyNotDeleted, pcGetRegRootName(root), key);
}

bool oDeleteRegKeyTree(HKEY root, const std::string& key, REGSAM flags) {
  // A root is never removed, nor emptied.
  if (key.empty()) return ReportError(msg::uKeyNotDeleted, pcGetRegRootName(root), key);
  // The list is complete before the first deletion, because deleting shifts the indexes of an
  // enumeration.
  std::vector<std::string> names;
  oGetRegSubKeys(root, key, names, flags);
  // Children go first, since RegDeleteKeyExA refuses a key that has subkeys. A child that stays
  // makes the delete of its parent fail as well.
  for (const std::string& name : names) oDeleteRegKeyTree(root, key + "\\" + name, flags);
  const LONG status = RegDeleteKeyExA(root, sStoreKey(root, key, flags).c_str(), uGetViewFlags(flags), 0);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ||
         ReportError(msg::uKeyNotDeleted, pcGetRegRootName(root), key);
}

bool oDeleteRegValue(HKEY root, const std::string& key, const std::string& name, REGSAM flags) {
  CRegKeyHandle handle(root, key, KEY_ALL_ACCESS, flags);
  if (!handle.oIsOpen() && handle.iStatus() == ERROR_FILE_NOT_FOUND) return true;
  const std::wstring stored = handle.wsValueName(name);
  DWORD type = 0, size = 0;
  // Asks without a data buffer, only to learn whether the value is there.
  if (handle.oIsOpen() && RegQueryValueExW(handle.hKey(), stored.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return true;
  return (handle.oIsOpen() && RegDeleteValueW(handle.hKey(), stored.c_str()) == ERROR_SUCCESS) ||
         ReportError(msg::uValueNotDeleted, pcGetRegRootName(root), key, name);
}
