// The worksheet driver on books made here: names, reading, finding, used range, values, formats.
#include <gtest/gtest.h>

#include "calvo/excel_sheet.h"
#include "ooxml/package.h"
#include "temp_dir.h"

namespace {

// Starts an application with a new book and binds the first sheet. The member order matters, as
// sheet is built from app. The constructor uses EXPECT because ASSERT returns from the function
// and is not allowed in a constructor.
struct Book {
  CExlAppl app;
  CExlSheet sheet{app};
  explicit Book(DWORD sheets = 1) {
    app.oStart();
    app.oCreateBook(sheets);
    EXPECT_TRUE(sheet.oOpen(0u));
  }
  // ASSERT cannot be used in a function that returns a value either, so a failed read is reported
  // and the text read so far is returned.
  std::wstring Text(DWORD c, DWORD r) {
    std::wstring text;
    EXPECT_TRUE(sheet.oGetText(c, r, text));
    return text;
  }
};

// Column names have no zero digit: 26 one-letter and 676 two-letter names cover 0 to 701, so 702
// starts at AAA. XFD at 16383 is the last column, and one further gives an empty name.
TEST(SheetDriver, ColumnAndCellNames) {
  struct Case {
    DWORD column;
    const wchar_t* name;
  } cases[] = {{0, L"A"}, {25, L"Z"}, {26, L"AA"}, {27, L"AB"}, {51, L"AZ"}, {52, L"BA"},
               {701, L"ZZ"}, {702, L"AAA"}, {16383, L"XFD"}, {16384, L""}};
  for (const Case& c : cases) EXPECT_EQ(CExlSheet::sGetColName(c.column), c.name) << c.column;
  EXPECT_EQ(CExlSheet::sGetCellName(2, 9), L"C10");
  EXPECT_EQ(CExlSheet::sGetCellName(27, 11), L"AB12");
  EXPECT_EQ(CExlSheet::sGetRelCellName(0, 0), L"$A$1");
}

TEST(SheetDriver, BindingSheets) {
  Book book(3);
  EXPECT_EQ(book.app.uGetSheets(), 3u);
  EXPECT_EQ(book.app.GetSheetsInNewWorkbook(), 1);  // the setting is restored
  EXPECT_TRUE(book.sheet.oOpen(2u));
  EXPECT_EQ(book.sheet.GetName(), L"Sheet3");
  EXPECT_FALSE(book.sheet.oOpen(3u));
  book.sheet.SetName(L"AVEE");
  // Sheets are found without regard to case, but GetName returns the spelling that was set.
  EXPECT_TRUE(book.sheet.oOpen(std::wstring(L"avee")));
  EXPECT_EQ(book.sheet.GetName(), L"AVEE");
  EXPECT_FALSE(book.sheet.oOpen(std::wstring(L"AGE")));
  // Refused are an empty name, names with a slash or brackets, Sheet1 because another sheet has
  // it, and a name of 34 characters, over Excel's limit of 31.
  for (const wchar_t* bad : {L"", L"a/b", L"[x]", L"Sheet1", L"0123456789012345678901234567890123"})
    EXPECT_THROW(book.sheet.SetName(bad), CDispatchError) << bad;
  CExlAppl unstarted;
  CExlSheet none(unstarted);
  EXPECT_FALSE(none.oOpen(0u));
}

TEST(SheetDriver, ValuesAsTyped) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* shown;  // under the format "0.00": numbers show two decimals
  } cases[] = {
      {L"12", L"12.00"},       {L"-5", L"-5.00"},         {L"2.5", L"2.50"},     {L"'012", L"012"},
      {L"'=1+1", L"=1+1"},     {L"=SUM(A1:A3)", L"=SUM(A1:A3)"}, {L"+1", L"+1"}, {L"@cmd", L"@cmd"},
      {L"1e5", L"1e5"},        {L"1.", L"1."},            {L".5", L"0.50"},        {L"", L""},
      {L"12 ", L"12 "},        {L"-", L"-"},              {L"\u20AC 5", L"\u20AC 5"},
  };
  Book book;
  DWORD row = 0;
  for (const Case& c : cases) {
    book.sheet.SetValue(0, row, c.typed);
    // The format tells numbers from text: what was stored as a number gains two decimals, and text
    // shows unchanged. So .5 is a number, while 1e5, a trailing dot and a trailing blank stay
    // text. A leading apostrophe forces text and is dropped.
    book.sheet.SetNumberFormat(0, row, L"0.00");
    EXPECT_EQ(book.Text(0, row), c.shown) << c.typed;
    ++row;
  }
  book.sheet.SetValue(1, 0, 3.14159);
  EXPECT_EQ(book.Text(1, 0), L"3.14159");
  book.sheet.SetValue(1, 1, 123456789012.0);
  // Without a format of its own, a number this long is shown with six significant digits.
  EXPECT_EQ(book.Text(1, 1), L"1.23457E+11");
  EXPECT_EQ(book.Text(5, 5), L"");
}

TEST(SheetDriver, ReadingRowsAndFindingColumns) {
  Book book;
  book.sheet.SetValue(2, 4, L"Title");
  book.sheet.SetValue(3, 4, L"No");
  std::vector<std::wstring> texts{L"kept"};
  EXPECT_TRUE(book.sheet.oGetRowTexts(2, 1, 4, texts));
  // Texts are added behind what the vector already holds, and the caller's entry stays in front.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"kept", L"Title"}));
  DWORD indexes[2] = {99, 99};
  EXPECT_TRUE(book.sheet.oFindColumns(2, 2, 4, {L"No", L"Title"}, indexes));
  // Indexes count from the first column searched, not from A: No stands in column 3, the search
  // starts at 2, so the result is 1.
  EXPECT_EQ(indexes[0], 1u);
  EXPECT_EQ(indexes[1], 0u);
  indexes[0] = indexes[1] = 99;
  // Titles are compared with regard to case, unlike sheet names, so title does not match Title.
  EXPECT_FALSE(book.sheet.oFindColumns(2, 2, 4, {L"No", L"title"}, indexes));
  EXPECT_EQ(indexes[0], 1u);  // found before the miss, kept
  // Two columns starting at the last one would run past the edge of the sheet.
  EXPECT_FALSE(book.sheet.oGetRowTexts(16383, 2, 0, texts));
  std::wstring text;
  EXPECT_TRUE(book.sheet.oGetText(L"C5", text));
  EXPECT_EQ(text, L"Title");
  EXPECT_FALSE(book.sheet.oGetText(L"C5:", text));
  // XFE is the column right after XFD, so the name is well formed but out of range.
  EXPECT_FALSE(book.sheet.oGetText(L"XFE1", text));
}

TEST(SheetDriver, UsedRangeAndLimits) {
  Book book;
  DWORD c = 9, n = 9, r = 9, m = 9;
  book.sheet.GetUsedRange(c, n, r, m);
  // An empty sheet reports one cell at A1 and not a count of zero.
  EXPECT_EQ((std::vector<DWORD>{c, n, r, m}), (std::vector<DWORD>{0, 1, 0, 1}));
  book.sheet.SetValue(1, 2, L"x");
  book.sheet.SetValue(3, 6, 1.0);
  book.sheet.SetValue(2, 4, L"y");
  book.sheet.GetUsedRange(c, n, r, m);
  // The filled cells span columns 1 to 3 and rows 2 to 6, which gives the counts 3 and 5.
  EXPECT_EQ((std::vector<DWORD>{c, n, r, m}), (std::vector<DWORD>{1, 3, 2, 5}));
  EXPECT_THROW(book.sheet.SetValue(16384, 0, L"x"), CDispatchError);
  // The row is one past the last, since 1048576 rows are numbered from 0.
  EXPECT_THROW(book.sheet.CellBold(0, 1048576), CDispatchError);
  EXPECT_THROW(book.sheet.CellHAlign(0, 0, xlTop), CDispatchError);
  EXPECT_THROW(book.sheet.SetStyle(0, 0, L"No such style"), CDispatchError);
  EXPECT_NO_THROW(book.sheet.SetValue(16383, 1048575, L"last"));
}

// The styles part of a saved book, to see which formats were written.
std::string sStyles(CExlAppl& app, const CTempDir& dir) {
  EXPECT_TRUE(app.oSaveAs(dir.sWPath("book.xlsx")));
  auto package = ooxml::CPackage::FromFile(dir.sWPath("book.xlsx"));
  return *package.pPart("xl/styles.xml");
}

TEST(SheetDriver, MergesAndFormats) {
  CTempDir dir;
  {
    Book book;
    book.sheet.SetValue(0, 0, L"Header");
    book.sheet.SetValue(1, 0, L"gone");
    book.sheet.MergeRow(0, 2, 0);
    EXPECT_EQ(book.Text(1, 0), L"");  // only the first cell keeps its value
    EXPECT_NE(sStyles(book.app, dir).find("horizontal=\"center\""), std::string::npos);
  }
  {
    // A fresh book is needed here, because the centring of the first block would otherwise show up
    // in the styles.
    Book book;
    book.sheet.MergeCol(0, 0, 3);
    EXPECT_EQ(sStyles(book.app, dir).find("horizontal="), std::string::npos);
  }
  {
    Book book;
    // RGB puts red in the lowest byte, while the file expects alpha, red, green, blue, so the
    // search below is for FFB8E3F7.
    book.sheet.CellBackgroundRow(0, 3, 0, static_cast<LONG>(RGB(184, 227, 247)));
    book.sheet.CellBoldRow(0, 3, 0);
    book.sheet.CellFontSizeRow(0, 3, 0, 9);
    book.sheet.CellFrame(0, 1, 3, 2, xlThin);
    book.sheet.SetWrapText(0, 3, true);
    book.sheet.SetStyle(1, 3, L"Percent");
    book.sheet.SetValue(1, 3, 0.25);
    // The named style brings its number format along: 0.25 shows as 25% with no call to
    // SetNumberFormat.
    EXPECT_EQ(book.Text(1, 3), L"25%");
    std::string styles = sStyles(book.app, dir);
    for (const char* part : {"rgb=\"FFB8E3F7\"", "<b/>", "<sz val=\"9\"/>", "style=\"thin\"", "wrapText=\"1\"",
                             "name=\"Percent\""})
      EXPECT_NE(styles.find(part), std::string::npos) << part;
  }
}

}  // namespace
