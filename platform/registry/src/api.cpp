// The wide functions; the narrow ones (api_narrow.cpp) convert and call the
// same store operations.
#include <unistd.h>

#include <cstring>

#include "api_common.h"

namespace {

// lRegOpen refuses a request with one of these bits when the store is read-only. KEY_READ
// (0x20019) shares no bit with them and passes, while KEY_WRITE and KEY_ALL_ACCESS don't.
constexpr REGSAM guWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | REG_DELETE | 0x40000 | 0x80000;

// The handles of these roots are plain numbers, not pointers, so this test has to come before a
// handle is dereferenced or deleted.
bool oPredefined(HKEY key) {
  return key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT;
}

}  // namespace

// Turns a handle into store, key id and granted rights, the first step of each operation below. A
// root counts as key id 0 with full rights. When its store can't be had the result is
// ERROR_FILE_NOT_FOUND, which reading callers pass on and lRegOpen (when creating) and lRegSet
// turn into ERROR_ACCESS_DENIED.
LONG lRegBase(HKEY key, SRegBase& base) {
  if (!key) return ERROR_INVALID_HANDLE;
  if (oPredefined(key)) {
    base.pStore = CRegStore::pForRoot(key);
    base.iId = 0;
    base.uSam = KEY_ALL_ACCESS;
    return base.pStore ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  }
  // This range must be ruled out before the next line reads through the pointer: a value such as
  // 0x80000003 is no address of a handle.
  if (reinterpret_cast<std::uintptr_t>(key) >= 0x80000000u && reinterpret_cast<std::uintptr_t>(key) < 0x80000100u)
    return ERROR_INVALID_HANDLE;  // another predefined root: not kept here
  // A handle opened before a fork still carries the parent's process id and is refused in the
  // child, because SQLite connections must not be carried across a fork.
  if (key->iPid != getpid()) return ERROR_INVALID_HANDLE;
  base.pStore = key->pStore;
  base.iId = key->iId;
  base.uSam = key->uSam;
  return ERROR_SUCCESS;
}

LONG lRegOpen(HKEY key, const std::wstring& subKey, REGSAM sam, bool create, PHKEY result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  SRegBase base;
  LONG rc = lRegBase(key, base);
  if (rc == ERROR_FILE_NOT_FOUND && create) return ERROR_ACCESS_DENIED;
  if (rc != ERROR_SUCCESS) return rc;
  // The rights asked for are held against the store only, not against those of the parent handle,
  // so a key opened for reading can still lead to a subkey opened for writing.
  if ((sam & guWriteRights) && base.pStore->oReadOnly()) return ERROR_ACCESS_DENIED;
  // An empty subKey means the key itself, where nothing is created, so the right isn't needed
  // then. Otherwise it is required even if the subkey turns out to exist.
  if (create && !(base.uSam & KEY_CREATE_SUB_KEY) && !subKey.empty()) return ERROR_ACCESS_DENIED;
  std::vector<std::wstring> parts;
  // A path that can't be split names no possible key: for opening that means not found, for
  // creating it is a bad argument.
  if (!oRegSplitPath(subKey, parts)) return create ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
  sqlite3_int64 id = 0;
  bool created = false;
  rc = base.pStore->lOpen(base.iId, parts, create, id, created);
  // Up to here *result is unwritten, so after a failure the caller has no handle to close. The
  // handle allocated next belongs to the caller until RegCloseKey.
  if (rc != ERROR_SUCCESS) return rc;
  *result = new HKEY__{base.pStore, id, sam, getpid()};
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG lRegDeleteKey(HKEY key, const std::wstring& subKey) {
  SRegBase base;
  LONG rc = lRegBase(key, base);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<std::wstring> parts;
  if (!oRegSplitPath(subKey, parts)) return ERROR_FILE_NOT_FOUND;
  return base.pStore->lDeleteKey(base.iId, parts);
}

// The data must already be in stored form, with texts as UTF-16LE bytes; lRegSetIn does that
// conversion.
LONG lRegSet(HKEY key, const std::wstring& name, DWORD type, const std::string& data) {
  SRegBase base;
  LONG rc = lRegBase(key, base);
  if (rc != ERROR_SUCCESS) return rc == ERROR_FILE_NOT_FOUND ? ERROR_ACCESS_DENIED : rc;
  if (!(base.uSam & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return base.pStore->lSetValue(base.iId, name, type, data.data(), data.size());
}

LONG lRegQuery(HKEY key, const std::wstring& name, DWORD& type, std::string& data) {
  SRegBase base;
  LONG rc = lRegBase(key, base);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(base.uSam & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return base.pStore->lQueryValue(base.iId, name, type, data);
}

// Path and value are looked up in one store call without making a handle. The type filter runs
// after the read, so type and data may be filled even when ERROR_UNSUPPORTED_TYPE comes back;
// lRegGetValueOut drops them in that case.
LONG lRegGetValue(HKEY key, const std::wstring& subKey, const std::wstring& name, DWORD flags, DWORD& type,
                  std::string& data) {
  SRegBase base;
  LONG rc = lRegBase(key, base);
  if (rc != ERROR_SUCCESS) return rc;
  // The handle's own right counts only for a value of the key itself; for a subkey it isn't
  // consulted, just as lRegOpen doesn't compare it.
  if (!(base.uSam & KEY_QUERY_VALUE) && subKey.empty()) return ERROR_ACCESS_DENIED;
  std::vector<std::wstring> parts;
  if (!oRegSplitPath(subKey, parts)) return ERROR_FILE_NOT_FOUND;
  rc = base.pStore->lQueryPathValue(base.iId, parts, name, type, data);
  if (rc != ERROR_SUCCESS) return rc;
  // Types without a flag of their own, REG_NONE among them, share the bit 0x01.
  DWORD bit = type == REG_SZ ? RRF_RT_REG_SZ : type == REG_EXPAND_SZ ? RRF_RT_REG_EXPAND_SZ
            : type == REG_BINARY ? RRF_RT_REG_BINARY : type == REG_DWORD ? RRF_RT_REG_DWORD
            : type == REG_MULTI_SZ ? RRF_RT_REG_MULTI_SZ : type == REG_QWORD ? RRF_RT_REG_QWORD : 0x01;
  // The mask leaves out higher flags such as RRF_NOEXPAND. With flags 0x10000002 a REG_SZ value
  // passes by bit 0x02, while a REG_DWORD value has bit 0x10 and is refused.
  return (flags & RRF_RT_ANY) == RRF_RT_ANY || (flags & bit) ? ERROR_SUCCESS : ERROR_UNSUPPORTED_TYPE;
}

LONG lRegDeleteValue(HKEY key, const std::wstring& name) {
  SRegBase base;
  LONG rc = lRegBase(key, base);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(base.uSam & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return base.pStore->lDeleteValue(base.iId, name);
}

LONG lRegEnumKey(HKEY key, DWORD index, std::wstring& name) {
  SRegBase base;
  LONG rc = lRegBase(key, base);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(base.uSam & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  return base.pStore->lEnumKey(base.iId, index, name);
}

LONG lRegEnumValue(HKEY key, DWORD index, std::wstring& name, DWORD& type, std::string& data) {
  SRegBase base;
  LONG rc = lRegBase(key, base);
  if (rc != ERROR_SUCCESS) return rc;
  if (!(base.uSam & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return base.pStore->lEnumValue(base.iId, index, name, type, data);
}

// Without a buffer this only reports the size, and with neither buffer nor size pointer it merely
// confirms that the value exists. A 12-byte value and an 8-byte buffer give ERROR_MORE_DATA with
// *cbData set to 12 and nothing copied.
LONG lRegCopyOut(const std::string& value, BYTE* data, DWORD* cbData) {
  if (data && !cbData) return ERROR_INVALID_PARAMETER;
  if (value.size() > 0xFFFFFFFFu) return ERROR_MORE_DATA;
  DWORD size = static_cast<DWORD>(value.size());
  if (!cbData) return ERROR_SUCCESS;
  if (!data) {
    *cbData = size;
    return ERROR_SUCCESS;
  }
  // The comparison has to come first, because the next line overwrites the buffer size with the
  // size of the value.
  bool fits = *cbData >= size;
  *cbData = size;
  if (!fits) return ERROR_MORE_DATA;
  if (size) std::memcpy(data, value.data(), size);
  return ERROR_SUCCESS;
}

bool oRegIsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Texts are converted before they are measured, so the size reported is in the caller's form: 8
// stored bytes become 16 where wchar_t has four bytes. The type is set even if the buffer then
// proves too small.
LONG lRegQueryOut(HKEY key, const std::wstring& name, PFromStored fromStored, DWORD* type, BYTE* data,
                  DWORD* cbData) {
  DWORD storedType = REG_NONE;
  std::string value;
  LONG rc = lRegQuery(key, name, storedType, value);
  if (rc != ERROR_SUCCESS) return rc;
  if (type) *type = storedType;
  return lRegCopyOut(oRegIsText(storedType) ? fromStored(value) : value, data, cbData);
}

LONG lRegGetValueOut(HKEY key, const std::wstring& subKey, const std::wstring& name, DWORD flags,
                     PFromStored fromStored, DWORD* type, void* data, DWORD* cbData) {
  DWORD storedType = REG_NONE;
  std::string value;
  LONG rc = lRegGetValue(key, subKey, name, flags, storedType, value);
  // A value of an unwanted type ends here, with the caller's type, data and size untouched.
  if (rc != ERROR_SUCCESS) return rc;
  if (type) *type = storedType;
  return lRegCopyOut(oRegIsText(storedType) ? fromStored(value) : value, static_cast<BYTE*>(data), cbData);
}

LONG lRegSetIn(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD cbData, PToStored toStored) {
  // Null data is accepted only with size zero, which stores an empty value.
  if (!data && cbData) return ERROR_INVALID_PARAMETER;
  std::string value = oRegIsText(type) ? toStored(data, cbData)
                                       : std::string(reinterpret_cast<const char*>(data), data ? cbData : 0);
  return lRegSet(key, name, type, value);
}

// --- Wide forms ---------------------------------------------------------

namespace {

std::wstring sWide(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// wchar_t units (one UTF-16 unit each) to the stored UTF-16LE bytes and back.
std::string sStoredFromWide(const BYTE* data, DWORD cb) {
  // The division drops an incomplete unit at the end: 10 bytes with a four-byte wchar_t give 2
  // units.
  std::size_t units = cb / sizeof(wchar_t);
  std::string out(units * 2, '\0');
  for (std::size_t i = 0; i < units; ++i) {
    wchar_t unit;
    // The caller's bytes needn't be aligned for wchar_t, so each unit is copied out instead of
    // read through a cast pointer.
    std::memcpy(&unit, data + i * sizeof(wchar_t), sizeof(wchar_t));
    // The low byte goes first: 0x20AC is stored as AC 20. Bits above the sixteenth are lost.
    out[2 * i] = static_cast<char>(unit & 0xFF);
    out[2 * i + 1] = static_cast<char>((unit >> 8) & 0xFF);
  }
  return out;
}

std::string sWideFromStored(const std::string& stored) {
  std::size_t units = stored.size() / 2;
  std::string out(units * sizeof(wchar_t), '\0');
  for (std::size_t i = 0; i < units; ++i) {
    // The casts to BYTE keep a byte such as 0xAC from being sign-extended, which would set all the
    // higher bits of the unit.
    wchar_t unit = static_cast<wchar_t>(static_cast<BYTE>(stored[2 * i]) | (static_cast<BYTE>(stored[2 * i + 1]) << 8));
    std::memcpy(&out[i * sizeof(wchar_t)], &unit, sizeof(wchar_t));
  }
  return out;
}

LONG lCopyName(const std::wstring& name, wchar_t* out, DWORD* cch) {
  if (!out || !cch) return ERROR_INVALID_PARAMETER;
  // The terminating null needs room too, so a name of 5 characters takes a buffer of 6. On failure
  // *cch keeps its value, and the length needed isn't reported.
  if (name.size() >= *cch) return ERROR_MORE_DATA;
  std::memcpy(out, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
  *cch = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD, REGSAM sam, PHKEY result) {
  return lRegOpen(key, sWide(subKey), sam, false, result, nullptr);
}

LSTATUS RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD, wchar_t*, DWORD, REGSAM sam, const void*,
                        PHKEY result, DWORD* disposition) {
  return lRegOpen(key, sWide(subKey), sam, true, result, disposition);
}

LSTATUS RegCloseKey(HKEY key) {
  if (!key) return ERROR_INVALID_HANDLE;
  // Has to precede the delete, since a root's handle was never allocated.
  if (oPredefined(key)) return ERROR_SUCCESS;
  delete key;
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyExW(HKEY key, const wchar_t* subKey, REGSAM, DWORD) {
  return lRegDeleteKey(key, sWide(subKey));
}

LSTATUS RegQueryValueExW(HKEY key, const wchar_t* name, DWORD*, DWORD* type, BYTE* data, DWORD* cbData) {
  return lRegQueryOut(key, sWide(name), sWideFromStored, type, data, cbData);
}

LSTATUS RegGetValueW(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD flags, DWORD* type, void* data,
                     DWORD* cbData) {
  return lRegGetValueOut(key, sWide(subKey), sWide(name), flags, sWideFromStored, type, data, cbData);
}

LSTATUS RegSetValueExW(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD cbData) {
  return lRegSetIn(key, sWide(name), type, data, cbData, sStoredFromWide);
}

LSTATUS RegDeleteValueW(HKEY key, const wchar_t* name) { return lRegDeleteValue(key, sWide(name)); }

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, DWORD* cchName, DWORD*, wchar_t* keyClass,
                      DWORD* cchClass, void*) {
  std::wstring found;
  LONG rc = lRegEnumKey(key, index, found);
  if (rc != ERROR_SUCCESS) return rc;
  // No class is stored, so the caller gets an empty one. The terminator must be written before the
  // next line sets the size to 0, because this test reads it.
  if (keyClass && cchClass && *cchClass) keyClass[0] = L'\0';
  if (cchClass) *cchClass = 0;
  return lCopyName(found, name, cchName);
}

// The name is copied before the data. If only the data buffer is too small, *cchName already holds
// the name's length, so the caller must set it back to the full buffer size before trying again;
// with the bare length even the same name would no longer fit.
LSTATUS RegEnumValueW(HKEY key, DWORD index, wchar_t* name, DWORD* cchName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* cbData) {
  std::wstring found;
  DWORD storedType = REG_NONE;
  std::string value;
  LONG rc = lRegEnumValue(key, index, found, storedType, value);
  if (rc != ERROR_SUCCESS) return rc;
  rc = lCopyName(found, name, cchName);
  // When the name doesn't fit, neither the type nor the data size is reported.
  if (rc != ERROR_SUCCESS) return rc;
  if (type) *type = storedType;
  return lRegCopyOut(oRegIsText(storedType) ? sWideFromStored(value) : value, data, cbData);
}
