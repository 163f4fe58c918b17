// The DMRL export: the server's DMRL rows of the marked data modules written
// into a new workbook of one sheet per kind of code (AVEE, AGE, Schema4),
// in the format the DMRL import reads back.
#pragma once

#include <cstdint>
#include <string>

#include "calvo/excel_sheet.h"
#include "rpcmain/records_documents.h"

namespace quillon {

class CDMRLExcelWriter {
 public:
  // The rows stay the caller's; the writer lives for one export.
  explicit CDMRLExcelWriter(const SDmrlRowList* rows);
  CDMRLExcelWriter(const CDMRLExcelWriter&) = delete;
  CDMRLExcelWriter& operator=(const CDMRLExcelWriter&) = delete;

  // Runs the export and saves the book; false after the message of a failure.
  bool oSave(const std::wstring& path);

  // The three steps of oSave.
  void Init();
  void WriteHeaders();
  void WriteRows();
  // A null text writes nothing; every text goes in as a string cell (asText
  // is the column's wish for a text and is met by every cell).
  void SetCell(DWORD column, DWORD row, const wchar_t* text, bool asText);
  void FormatHeader(DWORD firstColumn, DWORD endColumn, DWORD row);

  // The book is left open for the user after a successful save; tests and
  // batch callers switch that off.
  void SetShowBook(bool show) { moShowBook = show; }

 private:
  void OpenSheet(std::int16_t number);
  void WriteRow(const SDmrlRow& row, bool age, DWORD line);

  CExlAppl mApplication;
  LONG mlHeaderColor = 16245688;
  bool moInitialized = false;
  bool moHasAvee = false, moHasAge = false, moHasSchema4 = false;
  std::int32_t miAveeRow = -1, miAgeRow = -1, miSchema4Row = -1;
  std::int16_t miAveeSheet = -1, miAgeSheet = -1, miSchema4Sheet = -1;
  const SDmrlRowList* mpRows;
  CExlSheet mSheet;
  bool moShowBook = true;
};

}  // namespace quillon
