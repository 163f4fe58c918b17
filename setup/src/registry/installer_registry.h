// The installer's registry: the items of an AddReg block, the write
// primitives that record what they change in the install log (and save what
// they overwrite into the update rollback log), the readers and deletions,
// and the registry commands, all over the registry store in the view of the
// running command.
//
// Access flags: 0 stands for the current view of the running command;
// KEY_WOW64_32KEY maps "SOFTWARE\..." of HKEY_LOCAL_MACHINE below
// "SOFTWARE\WOW6432Node\". Texts and value names are stored as their
// characters (UTF-8, or Latin-1 for bytes that are no UTF-8); key names as
// their bytes; wide texts are UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "registry/registry.h"

// --- roots and views ----------------------------------------------------------
// "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER" or "HKEY_CLASSES_ROOT" (exact,
// whole) to its root; null for any other text.
HKEY hGetRegRoot(const std::string& name);
// The name of one of the three roots; "" for any other handle.
const char* pcGetRegRootName(HKEY root);
// " bit='32'" for KEY_WOW64_32KEY, " bit='64'" for other non-zero flags, ""
// for view 0; flags 0 use the current view.
std::string sGetBitAttr(REGSAM flags);
// Only for KEY_WOW64_32KEY: puts "WOW6432Node\" before the second component
// of a path of two or more components unless it is there already.
std::string MapToWow6432Node(const std::string& path, REGSAM flags);

// --- tests and writers ----------------------------------------------------------
bool oRegKeyExist(HKEY root, const std::string& key, REGSAM flags);
bool oRegValueExist(HKEY root, const std::string& key, const std::string& name, REGSAM flags);
// Creates every missing level, each one a RegKey record; an existing key is a
// record only with overwrite. 40072 with the first level that fails.
bool oCreateRegKeyLogged(HKEY root, const std::string& key, bool overwrite, REGSAM flags);
// The writers: the key must exist (40074); the old value is saved when the
// rollback log is open; a RegValue record follows; 40080 when the value
// cannot be set. `length` -1: the text up to its first NUL; a NUL inside the
// length makes a REG_MULTI_SZ.
bool oSetRegString(HKEY root, const std::string& key, const std::string& name, const std::string& text,
                   long length, REGSAM flags);
bool oSetRegMultiStringW(HKEY root, const std::string& key, const std::string& name, const std::u16string& text,
                         REGSAM flags);
bool oSetRegDWord(HKEY root, const std::string& key, const std::string& name, DWORD number, REGSAM flags);
bool oSetRegBinary(HKEY root, const std::string& key, const std::string& name, const std::vector<BYTE>& bytes,
                   DWORD type, REGSAM flags);
// Text types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) take UTF-16LE bytes; other
// types are written as the bytes stand.
bool oSetRegBinaryW(HKEY root, const std::string& key, const std::string& name, const std::vector<BYTE>& bytes,
                    DWORD type, REGSAM flags);
// Saves the present value of any type and size as an AddReg block into the
// rollback log; a missing value saves nothing. False when the record cannot be written.
bool oSaveOldRegValue(HKEY root, const std::string& key, const std::string& name, REGSAM flags);
// The value text of an AddReg line that writes back exactly the value of that
// type and stored bytes (text types as UTF-16LE bytes): a plain Latin-1
// REG_SZ in quotes, a four-byte REG_DWORD as "dword:", else "hex(T):".
std::string sRegValueText(DWORD type, const std::vector<BYTE>& stored);

// --- readers and deletions ---------------------------------------------------------
// Any type; `data` gets the value whole (text types as Latin-1 bytes).
bool oQueryRegValue(HKEY root, const std::string& key, const std::string& name, DWORD& type, std::string& data,
                    REGSAM flags);
// REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ, whole, terminating NULs included.
bool oReadRegText(HKEY root, const std::string& key, const std::string& name, std::string& text, REGSAM flags);
// As oReadRegText; emptied on failure.
bool oReadRegString(HKEY root, const std::string& key, const std::string& name, std::string& text, REGSAM flags);
// REG_DWORD, or REG_BINARY of at most four bytes.
bool oReadRegDWord(HKEY root, const std::string& key, const std::string& name, DWORD& number, REGSAM flags);
bool oGetRegSubKeys(HKEY root, const std::string& key, std::vector<std::string>& names, REGSAM flags);
// False only for a key that opens and has no subkey.
bool oHasRegSubKeys(HKEY root, const std::string& key, REGSAM flags);
// A key without subkeys; missing or with subkeys counts as done. 40073.
bool oDeleteRegKey(HKEY root, const std::string& key, REGSAM flags);
// The key with everything below it, depth first. 40073.
bool oDeleteRegKeyTree(HKEY root, const std::string& key, REGSAM flags);
// A missing key or value counts as done. 40078.
bool oDeleteRegValue(HKEY root, const std::string& key, const std::string& name, REGSAM flags);
// Moves a value (kept with its type and bytes) to another key and name.
bool oMoveRegValue(HKEY root, const std::string& sourceKey, const std::string& sourceName,
                   const std::string& targetKey, const std::string& targetName, REGSAM flags);
// Renames the last component of an existing key, with its values and
// subkeys; a missing key counts as done. 40034.
bool oRenameRegKeyTo(HKEY root, const std::string& key, const std::string& newName, REGSAM flags);
bool oAppendRegString(HKEY root, const std::string& key, const std::string& name, const std::string& text,
                      REGSAM flags);
bool oReplaceInRegString(HKEY root, const std::string& key, const std::string& name, const std::string& pattern,
                         const std::string& replacement, REGSAM flags);

// --- shared-file counts ---------------------------------------------------------------
constexpr const char* gpcSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
// One more use of a shared file (none counted and only-if-counted: nothing).
bool oAddSharedDll(const std::string& path, bool onlyIfCounted);
// One use less; the last one removes the count and the file.
bool oReleaseSharedDll(const std::string& path);

// --- the commands --------------------------------------------------------------------------
bool oRemoveRegKey(const std::string& rootName, const std::string& key);
bool oRemoveRegKeyTree(const std::string& rootOrPath, const std::string& key);
bool oRemoveRegValue(const std::string& rootName, const std::string& key, const std::string& name);
bool oMoveRegVal(const std::string& source, const std::string& target);
bool oRenameRegKey(const std::string& path, const std::string& newName);
bool oRegFindRepl(const std::string& path, const std::string& pattern, const std::string& replacement);
bool oRegAppendValue(const std::string& path, const std::string& text);
// The registry, database-driver and COM commands by command id; false with
// `handled` cleared for any other id.
bool oRunRegistryCommand(int id, const std::vector<std::string>& args, bool& handled);

// --- the items of an AddReg block -----------------------------------------------------------
class CRegCreateKey : public CRegBase {
 public:
  CRegCreateKey(HKEY root, std::string key) : CRegBase(root, std::move(key)) {}
  int oIsValue() const override { return 0; }
  bool oWrite(bool overwrite) override;
};

class CRegSetBase : public CRegBase {
 public:
  CRegSetBase(HKEY root, std::string key, std::string name) : CRegBase(root, std::move(key)), msName(std::move(name)) {}
  bool oWrite(bool overwrite) override;
  std::string msName;

 protected:
  virtual bool oSetValue() = 0;
};

class CRegSetChar : public CRegSetBase {
 public:
  CRegSetChar(HKEY root, std::string key, std::string name, std::string text)
      : CRegSetBase(root, std::move(key), std::move(name)), msText(std::move(text)) {}
  int oIsValue() const override { return 1; }
  std::string msText;

 protected:
  bool oSetValue() override;
};

class CRegSetDWord : public CRegSetBase {
 public:
  CRegSetDWord(HKEY root, std::string key, std::string name, DWORD number)
      : CRegSetBase(root, std::move(key), std::move(name)), muNumber(number) {}
  int oIsValue() const override { return 2; }
  DWORD muNumber;

 protected:
  bool oSetValue() override;
};

class CRegSetBin : public CRegSetBase {
 public:
  CRegSetBin(HKEY root, std::string key, std::string name, std::vector<BYTE> bytes, std::int32_t type)
      : CRegSetBase(root, std::move(key), std::move(name)), mvBytes(std::move(bytes)), miType(type) {}
  int oIsValue() const override { return 3; }
  std::vector<BYTE> mvBytes;
  std::int32_t miType;

 protected:
  bool oSetValue() override;
};

class CRegSetCharUnicode : public CRegSetBase {
 public:
  CRegSetCharUnicode(HKEY root, std::string key, std::string name, std::u16string text)
      : CRegSetBase(root, std::move(key), std::move(name)), msText(std::move(text)) {}
  int oIsValue() const override { return 4; }
  std::u16string msText;

 protected:
  bool oSetValue() override;
};
