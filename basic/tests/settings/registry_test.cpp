#include "fundel/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_registry.h"

namespace {

using Registry = TempRegistry;

TEST_F(Registry, CreatesMissingLevelsAndDeletesOnlyLeaves) {
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, "Software"));
  EXPECT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, "Software\\Zeran\\Settings"));
  EXPECT_TRUE(oRegKeyExists(HKEY_CURRENT_USER, L"software\\ZERAN\\settings"));
  EXPECT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, L"Software\\Zeran\\Settings"));

  EXPECT_TRUE(oDelRegKey(HKEY_CURRENT_USER, "Software\\Missing"));
  EXPECT_FALSE(oDelRegKey(HKEY_CURRENT_USER, "Software\\Zeran")) << "a key with a subkey is not deleted";
  EXPECT_TRUE(oRegKeyExists(HKEY_CURRENT_USER, "Software\\Zeran"));
  EXPECT_TRUE(oDelRegKey(HKEY_CURRENT_USER, L"Software\\Zeran\\Settings"));
  EXPECT_FALSE(oRegKeyExists(HKEY_CURRENT_USER, "Software\\Zeran\\Settings"));

  std::vector<std::string> names{"kept"};
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, "Software\\b"));
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, "Software\\A"));
  EXPECT_TRUE(oRegEnumKeys(HKEY_CURRENT_USER, "Software", names));
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "A", "b", "Zeran"}));
  EXPECT_FALSE(oRegEnumKeys(HKEY_CURRENT_USER, "Nowhere", names));
}

TEST_F(Registry, WritersNeedAnExistingKey) {
  EXPECT_FALSE(oSetRegValue(HKEY_CURRENT_USER, "K", "v", DWORD{1}));
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, "K"));
  EXPECT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "K", "v", DWORD{1}));
  EXPECT_TRUE(oRegValueExists(HKEY_CURRENT_USER, "K", "V"));
  EXPECT_TRUE(oDelRegValue(HKEY_CURRENT_USER, "K", "v"));
  EXPECT_FALSE(oRegValueExists(HKEY_CURRENT_USER, "K", "v"));
  EXPECT_TRUE(oDelRegValue(HKEY_CURRENT_USER, "K", "v")) << "missing value";
  EXPECT_TRUE(oDelRegValue(HKEY_CURRENT_USER, "Missing", "v")) << "missing key";
}

TEST_F(Registry, TypedReaders) {
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, "T"));
  const BYTE two[] = {0x01, 0x02};
  const BYTE five[] = {1, 2, 3, 4, 5};
  ULONGLONG qword = 7;
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "T", "two", two, 2, REG_BINARY));
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "T", "five", five, 5, REG_BINARY));
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "T", "qword", reinterpret_cast<BYTE*>(&qword), 8, REG_QWORD));
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "T", "zero", DWORD{0}));
  for (const char* text : {"42", "4.2", "-1", "", "4 2"}) ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "T", text, std::string(text)));
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "T", "42", std::string("42")));

  DWORD number = 0xAABBCCDD;
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, "T", "two", number));
  EXPECT_EQ(number, 0xAABB0201u);
  EXPECT_FALSE(oGetRegValue(HKEY_CURRENT_USER, "T", "five", number));
  EXPECT_FALSE(oGetRegValue(HKEY_CURRENT_USER, "T", "qword", number));
  EXPECT_FALSE(oGetRegValue(HKEY_CURRENT_USER, "T", "42", number)) << "a text is no number";

  struct SCase { const char* name; bool ok; double value; } cases[] = {
      {"42", true, 42.0}, {"4.2", false, -5}, {"-1", false, -5}, {"", false, -5}, {"4 2", false, -5}, {"none", false, -5}};
  for (const auto& c : cases) {
    double value = -5;
    EXPECT_EQ(oGetRegValue(HKEY_CURRENT_USER, "T", c.name, value), c.ok) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }

  bool flag = true;
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, "T", "zero", flag));
  EXPECT_FALSE(flag);
  flag = true;
  EXPECT_FALSE(oGetRegValue(HKEY_CURRENT_USER, "T", "none", flag));
  EXPECT_TRUE(flag);

  BYTE buffer[8];
  DWORD size = 4;
  EXPECT_FALSE(oGetRegValue(HKEY_CURRENT_USER, "T", "five", buffer, size)) << "buffer too small";
  size = 8;
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, "T", "qword", buffer, size));
  EXPECT_EQ(size, 8u);
}

TEST_F(Registry, TextsReadBackWholeInBothWidths) {
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, L"Texts"));
  std::string longNarrow(600, 'x');
  longNarrow[599] = '\xE9';
  std::wstring longWide(5000, L'\u0416');
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "Texts", "long", longNarrow));
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, L"Texts", L"wide", longWide));
  std::string narrow;
  std::wstring wide;
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, "Texts", "long", narrow));
  EXPECT_EQ(narrow, longNarrow);
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, L"Texts", L"wide", wide));
  EXPECT_EQ(wide, longWide);
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, L"Texts", L"long", wide));
  EXPECT_EQ(wide, std::wstring(599, L'x') + L"\u00E9");

  // Non-text values leave the text alone; the default value may be unset.
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, "Texts", "n", DWORD{3}));
  narrow = "kept";
  EXPECT_FALSE(oGetRegValue(HKEY_CURRENT_USER, "Texts", "n", narrow));
  EXPECT_EQ(narrow, "kept");
  EXPECT_TRUE(oGetRegDefaultValue(HKEY_CURRENT_USER, "Texts", narrow));
  EXPECT_EQ(narrow, "");
  EXPECT_FALSE(oGetRegDefaultValue(HKEY_CURRENT_USER, "Nowhere", narrow));
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, L"Texts", L"", std::wstring(L"dflt")));
  EXPECT_TRUE(oGetRegDefaultValue(HKEY_CURRENT_USER, L"Texts", wide));
  EXPECT_EQ(wide, L"dflt");
}

TEST_F(Registry, ShellFoldersByRoot) {
  const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, key));
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, key));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, key, "Common Templates", std::string("/machine")));
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, key, "common Templates", std::string("/user")));
  EXPECT_EQ(sGetShellFolder(std::string("Common Templates")), "/machine");
  EXPECT_EQ(sGetShellFolder(std::wstring(L"common Templates")), L"/user");
  EXPECT_EQ(sGetShellFolder(std::string("Nothing")), "");
}

// A value in a key the caller may only read counts as missing for
// oRegValueExists, and still reads. Run as another user when we are root.
TEST_F(Registry, ValueInReadOnlyStoreCountsAsMissing) {
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "Software"));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "Software", "v", DWORD{5}));
  chmod(msDir.c_str(), 0755);
  chmod((msDir + "/HKLM.db").c_str(), 0444);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    DWORD value = 0;
    bool reads = oGetRegValue(HKEY_LOCAL_MACHINE, "Software", "v", value) && value == 5;
    bool exists = oRegValueExists(HKEY_LOCAL_MACHINE, "Software", "v");
    _exit(reads && !exists ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
