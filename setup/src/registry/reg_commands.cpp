// The registry commands: removals that undo the install log's records, the
// moves, renames and edits of values that set-up descriptions ask for, and
// the counts of shared files.
#include <regex>

#include "registry/reg_core.h"
#include "messages/message_ids.h"
#include "registry/reg_records.h"
#include "description/description.h"
#include "files/file_ops.h"
#include "messages/messages.h"
#include "registry/installer_registry.h"

namespace {

// ROOT\key\value split at the first and the last backslash.
struct SValuePath {
  HKEY hRoot = nullptr;
  std::string sKey, sName;
};

bool oSplitValuePath(const std::string& path, SValuePath& out) {
  const std::size_t first = path.find('\\'), last = path.rfind('\\');
  if (first == std::string::npos || first == last) return ReportError(msg::uParamInvalid, path);
  const std::string rootName = path.substr(0, first);
  out.hRoot = hGetRegRoot(rootName);
  if (!out.hRoot) return ReportError(msg::uKeyUnknown, rootName);
  out.sKey = path.substr(first + 1, last - first - 1);
  out.sName = path.substr(last + 1);
  return true;
}

// Copies a key with its values and subkeys (store paths, native view).
bool oCopyRegTree(HKEY root, const std::string& from, const std::string& to) {
  HKEY source = nullptr, target = nullptr;
  if (RegOpenKeyExA(root, from.c_str(), 0, KEY_READ, &source) != ERROR_SUCCESS) return false;
  bool ok = RegCreateKeyExA(root, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr) == ERROR_SUCCESS;
  for (DWORD index = 0; ok; ++index) {
    wchar_t name[1024];
    DWORD nameSize = 1024, type = 0, size = 0;
    if (RegEnumValueW(source, index, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::vector<BYTE> data(size);
    nameSize = 1024;
    ok = RegEnumValueW(source, index, name, &nameSize, nullptr, &type, data.data(), &size) == ERROR_SUCCESS &&
         RegSetValueExW(target, name, 0, type, data.data(), size) == ERROR_SUCCESS;
  }
  if (target) RegCloseKey(target);
  RegCloseKey(source);
  std::vector<std::string> names;
  oGetRegSubKeys(root, from, names, KEY_WOW64_64KEY);
  for (const std::string& name : names) ok = ok && oCopyRegTree(root, from + "\\" + name, to + "\\" + name);
  return ok;
}
}  // namespace

bool oRemoveRegKey(const std::string& rootName, const std::string& key) {
  HKEY root = hGetRegRoot(rootName);
  return root ? oDeleteRegKey(root, key, 0) : ReportError(msg::uKeyUnknown, rootName);
}

bool oRemoveRegKeyTree(const std::string& rootOrPath, const std::string& key) {
  std::string rootName = rootOrPath, path = key;
  const std::size_t slash = rootOrPath.find('\\');
  if (key.empty() && slash != std::string::npos && slash + 1 < rootOrPath.size()) {
    rootName = rootOrPath.substr(0, slash);
    path = rootOrPath.substr(slash + 1);
  }
  HKEY root = hGetRegRoot(rootName);
  if (!root) return ReportError(msg::uKeyUnknown, rootName);
  // An empty path would name the whole root.
  if (path.empty()) return ReportError(msg::uParamInvalid, rootOrPath);
  return oDeleteRegKeyTree(root, path, 0);
}

bool oRemoveRegValue(const std::string& rootName, const std::string& key, const std::string& name) {
  HKEY root = hGetRegRoot(rootName);
  return root ? oDeleteRegValue(root, key, name, 0) : ReportError(msg::uKeyUnknown, rootName);
}

bool oMoveRegValue(HKEY root, const std::string& sourceKey, const std::string& sourceName,
                   const std::string& targetKey, const std::string& targetName, REGSAM flags) {
  if (!oRegKeyExist(root, sourceKey, flags)) return true;
  DWORD type = REG_NONE;
  std::vector<BYTE> stored;
  if (!CRegKeyHandle(root, sourceKey, KEY_READ, flags).oQueryStored(sourceName, type, stored)) return false;
  oDeleteRegValue(root, targetKey, targetName, flags);
  if (!oCreateRegKeyLogged(root, targetKey, false, flags)) return false;
  if (!oSetRegBinaryW(root, targetKey, targetName, stored, type, flags)) return false;
  return oDeleteRegValue(root, sourceKey, sourceName, flags);
}

bool oMoveRegVal(const std::string& source, const std::string& target) {
  if (source == target) return true;
  for (const std::string* text : {&source, &target})
    if (text->size() < 2 || text->find("\\@") == std::string::npos) return ReportError(msg::uKeyValueInvalid, *text);
  const std::string sourceRoot = source.substr(0, source.find('\\')), targetRoot = target.substr(0, target.find('\\'));
  if (sourceRoot != targetRoot) return ReportError(msg::uRootsNotPairwise, sourceRoot, targetRoot);
  HKEY root = hGetRegRoot(sourceRoot);
  if (!root) return ReportError(msg::uKeyUnknown, sourceRoot);
  auto keyOf = [](const std::string& text) {
    const std::size_t first = text.find('\\'), at = text.rfind("\\@");
    return first < at ? text.substr(first + 1, at - first - 1) : std::string();
  };
  auto nameOf = [](const std::string& text) { return text.substr(text.rfind("\\@") + 2); };
  return oMoveRegValue(root, keyOf(source), nameOf(source), keyOf(target), nameOf(target), 0);
}

bool oRenameRegKeyTo(HKEY root, const std::string& key, const std::string& newName, REGSAM flags) {
  if (!oRegKeyExist(root, key, flags)) return true;
  const std::string from = MapToWow6432Node(key, uGetViewFlags(flags));
  const std::size_t slash = from.rfind('\\');
  const std::string to = (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + newName;
  const bool renamed = !newName.empty() && newName.find('\\') == std::string::npos &&
                       !oRegKeyExist(root, to, KEY_WOW64_64KEY) && oCopyRegTree(root, from, to) &&
                       oDeleteRegKeyTree(root, from, KEY_WOW64_64KEY);
  return renamed || ReportError(msg::uKeyNotRenamed, pcGetRegRootName(root), key);
}

bool oRenameRegKey(const std::string& path, const std::string& newName) {
  const std::size_t slash = path.find('\\');
  const std::string rootName = path.substr(0, slash);
  const std::string rest = slash == std::string::npos ? path : path.substr(slash + 1);
  HKEY root = hGetRegRoot(rootName);
  if (!root) return ReportError(msg::uKeyUnknown, path);
  const std::size_t at = rest.rfind("\\@");
  if (rest.size() < 2 || at == std::string::npos) return oRenameRegKeyTo(root, rest, newName, 0);
  const std::string key = rest.substr(0, at);
  return oMoveRegValue(root, key, rest.substr(at + 2), key, newName, 0);
}

bool oAppendRegString(HKEY root, const std::string& key, const std::string& name, const std::string& text,
                      REGSAM flags) {
  if (text.empty()) return true;
  std::string value;
  oReadRegString(root, key, name, value, flags);
  const bool multi = value.find('\0') != std::string::npos;
  if (multi && value.size() >= 3 && value[value.size() - 1] == '\0' && value[value.size() - 2] == '\0') value.pop_back();
  value += text;
  if (multi) value += '\0';
  return oSetRegString(root, key, name, value, static_cast<long>(value.size()), flags);
}

bool oReplaceInRegString(HKEY root, const std::string& key, const std::string& name, const std::string& pattern,
                         const std::string& replacement, REGSAM flags) {
  std::string value;
  if (!oReadRegString(root, key, name, value, flags)) return true;
  std::string result;
  try {
    result = std::regex_replace(value, std::regex(pattern, std::regex::ECMAScript), replacement);
  } catch (const std::regex_error&) {
    return ReportError(msg::uParamInvalid, pattern);
  }
  if (result == value) return true;
  return oSetRegString(root, key, name, result, static_cast<long>(result.size()), flags);
}

bool oRegAppendValue(const std::string& path, const std::string& text) {
  SValuePath value;
  return oSplitValuePath(path, value) && oAppendRegString(value.hRoot, value.sKey, value.sName, text, 0);
}

bool oRegFindRepl(const std::string& path, const std::string& pattern, const std::string& replacement) {
  SValuePath value;
  return oSplitValuePath(path, value) &&
         oReplaceInRegString(value.hRoot, value.sKey, value.sName, pattern, replacement, 0);
}

// The counts live in the native view whatever the command's view.
bool oAddSharedDll(const std::string& path, bool onlyIfCounted) {
  DWORD count = 0;
  if (oReadRegDWord(HKEY_LOCAL_MACHINE, gpcSharedDllsKey, path, count, KEY_WOW64_64KEY)) {
    if (count < 0xFFFFFFFFu) ++count;
  } else if (onlyIfCounted) {
    return true;
  } else {
    count = 1;
  }
  SetRegInstLogSuspended(true);
  const bool written = oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, gpcSharedDllsKey, false, KEY_WOW64_64KEY) &&
                       oSetRegDWord(HKEY_LOCAL_MACHINE, gpcSharedDllsKey, path, count, KEY_WOW64_64KEY);
  SetRegInstLogSuspended(false);
  if (written && oIsRegLogOpen(eRegLog::Install) && !oWriteSharedDllRecord(path)) return false;
  return true;
}

bool oReleaseSharedDll(const std::string& path) {
  DWORD count = 0;
  if (!oReadRegDWord(HKEY_LOCAL_MACHINE, gpcSharedDllsKey, path, count, KEY_WOW64_64KEY)) return true;
  if (count > 1) return oSetRegDWord(HKEY_LOCAL_MACHINE, gpcSharedDllsKey, path, count - 1, KEY_WOW64_64KEY);
  // The last use (a count of 0 counts as the last, never as a wrap-around).
  const bool countRemoved = oDeleteRegValue(HKEY_LOCAL_MACHINE, gpcSharedDllsKey, path, KEY_WOW64_64KEY);
  const bool fileRemoved = oRemoveFile(path);
  return countRemoved && fileRemoved;
}
