#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "clipboard/clipboard.h"
#include "export/export_text.h"
#include "fenestra/list_export.h"
#include "fenestra/messages.h"
#include "fundel/clipboard.h"
#include "run_python.h"
#include "temp_folder.h"
#include "win/utf8.h"

namespace {

std::vector<std::wstring> gvOpenedExports;
void RecordOpenedExport(const std::wstring& path) { gvOpenedExports.push_back(path); }

// Exports go to a temp folder of the test's own; opening is recorded.
class FenestraListExport : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    msOldTmp = tmp ? tmp : "";
    moHadTmp = tmp != nullptr;
    setenv("TMPDIR", mTemp.Path().c_str(), 1);
    mpfnOldOpen = fenestra_export::gpfnOpenExport;
    fenestra_export::gpfnOpenExport = RecordOpenedExport;
    gvOpenedExports.clear();
  }
  void TearDown() override {
    fenestra_export::gpfnOpenExport = mpfnOldOpen;
    if (moHadTmp)
      setenv("TMPDIR", msOldTmp.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  std::string sExportFile(const std::string& name) const {
    return sUtf16ToUtf8(fenestra_export::sExportFolder()) + "/" + name;
  }
  // Runs a Python script on a file; its standard output.
  static std::string sRunPython(const std::string& script, const std::string& path) {
    return sRunPythonScript(script, path);
  }

  CTempFolder mTemp;
  std::string msOldTmp;
  bool moHadTmp = false;
  fenestra_export::PFN_OpenExport mpfnOldOpen = nullptr;
};

}  // namespace

TEST_F(FenestraListExport, CsvTextFileAndClipboardBytes) {
  CSortListCtrl list;
  list.SetHiddenCols(1);
  list.iAddColumn(L"A", 60, eSortText);
  list.iAddColumn(L"B", 60, eSortInt);
  list.SetColumnOrder({1, 0});
  list.CSVExport(L"empty");
  EXPECT_EQ(GetFile(sExportFile("empty.csv")), "\xEF\xBB\xBF" "B;A;\n");
  list.AddItem({L"x", L"y", L"hidden"});
  list.AddItem({L"one\r\ntwo\x20AC", L"7", L"h"});
  list.CSVExport(L"list");
  EXPECT_EQ(GetFile(sExportFile("list.csv")),
            "\xEF\xBB\xBF" "B;A;\ny;x;\n7;\"one\ntwo\xE2\x82\xAC\";\n");
  ASSERT_EQ(gvOpenedExports.size(), 2u);
  EXPECT_EQ(sUtf16ToUtf8(gvOpenedExports[1]), sExportFile("list.csv"));
  struct stat info{};
  ASSERT_EQ(stat(sUtf16ToUtf8(fenestra_export::sExportFolder()).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // The text file: index order, LF as " - ", "?" beyond Latin-1, CR LF.
  list.SetItemText(1, 0, L"one\ntwo\x20AC");
  list.ExportContent(mTemp.Wide("list.txt").c_str());
  EXPECT_EQ(GetFile(mTemp / "list.txt"), "x\ty\r\none - two?\t7\r\n");
  CSortListCtrl none;
  none.iAddColumn(L"A", 60, eSortText);
  none.ExportContent(mTemp.Wide("none.txt").c_str());
  EXPECT_EQ(GetFile(mTemp / "none.txt"), "");

  // The clipboard: selected rows only, nothing without a selection.
  CMemoryClipboard clipboard;
  IClipboardProvider* previous = pGetClipboardProvider();
  SetClipboardProvider(&clipboard);
  std::wstring text = L"before";
  oClipboardCopyTo(text);
  list.CopyMarkedToClipboard();
  oClipboardCopyFrom(text);
  EXPECT_EQ(text, L"before");
  list.SetItemSelected(1, true);
  list.CopyMarkedToClipboard();
  oClipboardCopyFrom(text);
  EXPECT_EQ(text, L"one - two\x20AC\t7\n");
  SetClipboardProvider(previous);

  // A name that is no single file name is refused.
  EXPECT_THROW(list.CSVExport(L"../up"), CVXExceptionW);
}

TEST_F(FenestraListExport, UnsafeCsvCellsReadBackAsSingleCells) {
  const std::vector<std::wstring> cells = {L"a;b", L"say \"hi\"", L"=1+2", L"-5", L"+cmd", L"@SUM(A1)", L"-2.5", L"line\r\nnext"};
  CSortListCtrl list;
  for (std::size_t i = 0; i < cells.size(); ++i) list.iAddColumn(L"C" + std::to_wstring(i), 50, eSortText);
  list.AddItem(cells);
  list.CSVExport(L"unsafe");
  std::string out = sRunPython(
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline=''), delimiter=';'))\n"
      "print(repr(rows[1]))\n",
      sExportFile("unsafe.csv"));
  EXPECT_EQ(out, "['a;b', 'say \"hi\"', \"'=1+2\", '-5', \"'+cmd\", \"'@SUM(A1)\", '-2.5', 'line\\nnext', '']\n");
}

TEST_F(FenestraListExport, ExcelBookReadBack) {
  CSortListCtrl list;
  list.SetHiddenCols(3);
  list.iAddColumn(L"Name", 120, eSortText);
  list.iAddColumn(L"Count", 60, eSortInt);
  list.iAddColumn(L"Version", 66, eSortVersion);
  list.AddItem({L"007", L"007", L"1.0", L"", L"", L"h5"});
  std::vector<SExportHidden> extra{SExportHidden(5, L"Extra", 120)};
  SortListExcelExport(list, true, &extra, L"book");
  ASSERT_EQ(gvOpenedExports.size(), 1u);
  std::string out = sRunPython(
      "import openpyxl, sys\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "print([c.value for c in ws[1]], [c.font.b for c in ws[1]])\n"
      "print([c.value for c in ws[2]])\n"
      "print([ws.column_dimensions[k].width for k in 'ABCF'])\n",
      sExportFile("book.xlsx"));
  EXPECT_EQ(out,
            "['Name', 'Count', 'Version', None, None, 'Extra'] [True, True, True, True, True, True]\n"
            "['007', 7, '1.0', None, None, 'h5']\n"
            "[20.0, 10.0, 11.0, 20.0]\n");
}

TEST_F(FenestraListExport, ExcelErrorsShowInBoxes) {
  static std::wstring boxText;
  PFN_MessageBoxExW previous = SetMessageBoxFunction([](const wchar_t* text, const wchar_t*, UINT, LANGID) {
    boxText = text;
    return IDOK;
  });
  CSortListCtrl list;
  list.iAddColumn(L"A", 60, eSortText);
  SortListExcelExport(list, true, nullptr, L"a/b");
  EXPECT_NE(boxText.find(L"a/b.xlsx"), std::wstring::npos);
  boxText.clear();
  std::vector<SExportHidden> beyond{SExportHidden(20000, L"far", 60)};
  SortListExcelExport(list, true, &beyond, nullptr);
  EXPECT_NE(boxText.find(L"COleDispatchException. SCODE: "), std::wstring::npos);
  SetMessageBoxFunction(previous);
}
