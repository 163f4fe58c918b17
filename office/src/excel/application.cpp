/*
 * Runs the in-process application: a shared object keeps the list of open books and the active
 * one, and each driver holds its own current book beside it. Creating and opening both end in
 * Keep, which registers the book, makes it active and binds it to the driver. Saving goes through
 * oSaveBook, for either the held or the active book. oStart has to come first, since the
 * application object does not exist before it.
 */
#include "calvo/excel_application.h"

#include "dispatch/objects.h"
#include "excel/book_files.h"
#include "fundel/strings.h"

using calvo::CBookObject;
using calvo::CExcelObject;
using calvo::SBook;

namespace {

CExcelObject& rApp(IDispatch* dispatch) { return calvo::rObject<CExcelObject>(dispatch, L"The application"); }

std::wstring sFileName(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

void _ExcelApplication::SetVisible(int visible) { rApp(m_lpDispatch).oVisible = visible != 0; }
int _ExcelApplication::GetVisible() { return rApp(m_lpDispatch).oVisible ? 1 : 0; }
LONG _ExcelApplication::GetSheetsInNewWorkbook() { return rApp(m_lpDispatch).iSheetsInNewWorkbook; }

void _ExcelApplication::SetSheetsInNewWorkbook(LONG count) {
  // The count is checked before the object is touched, so a refused value leaves the setting as it
  // was.
  if (count < 1 || count > 255) throw CDispatchError(DISP_E_EXCEPTION, L"A new book has 1 to 255 sheets.");
  rApp(m_lpDispatch).iSheetsInNewWorkbook = count;
}

void _ExcelApplication::Quit() {
  CExcelObject& app = rApp(m_lpDispatch);
  // This drops only the application's shares of the books. A workbook object that is still
  // referenced keeps its SBook alive through its own shared pointer.
  app.vBooks.clear();
  app.pActive.reset();
}

std::wstring _Workbook::GetName() {
  return calvo::rObject<CBookObject>(m_lpDispatch, L"The workbook").mpBook->sName;
}

void _Workbook::Activate() {
  CBookObject& book = calvo::rObject<CBookObject>(m_lpDispatch, L"The workbook");
  book.mpApp->pActive = book.mpBook;
}

void _Workbook::SetSaved(int saved) {
  calvo::rObject<CBookObject>(m_lpDispatch, L"The workbook").mpBook->oSaved = saved != 0;
}

CExlAppl::CExlAppl() = default;

CExlAppl::~CExlAppl() {
  // A driver that was never started skips this, because Quit and GetVisible raise CDispatchError
  // without an application object. An exception leaving a destructor would terminate the process.
  if (moStarted && m_lpDispatch != nullptr) {
    // Nothing here may end the process.
    try {
      if (moQuit) {
        if (mBook.m_lpDispatch != nullptr) mBook.SetSaved(1);
        Quit();
      } else if (GetVisible() != 0) {
        calvo::ShowBooks(rApp(m_lpDispatch));
      }
    } catch (...) {
      // Nothing here may end the process (above); the application's own failures stay inside it.
    }
  }
  mBook.ReleaseDispatch();
  mWorkbooks.ReleaseDispatch();
  ReleaseDispatch();
}

bool CExlAppl::oStart() {
  // A new object starts with a count of one, and the driver takes over that reference without a
  // further AddRef.
  AttachDispatch(new CExcelObject());
  moStarted = true;
  return true;
}

namespace {

void Keep(CExlAppl& driver, COleDispatchDriver& workbooks, _Workbook& held, std::unique_ptr<ooxml::CWorkbook> book,
          std::wstring name) {
  CExcelObject& app = rApp(driver.m_lpDispatch);
  // The workbooks holder is a second counted reference to the application object itself, not a
  // separate collection. It stays empty until a first book is kept, so oActivateWindow returns
  // false before that.
  workbooks = COleDispatchDriver(static_cast<const COleDispatchDriver&>(driver));
  auto state = std::make_shared<SBook>();
  state->pBook = std::move(book);
  state->sName = std::move(name);
  app.vBooks.push_back(state);
  app.pActive = state;
  held.AttachDispatch(new CBookObject(&app, state));
}

}  // namespace

bool CExlAppl::oCreateBook(DWORD nSheets) {
  CExcelObject& app = rApp(m_lpDispatch);
  LONG remembered = GetSheetsInNewWorkbook();
  // Zero or more than 255 sheets raises here, before a book is made or a number is used up.
  SetSheetsInNewWorkbook(static_cast<LONG>(nSheets));
  auto book = calvo::Office([&] { return ooxml::CWorkbook::pCreate(static_cast<DWORD>(GetSheetsInNewWorkbook())); });
  Keep(*this, mWorkbooks, mBook, std::move(book), L"Book" + std::to_wstring(app.uNextBook++));
  SetSheetsInNewWorkbook(remembered);
  return true;
}

namespace {

bool oOpenWith(CExlAppl& driver, COleDispatchDriver& workbooks, _Workbook& held, const std::wstring& path,
               std::unique_ptr<ooxml::CWorkbook> (*open)(const std::wstring&)) {
  if (driver.m_lpDispatch == nullptr) return false;
  try {
    // The file is read while the arguments are evaluated, before Keep changes anything. A
    // COfficeError from it therefore leaves the book list, the active book and the held book
    // untouched.
    Keep(driver, workbooks, held, open(path), sFileName(path));
    return true;
  } catch (const ooxml::COfficeError&) {
    return false;
  }
}

}  // namespace

bool CExlAppl::oOpen(const std::wstring& path) {
  return oOpenWith(*this, mWorkbooks, mBook, path, ooxml::CWorkbook::pOpen);
}

bool CExlAppl::oOpenXML(const std::wstring& path) {
  return oOpenWith(*this, mWorkbooks, mBook, path, ooxml::CWorkbook::pOpenSpreadsheetXml);
}

namespace {

bool oSaveBook(SBook* book, const std::wstring& path, bool asText) {
  if (book == nullptr) return false;
  try {
    // A text export covers the first sheet only and leaves the book's name and saved flag alone,
    // as it does not replace the workbook file.
    bool ok = asText ? calvo::oWriteSheetText(book->pBook->rSheet(0), path) : book->pBook->oSave(path);
    if (ok && !asText) {
      // After saving to /data/Report.xlsx the book is called Report.xlsx, the name oActivateWindow
      // then looks for.
      book->sName = sFileName(path);
      book->oSaved = true;
    }
    return ok;
  } catch (const ooxml::COfficeError&) {
    return false;
  }
}

SBook* pHeld(_Workbook& book) {
  auto* object = dynamic_cast<CBookObject*>(book.m_lpDispatch);
  return object != nullptr ? object->mpBook.get() : nullptr;
}

}  // namespace

bool CExlAppl::oSaveAs(const std::wstring& path) { return oSaveBook(pHeld(mBook), path, false); }
bool CExlAppl::oSaveAsText(const std::wstring& path) { return oSaveBook(pHeld(mBook), path, true); }

bool CExlAppl::oSaveActiveWindowAs(const std::wstring& path) {
  auto* app = dynamic_cast<CExcelObject*>(m_lpDispatch);
  return app != nullptr && oSaveBook(app->pActive.get(), path, false);
}

bool CExlAppl::oActivateWindow(const std::wstring& name) {
  auto* app = dynamic_cast<CExcelObject*>(mWorkbooks.m_lpDispatch);
  if (app == nullptr) return false;
  for (const auto& book : app->vBooks) {
    if (sToLower(book->sName) == sToLower(name)) {
      // The earliest opened match wins. Only the active book changes; mBook stays, so oSaveAs and
      // oSaveActiveWindowAs may then write different books.
      app->pActive = book;
      return true;
    }
  }
  return false;
}

DWORD CExlAppl::uGetSheets() {
  SBook* book = pHeld(mBook);
  if (book == nullptr) throw CDispatchError(DISP_E_EXCEPTION, L"There is no workbook.");
  return book->pBook->uSheetCount();
}
