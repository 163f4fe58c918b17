// The application driver: books created, opened, saved, shown; text export and XML spreadsheets.
#include <gtest/gtest.h>

#include <filesystem>

#include "calvo/excel_sheet.h"
#include "dispatch/objects.h"
#include "ooxml/package.h"
#include "temp_dir.h"

namespace {

TEST(ApplicationDriver, SavingReplacesAndNeverLosesTheOldFile) {
  CTempDir dir;
  // The target is a plain text file rather than a workbook, so the later comparison shows that the
  // save replaced it.
  WriteAll(dir.sPath("report.xlsx"), "old contents");
  CExlAppl app;
  ASSERT_TRUE(app.oStart());
  ASSERT_TRUE(app.oCreateBook(1));
  EXPECT_EQ(app.rCGetBook().GetName(), L"Book1");
  CExlSheet sheet(app);
  ASSERT_TRUE(sheet.oOpen(0u));
  sheet.SetValue(0, 0, L"new");
  EXPECT_TRUE(app.oSaveAs(dir.sWPath("report.xlsx")));
  EXPECT_EQ(app.rCGetBook().GetName(), L"report.xlsx");
  EXPECT_NE(sReadAll(dir.sPath("report.xlsx")), "old contents");
  // A target that cannot be replaced: the save fails and what stood there stays.
  std::filesystem::create_directory(dir.sPath("taken.xlsx"));
  // The file inside keeps the directory from being empty, so it cannot simply be swapped for the
  // new workbook.
  WriteAll(dir.sPath("taken.xlsx/inside"), "x");
  EXPECT_FALSE(app.oSaveAs(dir.sWPath("taken.xlsx")));
  EXPECT_EQ(sReadAll(dir.sPath("taken.xlsx/inside")), "x");
  // Here the parent directory does not exist, so there is no place to write to.
  EXPECT_FALSE(app.oSaveAs(dir.sWPath("missing/book.xlsx")));
  // No temporary file is left behind.
  std::size_t entries = 0;
  // The check counts names that begin with a dot. It would miss a leftover temporary file with
  // another kind of name.
  for (const auto& entry : std::filesystem::directory_iterator(dir.sPath(""))) entries += entry.path().filename().string()[0] == '.' ? 1 : 0;
  EXPECT_EQ(entries, 0u);

  CExlAppl reader;
  reader.oStart();
  ASSERT_TRUE(reader.oOpen(dir.sWPath("report.xlsx")));
  CExlSheet read(reader);
  ASSERT_TRUE(read.oOpen(0u));
  std::wstring text;
  EXPECT_TRUE(read.oGetText(0, 0, text));
  EXPECT_EQ(text, L"new");
  // The file exists but holds the single letter x, so this covers unreadable contents, and the
  // next line covers a missing file.
  EXPECT_FALSE(reader.oOpen(dir.sWPath("taken.xlsx/inside")));
  EXPECT_FALSE(reader.oOpen(dir.sWPath("nothing.xlsx")));
  EXPECT_EQ(reader.rCGetBook().GetName(), L"report.xlsx");  // a failed open keeps the book
}

TEST(ApplicationDriver, WindowsAndActiveBook) {
  CTempDir dir;
  CExlAppl app;
  EXPECT_FALSE(app.oActivateWindow(L"Book1"));  // not started
  app.oStart();
  app.oCreateBook(1);
  // The two books have different sheet counts on purpose: the count in the saved file tells below
  // which of them was written.
  app.oCreateBook(2);
  EXPECT_EQ(app.rCGetBook().GetName(), L"Book2");
  EXPECT_EQ(app.uGetSheets(), 2u);
  // The window name is matched without regard to case. The failed call for Book3 must leave Book1
  // active, or the save below would write the wrong book.
  EXPECT_TRUE(app.oActivateWindow(L"book1"));
  EXPECT_FALSE(app.oActivateWindow(L"Book3"));
  EXPECT_TRUE(app.oSaveActiveWindowAs(dir.sWPath("first.xlsx")));
  CExlAppl check;
  check.oStart();
  ASSERT_TRUE(check.oOpen(dir.sWPath("first.xlsx")));
  EXPECT_EQ(check.uGetSheets(), 1u);
  CExlAppl none;
  // Without oStart, asking for the sheet count throws, while the methods that return bool answer
  // false.
  EXPECT_THROW(none.uGetSheets(), CDispatchError);
  EXPECT_FALSE(none.oSaveAs(dir.sWPath("none.xlsx")));
}

// The hook is a plain function pointer and cannot capture anything, so the recorded paths have to
// live in a global, which the test clears before use.
std::vector<std::wstring> gvShown;
void RecordShown(const std::wstring& path) { gvShown.push_back(path); }

TEST(ApplicationDriver, VisibleBookIsShownWhenLeftOpen) {
  calvo::PFN_SHOW_BOOK previous = calvo::gpfnShowBook;
  calvo::gpfnShowBook = RecordShown;
  gvShown.clear();
  {
    CExlAppl app;
    app.oStart();
    app.SetVisible(1);
    app.oCreateBook(1);
  }
  // The hook runs, if at all, while app is destroyed, so the result can be checked only after the
  // block has closed.
  EXPECT_TRUE(gvShown.empty());  // quitting discards the book
  {
    CExlAppl app;
    app.oStart();
    app.SetVisible(1);
    app.oCreateBook(1);
    CExlSheet sheet(app);
    sheet.oOpen(0u);
    sheet.SetValue(0, 0, L"shown");
    // This is the one setting that matters between the two blocks: without quitting, the book
    // outlives the driver and is passed to the hook.
    app.SetQuit(false);
  }
  // The old hook goes back before the ASSERT below, which would leave the function on failure and
  // keep RecordShown installed for later tests.
  calvo::gpfnShowBook = previous;
  ASSERT_EQ(gvShown.size(), 1u);
  // Each wide character is narrowed on its own, which is correct for ASCII paths only.
  std::string path(gvShown[0].begin(), gvShown[0].end());
  EXPECT_EQ(std::filesystem::path(path).filename(), "Book1.xlsx");
  // The shown copy must lie in a directory that grants other users no permissions at all.
  EXPECT_EQ(std::filesystem::status(std::filesystem::path(path).parent_path()).permissions() &
                std::filesystem::perms::others_all,
            std::filesystem::perms::none);
  CExlAppl check;
  check.oStart();
  EXPECT_TRUE(check.oOpen(gvShown[0]));
  // The directory was made by the driver and not by CTempDir, so the test has to remove it itself.
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

TEST(ApplicationDriver, TabSeparatedText) {
  CTempDir dir;
  CExlAppl app;
  app.oStart();
  app.oCreateBook(2);
  CExlSheet sheet(app);
  sheet.oOpen(0u);
  sheet.SetValue(0, 0, L"plain");
  sheet.SetValue(1, 0, L"tab\there");
  sheet.SetValue(2, 0, L"say \"hi\"");
  sheet.SetValue(0, 1, L"line\nbreak");
  sheet.SetValue(1, 1, 2.5);
  sheet.SetValue(2, 2, L"\u00E4\u20AC");
  sheet.SetNumberFormat(1, 1, L"0.00");
  // Binding the sheet driver to the second sheet does not change what is exported: its text is
  // missing from the expected output.
  sheet.oOpen(1u);
  sheet.SetValue(0, 0, L"second sheet");
  EXPECT_TRUE(app.oSaveAsText(dir.sWPath("list.txt")));
  // Fields with a tab, a quote or a line break are quoted, and inner quotes are doubled. Numbers
  // appear as displayed, 2.5 as 2.50. Each row is filled up to three columns, and the euro sign,
  // which has no place in Latin-1, becomes a question mark.
  EXPECT_EQ(sReadAll(dir.sPath("list.txt")),
            "plain\t\"tab\there\"\t\"say \"\"hi\"\"\"\r\n\"line\nbreak\"\t2.50\t\r\n\t\t\xE4?\r\n");
}

TEST(ApplicationDriver, XmlSpreadsheets) {
  CTempDir dir;
  WriteAll(dir.sPath("book.xml"),
           "<?xml version=\"1.0\"?><?mso-application progid=\"Excel.Sheet\"?>"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
           "<Styles><Style ss:ID=\"d\"><NumberFormat ss:Format=\"Short Date\"/></Style>"
           "<Style ss:ID=\"p\"><NumberFormat ss:Format=\"0.0%\"/><Font ss:Bold=\"1\"/></Style></Styles>"
           "<Worksheet ss:Name=\"Data\"><Table><Row><Cell><Data ss:Type=\"String\">Name</Data></Cell>"
           "<Cell ss:Index=\"3\" ss:StyleID=\"p\"><Data ss:Type=\"Number\">0.125</Data></Cell></Row>"
           "<Row ss:Index=\"3\"><Cell ss:StyleID=\"d\"><Data ss:Type=\"DateTime\">2025-12-17T00:00:00.000</Data></Cell>"
           "<Cell ss:MergeAcross=\"1\"><Data ss:Type=\"Boolean\">1</Data></Cell></Row></Table></Worksheet>"
           "<Worksheet ss:Name=\"Two\"/></Workbook>");
  WriteAll(dir.sPath("other.xml"), "<Workbook xmlns=\"urn:other\"><Worksheet/></Workbook>");
  // A document type declaration is refused although the namespace is right, so external entities
  // never come into play.
  WriteAll(dir.sPath("doctype.xml"),
           "<!DOCTYPE Workbook [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet/></Workbook>");
  CExlAppl app;
  app.oStart();
  EXPECT_FALSE(app.oOpenXML(dir.sWPath("other.xml")));
  EXPECT_FALSE(app.oOpenXML(dir.sWPath("doctype.xml")));
  EXPECT_FALSE(app.oOpenXML(dir.sWPath("missing.xml")));
  ASSERT_TRUE(app.oOpenXML(dir.sWPath("book.xml")));
  EXPECT_EQ(app.uGetSheets(), 2u);
  CExlSheet sheet(app);
  ASSERT_TRUE(sheet.oOpen(std::wstring(L"Data")));
  struct Case {
    DWORD col, row;
    const wchar_t* text;
  } cases[] = {{0, 0, L"Name"}, {2, 0, L"12.5%"}, {0, 2, L"2025-12-17"}, {1, 2, L"TRUE"}, {1, 0, L""}};
  // ss:Index counts from 1, so Index 3 lands in column 2 or row 2 here, and the skipped cell B1
  // reads as empty. The styles count too: 0.125 under 0.0% shows as 12.5%.
  for (const Case& c : cases) {
    std::wstring text;
    EXPECT_TRUE(sheet.oGetText(c.col, c.row, text));
    EXPECT_EQ(text, c.text) << c.col << "," << c.row;
  }
  DWORD c = 0, n = 0, r = 0, m = 0;
  sheet.GetUsedRange(c, n, r, m);
  // The four results are first column, column count, first row, row count.
  EXPECT_EQ((std::vector<DWORD>{c, n, r, m}), (std::vector<DWORD>{0, 3, 0, 3}));
}

}  // namespace
