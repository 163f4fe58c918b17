// The input helpers of a layout run and the debugging output.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "folivo/helper.h"
#include "folivo/objects.h"
#include "folivo_test_files.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "temp_dir.h"

namespace folivo_input_test {

// Small files written into a temporary folder go through CPDFHelper's input functions, and the
// lists, notes and output files that come back are compared with exact expectations. Text is read
// first as lines and as a whole, then as lists of sources and styles, then as input of an XSL
// transformation and as a notes file. A CNoteInfos is filled by hand or by the notes parser, and
// its key, taken from the file name, ties a note to a source and to the HTML made from it. The
// debugging switch belongs to CPDFHelper itself, so the test that turns it on has to turn it off
// again.
TEST(FolivoInput, ReadFileUTF8) {
  CTempDir temp;
  // The wanted lines show the rules: CRLF and LF end a line and empty lines are dropped, so
  // "a\r\n\r\nb" gives two lines. A byte order mark stays as U+FEFF in the first line, and a last
  // CR without LF stays in its line. A byte that is not valid UTF-8, or a sequence cut off by the
  // end, becomes U+FFFD.
  struct SCase {
    const char* pcName;
    std::string sBytes;
    std::vector<std::wstring> vWant;
  } cases[] = {
      {"crlf.txt", "a\r\n\r\nb", {L"a", L"b"}},
      {"bom.txt", "\xEF\xBB\xBFx\n\xC3\xA4\xE4\xB8\xAD\r", {L"\xFEFFx", L"\x00E4\x4E2D\r"}},
      {"invalid.txt", "a\xFF" "b\n\xC3", {L"a\xFFFD" L"b", L"\xFFFD"}},
      {"empty.txt", "", {}},
  };
  for (const SCase& c : cases) {
    // The old entry must be gone afterwards, even for the empty file: the reader replaces the
    // vector's content and does not append.
    std::vector<std::wstring> lines = {L"old"};
    CPDFHelper::ReadFileUTF8(temp.sWrite(c.pcName, c.sBytes), lines);
    EXPECT_EQ(lines, c.vWant) << c.pcName;
  }
  // Read as one string, the text keeps its line breaks and the empty line. A file that cannot be
  // read gives an empty string, not an exception.
  EXPECT_EQ(CPDFHelper::sReadFileUTF8(temp.sPath("crlf.txt")), L"a\r\n\r\nb");
  EXPECT_TRUE(CPDFHelper::sReadFileUTF8(temp.sPath("missing.txt")).empty());
  EXPECT_TRUE(CPDFHelper::sReadFileUTF8(temp.sPath("")).empty()) << "a folder";
}

TEST(FolivoInput, FileAndStyleLists) {
  CTempDir temp;
  std::filesystem::create_directories(temp.sPath("lists"));
  const std::string one = temp.sWrite("lists/one.xml", "");
  temp.sWrite("lists/two.xml", "");
  // The list holds one full path and one bare name. The bare name is resolved against the list's
  // own folder, and the upper-case extension still marks the file as a list.
  const std::string list = temp.sWrite("lists/SOURCES.TXT", one + "\r\ntwo.xml\r\n");
  std::vector<std::string> files;
  CPDFHelper::ReadFileList(list, files);
  EXPECT_EQ(files, (std::vector<std::string>{one, temp.sPath("lists/two.xml")}));
  files.clear();
  // A file that is not a list is taken as an entry itself.
  CPDFHelper::ReadFileList(one, files);
  EXPECT_EQ(files, std::vector<std::string>{one});

  // Missing entries, the empty line among them, are named one a line.
  const std::string bad = temp.sWrite("lists/bad.txt", "two.xml\nnothing.xml\n\nnone.xml\n");
  // An entry already in the vector is checked together with those of the list, so gone.xml heads
  // the message and the list's entries start at index 1.
  files = {"gone.xml"};
  try {
    CPDFHelper::ReadFileList(bad, files);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.sGetMsg(eLangEnglish), "File(s) not found:\n  - gone.xml\n  - nothing.xml\n  - \n  - none.xml");
  }
  EXPECT_EQ(files[1], temp.sPath("lists/two.xml")) << "found entries are resolved all the same";
  EXPECT_THROW(CPDFHelper::ReadFileList(temp.sPath("missing.xml"), files), CVXExceptionA);

  std::vector<std::string> styles;
  // A style sheet is taken by its extension in either case and is not looked for on disk. Names
  // from a list stay as written, without the list's folder, and a missing list adds nothing. The
  // three calls append to the same vector.
  CPDFHelper::ReadStyleList("main.CSS", styles);
  CPDFHelper::ReadStyleList(temp.sWrite("styles.lst", "a.css\nb.css\n"), styles);
  CPDFHelper::ReadStyleList(temp.sPath("missing.lst"), styles);
  EXPECT_EQ(styles, (std::vector<std::string>{"main.CSS", "a.css", "b.css"}));
}

// The page reads "who:doc", so the output shows both the parameter and the source: "W:one" with
// who set to W, ":two" without it.
const char kCopyXsl[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:param name=\"who\"/><xsl:template match=\"/\"><html><body><xsl:value-of select=\"$who\"/>:"
    "<xsl:value-of select=\"/doc\"/></body></html></xsl:template></xsl:stylesheet>";
// This one ends every transformation through xsl:message, to reach the error path with a
// well-formed source.
const char kStopXsl[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message></xsl:template></xsl:stylesheet>";

TEST(FolivoInput, Transformations) {
  CTempDir temp;
  std::filesystem::create_directories(temp.sPath("src"));
  const std::string xsl = temp.sWrite("copy.xsl", kCopyXsl);
  const std::string part1 = temp.sWrite("src/Part1.xml", "<doc>one</doc>");
  const std::string part2 = temp.sWrite("src/part2.v1.xml", "<doc>two</doc>");
  CNoteInfos notes;
  notes.AddNote(part1, std::string("d"), "", "", "a", "t");
  std::vector<std::string> files = {part1, part2};
  std::string folder = temp.sPath("out");
  std::filesystem::create_directories(folder);
  // The parameters are a flat list of name and value. The entries of files are replaced by the
  // output paths, and only the last extension changes: part2.v1.xml becomes part2.v1.html.
  CPDFHelper::DoXSLT(files, xsl, {L"who", L"W"}, nullptr, &notes, &folder);
  EXPECT_EQ(files, (std::vector<std::string>{folder + "/Part1.html", folder + "/part2.v1.html"}));
  EXPECT_NE(sFolivoReadBytes(files[0]).find("W:one"), std::string::npos);
  EXPECT_EQ(notes.rvGetNotes(files[0]).size(), 1u);
  // Part1.xml and Part1.html share one key.
  EXPECT_EQ(notes.rvGetNotes(part1).size(), 1u);
  // This note is added only now, so that the second run has one to carry over to a file whose name
  // gives another key.
  notes.AddNote(part2, std::string("d"), "", "", "b", "t");

  // Without a folder: new files in the temporary folder, listed.
  files = {part2};
  std::vector<std::string> temporary;
  CPDFHelper::DoXSLT(files, xsl, {}, &temporary, &notes, nullptr);
  ASSERT_EQ(temporary.size(), 1u);
  EXPECT_EQ(files[0], temporary[0]);
  EXPECT_EQ(std::filesystem::path(temporary[0]).filename().string().compare(0, 3, "Xsl"), 0);
  EXPECT_EQ(std::filesystem::path(temporary[0]).parent_path(), std::filesystem::temp_directory_path());
  EXPECT_NE(sFolivoReadBytes(temporary[0]).find(":two"), std::string::npos);
  EXPECT_TRUE(notes.rvGetNotes(part2).empty());
  EXPECT_EQ(notes.rvGetNotes(temporary[0]).size(), 1u) << "the notes follow the file";
  // The file lies directly in the system's temporary folder and DoXSLT leaves it there, listed for
  // the caller to delete.
  std::filesystem::remove(temporary[0]);

  // The calls are wrapped in functions so that they run, and throw, inside the try block below.
  struct SCase {
    const char* pcName;
    std::function<void()> fCall;
    std::string sText;
  } cases[] = {
      {"no folder, no list", [&] { CPDFHelper::DoXSLT(files, xsl, {}, nullptr, nullptr, nullptr); },
       "PDFHelper::DoXSLT: no output folder and no list of temporary files"},
      {"stylesheet stops",
       [&] { CPDFHelper::TransformXLS(part1, temp.sWrite("stop.xsl", kStopXsl), temp.sPath("o.html"), {}); },
       "PDFHelper::TransformXSL: Transformation of " + part1 + " failed"},
  };
  for (const SCase& c : cases) {
    try {
      c.fCall();
      ADD_FAILURE() << c.pcName << ": no exception";
    } catch (const CVXExceptionA& e) {
      EXPECT_EQ(e.sGetMsg(eLangEnglish), c.sText) << c.pcName;
    }
  }
  // The transformation's own errors pass through unchanged.
  EXPECT_THROW(CPDFHelper::TransformXLS(temp.sWrite("bad.xml", "<doc>"), xsl, temp.sPath("o.html"), {}), CVXExceptionW);
}

TEST(FolivoInput, NotesFile) {
  CTempDir temp;
  // A line counts only with exactly six fields parted by tabs: file, date, colour, anchor, author,
  // text. Five or seven fields drop it, and so does an empty text, while the fields between file
  // and text may be empty.
  const std::string path = temp.sWrite(
      "notes.txt",
      "In/Part1.XML\t20231105143000+0100\t#ff0000\tid1\tAnn\tone\\ntwo\r\n"
      "five\tb\tc\td\te\r\n"
      "seven\tb\tc\td\te\tf\tg\r\n"
      "emptytext\tb\tc\td\te\t\r\n"
      "part1.html\t\t\t\t\xC3\xB6\tx\\\\n\n");
  CNoteInfos notes;
  // Without a place for the notes the call must simply return.
  CPDFHelper::ParseNotesFile(path, nullptr);
  CPDFHelper::ParseNotesFile(path, &notes);
  // The key leaves out folder, extension and case, so In/Part1.XML and part1.html both land under
  // part1, in the order of the file.
  const std::vector<SNote*> part1 = notes.rvGetNotes("part1");
  ASSERT_EQ(part1.size(), 2u);
  EXPECT_EQ(part1[0]->sDate, L"20231105143000+0100");
  EXPECT_EQ(part1[0]->sColor, L"#ff0000");
  EXPECT_EQ(part1[0]->sAnchor, L"id1");
  EXPECT_EQ(part1[0]->sAuthor, L"Ann");
  EXPECT_EQ(part1[0]->sText, L"one\r\ntwo");
  EXPECT_EQ(part1[1]->sAuthor, L"\x00F6");
  // Backslash and n become CR LF wherever they meet, and a backslash before them does not protect
  // them: the file's x, two backslashes and n give x, one backslash and the line break.
  EXPECT_EQ(part1[1]->sText, L"x\\\r\n");
  EXPECT_TRUE(notes.rvGetNotes("five").empty());
  EXPECT_TRUE(notes.rvGetNotes("seven").empty());
  EXPECT_TRUE(notes.rvGetNotes("emptytext").empty());
}

TEST(FolivoInput, DebugLines) {
  // The largest size_t stands for a number not given: without a total the "of" part goes, without
  // both the brackets go too.
  struct SCase {
    std::size_t uCurrent, uTotal;
    const char* pcWant;
  } cases[] = {
      {3, 10, "[DEBUG] Writing (3 of 10)\n"},
      {3, static_cast<std::size_t>(-1), "[DEBUG] Writing (3)\n"},
      {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1), "[DEBUG] Writing\n"},
  };
  for (const SCase& c : cases) {
    // Switched off first, the same call must print nothing, so each line is tested in both states.
    CPDFHelper::SetPdfDebugging(false);
    testing::internal::CaptureStdout();
    CPDFHelper::logDebug("Writing", c.uCurrent, c.uTotal);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    CPDFHelper::SetPdfDebugging(true);
    EXPECT_TRUE(CPDFHelper::oIsPdfDebugging());
    testing::internal::CaptureStdout();
    CPDFHelper::logDebug("Writing", c.uCurrent, c.uTotal);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.pcWant);
  }
  CPDFHelper::SetPdfDebugging(false);
}

}  // namespace folivo_input_test
