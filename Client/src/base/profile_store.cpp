#include "quillon/base/profile_store.h"

#include <cwchar>
#include <vector>

#include "fundel/registry.h"
#include "junctor/names.h"

namespace {

std::wstring sSectionKey(const wchar_t* section) { return sGetRegKeyClient() + L"\\" + section; }

std::wstring sParentOf(const std::wstring& path) {
  const auto slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring sJoinKey(const std::wstring& parent, const std::wstring& name) {
  return parent.empty() ? name : parent + L"\\" + name;
}

bool oCopyValues(HKEY from, HKEY to) {
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    DWORD nameSize = 256, type = 0, dataSize = 0;
    LSTATUS status = RegEnumValueW(from, index, name, &nameSize, nullptr, &type, nullptr, &dataSize);
    if (status == ERROR_NO_MORE_ITEMS) return true;
    if (status != ERROR_SUCCESS) return false;
    std::vector<BYTE> data(dataSize + 2);
    nameSize = 256;
    status = RegEnumValueW(from, index, name, &nameSize, nullptr, &type, data.data(), &dataSize);
    if (status != ERROR_SUCCESS || RegSetValueExW(to, name, 0, type, data.data(), dataSize) != ERROR_SUCCESS)
      return false;
  }
}

bool oCopyTree(HKEY root, const std::wstring& from, const std::wstring& to) {
  HKEY source = nullptr, target = nullptr;
  if (RegOpenKeyExW(root, from.c_str(), 0, KEY_READ, &source) != ERROR_SUCCESS) return false;
  bool ok = RegCreateKeyExW(root, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr) ==
            ERROR_SUCCESS;
  ok = ok && oCopyValues(source, target);
  if (target) RegCloseKey(target);
  RegCloseKey(source);
  std::vector<std::wstring> children;
  ok = ok && oRegEnumKeys(root, from.c_str(), children);
  for (const auto& child : children) ok = ok && oCopyTree(root, from + L"\\" + child, to + L"\\" + child);
  return ok;
}

}  // namespace

std::wstring sGetProfileString(const wchar_t* section, const wchar_t* value, const std::wstring& fallback) {
  std::wstring text;
  return oGetRegValue(HKEY_CURRENT_USER, sSectionKey(section).c_str(), value, text) ? text : fallback;
}

int iGetProfileInt(const wchar_t* section, const wchar_t* value, int fallback) {
  const std::wstring key = sSectionKey(section);
  DWORD number = 0;
  if (oGetRegValue(HKEY_CURRENT_USER, key.c_str(), value, number)) return static_cast<int>(number);
  std::wstring text;
  if (oGetRegValue(HKEY_CURRENT_USER, key.c_str(), value, text))
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
  return fallback;
}

bool oWriteProfileString(const wchar_t* section, const wchar_t* value, const std::wstring& text) {
  const std::wstring key = sSectionKey(section);
  return oCreateRegKey(HKEY_CURRENT_USER, key.c_str()) && oSetRegValue(HKEY_CURRENT_USER, key.c_str(), value, text);
}

bool oWriteProfileInt(const wchar_t* section, const wchar_t* value, int number) {
  const std::wstring key = sSectionKey(section);
  return oCreateRegKey(HKEY_CURRENT_USER, key.c_str()) &&
         oSetRegValue(HKEY_CURRENT_USER, key.c_str(), value, static_cast<DWORD>(number));
}

bool oDeleteRegTree(HKEY root, const std::wstring& path) {
  std::vector<std::wstring> children;
  if (!oRegKeyExists(root, path.c_str())) return true;
  if (oRegEnumKeys(root, path.c_str(), children))
    for (const auto& child : children) oDeleteRegTree(root, path + L"\\" + child);
  return oDelRegKey(root, path.c_str());
}

bool oRenameRegKey(HKEY root, const std::wstring& path, const std::wstring& newName) {
  const std::wstring target = sJoinKey(sParentOf(path), newName);
  if (!oRegKeyExists(root, path.c_str()) || oRegKeyExists(root, target.c_str())) return false;
  if (!oCopyTree(root, path, target)) {
    oDeleteRegTree(root, target);
    return false;
  }
  return oDeleteRegTree(root, path);
}
