/*
 * Checks reading and writing of files through narrow and wide paths, in a temporary folder for
 * each test. The ReadFile overloads differ by output: a string gets the exact bytes, a vector gets
 * lines appended, and a char buffer gets converted text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "temp_folder.h"
#include "thrown_id.h"

TEST(ReadFile, WholeFilesAndLines) {
  CTempFolder tmp;
  PutFile(tmp / "lines.txt", "a\r\nb\nc");
  std::string data = "old";
  ReadFile((tmp / "lines.txt").c_str(), data);
  EXPECT_EQ(data, "a\r\nb\nc");
  // A missing file empties the string instead of throwing.
  ReadFile((tmp / "missing").c_str(), data);
  EXPECT_EQ(data, "");
  std::vector<std::string> lines = {"kept"};
  ReadFile((tmp / "lines.txt").c_str(), lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "a", "b", "c"}));

  // Long lines are split at 2047 characters: 5000 = 2047 + 2047 + 906. The second line feed adds
  // one empty line, and nothing follows it.
  PutFile(tmp / "long.txt", std::string(5000, 'x') + "\n\n");
  lines.clear();
  ReadFile(tmp.Wide("long.txt").c_str(), lines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 2047u);
  EXPECT_EQ(lines[1].size(), 2047u);
  EXPECT_EQ(lines[2].size(), 906u);
  EXPECT_EQ(lines[3], "");

  char buffer[11];
  PutFile(tmp / "text.txt", "ab\r\ncdefghijklmn");
  ReadFile((tmp / "text.txt").c_str(), buffer, 10);
  // CR LF counts as one character after conversion, so ten characters fit and the eleventh byte
  // holds the terminator.
  EXPECT_STREQ(buffer, "ab\ncdefghi");
  // Written as two literals because c and d would otherwise extend the hex escape. The byte 1A
  // ends the text.
  PutFile(tmp / "ctrlz.txt", "ab\x1A" "cd");
  ReadFile((tmp / "ctrlz.txt").c_str(), buffer, 10);
  EXPECT_STREQ(buffer, "ab");
}

TEST(ReadFile, Utf16LinesInBothByteOrders) {
  CTempFolder tmp;
  // The length is explicit because the text contains zero bytes, and the mark is a separate
  // literal so that the letter a does not extend its escape.
  PutFile(tmp / "le.txt", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10));
  PutFile(tmp / "be.txt", std::string("\xFE\xFF\0a\0\r\0\n\0b", 10));
  std::vector<std::wstring> le, be, raw;
  ReadFile((tmp / "le.txt").c_str(), le, true);
  ReadFile((tmp / "be.txt").c_str(), be, true);
  EXPECT_EQ(le, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(be, le);
  ReadFile((tmp / "le.txt").c_str(), raw, false);
  EXPECT_EQ(raw.front(), std::wstring(L"\uFEFFa"));
}

TEST(WriteFile, WritesAppendsAndReportsFailures) {
  CTempFolder tmp;
  std::string file = tmp / "out.bin";
  AppendFile("one", file.c_str());
  AppendFile("two", tmp.Wide("out.bin").c_str());
  EXPECT_EQ(GetFile(file), "onetwo");
  chmod(file.c_str(), 0640);
  WriteFile(std::string("new"), file, "wb");
  EXPECT_EQ(GetFile(file), "new");
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its mode";

  // A path that cannot be opened gives the same error id as the failed writes below.
  EXPECT_EQ(uThrownId([&] { WriteFile(std::string("x"), (tmp / "no/such/file").c_str(), "wb"); }), 39018u);
  EXPECT_EQ(uThrownId([&] { WriteFile(std::string("x"), tmp.Wide("no/such/file"), L"wb"); }), 39018u);
  // A full device: the write is an error, not a success.
  EXPECT_EQ(uThrownId([&] { WriteFile(std::string(100000, 'x'), "/dev/full", "wb"); }), 39018u);
  EXPECT_EQ(uThrownId([&] { AppendFile(std::string(100000, 'x'), "/dev/full"); }), 39018u);
}
