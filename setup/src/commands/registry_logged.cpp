// The logged registry writers and the removals of their records, over the
// registry store in the view of the running command.
#include "commands/registry_logged.h"

#include <cstdio>

#include "fundel/registry.h"
#include "messages/message_ids.h"
#include "setup/description.h"
#include "setup/inst_log.h"
#include "setup/messages.h"

namespace {
// Writes registry keys and values so that each change leaves a record in the install log, and
// removes them again from such records. Every function works with two forms of a key: the plain
// one goes into logs and messages, the one from sStoreKey, adjusted to the current registry view,
// goes to the store. Writers first save the old value for the rollback, then write, then log. The
// removals take the root by name, as it was logged, and treat an item that is already gone as
// success.
const std::pair<const char*, HKEY> gaRoots[] = {{"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT}};

// Used for every access to the store; a plain key there could reach a different view than the one
// the command asked for.
std::string sStoreKey(HKEY root, const std::string& key, REGSAM flags) {
  return sRegKeyInView(root, key, uGetViewFlags(flags));
}

// The rollback log's record of the value a writer is about to replace.
void SaveOldRegValue(HKEY root, const std::string& key, const std::string& name, REGSAM flags) {
  if (!oIsLogOpen(eLogSlot::Rollback)) return;
  const std::string storeKey = sStoreKey(root, key, flags);
  std::string valueText;
  std::string text;
  DWORD number = 0;
  // A value that does not exist yet has nothing to restore, so no record is made.
  if (!oRegValueExists(root, storeKey.c_str(), name.c_str())) return;
  if (oGetRegValue(root, storeKey.c_str(), name.c_str(), text)) {
    std::string doubled;
    // Backslashes are doubled as in a .reg file: C:\a is recorded as "C:\\a".
    for (char c : text) doubled += c == '\\' ? std::string("\\\\") : std::string(1, c);
    valueText = "\"" + doubled + "\"";
  } else if (oGetRegValue(root, storeKey.c_str(), name.c_str(), number)) {
    // "dword:" with eight digits and the terminator takes 15 bytes; 255 becomes dword:000000FF.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "dword:%08X", static_cast<unsigned>(number));
    valueText = buffer;
  }
  // An empty name is the key's default value, recorded as @ without quotes.
  LogOldRegValue(sGetBitAttr(), sRegRootName(root), key, name.empty() ? "@" : "\"" + name + "\"", valueText);
}

template <class Write>
bool oSetLoggedValue(HKEY root, const std::string& key, const std::string& name, REGSAM flags, Write write) {
  const std::string storeKey = sStoreKey(root, key, flags);
  // The writers do not create the key; oCreateRegKeyLogged has to run first.
  if (!oRegKeyExists(root, storeKey.c_str())) return ReportError(msg::uKeyMissing, sRegRootName(root), key);
  // Must stay before the write, which replaces the value that is read here.
  SaveOldRegValue(root, key, name, flags);
  const bool written = write(storeKey);
  // Logged even when the write failed; a later removal accepts a value that is not there.
  LogRegValue(sGetBitAttr(), sRegRootName(root), key, name);
  return written || ReportError(msg::uValueNotCreated, sRegRootName(root), key, name);
}
}  // namespace

std::string sRegRootName(HKEY root) {
  // A root outside the three in gaRoots gives an empty name.
  for (const auto& [name, handle] : gaRoots)
    if (handle == root) return name;
  return {};
}

HKEY hRegRootOf(const std::string& name) {
  // The reverse of sRegRootName, by exact spelling; an unknown name gives null, which both
  // removals report as an error.
  for (const auto& [rootName, handle] : gaRoots)
    if (name == rootName) return handle;
  return nullptr;
}

bool oCreateRegKeyLogged(HKEY root, const std::string& key, bool overwrite, REGSAM flags) {
  const std::string rootName = sRegRootName(root);
  if (oRegKeyExists(root, sStoreKey(root, key, flags).c_str())) {
    // A key that was there before is logged only with overwrite, since a logged key is one that a
    // removal may delete.
    if (overwrite) LogRegKey(sGetBitAttr(), rootName, key);
    return true;
  }
  // Goes from the top level down, because each level needs its parent: "Software\A\B" is tried as
  // "Software", "Software\A" and then the whole key.
  for (std::size_t slash = key.find('\\');; slash = key.find('\\', slash + 1)) {
    const std::string prefix = slash == std::string::npos ? key : key.substr(0, slash);
    const std::string storeKey = sStoreKey(root, prefix, flags);
    if (!oRegKeyExists(root, storeKey.c_str())) {
      if (!oCreateRegKey(root, storeKey.c_str())) return ReportError(msg::uKeyNotCreated, rootName, prefix);
      // Logged level by level, so the levels already created are on record if a deeper one fails.
      LogRegKey(sGetBitAttr(), rootName, prefix);
    }
    if (slash == std::string::npos) return true;
  }
}

bool oSetRegString(HKEY root, const std::string& key, const std::string& name, const std::string& text,
                   REGSAM flags) {
  // The lambda receives the key already adjusted to the view; the checks and both log records are
  // shared with oSetRegDWord.
  return oSetLoggedValue(root, key, name, flags, [&](const std::string& storeKey) {
    return oSetRegValue(root, storeKey.c_str(), name.c_str(), text);
  });
}

bool oSetRegDWord(HKEY root, const std::string& key, const std::string& name, DWORD number, REGSAM flags) {
  return oSetLoggedValue(root, key, name, flags, [&](const std::string& storeKey) {
    return oSetRegValue(root, storeKey.c_str(), name.c_str(), number);
  });
}

bool oRemoveRegKey(const std::string& rootName, const std::string& key) {
  HKEY root = hRegRootOf(rootName);
  if (!root) return ReportError(msg::uKeyNotDeleted, rootName, key);
  const std::string storeKey = sStoreKey(root, key, 0);
  std::vector<std::string> subkeys;
  if (!oRegKeyExists(root, storeKey.c_str())) return true;
  // A key that still has subkeys is kept and counts as success, so children have to be removed
  // before their parent.
  if (oRegEnumKeys(root, storeKey.c_str(), subkeys) && !subkeys.empty()) return true;
  return oDelRegKey(root, storeKey.c_str()) || ReportError(msg::uKeyNotDeleted, rootName, key);
}

bool oRemoveRegValue(const std::string& rootName, const std::string& key, const std::string& name) {
  HKEY root = hRegRootOf(rootName);
  if (!root) return ReportError(msg::uValueNotDeleted, rootName, key, name);
  const std::string storeKey = sStoreKey(root, key, 0);
  // The value may never have been written or may have been deleted since; neither is an error.
  if (!oRegValueExists(root, storeKey.c_str(), name.c_str())) return true;
  return oDelRegValue(root, storeKey.c_str(), name.c_str()) || ReportError(msg::uValueNotDeleted, rootName, key, name);
}
