// The file content commands over small text files: replacement options,
// line insertion and deletion with their log entry, ErrorTest flags, the
// line ends a file keeps, and the file content expression.
#include "../files/file_fixture.h"
#include "messages/message_ids.h"
#include "text/file_content.h"

namespace {

class FileContentTest : public FileCommandsTest {};

struct SReplaceCase {
  const char* pcOptions;
  const char* pcSearch;
  const char* pcReplacement;
  const char* pcBefore;
  const char* pcAfter;
};

TEST_F(FileContentTest, FindReplOptionsKeepTheFilesLineEnds) {
  const SReplaceCase cases[] = {
      {"iw", "port", "Port", "port=1\nPORT 2\ntransport\nport_a\n", "Port=1\nPort 2\ntransport\nport_a\n"},
      {"", "port", "Port", "port=1\r\nPORT 2\r\nsport\r\n", "Port=1\r\nPORT 2\r\nsPort\r\n"},
      {"m", "a\\r\\nb", "a b", "xa\nby\nz", "xa by\nz"},
      {"m", "a\\r\\nb", "a\\r\\n\\r\\nb", "xa\r\nby\r\n", "xa\r\n\r\nby\r\n"},
      {"r", "(\\d+)", "[$1]", "a1 b22\nc\n333\n", "a[1] b[22]\nc\n[333]\n"},
      {"ri", "PORT", "x", "port\n", "port\n"},
      {"w", "a", "b", "a-a aa\n", "b-b aa\n"},
  };
  for (const SReplaceCase& test : cases) {
    WriteSystemBytes("/etc/f.conf", test.pcBefore);
    EXPECT_TRUE(oFindRepl("/etc/f.conf", test.pcOptions, test.pcSearch, test.pcReplacement)) << test.pcSearch;
    EXPECT_EQ(sRead("/etc/f.conf"), test.pcAfter) << test.pcOptions << " " << test.pcSearch;
  }
}

TEST_F(FileContentTest, FindReplErrorsAndAMissingFile) {
  EXPECT_TRUE(oFindRepl("/etc/none", "", "a", "b"));
  EXPECT_FALSE(oExists("/etc/none"));
  WriteSystem("/etc/f", "a\n");
  EXPECT_FALSE(oFindRepl("/etc/f", "", "", "b"));
  EXPECT_EQ(vReported().back(), msg::uSearchTextMissing);
  EXPECT_FALSE(oFindRepl("/etc/f", "r", "(a", "b"));
  EXPECT_EQ(vReported().back(), msg::uGeneralError);
  EXPECT_EQ(sRead("/etc/f"), "a\n");
  // A file that cannot be written is reported, and the command fails.
  WriteSystem("/etc/plain", "x");
  EXPECT_FALSE(oFileAddLine("/etc/plain/below", "line", "", ""));
  EXPECT_EQ(vReported().back(), msg::uWriteFailed);
}

TEST_F(FileContentTest, FileAddLineInsertsTwoLinesAndRemovalDeletesThem) {
  WriteSystemBytes("/etc/f", "one\ntwo\nthree\n");
  StartLog();
  EXPECT_TRUE(Run("FileAddLine /etc/f two added"));
  EXPECT_EQ(sRead("/etc/f"), "one\ntwo\nadded\n\nthree\n");
  EXPECT_TRUE(Remove());
  EXPECT_EQ(sRead("/etc/f"), "one\ntwo\nthree\n");
  EXPECT_FALSE(oFileAddLine("/etc/f", "absent", "x", ""));
  EXPECT_EQ(vReported().back(), msg::uTextNotFound);
}

TEST_F(FileContentTest, FileAddLineAppendsAndALongLineStaysWhole) {
  const std::string longLine(3000, 'x');
  WriteSystemBytes("/etc/f", longLine + "\r\nend");
  EXPECT_TRUE(oFileAddLine("/etc/f", "appended", "", ""));
  EXPECT_EQ(sRead("/etc/f"), longLine + "\r\nend\r\nappended");
  EXPECT_FALSE(oFileAddLine("/etc/new", "first", "", ""));  // created, but the read failed
  EXPECT_EQ(sRead("/etc/new"), "first\r\n");
}

TEST_F(FileContentTest, FileDelLineCountsAndReportsTooManyLines) {
  WriteSystemBytes("/etc/f", "a\nb\nc\nd\n");
  EXPECT_FALSE(oFileDelLine("/etc/f", "c", "3"));
  EXPECT_EQ(vReported().back(), msg::uTooManyDeleted);
  EXPECT_FALSE(oFileDelLine("/etc/f", "c", "0"));
  EXPECT_TRUE(oFileDelLine("/etc/f", "b", "2"));
  EXPECT_EQ(sRead("/etc/f"), "a\nd\n");
  EXPECT_TRUE(oFileDelLine("/etc/f", "", ""));
  EXPECT_EQ(sRead("/etc/f"), "a\n");
  EXPECT_FALSE(oFileDelLine("/etc/f", "zz", ""));
  EXPECT_EQ(sRead("/etc/f"), "a\n");
  EXPECT_FALSE(oFileDelLine("/etc/none", "a", ""));
  EXPECT_EQ(vReported().back(), msg::uFileMissing);
}

struct SErrorTestCase {
  const char* pcFlags;
  bool oFileExists;
  const char* pcSearch;
  bool oPasses;
};

TEST_F(FileContentTest, ErrorTestFlags) {
  const SErrorTestCase cases[] = {
      {"5", true, "x", false}, {"5", false, "x", false}, {"0", true, "missing", false},
      {"0", false, "x", true}, {"0", true, "needle", true}, {"2", true, "needle", false},
      {"2", true, "missing", true}, {"1", false, "x", false},
  };
  for (const SErrorTestCase& test : cases) {
    std::filesystem::remove(sRoot() + "/etc/f");
    if (test.oFileExists) WriteSystem("/etc/f", "hay\nthe needle\n");
    EXPECT_EQ(oErrorTest(test.pcFlags, "msg", "/etc/f", test.pcSearch), test.oPasses)
        << test.pcFlags << " " << test.oFileExists << " " << test.pcSearch;
  }
  WriteSystem("/etc/f", "l1\nl2\n");
  mFrame.mvMessages.clear();
  EXPECT_FALSE(oErrorTest("12", "head", "/etc/f", ""));
  EXPECT_EQ(sReportText(msg::uGeneralError), "head\nl1\nl2");
}

struct SExpressionCase {
  const char* pcOperations;
  const char* pcExpected;  // "->": " -> " and the path
};

TEST_F(FileContentTest, ContentExpressions) {
  WriteSystemBytes("/x/log.txt", "  first\nsecond\r\nlast  \n");
  const SExpressionCase cases[] = {
      {"?trim|line=last", "last"},
      {"?line=last", "->"},
      {"?line=first", "  first"},
      {"?LINE=2", "second\r"},
      {"?line=9", "->"},
      {"?line=0", "->"},
      {"?line=2x", "  first\nsecond\r\nlast  \n"},
      {"?bogus|trim", "first\nsecond\r\nlast"},
      {"?md5", "2f20bd60f68f2ad2f34415dcddba5283"},
      {"?md5=2F20BD60F68F2AD2F34415DCDDBA5283", "2f20bd60f68f2ad2f34415dcddba5283"},
      {"?md5=00", "->"},
      {"", "  first\nsecond\r\nlast  \n"},
  };
  for (const SExpressionCase& test : cases) {
    const std::string expected = std::string(test.pcExpected) == "->" ? " -> /x/log.txt" : test.pcExpected;
    EXPECT_EQ(sFileContentExpression(std::string("/x/log.txt") + test.pcOperations), expected) << test.pcOperations;
  }
  EXPECT_EQ(sFileContentExpression(""), "");
  EXPECT_EQ(sFileContentExpression("/x/none?trim"), " -> /x/none");
  EXPECT_EQ(sMd5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}
}  // namespace
