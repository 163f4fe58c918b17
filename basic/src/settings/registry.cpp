#include "fundel/registry.h"

#include <cstdlib>
#include <cstring>

#include "registry_api.h"
#include "win/utf8.h"

namespace {

template <class C>
using TString = typename SRegApi<C>::String;

template <class C>
bool oKeyExists(HKEY root, const C* key, DWORD extra) {
  CRegKey opened;
  return SRegApi<C>::Open(root, key, KEY_READ | extra, opened.pOut()) == ERROR_SUCCESS;
}

template <class C>
bool oCreate(HKEY root, const C* key, DWORD extra) {
  if (oKeyExists(root, key, extra)) return true;
  CRegKey created;
  return SRegApi<C>::Create(root, key, KEY_CREATE_SUB_KEY | extra, created.pOut()) == ERROR_SUCCESS;
}

template <class C>
bool oDeleteKey(HKEY root, const C* key, DWORD extra) {
  {
    CRegKey opened;
    LSTATUS rc = SRegApi<C>::Open(root, key, KEY_ENUMERATE_SUB_KEYS | extra, opened.pOut());
    if (rc == ERROR_FILE_NOT_FOUND) return true;
    if (rc != ERROR_SUCCESS) return false;
    C name[2];
    DWORD cch = 2;
    rc = SRegApi<C>::EnumKey(opened, 0, name, &cch);
    if (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) return false;  // has a subkey: not deleted
  }
  return SRegApi<C>::DeleteKey(root, key, extra) == ERROR_SUCCESS;
}

template <class C>
bool oValueExists(HKEY root, const C* key, const C* value, DWORD extra) {
  CRegKey opened;
  if (SRegApi<C>::Open(root, key, KEY_ALL_ACCESS | extra, opened.pOut()) != ERROR_SUCCESS) return false;
  DWORD size = 0;
  return SRegApi<C>::Query(opened, value, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

template <class C>
bool oDeleteValue(HKEY root, const C* key, const C* value, DWORD extra) {
  CRegKey opened;
  LSTATUS rc = SRegApi<C>::Open(root, key, KEY_ALL_ACCESS | extra, opened.pOut());
  if (rc == ERROR_FILE_NOT_FOUND) return true;
  if (rc != ERROR_SUCCESS) return false;
  rc = SRegApi<C>::DeleteValue(opened, value);
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

// Reads a text value whole; false when it is missing or no text. `root` may
// be an opened key and `key` empty.
template <class C>
bool oReadText(HKEY root, const C* key, const C* value, TString<C>& text) {
  constexpr DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  TString<C> buffer(512, C(0));
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(C));
    LSTATUS rc = SRegApi<C>::Get(root, key, value, flags, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (rc == ERROR_MORE_DATA) {  // longer texts are read whole
      buffer.assign(size / sizeof(C) + 1, C(0));
      continue;
    }
    if (rc != ERROR_SUCCESS) return false;
    buffer.resize(size / sizeof(C));
    break;
  }
  std::size_t end = buffer.find(C(0));
  if (end != TString<C>::npos) buffer.resize(end);
  text = std::move(buffer);
  return true;
}

template <class C>
bool oGetText(HKEY root, const C* key, const C* value, TString<C>& text, DWORD) {
  return oReadText<C>(root, key, value, text);
}

template <class C>
bool oGetDefault(HKEY root, const C* key, TString<C>& text, DWORD extra) {
  CRegKey opened;
  if (SRegApi<C>::Open(root, key, KEY_READ | extra, opened.pOut()) != ERROR_SUCCESS) return false;
  const C empty[1] = {C(0)};
  if (!oReadText<C>(opened, empty, empty, text)) text.clear();
  return true;
}

template <class C>
bool oGetBytes(HKEY root, const C* key, const C* value, BYTE* data, DWORD& size, DWORD) {
  return SRegApi<C>::Get(root, key, value, RRF_RT_ANY, nullptr, data, &size) == ERROR_SUCCESS;
}

template <class C>
bool oGetNumber(HKEY root, const C* key, const C* value, DWORD& number, DWORD) {
  BYTE bytes[4];
  DWORD type = 0, size = sizeof(bytes);
  if (SRegApi<C>::Get(root, key, value, RRF_RT_ANY, &type, bytes, &size) != ERROR_SUCCESS) return false;
  if (type == REG_DWORD && size == 4) {
    std::memcpy(&number, bytes, 4);
    return true;
  }
  if (type != REG_BINARY || size == 0) return false;
  for (DWORD i = 0; i < size; ++i) {
    number &= ~(DWORD{0xFF} << (8 * i));
    number |= DWORD{bytes[i]} << (8 * i);
  }
  return true;
}

template <class C>
bool oGetDouble(HKEY root, const C* key, const C* value, double& number, DWORD extra) {
  TString<C> text;
  if (!oGetText<C>(root, key, value, text, extra) || text.empty()) return false;
  std::string digits;
  for (C c : text) {
    if (c < C('0') || c > C('9')) return false;
    digits += static_cast<char>(c);
  }
  number = std::atof(digits.c_str());
  return true;
}

template <class C>
bool oGetBool(HKEY root, const C* key, const C* value, bool& flag, DWORD extra) {
  DWORD number = 0;
  if (!oGetNumber<C>(root, key, value, number, extra)) return false;
  flag = number != 0;
  return true;
}

template <class C>
bool oEnumKeys(HKEY root, const C* key, std::vector<TString<C>>& names, DWORD extra) {
  CRegKey opened;
  if (SRegApi<C>::Open(root, key, KEY_ENUMERATE_SUB_KEYS | extra, opened.pOut()) != ERROR_SUCCESS) return false;
  std::vector<C> buffer(260);
  for (DWORD index = 0;;) {
    DWORD cch = static_cast<DWORD>(buffer.size());
    LSTATUS rc = SRegApi<C>::EnumKey(opened, index, buffer.data(), &cch);
    if (rc == ERROR_MORE_DATA) {  // names beyond 259 characters are listed whole
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc != ERROR_SUCCESS) break;
    names.emplace_back(buffer.data(), cch);
    ++index;
  }
  return true;
}

template <class C>
bool oSetBytes(HKEY root, const C* key, const C* value, const BYTE* data, DWORD size, DWORD type, DWORD extra) {
  CRegKey opened;
  if (SRegApi<C>::Open(root, key, KEY_WRITE | extra, opened.pOut()) != ERROR_SUCCESS) return false;
  return SRegApi<C>::Set(opened, value, type, data, size) == ERROR_SUCCESS;
}

template <class C>
bool oSetText(HKEY root, const C* key, const C* value, const TString<C>& text, DWORD extra) {
  return oSetBytes<C>(root, key, value, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>((text.size() + 1) * sizeof(C)), REG_SZ, extra);
}

template <class C>
TString<C> sShellFolder(const TString<C>& name) {
  static const C path[] = {'S','o','f','t','w','a','r','e','\\','M','i','c','r','o','s','o','f','t','\\',
                           'W','i','n','d','o','w','s','\\','C','u','r','r','e','n','t','V','e','r','s','i','o','n',
                           '\\','E','x','p','l','o','r','e','r','\\','S','h','e','l','l',' ','F','o','l','d','e','r','s',0};
  static const C common[] = {'C', 'o', 'm', 'm', 'o', 'n', 0};
  HKEY root = name.compare(0, 6, common) == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  TString<C> text;
  if (oGetText<C>(root, path, name.c_str(), text, 0)) return text;
  return {};
}

// The desktop's folders for the usual names, when no value is stored.
std::string sDesktopFolder(const std::string& name) {
  auto env = [](const char* var, const std::string& fallback) {
    const char* value = std::getenv(var);
    return value && *value == '/' ? std::string(value) : fallback;
  };
  const char* homeEnv = std::getenv("HOME");
  std::string home = homeEnv ? homeEnv : "";
  if (home.empty()) return {};
  if (name == "AppData") return env("XDG_CONFIG_HOME", home + "/.config");
  if (name == "Local AppData") return env("XDG_DATA_HOME", home + "/.local/share");
  if (name == "Personal") return home + "/Documents";
  if (name == "Desktop") return home + "/Desktop";
  return {};
}

}  // namespace

std::string sGetRootKeyNameA(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  return {};
}

std::wstring sGetRootKeyNameW(HKEY root) {
  std::string name = sGetRootKeyNameA(root);
  return std::wstring(name.begin(), name.end());
}

bool oRegKeyExists(HKEY root, const char* key, DWORD extra) { return oKeyExists(root, key, extra); }
bool oRegKeyExists(HKEY root, const wchar_t* key, DWORD extra) { return oKeyExists(root, key, extra); }
bool oCreateRegKey(HKEY root, const char* key, DWORD extra) { return oCreate(root, key, extra); }
bool oCreateRegKey(HKEY root, const wchar_t* key, DWORD extra) { return oCreate(root, key, extra); }
bool oDelRegKey(HKEY root, const char* key, DWORD extra) { return oDeleteKey(root, key, extra); }
bool oDelRegKey(HKEY root, const wchar_t* key, DWORD extra) { return oDeleteKey(root, key, extra); }

bool oRegValueExists(HKEY root, const char* key, const char* value, DWORD extra) {
  return oValueExists(root, key, value, extra);
}
bool oRegValueExists(HKEY root, const wchar_t* key, const wchar_t* value, DWORD extra) {
  return oValueExists(root, key, value, extra);
}
bool oDelRegValue(HKEY root, const char* key, const char* value, DWORD extra) {
  return oDeleteValue(root, key, value, extra);
}
bool oDelRegValue(HKEY root, const wchar_t* key, const wchar_t* value, DWORD extra) {
  return oDeleteValue(root, key, value, extra);
}

bool oGetRegDefaultValue(HKEY root, const char* key, std::string& text, DWORD extra) {
  return oGetDefault(root, key, text, extra);
}
bool oGetRegDefaultValue(HKEY root, const wchar_t* key, std::wstring& text, DWORD extra) {
  return oGetDefault(root, key, text, extra);
}

bool oGetRegValue(HKEY root, const char* key, const char* value, std::string& text, DWORD extra) {
  return oGetText(root, key, value, text, extra);
}
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, std::wstring& text, DWORD extra) {
  return oGetText(root, key, value, text, extra);
}
bool oGetRegValue(HKEY root, const char* key, const char* value, BYTE* data, DWORD& size, DWORD extra) {
  return oGetBytes(root, key, value, data, size, extra);
}
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, BYTE* data, DWORD& size, DWORD extra) {
  return oGetBytes(root, key, value, data, size, extra);
}
bool oGetRegValue(HKEY root, const char* key, const char* value, DWORD& number, DWORD extra) {
  return oGetNumber(root, key, value, number, extra);
}
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, DWORD& number, DWORD extra) {
  return oGetNumber(root, key, value, number, extra);
}
bool oGetRegValue(HKEY root, const char* key, const char* value, double& number, DWORD extra) {
  return oGetDouble(root, key, value, number, extra);
}
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, double& number, DWORD extra) {
  return oGetDouble(root, key, value, number, extra);
}
bool oGetRegValue(HKEY root, const char* key, const char* value, bool& flag, DWORD extra) {
  return oGetBool(root, key, value, flag, extra);
}
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, bool& flag, DWORD extra) {
  return oGetBool(root, key, value, flag, extra);
}

bool oRegEnumKeys(HKEY root, const char* key, std::vector<std::string>& names, DWORD extra) {
  return oEnumKeys(root, key, names, extra);
}
bool oRegEnumKeys(HKEY root, const wchar_t* key, std::vector<std::wstring>& names, DWORD extra) {
  return oEnumKeys(root, key, names, extra);
}

bool oSetRegValue(HKEY root, const char* key, const char* value, const std::string& text, DWORD extra) {
  return oSetText(root, key, value, text, extra);
}
bool oSetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, const std::wstring& text, DWORD extra) {
  return oSetText(root, key, value, text, extra);
}
bool oSetRegValue(HKEY root, const char* key, const char* value, DWORD number, DWORD extra) {
  return oSetBytes(root, key, value, reinterpret_cast<const BYTE*>(&number), 4, REG_DWORD, extra);
}
bool oSetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, DWORD number, DWORD extra) {
  return oSetBytes(root, key, value, reinterpret_cast<const BYTE*>(&number), 4, REG_DWORD, extra);
}
bool oSetRegValue(HKEY root, const char* key, const char* value, const BYTE* data, DWORD size, DWORD type,
                  DWORD extra) {
  return oSetBytes(root, key, value, data, size, type, extra);
}
bool oSetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, const BYTE* data, DWORD size, DWORD type,
                  DWORD extra) {
  return oSetBytes(root, key, value, data, size, type, extra);
}

std::string sGetShellFolder(const std::string& name) {
  std::string path = sShellFolder<char>(name);
  return path.empty() ? sUtf8ToLatin1(sDesktopFolder(name)) : path;
}

std::wstring sGetShellFolder(const std::wstring& name) {
  std::wstring path = sShellFolder<wchar_t>(name);
  if (!path.empty()) return path;
  std::string narrow;
  for (wchar_t c : name) narrow += c < 128 ? static_cast<char>(c) : '?';
  return sUtf8ToUtf16(sDesktopFolder(narrow));
}
