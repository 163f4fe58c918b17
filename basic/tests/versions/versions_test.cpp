/*
 * Tests comparing version texts, packing them into a 32-bit id and reading version resources from
 * binaries. The test program carries a resource of its own, declared below, so the file tests can
 * read both the library and the running executable. Files without a usable resource must give
 * empty results and leave the caller's buffer alone.
 */
#include "fundel/versions.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fundel/paths.h"
#include "fundel/version_resource.h"
#include "temp_folder.h"

ZERAN_VERSION_RESOURCE("FileVersion=7.1.65535.3\n"
                       "Translation=0407 04b0\n"
                       "Translation=0409 04b0\n"
                       "040704b0/FileDescription=  \n"
                       "040904b0/FileDescription= Test program\t\n"
                       "040704b0/LegalCopyright=(c) 2008-2023 Someone\n");

namespace {
// The tests fix only the sign of a comparison, not its size.
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

TEST(Versions, CompareTable) {
  // Parts compare as numbers first, so 2.0 is below 10.0; equal numbers are then ordered by text,
  // so 1.02 is below 1.2. A missing part counts as "0", which equals 1.2.0 but sorts before the
  // "00" of 1.2.00. The parts value limits how many are compared: 2 ignores the 5 and 9 of 7.1.5
  // and 7.1.9, and 0 makes everything equal.
  struct {
    const char* a;
    const char* b;
    DWORD parts;
    int sign;
  } cases[] = {
      {"1.0A", "1.0a", ALL_VERSION_PARTS, 0}, {"1.2", "1.2.0", ALL_VERSION_PARTS, 0},
      {"1.2", "1.2.00", ALL_VERSION_PARTS, -1}, {"1.02", "1.2", ALL_VERSION_PARTS, -1},
      {"2.0", "10.0", ALL_VERSION_PARTS, -1},  {"1.a", "1.b", ALL_VERSION_PARTS, -1},
      {"1.10a", "1.10b", ALL_VERSION_PARTS, -1}, {"7.1.5", "7.1.9", 2, 0},
      {"7.1.5", "7.1.9", 3, -1},               {"7.1.5", "7.1.9", 0, 0},
      {"1..2", "1.0.2", ALL_VERSION_PARTS, -1},  // an empty part reads 0, and "" sorts before "0"
  };
  for (const auto& c : cases) {
    int expected = c.sign;
    EXPECT_EQ(Sign(iVersionCompare(c.a, c.b, c.parts)), expected) << c.a << " " << c.b << " " << c.parts;
    std::wstring wa(c.a, c.a + strlen(c.a)), wb(c.b, c.b + strlen(c.b));
    EXPECT_EQ(Sign(iVersionCompare(wa, wb, c.parts)), expected) << c.a << " " << c.b;
    EXPECT_EQ(Sign(iVersionCompare(c.b, c.a, c.parts)), -expected) << c.b << " " << c.a;
  }
}

TEST(Versions, MaxDeltaAndIds) {
  // Of equal highest versions the first index is returned; an empty list gives -1.
  EXPECT_EQ(iGetMaxVersion(std::vector<std::string>{"1.0", "2.0", "2.0"}), 1);
  EXPECT_EQ(iGetMaxVersion(std::vector<std::wstring>{}), -1);
  EXPECT_EQ(iGetMaxVersion(std::vector<std::wstring>{L"3"}), 0);
  // The parts differ by 0, 1, 7 and 0, counting missing ones as 0. A third limit of 9 admits the
  // 7, and a limit of 6 does not.
  EXPECT_EQ(oVersionEqualsDelta(std::string("4.2"), std::string("4.3.7"), 0, 1, 9, 0), 1);
  EXPECT_EQ(oVersionEqualsDelta(std::string("4.2"), std::string("4.3.7"), 0, 1, 6, 0), 0);
  EXPECT_EQ(oVersionEqualsDelta(std::wstring(L"a"), std::wstring(L"a"), 0, 0, 0, 0), 1);
  // Each part fills one byte: 300 does not fit and becomes 255, and -1 also gives FF.
  EXPECT_EQ(uGetVersionID("4.2.300.-1"), 0x0402FFFFu);
  EXPECT_EQ(uGetVersionID(L"5"), 0x05000000u);
  EXPECT_EQ(sGetVerionByIdW(0x0402FFFF), L"4.2.255.255");
  EXPECT_EQ(sGetVerionByIdA(0x01020304), "1.2.3.4");
}

TEST(FileVersion, ReadsTheResourceOfOurOwnBinaries) {
  Dl_info info {};
  // The cast picks the narrow overload, whose address dladdr traces back to the library file that
  // contains it.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<DWORD (*)(const char*)>(&uGetVersionID)), &info), 0);
  std::string library = info.dli_fname;
  EXPECT_NE(library.find("libFundel.so"), std::string::npos);
  EXPECT_EQ(sGetFileVersionA(library.c_str()), "1.0.0.0");
  EXPECT_EQ(uGetExeLanguage(library.c_str()), 0x0409u);
  std::string description;
  EXPECT_TRUE(oGetFileDescription(library.c_str(), description));
  EXPECT_EQ(description, "Fundel basic library");

  wchar_t own[64];
  ASSERT_TRUE(oGetVersion(own));
  EXPECT_STREQ(own, L"7.1.65535.3");
  std::wstring exe = sGetExeFilenameW();
  EXPECT_EQ(uGetExeLanguage(exe.c_str()), 127u);
  std::wstring text;
  EXPECT_TRUE(oGetFileDescription(exe.c_str(), text));
  EXPECT_EQ(text, L"Test program") << "the first translation's value is blank";
  EXPECT_EQ(sGetFileCopyrightW(exe.c_str()), L"(c) 2008-2023 Someone");
  EXPECT_EQ(sGetFileCopyrightYearsW(exe.c_str()), L"2008-2023");
}

TEST(FileVersion, FilesWithoutAResource) {
  CTempFolder tmp;
  PutFile(tmp / "plain.txt", "no elf");
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7F
  // escape. The file ends after seven bytes, within the ELF header.
  PutFile(tmp / "trunc.so", "\x7F" "ELF\x02\x01\x01");
  char buffer[64] = "kept";
  for (const std::string& name : {tmp / "plain.txt", tmp / "trunc.so", tmp / "missing"}) {
    EXPECT_FALSE(oGetFileVersion(name.c_str(), buffer)) << name;
    EXPECT_EQ(sGetFileVersionA(name.c_str()), "") << name;
    EXPECT_EQ(uGetExeLanguage(name.c_str()), 0u) << name;
    EXPECT_EQ(sGetFileCopyrightYearsA(name.c_str()), "") << name;
  }
  EXPECT_STREQ(buffer, "kept");
}
