// The DMRL export into a workbook: sheets numbered by the kinds present,
// formatted header rows and one row per data module.
#include "quillon/model/dmrl_excel_writer.h"

#include "fenestra/messages.h"
#include "model/dmrl_errors.h"
#include "quillon/model/dmrl_file.h"
#include "quillon/model/messages.h"

namespace quillon {

namespace {

wchar_t* SDmrlRow::*const kCells[31] = {
    &SDmrlRow::mpwCell1,  &SDmrlRow::mpwCell2,  &SDmrlRow::mpwCell3,  &SDmrlRow::mpwCell4,  &SDmrlRow::mpwCell5,
    &SDmrlRow::mpwCell6,  &SDmrlRow::mpwCell7,  &SDmrlRow::mpwCell8,  &SDmrlRow::mpwCell9,  &SDmrlRow::mpwCell10,
    &SDmrlRow::mpwCell11, &SDmrlRow::mpwCell12, &SDmrlRow::mpwCell13, &SDmrlRow::mpwCell14, &SDmrlRow::mpwCell15,
    &SDmrlRow::mpwCell16, &SDmrlRow::mpwCell17, &SDmrlRow::mpwCell18, &SDmrlRow::mpwCell19, &SDmrlRow::mpwCell20,
    &SDmrlRow::mpwCell21, &SDmrlRow::mpwCell22, &SDmrlRow::mpwCell23, &SDmrlRow::mpwCell24, &SDmrlRow::mpwCell25,
    &SDmrlRow::mpwCell26, &SDmrlRow::mpwCell27, &SDmrlRow::mpwCell28, &SDmrlRow::mpwCell29, &SDmrlRow::mpwCell30,
    &SDmrlRow::mpwCell31};

// The source text of each sheet column and whether the column asks for a text cell.
struct SCellSource {
  int iText;
  bool oAsText;
};
constexpr SCellSource kAveeCells[27] = {
    {0, true},   {1, true},   {2, true},   {3, true},   {4, true},   {5, true},   {6, true},
    {7, true},   {8, true},   {9, true},   {10, true},  {20, false}, {21, false}, {22, false},
    {23, false}, {16, true},  {15, true},  {30, true},  {29, false}, {28, false}, {27, false},
    {26, false}, {25, false}, {18, false}, {19, false}, {17, false}, {24, false}};
constexpr SCellSource kAgeCells[26] = {
    {0, false},  {11, true},  {12, true},  {13, true},  {14, true},  {6, true},   {7, true},
    {8, true},   {9, true},   {10, true},  {20, false}, {21, false}, {22, false}, {23, false},
    {16, true},  {15, true},  {30, true},  {29, false}, {28, false}, {27, false}, {26, false},
    {25, false}, {18, false}, {19, false}, {17, false}, {24, false}};
constexpr double kAveeWidths[27] = {8, 4, 8.6, 5, 5, 8, 5, 3, 6.5, 2, 2, 7, 11, 35,
                                    11, 10, 6, 6, 10, 15, 10, 15, 25, 4, 4, 10, 11};
constexpr double kAgeWidths[26] = {8, 4, 8, 5, 5, 5, 3, 6.5, 2, 2, 7, 11, 35,
                                   11, 10, 6, 6, 10, 15, 10, 15, 25, 4, 4, 10, 11};

}  // namespace

CDMRLExcelWriter::CDMRLExcelWriter(const SDmrlRowList* rows) : mpRows(rows), mSheet(mApplication) {}

bool CDMRLExcelWriter::oSave(const std::wstring& path) {
  if (!mpRows || mpRows->miCount <= 0) return oErrorWarn(guMsgNoModulesSelected);
  try {
    Init();
    WriteHeaders();
    WriteRows();
    mApplication.SetQuit(!moShowBook);
    mApplication.SetVisible(moShowBook ? 1 : 0);
    if (!mApplication.oSaveAs(path)) throw CVXExceptionW(MsgId{guMsgFileNotSaved}, path);
    return true;
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  } catch (const CDispatchError& error) {
    ShowDispatchError(error);
  }
  return false;
}

void CDMRLExcelWriter::Init() {
  if (moInitialized) return;
  moInitialized = true;
  mlHeaderColor = 16245688;
  miAveeRow = miAgeRow = miSchema4Row = 0;
  for (std::int32_t i = 0; i < mpRows->miCount; ++i) {
    const std::int32_t kind = mpRows->pItems()[i].miKind;
    moHasAvee |= kind == eDmrlAvee;
    moHasAge |= kind == eDmrlAge;
    moHasSchema4 |= kind == eDmrlSchema4;
  }
  if (!mApplication.oStart()) throw CVXExceptionW(MsgId{guMsgExcelNotStarted}, nullptr, nullptr, nullptr, nullptr);
  std::int16_t next = 0;
  if (moHasAvee) miAveeSheet = next++;
  if (moHasAge) miAgeSheet = next++;
  if (moHasSchema4) miSchema4Sheet = next++;
  mApplication.oCreateBook(static_cast<DWORD>(next));
}

void CDMRLExcelWriter::OpenSheet(std::int16_t number) {
  if (!mSheet.oOpen(static_cast<DWORD>(number))) throw CVXExceptionW(MsgId{guMsgSheetNotOpened}, number + 1);
}

void CDMRLExcelWriter::WriteHeaders() {
  struct SKindSheet {
    std::int16_t iSheet;
    const wchar_t* pcName;
    const std::vector<std::wstring>& rvHeaders;
    const double* pdWidths;
    std::int32_t& riRow;
  };
  const SKindSheet sheets[] = {
      {miAveeSheet, L"AVEE", CDMRLFileExcel::rvAveeHeaders(), kAveeWidths, miAveeRow},
      {miAgeSheet, L"AGE", CDMRLFileExcel::rvAgeHeaders(), kAgeWidths, miAgeRow},
      {miSchema4Sheet, L"Schema4", CDMRLFileExcel::rvSchema4Headers(), kAveeWidths, miSchema4Row}};
  for (const SKindSheet& kind : sheets) {
    if (kind.iSheet < 0) continue;
    OpenSheet(kind.iSheet);
    mSheet.SetName(kind.pcName);
    const auto count = static_cast<DWORD>(kind.rvHeaders.size());
    for (DWORD column = 0; column < count; ++column) {
      SetCell(column, 0, kind.rvHeaders[column].c_str(), false);
      mSheet.SetColumnWidth(column, kind.pdWidths[column]);
    }
    FormatHeader(0, count, 0);
    kind.riRow = 1;
  }
}

void CDMRLExcelWriter::WriteRows() {
  for (std::int32_t i = 0; i < mpRows->miCount; ++i) {
    const SDmrlRow& row = mpRows->pItems()[i];
    if (row.miKind == eDmrlAvee || row.miKind == eDmrlSchema4) {
      const bool avee = row.miKind == eDmrlAvee;
      OpenSheet(avee ? miAveeSheet : miSchema4Sheet);
      std::int32_t& line = avee ? miAveeRow : miSchema4Row;
      WriteRow(row, false, static_cast<DWORD>(line++));
    } else if (row.miKind == eDmrlAge) {
      OpenSheet(miAgeSheet);
      WriteRow(row, true, static_cast<DWORD>(miAgeRow++));
    }
  }
}

void CDMRLExcelWriter::WriteRow(const SDmrlRow& row, bool age, DWORD line) {
  const SCellSource* cells = age ? kAgeCells : kAveeCells;
  const DWORD count = age ? 26 : 27;
  for (DWORD column = 0; column < count; ++column)
    SetCell(column, line, row.*kCells[cells[column].iText], cells[column].oAsText);
}

void CDMRLExcelWriter::SetCell(DWORD column, DWORD row, const wchar_t* text, bool /*asText*/) {
  if (!text) return;
  // Every cell is a string cell: a server text must not turn into a formula
  // or a number, and codes keep their leading zeros on every sheet.
  mSheet.SetValue(column, row, L"'" + std::wstring(text));
  mSheet.CellVAlign(column, row, xlTop);
}

void CDMRLExcelWriter::FormatHeader(DWORD firstColumn, DWORD endColumn, DWORD row) {
  for (DWORD column = firstColumn; column < endColumn; ++column) {
    mSheet.CellBackground(column, row, mlHeaderColor);
    mSheet.CellBold(column, row);
    mSheet.CellFontSize(column, row, 9);
  }
  mSheet.SetEnableAutoFilter(1);
  mSheet.AutoFilter(nullptr);
}

}  // namespace quillon
