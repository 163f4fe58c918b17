// The workbook driver: an in-process spreadsheet application holding one
// workbook, created or opened from a file, saved as a workbook or as text.
#pragma once

#include <string>

#include "calvo/dispatch.h"

// The application object.
class _ExcelApplication : public COleDispatchDriver {
 public:
  // Visible books are shown in the desktop's spreadsheet program when their driver ends without quitting.
  void SetVisible(int visible);
  int GetVisible();
  LONG GetSheetsInNewWorkbook();
  void SetSheetsInNewWorkbook(LONG count);
  // Closes every book without saving.
  void Quit();
};

// One workbook of the application.
class _Workbook : public COleDispatchDriver {
 public:
  // The book's name: its file name, "Book1", "Book2", ... for a new one.
  std::wstring GetName();
  void Activate();
  void SetSaved(int saved);
};

class CExlAppl : public _ExcelApplication {
 public:
  CExlAppl();
  CExlAppl(const CExlAppl& other) = default;
  CExlAppl& operator=(const CExlAppl& other) = default;
  // When started and quitting: discards the book and quits; a visible book of a driver
  // that does not quit is written into a new private folder and opened with the desktop's program.
  ~CExlAppl();

  // Starts the application; always succeeds.
  bool oStart();
  void SetQuit(bool quit) { moQuit = quit; }
  // A new book of nSheets sheets (the application's setting is kept). Raises CDispatchError.
  bool oCreateBook(DWORD nSheets);
  // Opens an xlsx file; false when it cannot be read (the held book is unchanged).
  bool oOpen(const std::wstring& path);
  // Opens an XML Spreadsheet 2003 file; false for other files.
  bool oOpenXML(const std::wstring& path);
  // Writes the book; the old file stays when the writing fails (false).
  bool oSaveAs(const std::wstring& path);
  // The first sheet as tab-separated displayed texts, Latin-1, CR LF.
  bool oSaveAsText(const std::wstring& path);
  // As oSaveAs, for the application's active book.
  bool oSaveActiveWindowAs(const std::wstring& path);
  // Makes the book of that name (without case) the active one; false when there is none.
  bool oActivateWindow(const std::wstring& name);
  // The number of sheets of the book; raises CDispatchError without a book.
  DWORD uGetSheets();
  _Workbook& rCGetBook() { return mBook; }

 private:
  bool moStarted = false;
  bool moQuit = true;
  COleDispatchDriver mWorkbooks;
  _Workbook mBook;
};
