// Packages from outside: damaged archives, unsafe names and XML, kept parts and relationships.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ooxml/document.h"
#include "ooxml/package.h"
#include "ooxml/workbook.h"

namespace {

// This must stay above kStrings, which is built from it at startup: the constants of one source
// file are initialized in the order of their definition.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// Both namespaces are needed on a root element that uses r:id, since an undeclared prefix makes
// the XML ill-formed.
const std::string kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Each test owns one such folder; the destructor also runs when a failed ASSERT leaves the test
// early, so no files stay behind.
struct CScratch {
  std::filesystem::path dir;
  CScratch() {
    // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern has to
    // be a writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "ooxml-test-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~CScratch() { std::filesystem::remove_all(dir); }
  // Each byte becomes one wide character, which is exact for ASCII paths; names passed in here
  // should stay ASCII.
  std::wstring sPath(const char* name) const {
    std::string path = (dir / name).string();
    return std::wstring(path.begin(), path.end());
  }
};

// A book of two sheets written part by part; sheet1 and the strings are given.
ooxml::CPackage MakeBook(const std::string& sheet1, const std::string& strings) {
  // The two sheet relationships differ on purpose: the target of sheet1 is relative to the folder
  // of the workbook part, that of sheet2 is absolute from the package root, and both must resolve.
  // Cell A1 of sheet2 refers to shared string 0, so the strings given must have at least one
  // entry. Its hyperlink is external and names no part of the package.
  ooxml::CPackage package;
  package.SetPart("[Content_Types].xml",
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                  "<Override PartName=\"/xl/workbook.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                  "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                  "<Override PartName=\"/xl/worksheets/sheet2.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                  "<Override PartName=\"/xl/sharedStrings.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                  "</Types>");
  package.SetRelationships("", {{"rId1", ooxml::gpcRelOfficeDocument, "xl/workbook.xml", false}});
  package.SetPart("xl/workbook.xml", kDecl + "<workbook " + kMain +
                                         "><sheets><sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\"/>"
                                         "<sheet name=\"Two\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>");
  package.SetRelationships("xl/workbook.xml", {{"rId1", ooxml::gpcRelWorksheet, "worksheets/sheet1.xml", false},
                                               {"rId2", ooxml::gpcRelWorksheet, "/xl/worksheets/sheet2.xml", false},
                                               {"rId3", ooxml::gpcRelSharedStrings, "sharedStrings.xml", false}});
  package.SetPart("xl/worksheets/sheet1.xml", sheet1);
  package.SetPart("xl/worksheets/sheet2.xml",
                  kDecl + "<worksheet " + kMain + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                          "</sheetData><hyperlinks><hyperlink ref=\"A1\" r:id=\"rId1\"/></hyperlinks></worksheet>");
  package.SetRelationships("xl/worksheets/sheet2.xml",
                           {{"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink",
                             "http://example.invalid/never-fetched", true}});
  package.SetPart("xl/sharedStrings.xml", strings);
  package.SetPart("../../escape.txt", "a name that must never reach the disk");
  // Nothing has touched the disk yet; the tests save the package first and then open the file
  // through the classes under test.
  return package;
}

// Entry 0 is split into a bold run and a plain one and reads as "Rich text" when joined; xml:space
// keeps the blank at the start of the second run. Entry 1 has no runs. The tests rely on this
// order, because cells refer to entries by index.
const std::string kStrings = kDecl +
                             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                             "<si><r><rPr><b/></rPr><t>Rich</t></r><r><t xml:space=\"preserve\"> text</t></r></si>"
                             "<si><t>plain</t></si></sst>";

TEST(Package, DamagedAndForeignInput) {
  // The first four bytes are the signature of a ZIP entry, so a check of the signature alone would
  // let this text through; the reader has to fail on the structure behind it.
  const std::string notZip = "PK\x03\x04 this is not an archive";
  EXPECT_THROW(ooxml::CPackage::FromBytes(notZip.data(), notZip.size()), ooxml::COfficeError);
  // Null with length zero must end in the same exception as damaged bytes, not in a read through
  // the pointer.
  EXPECT_THROW(ooxml::CPackage::FromBytes(nullptr, 0), ooxml::COfficeError);
  EXPECT_THROW(ooxml::CWorkbook::pOpen(L"/nonexistent/book.xlsx"), ooxml::COfficeError);
  // A document type declaration is refused: no entity of the sheet is expanded.
  CScratch scratch;
  // Only sheet1 carries the declaration, whose entity points to a local file; sheet2 stays
  // well-formed so that the checks below can tell one bad sheet from a bad book.
  ooxml::CPackage evil = MakeBook(kDecl + "<!DOCTYPE worksheet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><worksheet " +
                                      kMain + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&x;</t></is>"
                                              "</c></row></sheetData></worksheet>",
                                  kStrings);
  ASSERT_TRUE(evil.oSave(scratch.sPath("evil.xlsx")));
  // Opening has to succeed despite the bad sheet: the error is expected only when rSheet(0) asks
  // for it.
  auto book = ooxml::CWorkbook::pOpen(scratch.sPath("evil.xlsx"));
  EXPECT_THROW(book->rSheet(0), ooxml::COfficeError);
  // A failed sheet must leave the workbook usable: the other sheet still loads and finds its
  // shared string.
  EXPECT_EQ(book->rSheet(1).sDisplayText(0, 0), L"Rich text");
  // Two levels above the scratch folder is where the part's name would lead if it were used as a
  // path from there: for /tmp/ooxml-test-abc that is /escape.txt.
  EXPECT_FALSE(std::filesystem::exists(scratch.dir.parent_path().parent_path() / "escape.txt"));
  // A workbook is not a document, and the other way round.
  EXPECT_THROW(ooxml::CDocument::pOpen(scratch.sPath("evil.xlsx")), ooxml::COfficeError);
}

TEST(Package, ChangedSheetKeepsWhatIsNotModelled) {
  CScratch scratch;
  // The sheet mixes cells with elements that the test expects back unchanged, among them a tab
  // color, a conditional format and an attribute from an extension namespace. A1 refers to shared
  // string 1, and B1 holds a formula with its stored result.
  std::string sheet1 = kDecl + "<worksheet " + kMain +
                       " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
                       "<sheetPr><tabColor rgb=\"FF00FF00\"/></sheetPr><dimension ref=\"A1\"/>"
                       "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
                       "<sheetFormatPr defaultRowHeight=\"15\" x14ac:dyDescent=\"0.25\"/>"
                       "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\"><f>1+1</f><v>2</v></c></row>"
                       "</sheetData><conditionalFormatting sqref=\"A1\"><cfRule type=\"cellIs\" priority=\"1\" "
                       "operator=\"equal\"><formula>1</formula></cfRule></conditionalFormatting>"
                       "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
                       "</worksheet>";
  ASSERT_TRUE(MakeBook(sheet1, kStrings).oSave(scratch.sPath("in.xlsx")));
  auto book = ooxml::CWorkbook::pOpen(scratch.sPath("in.xlsx"));
  // The changes below go through this reference into the book, and book->oSave writes them out.
  ooxml::CSheet& sheet = book->rSheet(0);
  EXPECT_EQ(sheet.sDisplayText(0, 0), L"plain");
  // The column comes first in these calls: (1, 0) is B1, and (0, 2) in the next call is A3.
  EXPECT_EQ(sheet.sDisplayText(1, 0), L"2");  // the stored value; nothing is calculated
  sheet.SetText(0, 2, L"Rich text");  // equal to a rich entry's text, still a plain new one
  sheet.Merge(ooxml::SRect{0, 4, 1, 4});
  ASSERT_TRUE(book->oSave(scratch.sPath("out.xlsx")));
  auto before = ooxml::CPackage::FromFile(scratch.sPath("in.xlsx"));
  auto after = ooxml::CPackage::FromFile(scratch.sPath("out.xlsx"));
  // A sheet that was never changed must come out byte for byte as it went in, and so must its
  // relationships, here with the external link.
  EXPECT_EQ(*before.pPart("xl/worksheets/sheet2.xml"), *after.pPart("xl/worksheets/sheet2.xml"));
  EXPECT_EQ(*before.pPart("xl/worksheets/_rels/sheet2.xml.rels"), *after.pPart("xl/worksheets/_rels/sheet2.xml.rels"));
  EXPECT_NE(after.pPart("../../escape.txt"), nullptr);  // kept by name, in memory only
  const std::string& written = *after.pPart("xl/worksheets/sheet1.xml");
  std::vector<std::size_t> places;
  // These are listed in the order in which they must stand in the written sheet. The merge is new,
  // so its element has to be inserted between the cell data and the conditional format; appended
  // at the end it would break the element order that the file format prescribes.
  for (const char* part : {"<sheetPr><tabColor", "<sheetViews>", "x14ac:dyDescent", "<sheetData>", "<f>1+1</f><v>2</v>",
                           "<mergeCells", "<conditionalFormatting", "<pageMargins"})
    places.push_back(written.find(part));
  // Presence is checked apart from order because npos is the largest value of its type: with a
  // missing part at i, the comparison with its predecessor would still hold.
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_NE(places[i], std::string::npos) << i;
    if (i > 0) {
      EXPECT_LT(places[i - 1], places[i]) << i;
    }
  }
  const std::string& strings = *after.pPart("xl/sharedStrings.xml");
  // The bold run must survive even though a plain entry with the same joined text was added.
  EXPECT_NE(strings.find("<r><rPr><b/></rPr><t>Rich</t></r>"), std::string::npos);
  // Sheet2 still holds index 0, since its bytes didn't change, so the second check below also
  // proves that saving didn't renumber the existing strings.
  auto reread = ooxml::CWorkbook::pOpen(scratch.sPath("out.xlsx"));
  EXPECT_EQ(reread->rSheet(0).sDisplayText(0, 2), L"Rich text");
  EXPECT_EQ(reread->rSheet(1).sDisplayText(0, 0), L"Rich text");
}

// The first paragraph reads "abcab", a tab and "c", spread over three runs, and the table cell
// reads "abc<". The search therefore has to join the texts of neighboring runs: its first match
// takes "ab" from the bold run and "c" from the next.
TEST(Package, DocumentRunsAndSafeReplacement) {
  CScratch scratch;
  ooxml::CPackage package;
  package.SetPart("[Content_Types].xml",
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
  package.SetRelationships("", {{"rId1", ooxml::gpcRelOfficeDocument, "word/document.xml", false}});
  package.SetPart("word/document.xml",
                  "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                  "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>ab</w:t></w:r><w:r><w:t>cab</w:t></w:r><w:r><w:tab/>"
                  "<w:t>c</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>abc&lt;</w:t></w:r></w:p></w:tc></w:tr>"
                  "</w:tbl><w:sectPr/></w:body></w:document>");
  ASSERT_TRUE(package.oSave(scratch.sPath("in.docx")));
  auto doc = ooxml::CDocument::pOpen(scratch.sPath("in.docx"));
  // The replacement contains the searched text, so the search must go on behind what it inserted;
  // otherwise it would find its own output again and never finish. The two matches are the one
  // across the runs and the one in the table cell.
  EXPECT_EQ(doc->uReplaceAll(L"abc", L"<abc>"), 2u);  // not across the tab
  // An empty search text would match at every position, so it has to count as no match and change
  // nothing.
  EXPECT_EQ(doc->uReplaceAll(L"", L"x"), 0u);
  // A line feed ends each paragraph, the one in the table cell included, and the entity in the
  // cell reads as a plain "<".
  EXPECT_EQ(doc->sBodyText(), L"<abc>ab\tc\n<abc><\n");
  ASSERT_TRUE(doc->oSave(scratch.sPath("out.docx")));
  auto saved = ooxml::CPackage::FromFile(scratch.sPath("out.docx"));
  const std::string& xml = *saved.pPart("word/document.xml");
  // The whole replacement goes into the run where the match began and takes on its bold format.
  // The angle brackets must be escaped again on writing, or they would become markup.
  EXPECT_NE(xml.find("<w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">&lt;abc&gt;</w:t>"), std::string::npos);
  EXPECT_NE(xml.find("<w:sectPr/>"), std::string::npos);
}

}  // namespace
