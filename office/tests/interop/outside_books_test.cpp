// Books written by openpyxl and by LibreOffice open here with their displayed texts;
// a changed book keeps its untouched sheet byte for byte.
#include <gtest/gtest.h>

#include "calvo/excel_sheet.h"
#include "interop/tools.h"
#include "ooxml/package.h"
#include "temp_dir.h"

namespace {

const char* const kOpenpyxlWriter = R"(
import sys, datetime, openpyxl
from openpyxl.styles import Font
book = openpyxl.Workbook()
ws = book.active
ws.title = "Data"
rows = [
    ("text", "Stra\u00dfe", "General"),
    ("int", 42, "General"),
    ("float", 2.5, "0.00"),
    ("thousands", 1234567.891, "#,##0.00"),
    ("percent", 0.125, "0.0%"),
    ("german", datetime.date(2025, 12, 17), "DD.MM.YYYY"),
    ("english", datetime.date(2025, 12, 17), "MM/DD/YYYY"),
    ("iso", datetime.datetime(2025, 12, 17, 13, 30), "yyyy-mm-dd hh:mm"),
    ("bool", True, "General"),
    ("long", 123456789012, "General"),
]
for r, (name, value, fmt) in enumerate(rows, start=1):
    ws.cell(row=r, column=1, value=name).font = Font(bold=True)
    c = ws.cell(row=r, column=2, value=value)
    c.number_format = fmt
ws["C1"] = "=B2*2"
other = book.create_sheet("Untouched")
other["A1"] = "keep me"
other["B2"] = 7
other.merge_cells("A3:B3")
book.save(sys.argv[1])
)";

// Prints the first three values of column B with the added cell D1, then the values and the merge
// of the sheet that was not touched.
const char* const kOpenpyxlReader = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(book.sheetnames)
print([c.value for c in book["Data"]["B"]][:3], book["Data"]["D1"].value)
print(book["Untouched"]["A1"].value, book["Untouched"]["B2"].value, [str(m) for m in book["Untouched"].merged_cells.ranges])
)";

TEST(OutsideBooks, WrittenByOpenpyxl) {
  ASSERT_TRUE(oHavePython()) << "python3-openpyxl and python3-docx are needed";
  CTempDir dir;
  SToolRun made = RunTool({"/usr/bin/python3", "-c", kOpenpyxlWriter, dir.sPath("outside.xlsx")}, {}, dir.sPath(""));
  ASSERT_EQ(made.iExit, 0) << made.sOutput;
  CExlAppl app;
  app.oStart();
  ASSERT_TRUE(app.oOpen(dir.sWPath("outside.xlsx")));
  CExlSheet sheet(app);
  ASSERT_TRUE(sheet.oOpen(std::wstring(L"Data")));
  // These are displayed texts, not stored values: 1234567.891 under #,##0.00 is 1,234,567.89,
  // 0.125 under 0.0% is 12.5%, and 123456789012 under General is shortened to 1.23457E+11.
  const wchar_t* shown[] = {L"Stra\u00DFe", L"42", L"2.50", L"1,234,567.89", L"12.5%", L"17.12.2025",
                            L"12/17/2025", L"2025-12-17 13:30", L"TRUE", L"1.23457E+11"};
  // Rows and columns count from 0, so column 1 is B and r = 0 is the script's row 1.
  for (DWORD r = 0; r < std::size(shown); ++r) {
    std::wstring text;
    EXPECT_TRUE(sheet.oGetText(1, r, text));
    EXPECT_EQ(text, shown[r]) << r;
  }
  std::wstring formula;
  // A formula cell without a result still reads successfully and gives an empty text.
  EXPECT_TRUE(sheet.oGetText(2, 0, formula));
  EXPECT_EQ(formula, L"");  // no stored value, nothing is calculated

  // Change one sheet; the other stays as it was written.
  sheet.SetValue(3, 0, L"added");
  ASSERT_TRUE(app.oSaveAs(dir.sWPath("changed.xlsx")));
  auto before = ooxml::CPackage::FromFile(dir.sWPath("outside.xlsx"));
  auto after = ooxml::CPackage::FromFile(dir.sWPath("changed.xlsx"));
  // Both pointers are checked with ASSERT because the comparison below dereferences them.
  ASSERT_NE(before.pPart("xl/worksheets/sheet2.xml"), nullptr);
  ASSERT_NE(after.pPart("xl/worksheets/sheet2.xml"), nullptr);
  EXPECT_EQ(*before.pPart("xl/worksheets/sheet2.xml"), *after.pPart("xl/worksheets/sheet2.xml"));
  // The changed sheet has to differ; otherwise the equality above would also hold for a plain copy
  // of the file.
  EXPECT_NE(*before.pPart("xl/worksheets/sheet1.xml"), *after.pPart("xl/worksheets/sheet1.xml"));
  // The formula is kept as written.
  EXPECT_NE(after.pPart("xl/worksheets/sheet1.xml")->find("<f>B2*2</f>"), std::string::npos);

  SToolRun read = RunTool({"/usr/bin/python3", "-c", kOpenpyxlReader, dir.sPath("changed.xlsx")}, {}, dir.sPath(""));
  ASSERT_EQ(read.iExit, 0) << read.sOutput;
  // The literal is split after \x9F because a hex escape takes in all hex digits that follow, and
  // the "e" of the word is one.
  EXPECT_EQ(read.sOutput,
            "['Data', 'Untouched']\n['Stra\xC3\x9F" "e', 42, 2.5] added\nkeep me 7 ['A3:B3']\n");
}

TEST(OutsideBooks, WrittenByLibreOfficeFromCsv) {
  ASSERT_TRUE(oHaveOffice()) << "libreoffice-calc-nogui is needed";
  CTempDir dir;
  // Both files carry the same dates and amounts in local notation: 01.02.2024 and 2/1/2024 are
  // both 1 February. A wrong locale would swap day and month or leave 1234,5 as text.
  WriteAll(dir.sPath("german.csv"), "Name;Datum;Betrag\nPumpe;17.12.2025;1234,5\nVentil;01.02.2024;7\n");
  WriteAll(dir.sPath("english.csv"), "Name,Date,Amount\nPump,12/17/2025,1234.5\nValve,2/1/2024,7\n");
  // Both conversions side by side, each in its locale with its own profile. The short dates
  // come back as "dd/mm/yy" and "mm/dd/yy", shown with the "C" separator.
  auto runs = vRunTools(
      {vOfficeConvert(dir.sPath(""), "profile-de", "xlsx", dir.sPath("german.csv"), "CSV:59,34,76,1,,1031"),
       vOfficeConvert(dir.sPath(""), "profile-en", "xlsx", dir.sPath("english.csv"), "CSV:44,34,76,1,,1033")},
      {{"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"}, {"LC_ALL=en_US.UTF-8", "LANG=en_US.UTF-8"}}, dir.sPath(""), 240);
  for (const SToolRun& run : runs) ASSERT_EQ(run.iExit, 0) << run.sOutput;
  // One expected table per file, header row first, with the texts as they are shown after the
  // import.
  struct Case {
    const char* file;
    std::vector<std::wstring> rows[3];
  } cases[] = {
      {"german.xlsx", {{L"Name", L"Datum", L"Betrag"}, {L"Pumpe", L"17/12/25", L"1234.5"}, {L"Ventil", L"01/02/24", L"7"}}},
      {"english.xlsx", {{L"Name", L"Date", L"Amount"}, {L"Pump", L"12/17/25", L"1234.5"}, {L"Valve", L"02/01/24", L"7"}}},
  };
  for (const Case& c : cases) {
    // Each file gets a fresh application object, so nothing of the first book can carry over into
    // the second.
    CExlAppl app;
    app.oStart();
    std::string file = dir.sPath(c.file);
    // The path is widened byte by byte, which is right for ASCII paths only.
    ASSERT_TRUE(app.oOpen(std::wstring(file.begin(), file.end()))) << c.file;
    CExlSheet sheet(app);
    ASSERT_TRUE(sheet.oOpen(0u));
    for (DWORD r = 0; r < 3; ++r) {
      std::vector<std::wstring> texts;
      EXPECT_TRUE(sheet.oGetRowTexts(0, 3, r, texts));
      // The amounts have to be numbers by now: the German 1234,5 is expected as 1234.5 with a
      // point.
      EXPECT_EQ(texts, c.rows[r]) << c.file << " row " << r;
    }
  }
}

}  // namespace
