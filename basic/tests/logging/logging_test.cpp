/*
 * Tests the log files of CLogging and CLoggingXML by the bytes they leave on disk, and the colour
 * sequences of the console. Most cases write a few lines below a CTempFolder and read the file
 * back, with GetFile for exact bytes or Lines where only the order of lines matters. Line lengths
 * are chosen so that the size cap is reached at a known write. CCountingLog opens up the logger's
 * own byte count for comparison with the real file size.
 */
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports a false "may be used uninitialized" inside std::regex when
// building with the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "fundel/logging.h"

#include <gtest/gtest.h>

#include <regex>

#include "fundel/console.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "temp_folder.h"

namespace {
// Shows the size the logger counts, which drives the cap.
class CCountingLog : public CLogging {
 public:
  using CLogging::CLogging;
  using CLogging::iGetRunningSize;
};

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  ReadFile(path.c_str(), lines);
  return lines;
}
}  // namespace

TEST(Logging, LineFormatWithDateTagAndThread) {
  CTempFolder tmp;
  std::string path = tmp / "sub/run.log";
  CCountingLog log(path);  // creates the folders
  EXPECT_TRUE(oDirExist(tmp / "sub"));
  log.UseDate(true);
  log.UseThreadInfo(true);
  log.WriteLineWARN(std::string("careful"));
  log.UseDate(false);
  // Narrow output has one byte per character: U+00E4 fits as 0xE4, the euro sign doesn't and
  // becomes "?". WriteLineUnicode below writes two bytes per character, low byte first, for the
  // line end as well.
  log.WriteLine(std::wstring(L"wide \u00E4 \u20AC"));
  log.WriteLineUnicode(std::wstring(L"\u20AC"));
  std::string bytes = GetFile(path);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(bytes, m, std::regex("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\[WARN \\] <0x[0-9A-F]{4,8}> careful\r\n")))
      << bytes;
  std::string rest = bytes.substr(m.length());
  // The length must be given because the text contains zero bytes, at which a plain literal would
  // end. It is 10 bytes for the narrow line and 6 for the wide one.
  EXPECT_EQ(rest, std::string("wide \xE4 ?\r\n\xAC\x20\r\0\n\0", 16));
  EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), iGetFileSize(path));
  EXPECT_EQ(log.iGetRunningSize(), iGetFileSize(path)) << "the cap counts the bytes written";
  // IDs that fit into 16 bits get four hex digits, larger ones eight.
  EXPECT_EQ(CLogging::sThreadPart(6700), L"<0x1A2C> ");
  EXPECT_EQ(CLogging::sThreadPart(70000), L"<0x00011170> ");
}

TEST(Logging, SizeCapKeepsTheNewestWholeLines) {
  CTempFolder tmp;
  std::string path = tmp / "cap.log";
  CLogging log(path);
  log.SetMaxSize(100);
  // Each line takes 8 characters plus CR LF, 10 bytes. The size is checked before a write, so the
  // tenth line may fill the cap to exactly 100 without a cut.
  for (int i = 0; i < 10; ++i) log.WriteLine(std::string("line-00") + char('0' + i));
  EXPECT_EQ(Lines(path).size(), 10u);
  log.WriteLine(std::string("line-new"));  // finds 100 bytes: cut to the newest 50 first
  EXPECT_EQ(Lines(path), (std::vector<std::string>{"line-005", "line-006", "line-007", "line-008", "line-009", "line-new"}));

  // Lines longer than any read buffer are kept whole, never split.
  std::string longPath = tmp / "long.log";
  CLogging big(longPath);
  big.SetKeepOpen();
  big.SetMaxSize(6000);
  std::string a(2500, 'a'), b(2500, 'b'), c(2500, 'c');
  big.WriteLine(a);
  big.WriteLine(b);
  big.WriteLine(c);  // 5004 bytes before: no cut yet
  // The cut aims at half the cap but keeps whole lines. Since c alone stays below 3000, b is kept
  // too, and 5004 bytes remain before "tail" is added.
  big.WriteLine(std::string("tail"));  // 7506 >= 6000: keep c (2502 < 3000) and b
  EXPECT_TRUE(GetFile(longPath) == b + "\r\n" + c + "\r\n" + "tail\r\n");

  // A UTF-16 log is cut at its own line ends.
  std::string widePath = tmp / "wide.log";
  CLogging wide(widePath);
  wide.SetMaxSize(40);
  // Before the fourth write the file has 42 bytes, over the cap of 40. One line of 14 is less than
  // the half of 20, so two are kept, and the new line brings the size back to 42.
  for (int i = 0; i < 4; ++i) wide.WriteLineUnicode(std::wstring(L"abcd") + wchar_t(L'0' + i));  // 14 bytes each
  std::string bytes = GetFile(widePath);
  // The literals are split before each digit because "\01" would be read as one octal escape
  // instead of a zero byte and a digit.
  EXPECT_EQ(bytes, std::string("a\0b\0c\0d\0" "1\0\r\0\n\0a\0b\0c\0d\0" "2\0\r\0\n\0a\0b\0c\0d\0" "3\0\r\0\n\0", 42));
}

TEST(Logging, ConsoleOnlyEmptyPathAndErrors) {
  CTempFolder tmp;
  CLogging none;
  none.UseConsoleOnly();
  none.WriteLine("nothing");  // no path: nothing anywhere
  EXPECT_FALSE(none.oHasError());

  std::string path = tmp / "console.log";
  CLogging console(path);
  console.UseConsoleOnly();
  EXPECT_TRUE(console.oUseConsoleOnly());
  testing::internal::CaptureStdout();
  console.WriteLineINFO(std::string("shown"));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "[INFO ] shown\n");  // no colour codes: standard output is no terminal here
  EXPECT_FALSE(oFileExist(path));

  CLogging mirror(path);
  mirror.UseConsole();
  // The query is true after UseConsole as well, so it doesn't tell the two modes apart.
  EXPECT_TRUE(mirror.oUseConsoleOnly());

  PutFile(tmp / "file", "x");
  // The folder can't be created because a plain file has its name. The exception type follows the
  // text: narrow for std::string, wide for std::wstring, whichever method writes it.
  CLogging broken(tmp / "file/x.log");
  EXPECT_THROW(broken.WriteLine(std::string("x")), CVXExceptionA);
  EXPECT_TRUE(broken.oHasError());
  EXPECT_THROW(broken.WriteLine(std::wstring(L"x")), CVXExceptionW);
  EXPECT_THROW(broken.WriteLineUnicode(std::wstring(L"x")), CVXExceptionW);
  // This Linux device can be opened, but writes to it fail as if the disk were full, so the error
  // must come from the write itself.
  CLogging full("/dev/full");
  EXPECT_THROW(full.WriteLine(std::string("x")), CVXExceptionA) << "a write that fails is an error";
}

TEST(Logging, CopiesOpenTheirOwnFile) {
  CTempFolder tmp;
  std::string path = tmp / "copy.log";
  CLogging first(path);
  first.SetKeepOpen();
  first.WriteLine(std::string("one"));
  // The copy is made while the first log holds its file open. Both must append at the current end,
  // or the lines below would overwrite each other.
  CLogging second(first);
  second.WriteLine(std::string("two"));
  first.WriteLine(std::string("three"));
  second = first;
  second.WriteLine(std::string("four"));
  EXPECT_EQ(Lines(path), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST(LoggingXML, HeadAndEndTag) {
  CTempFolder tmp;
  std::string path = tmp / "Log.xml";
  // WriteHead must start the file afresh, so none of this text may remain.
  PutFile(path, "old content\r\n");
  {
    // The inner block ends the log's life before the file is read, because its destructor writes
    // the end tag.
    CLoggingXML log(path);  // not kept open: the end tag comes anyway
    log.WriteHead(eEncodingUTF8, "log", "/pub/x/../xsl/Log.xsl");
    log.WriteLine("<entry/>");
  }
  EXPECT_EQ(GetFile(path),
            "<?xml version='1.0'?>\r\n"
            "<?xml-stylesheet type='text/xsl' href='file:///pub/xsl/Log.xsl' ?>\r\n"
            "<log>\r\n"
            "<script src=\"file:///pub/xsl/xslt-polyfill.bootstrap.js#stylesheet=Log.xsl\" "
            "xmlns=\"http://www.w3.org/1999/xhtml\"/>\r\n"
            "<entry/>\r\n"
            "</log>\r\n");

  CLoggingXML latin(path);
  latin.SetKeepOpen();
  // The apostrophe must be escaped, since the style sheet address stands in single quotes. Latin-1
  // is named in the first line, whereas UTF-8 above is left out as the XML default.
  latin.WriteHead(eEncodingLatin1, "run", "/it's/a.xsl");
  latin.Finish();
  latin.Finish();  // once only
  EXPECT_EQ(GetFile(path),
            "<?xml version='1.0' encoding='iso-8859-1'?>\r\n"
            "<?xml-stylesheet type='text/xsl' href='file:///it&apos;s/a.xsl' ?>\r\n"
            "<run>\r\n"
            "<script src=\"file:///it&apos;s/xslt-polyfill.bootstrap.js#stylesheet=a.xsl\" "
            "xmlns=\"http://www.w3.org/1999/xhtml\"/>\r\n"
            "</run>\r\n");
}

// The low four bits are the text colour, the next four the background. Windows uses 4 for red and
// 1 for blue, ANSI the reverse: 12 is 8 (bright) + 4 and gives 91. 0x1F is bright white, 97, on
// blue, 44. Plain 15 is just a reset.
TEST(Console, AnsiSequencesOfAttributes) {
  EXPECT_STREQ(pcAnsiForAttribute(15), "\x1b[0m");
  EXPECT_STREQ(pcAnsiForAttribute(12), "\x1b[0;91m");
  EXPECT_STREQ(pcAnsiForAttribute(10), "\x1b[0;92m");
  EXPECT_STREQ(pcAnsiForAttribute(14), "\x1b[0;93m");
  EXPECT_STREQ(pcAnsiForAttribute(9), "\x1b[0;94m");
  EXPECT_STREQ(pcAnsiForAttribute(8), "\x1b[0;90m");
  EXPECT_STREQ(pcAnsiForAttribute(0x1F), "\x1b[0;97;44m");
}
