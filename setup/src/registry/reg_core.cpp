// Roots, views, the existence tests and the stored form of values: the
// ground the writers, readers and commands stand on.
#include <strings.h>

#include "commands/commands.h"
#include "description/description.h"
#include "registry/installer_registry.h"
#include "registry/reg_core.h"
#include "text/text.h"
#include "win/utf8.h"

namespace {
const std::pair<const char*, HKEY> gaRoots[] = {{"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT}};
}  // namespace

HKEY hGetRegRoot(const std::string& name) {
  for (const auto& [rootName, root] : gaRoots)
    if (name == rootName) return root;
  return nullptr;
}

const char* pcGetRegRootName(HKEY root) {
  for (const auto& [rootName, handle] : gaRoots)
    if (handle == root) return rootName;
  return "";
}

std::string sGetBitAttr(REGSAM flags) {
  const REGSAM view = uGetViewFlags(flags);
  if (!view) return "";
  return view == KEY_WOW64_32KEY ? " bit='32'" : " bit='64'";
}

std::string MapToWow6432Node(const std::string& path, REGSAM flags) {
  if (flags != KEY_WOW64_32KEY) return path;
  const std::size_t first = path.find('\\');
  if (first == std::string::npos) return path;
  const std::size_t second = path.find('\\', first + 1);
  const std::string component = path.substr(first + 1, second == std::string::npos ? second : second - first - 1);
  if (strcasecmp(component.c_str(), "WOW6432Node") == 0) return path;
  return path.substr(0, first + 1) + "WOW6432Node\\" + path.substr(first + 1);
}

std::string sStoreKey(HKEY root, const std::string& key, REGSAM flags) {
  return sRegKeyInView(root, key, uGetViewFlags(flags));
}

std::wstring wsLatin1(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
  return out;
}

std::wstring wsUnitsFromUtf16Bytes(const std::vector<BYTE>& bytes) {
  std::wstring units(bytes.size() / 2, L'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return units;
}

std::wstring wsStoredText(const std::string& text) { return oIsUtf8(text) ? sUtf8ToUtf16(text) : wsLatin1(text); }

std::string sTextFromStored(const std::wstring& units) {
  bool bytes = true, beyondAscii = false;
  for (const wchar_t unit : units) {
    bytes = bytes && unit < 0x100;
    beyondAscii = beyondAscii || unit >= 0x80;
  }
  if (bytes && beyondAscii) {
    const std::string old(units.begin(), units.end());
    if (oIsUtf8(old)) return old;
  }
  return sUtf16ToUtf8(units);
}

bool oIsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

CRegKeyHandle::CRegKeyHandle(HKEY root, const std::string& key, REGSAM access, REGSAM flags) {
  miStatus = RegOpenKeyExA(root, sStoreKey(root, key, flags).c_str(), 0, access | uGetViewFlags(flags), &mhKey);
  if (miStatus != ERROR_SUCCESS) mhKey = nullptr;
}

CRegKeyHandle::~CRegKeyHandle() {
  if (mhKey) RegCloseKey(mhKey);
}

std::wstring CRegKeyHandle::wsValueName(const std::string& name) const {
  const std::wstring characters = wsStoredText(name);
  const std::wstring bytes = wsLatin1(name);
  if (!mhKey || characters == bytes) return characters;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(mhKey, characters.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) return characters;
  return RegQueryValueExW(mhKey, bytes.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS ? bytes : characters;
}

LONG CRegKeyHandle::iSetValue(const std::string& name, DWORD type, const BYTE* data, DWORD size) const {
  const std::wstring characters = wsStoredText(name);
  const LONG status = RegSetValueExW(mhKey, characters.c_str(), 0, type, data, size);
  if (const std::wstring bytes = wsLatin1(name); status == ERROR_SUCCESS && bytes != characters)
    RegDeleteValueW(mhKey, bytes.c_str());
  return status;
}

bool CRegKeyHandle::oQueryStored(const std::string& name, DWORD& type, std::vector<BYTE>& stored) const {
  if (!mhKey) return false;
  const std::wstring wideName = wsValueName(name);
  DWORD size = 0;
  if (RegQueryValueExW(mhKey, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  std::vector<BYTE> data(size);
  if (RegQueryValueExW(mhKey, wideName.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return false;
  data.resize(size);
  if (!oIsTextType(type)) {
    stored = std::move(data);
    return true;
  }
  // wchar_t units, one UTF-16 unit each, to UTF-16LE bytes.
  stored.assign(size / sizeof(wchar_t) * 2, 0);
  for (std::size_t i = 0; i < stored.size() / 2; ++i) {
    wchar_t unit;
    std::memcpy(&unit, data.data() + i * sizeof(wchar_t), sizeof(wchar_t));
    stored[2 * i] = static_cast<BYTE>(unit & 0xFF);
    stored[2 * i + 1] = static_cast<BYTE>((unit >> 8) & 0xFF);
  }
  return true;
}

bool oRegKeyExist(HKEY root, const std::string& key, REGSAM flags) {
  return CRegKeyHandle(root, key, KEY_READ, flags).oIsOpen();
}

bool oRegValueExist(HKEY root, const std::string& key, const std::string& name, REGSAM flags) {
  CRegKeyHandle handle(root, key, KEY_ALL_ACCESS, flags);
  DWORD type = 0, size = 0;
  return handle.oIsOpen() &&
         RegQueryValueExW(handle.hKey(), handle.wsValueName(name).c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}
