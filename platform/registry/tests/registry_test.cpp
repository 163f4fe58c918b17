/*
 * Runs the public registry calls against real SQLite files. The fixture points ZERAN_REGISTRY_DIR
 * at a new temporary folder for each test, so tests share no keys and leave the user's own
 * registry alone. The tests cover names, value types, buffer sizes, deletion and handle rights,
 * then a write-protected store. The last two fork: children report through their exit status, and
 * the parent waits for them before it checks what they wrote.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "registry/registry.h"

namespace {

class RegistryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zeran-reg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    mDir = tmpl;
    // Must be set before the first registry call of a test, because the store's path is worked out
    // from it.
    setenv("ZERAN_REGISTRY_DIR", mDir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZERAN_REGISTRY_DIR");
    std::filesystem::remove_all(mDir);
  }

  // Returns null after a recorded failure; the caller closes the handle.
  static HKEY hCreate(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    return key;
  }

  std::string mDir;
};

// Asks for the size first, then for the data. Any error in the first call gives "<missing>", and
// one trailing terminator is removed so that results compare with plain literals.
std::wstring sQueryText(HKEY key, const wchar_t* name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return L"<missing>";
  std::wstring text(size / sizeof(wchar_t), L'\0');
  EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size), ERROR_SUCCESS);
  if (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

// The size is in bytes and counts the terminator: "eins" is 5 units.
void SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
  ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

TEST_F(RegistryStore, KeysAreCaseInsensitiveAndKeepTheirCase) {
  HKEY key = hCreate(HKEY_CURRENT_USER, L"Software\\Zeran\\Settings");
  DWORD disposition = 0;
  HKEY again = nullptr;
  // Both components differ in case from the created path, so the disposition shows whether they
  // matched the existing keys.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\zeran", 0, nullptr, 0, KEY_READ, nullptr, &again,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  wchar_t name[64];
  DWORD cch = 64;
  ASSERT_EQ(RegEnumKeyExW(again, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(name), L"Settings");
  // The returned count leaves out the terminator: "Settings" has 8 characters.
  EXPECT_EQ(cch, 8u);
  cch = 64;
  EXPECT_EQ(RegEnumKeyExW(again, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  SetText(key, L"Größe", L"eins");
  EXPECT_EQ(sQueryText(key, L"GRÖSSE"), L"<missing>");  // simple mapping: no ß expansion
  EXPECT_EQ(sQueryText(key, L"GRÖßE"), L"eins");
  HKEY other = nullptr;
  // Each root has its own database file, so a path made under the current user is not visible
  // here.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Zeran", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  RegCloseKey(again);
}

TEST_F(RegistryStore, ValuesOfEveryTypeRoundTripInBothWidths) {
  HKEY key = hCreate(HKEY_CURRENT_USER, L"Types");
  DWORD dw = 0x01020304;
  ULONGLONG qw = 0x1122334455667788ull;
  const BYTE bin[] = {0, 1, 0, 255};
  const char narrow[] = "caf\xE9";
  // The literal's own terminator follows the written one, giving the double end of a multi-string:
  // a, 0, b, c, 0, 0, six units in all.
  const wchar_t multi[] = L"a\0bc\0";
  ASSERT_EQ(RegSetValueExA(key, "dw", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dw), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "qw", 0, REG_QWORD, reinterpret_cast<BYTE*>(&qw), 8), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "bin", 0, REG_BINARY, bin, 4), ERROR_SUCCESS);
  // The 5 bytes are the four characters of the text and the terminator.
  ASSERT_EQ(RegSetValueExA(key, "sz", 0, REG_SZ, reinterpret_cast<const BYTE*>(narrow), 5), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, L"multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof(multi)),
            ERROR_SUCCESS);
  SetText(key, L"wide", L"\u20AC1");

  // Exactly the 8 bytes of the QWORD, so this also covers a buffer that just fits.
  DWORD type = 0, size = 8;
  BYTE buffer[64] = {};
  ASSERT_EQ(RegQueryValueExW(key, L"QW", nullptr, &type, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_QWORD);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(std::memcmp(buffer, &qw, 8), 0);
  size = 64;
  ASSERT_EQ(RegQueryValueExA(key, "bin", nullptr, &type, buffer, &size), ERROR_SUCCESS);
  // Binary data must pass through the narrow call unconverted, zero bytes and 0xFF included.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), std::string("\0\1\0\xFF", 4));
  EXPECT_EQ(sQueryText(key, L"sz"), L"caf\u00E9");  // narrow in, wide out
  size = 64;
  ASSERT_EQ(RegQueryValueExA(key, "wide", nullptr, &type, buffer, &size), ERROR_SUCCESS);
  // The euro sign lies outside Latin-1 and reads back as '?', followed by "1" and the terminator.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), std::string("?1\0", 3));
  size = 64;
  ASSERT_EQ(RegQueryValueExA(key, "multi", nullptr, &type, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_MULTI_SZ);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), std::string("a\0bc\0\0", 6));

  // Buffer rules: size query, too small, exact.
  size = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"dw", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  // One byte too few: the call fails but still reports the 4 bytes needed.
  size = 3;
  EXPECT_EQ(RegQueryValueExW(key, L"dw", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);

  // Subkey and value in one call, with a type filter.
  size = 64;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"TYPES", L"dw", RRF_RT_REG_DWORD, &type, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  // The value exists as a DWORD, so it is the type filter that refuses it.
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Types", L"dw", RRF_RT_REG_SZ, &type, buffer, &size),
            ERROR_UNSUPPORTED_TYPE);
  EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Types\\Missing", "dw", RRF_RT_ANY, &type, buffer, &size),
            ERROR_FILE_NOT_FOUND);

  // Values enumerate in creation order; overwriting keeps the place.
  ASSERT_EQ(RegSetValueExA(key, "DW", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dw), 4), ERROR_SUCCESS);
  std::vector<std::string> names;
  char name[32];
  for (DWORD i = 0;; ++i) {
    // Reset on each round, because the call replaces the capacity with the length of the name.
    DWORD cch = 32;
    if (RegEnumValueA(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name);
  }
  // The write to "DW" above replaced "dw" without moving it or changing its spelling.
  EXPECT_EQ(names, (std::vector<std::string>{"dw", "qw", "bin", "sz", "multi", "wide"}));
  // The second delete, in other case, finds nothing, which shows that the first one matched "bin".
  EXPECT_EQ(RegDeleteValueA(key, "Bin"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "bin"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryStore, DeletingKeys) {
  HKEY parent = hCreate(HKEY_CURRENT_USER, L"A\\B");
  // The path is relative to the handle, so this creates A\B\C.
  HKEY child = hCreate(parent, L"C");
  // The empty name is the key's default value.
  SetText(child, L"", L"default");
  EXPECT_EQ(RegDeleteKeyExW(HKEY_CURRENT_USER, L"A\\B", 0, 0), ERROR_ACCESS_DENIED);  // has a subkey
  EXPECT_EQ(RegDeleteKeyExW(HKEY_CURRENT_USER, L"a\\b\\c", 0, 0), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyExW(HKEY_CURRENT_USER, L"A\\B\\C", 0, 0), ERROR_FILE_NOT_FOUND);
  // The old handle is stale: it neither writes nor sees a key made anew under the name.
  EXPECT_EQ(RegSetValueExW(child, L"x", 0, REG_BINARY, nullptr, 0), ERROR_KEY_DELETED);
  HKEY fresh = hCreate(parent, L"C");
  // Deleting the key removed its values too, so the new key of the same name starts empty.
  EXPECT_EQ(sQueryText(fresh, L""), L"<missing>");
  // The doubled backslash makes an empty component, which the path splitter rejects.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A\\\\B", 0, KEY_READ, &fresh), ERROR_FILE_NOT_FOUND);
  for (HKEY key : {parent, child, fresh}) RegCloseKey(key);
}

TEST_F(RegistryStore, RightsOfTheHandleAreEnforced) {
  HKEY key = hCreate(HKEY_CURRENT_USER, L"R");
  HKEY reader = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"R", 0, KEY_READ, &reader), ERROR_SUCCESS);
  // Rights belong to the handle, not to the key: the handle from hCreate on the same key has full
  // access.
  EXPECT_EQ(RegSetValueExW(reader, L"x", 0, REG_BINARY, nullptr, 0), ERROR_ACCESS_DENIED);
  HKEY lister = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"R", 0, KEY_ENUMERATE_SUB_KEYS, &lister), ERROR_SUCCESS);
  DWORD size = 0;
  // No value "x" exists, so getting access denied rather than not found shows that the right is
  // checked before the lookup.
  EXPECT_EQ(RegQueryValueExW(lister, L"x", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  for (HKEY k : {key, reader, lister}) RegCloseKey(k);
}

TEST_F(RegistryStore, ReadOnlyStoreRefusesWriteRights) {
  if (geteuid() == 0) GTEST_SKIP() << "file modes do not bind root";
  // Makes the database file while the folder is still writable, so there is something to copy.
  RegCloseKey(hCreate(HKEY_LOCAL_MACHINE, L"Software"));
  // A second folder whose HKLM file cannot be written: copy and protect it.
  std::string ro = mDir + "/ro";
  mkdir(ro.c_str(), 0700);
  std::filesystem::copy_file(mDir + "/HKLM.db", ro + "/HKLM.db");
  chmod((ro + "/HKLM.db").c_str(), 0444);
  chmod(ro.c_str(), 0500);
  // The new folder gives a new path, so the next call opens a separate store instead of reusing
  // the writable one.
  setenv("ZERAN_REGISTRY_DIR", ro.c_str(), 1);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
  // Write permission on the folder is needed again so that TearDown can delete the file in it.
  chmod(ro.c_str(), 0700);
}

// Several processes write into the same keys at once; nothing is lost.
TEST_F(RegistryStore, TwoProcessesWritingAtOnce) {
  RegCloseKey(hCreate(HKEY_CURRENT_USER, L"Shared"));  // the parent has a connection open, too
  constexpr int kWriters = 2, kValues = 300;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < kValues; ++i) {
        HKEY key = nullptr;
        // With i % 7 each writer has only the subkeys K0 to K6, so most of its 300 creates meet a
        // key that already exists.
        std::wstring sub = L"Shared\\W" + std::to_wstring(w) + L"\\K" + std::to_wstring(i % 7);
        if (RegCreateKeyExW(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS) {
          ++failures;
          continue;
        }
        DWORD value = static_cast<DWORD>(i);
        std::wstring name = L"v" + std::to_wstring(i);
        HKEY shared = nullptr;
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Shared", 0, KEY_ALL_ACCESS, &shared);
        if (RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4) != ERROR_SUCCESS ||
            RegSetValueExW(shared, (name + L"w" + std::to_wstring(w)).c_str(), 0, REG_DWORD,
                           reinterpret_cast<BYTE*>(&value), 4) != ERROR_SUCCESS ||
            RegSetValueExW(shared, L"last", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4) != ERROR_SUCCESS)
          ++failures;
        RegCloseKey(shared);
        RegCloseKey(key);
      }
      // _exit ends the child at once, so it does not return into the test runner or run the
      // fixture's TearDown on the shared folder.
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  HKEY shared = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Shared", 0, KEY_READ, &shared), ERROR_SUCCESS);
  int values = 0;
  wchar_t name[32];
  for (DWORD i = 0;; ++i) {
    DWORD cch = 32;
    if (RegEnumValueW(shared, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ++values;
  }
  // 2 writers with 300 values each, plus "last", make 601.
  EXPECT_EQ(values, kWriters * kValues + 1);
  int keys = 0;
  for (DWORD i = 0;; ++i) {
    DWORD cch = 32;
    if (RegEnumKeyExW(shared, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ++keys;
  }
  // Only W0 and W1 count, as the K subkeys lie one level deeper.
  EXPECT_EQ(keys, kWriters);
  RegCloseKey(shared);
}

// A key that another process deletes and makes anew is found anew, not by
// an id this process remembered.
TEST_F(RegistryStore, KeyReplacedByAnotherProcessIsFoundAnew) {
  HKEY key = hCreate(HKEY_CURRENT_USER, L"Cached\\Key");
  SetText(key, L"v", L"old");
  RegCloseKey(key);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child gathers its results in ok, since a failed gtest check here would not reach the
    // parent process.
    bool ok = RegDeleteKeyExW(HKEY_CURRENT_USER, L"Cached\\Key", 0, 0) == ERROR_SUCCESS;
    HKEY fresh = nullptr;
    ok = ok && RegCreateKeyExW(HKEY_CURRENT_USER, L"Cached\\Key", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &fresh,
                               nullptr) == ERROR_SUCCESS;
    std::wstring text = L"new";
    ok = ok && RegSetValueExW(fresh, L"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent still uses the connection it opened before the fork, so it must notice the child's
  // commits to find the new key and read "new".
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Cached\\Key", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(sQueryText(key, L"v"), L"new");
  RegCloseKey(key);
}

}  // namespace
