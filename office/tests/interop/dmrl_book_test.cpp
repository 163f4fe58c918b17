// A DMRL-like book written here and read back here, by openpyxl and by LibreOffice.
#include <gtest/gtest.h>

#include "calvo/excel_sheet.h"
#include "interop/tools.h"
#include "temp_dir.h"

namespace {

// The empty wide literal in front makes the whole concatenation wide, so ZERAN_TEST_DATA has to be
// a macro that expands to a string literal.
const std::wstring kDmrlLogo = L"" ZERAN_TEST_DATA "/logo_40x20.png";
// The index of a name here is the s of the loops below, which run to a fixed 3. The names also
// appear in the expected openpyxl output and in the CSV file names.
const wchar_t* const kSheets[] = {L"AVEE", L"AGE", L"Schema4"};
const std::vector<std::wstring> kHeaders{L"DMC", L"Title", L"Issue", L"Date", L"Remark"};
// Red sits in the lowest byte, the reverse of the order in the workbook: 0xF7E3B8 here is read
// back by openpyxl as FFB8E3F7.
constexpr LONG kHeaderColour = 16245688;  // F7E3B8: red 184, green 227, blue 247

// The rows of sheet s as the cells show them.
std::vector<std::vector<std::wstring>> vRows(int s) {
  // Row 0 is the header, so r > 0 means a data row wherever these rows are walked.
  std::vector<std::vector<std::wstring>> rows{kHeaders};
  for (int i = 1; i <= 3; ++i) {
    // The number makes each row unique across the book: s = 1 and i = 2 give "12", hence
    // DMC-S1000D-A-12 and issue "12.5".
    std::wstring n = std::to_wstring(s * 10 + i);
    // The values cover awkward cases: a non-ASCII letter, embedded quotes, a decimal number, a
    // date, and a text that starts with an equals sign yet has to stay text.
    rows.push_back({L"DMC-S1000D-A-" + n, L"M\u00E4ngel \"" + n + L"\"", n + L".5", L"2025-12-17", L"=not a formula"});
  }
  return rows;
}

// The ASSERT macros need a void function, and a failing one leaves only this helper; the calling
// test goes on and has to notice by itself.
void WriteBook(const std::wstring& path) {
  CExlAppl app;
  ASSERT_TRUE(app.oStart());
  ASSERT_TRUE(app.oCreateBook(3));
  CExlSheet sheet(app);
  for (int s = 0; s < 3; ++s) {
    ASSERT_TRUE(sheet.oOpen(static_cast<DWORD>(s)));
    sheet.SetName(kSheets[s]);
    auto rows = vRows(s);
    for (DWORD r = 0; r < rows.size(); ++r) {
      for (DWORD c = 0; c < rows[r].size(); ++c) {
        // The header cell of the date column stays text; below it a real date is stored, so that
        // its number format is tested as well.
        if (r > 0 && c == 3) {
          // 46008 is the day serial of 2025-12-17: 45658 is 2025-01-01, and 350 days follow.
          sheet.SetValue(c, r, 46008.0);
          sheet.SetNumberFormat(c, r, L"yyyy-mm-dd");
        } else {
          // An issue such as "12.5" is passed as text here but expected back from openpyxl as the
          // number 12.5, without quotes.
          sheet.SetValue(c, r, rows[r][c]);
        }
      }
    }
    // This is the index of the last column, 4 for the five headers, not a count.
    DWORD last = static_cast<DWORD>(kHeaders.size() - 1);
    sheet.CellBackgroundRow(0, last, 0, kHeaderColour);
    sheet.CellBoldRow(0, last, 0);
    sheet.CellFontSizeRow(0, last, 0, 9);
    sheet.CellFrameRow(0, last, 0, xlThin);
    sheet.SetColumnWidth(0, 30);
    sheet.SetColumnWidth(1, 25);
    // The filter is expected to span A1:E4, so it is set once the rows are there and before the
    // note is put into row 6 of the first sheet.
    sheet.AutoFilter(nullptr);
  }
  ASSERT_TRUE(sheet.oOpen(0u));
  // Row index 5 is sheet row 6. Row 5 stays empty, which the CSV comparison relies on, and the
  // merge of columns 0 to 2 becomes A6:C6.
  sheet.SetValue(0, 5, L"Merged note");
  sheet.MergeRow(0, 2, 5);
  // Only this sheet gets a picture, so the package is expected to hold exactly one image and one
  // drawing part.
  EXPECT_TRUE(sheet.oSetPicture(6, 0, kDmrlLogo, 0, 0));
  ASSERT_TRUE(app.oSaveAs(path));
}

TEST(DmrlBook, ReadBackHere) {
  CTempDir dir;
  WriteBook(dir.sWPath("dmrl.xlsx"));
  CExlAppl app;
  app.oStart();
  ASSERT_TRUE(app.oOpen(dir.sWPath("dmrl.xlsx")));
  ASSERT_EQ(app.uGetSheets(), 3u);
  CExlSheet sheet(app);
  for (int s = 0; s < 3; ++s) {
    // The sheets were written by index and are opened by name here, which checks the names and
    // their order too.
    ASSERT_TRUE(sheet.oOpen(std::wstring(kSheets[s])));
    auto rows = vRows(s);
    for (DWORD r = 0; r < rows.size(); ++r) {
      std::vector<std::wstring> texts;
      // The second argument is the number of columns, 5, unlike the last index used for the
      // formatting above.
      ASSERT_TRUE(sheet.oGetRowTexts(0, static_cast<DWORD>(kHeaders.size()), r, texts));
      // Displayed texts are compared, so the date has to come back as 2025-12-17 and not as 46008.
      EXPECT_EQ(texts, rows[r]) << s << " row " << r;
    }
    DWORD positions[2];
    // The names are asked for in another order than the sheet has them, to show that positions
    // follow the request: Date is column 3, DMC column 0.
    EXPECT_TRUE(sheet.oFindColumns(0, 5, 0, {L"Date", L"DMC"}, positions));
    EXPECT_EQ(positions[0], 3u);
    EXPECT_EQ(positions[1], 0u);
  }
}

// The test compares everything this script prints as one string, so a change to a print call needs
// the same change in the expected text. Only rows 2 to 4 are printed as values; the note in row 6
// shows up through the merged range alone.
const char* const kOpenpyxlReport = R"(
import sys, zipfile, openpyxl
path = sys.argv[1]
book = openpyxl.load_workbook(path)
print("sheets", ",".join(book.sheetnames))
for ws in book.worksheets:
    a1 = ws["A1"]
    print(ws.title, "header", a1.font.b, a1.font.sz, a1.fill.fgColor.rgb, a1.border.top.style, a1.border.bottom.style)
    print(ws.title, "width", ws.column_dimensions["A"].width, ws.column_dimensions["B"].width)
    print(ws.title, "filter", ws.auto_filter.ref)
    print(ws.title, "merged", " ".join(str(m) for m in ws.merged_cells.ranges))
    for row in ws.iter_rows(min_row=2, max_row=4, values_only=True):
        print(ws.title, "row", repr(row))
    print(ws.title, "date format", ws["D2"].number_format)
names = zipfile.ZipFile(path).namelist()
print("media", [n for n in names if n.startswith("xl/media/")], [n for n in names if n.startswith("xl/drawings/") and n.endswith(".xml")])
)";

TEST(DmrlBook, ReadByOpenpyxl) {
  ASSERT_TRUE(oHavePython()) << "python3-openpyxl and python3-docx are needed";
  CTempDir dir;
  WriteBook(dir.sWPath("dmrl.xlsx"));
  SToolRun run = RunTool({"/usr/bin/python3", "-c", kOpenpyxlReport, dir.sPath("dmrl.xlsx")}, {}, dir.sPath(""));
  ASSERT_EQ(run.iExit, 0) << run.sOutput;
  std::string expected = "sheets AVEE,AGE,Schema4\n";
  for (int s = 0; s < 3; ++s) {
    // Copying wide characters into a narrow string one by one works because the sheet names are
    // ASCII.
    std::string name(kSheets[s], kSheets[s] + std::wcslen(kSheets[s]));
    expected += name + " header True 9.0 FFB8E3F7 thin thin\n";
    expected += name + " width 30.0 25.0\n";
    expected += name + " filter A1:E4\n";
    // Sheets without a merge still end in a space, since print puts its separator before the empty
    // joined string.
    expected += name + " merged " + (s == 0 ? "A6:C6" : "") + "\n";
    for (int i = 1; i <= 3; ++i) {
      std::string n = std::to_string(s * 10 + i);
      // This is Python's repr of a tuple: the issue is a number, the date a datetime, and the
      // title keeps its double quotes inside single ones.
      expected += name + " row ('DMC-S1000D-A-" + n + "', 'M\xC3\xA4ngel \"" + n + "\"', " + n +
                  ".5, datetime.datetime(2025, 12, 17, 0, 0), '=not a formula')\n";
    }
    expected += name + " date format yyyy-mm-dd\n";
  }
  expected += "media ['xl/media/image1.png'] ['xl/drawings/drawing1.xml']\n";
  EXPECT_EQ(run.sOutput, expected);
}

TEST(DmrlBook, ReadByLibreOffice) {
  ASSERT_TRUE(oHaveOffice()) << "libreoffice-calc-nogui is needed";
  CTempDir dir;
  WriteBook(dir.sWPath("dmrl.xlsx"));
  // Every sheet into its own file, with the texts as the cells show them.
  SToolRun run = RunTool(vOfficeConvert(dir.sPath(""), "profile",
                                        "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false,-1",
                                        dir.sPath("dmrl.xlsx")),
                         {"LC_ALL=en_US.UTF-8", "LANG=en_US.UTF-8"}, dir.sPath(""));
  ASSERT_EQ(run.iExit, 0) << run.sOutput;
  for (int s = 0; s < 3; ++s) {
    std::string name(kSheets[s], kSheets[s] + std::wcslen(kSheets[s]));
    // The conversion writes one file per sheet and adds the sheet name to the book's name, as in
    // dmrl-AGE.csv.
    std::string csv = sReadAll(dir.sPath("dmrl-" + name + ".csv"));
    std::string expected;
    for (const auto& row : vRows(s)) {
      std::string line;
      for (const auto& cell : row) {
        std::string utf8;
        // The umlaut is the only character outside ASCII in the rows, so it is the only one that
        // needs its two UTF-8 bytes spelled out; any new one would need the same.
        for (wchar_t c : cell) utf8 += c == L'\u00E4' ? std::string("\xC3\xA4") : std::string(1, static_cast<char>(c));
        bool quote = utf8.find_first_of(",\"") != std::string::npos;
        std::string field;
        for (char c : utf8) field += c == '"' ? std::string("\"\"") : std::string(1, c);
        // An empty line stands for "first field", which holds because the first cell of a row is
        // never empty.
        line += (line.empty() ? "" : ",") + (quote ? "\"" + field + "\"" : field);
      }
      expected += line + "\n";
    }
    // The used area of the first sheet reaches down to the note, so the empty row 5 appears as
    // four commas, and the merged cells after the note are empty fields.
    if (s == 0) expected += ",,,,\nMerged note,,,,\n";
    EXPECT_EQ(csv, expected) << name;
  }
}

}  // namespace
