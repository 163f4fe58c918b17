// The objects behind the drivers' IDispatch pointers.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "calvo/dispatch.h"
#include "ooxml/document.h"
#include "ooxml/package.h"
#include "ooxml/workbook.h"

namespace calvo {

class CDispatchObject : public IDispatch {
 public:
  ULONG AddRef() override { return ++muRefs; }
  ULONG Release() override {
    ULONG left = --muRefs;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> muRefs{1};
};

struct SBook {
  std::unique_ptr<ooxml::CWorkbook> pBook;
  std::wstring sName;
  bool oSaved = false;
};

class CExcelObject : public CDispatchObject {
 public:
  std::vector<std::shared_ptr<SBook>> vBooks;
  std::shared_ptr<SBook> pActive;
  bool oVisible = false;
  LONG iSheetsInNewWorkbook = 1;
  DWORD uNextBook = 1;
};

class CBookObject : public CDispatchObject {
 public:
  CBookObject(CExcelObject* app, std::shared_ptr<SBook> book) : mpApp(app), mpBook(std::move(book)) { mpApp->AddRef(); }
  ~CBookObject() override { mpApp->Release(); }
  CExcelObject* mpApp;
  std::shared_ptr<SBook> mpBook;
};

class CSheetObject : public CDispatchObject {
 public:
  CSheetObject(std::shared_ptr<SBook> book, DWORD index) : mpBook(std::move(book)), muIndex(index) {}
  ooxml::CSheet& rSheet() { return mpBook->pBook->rSheet(muIndex); }
  std::shared_ptr<SBook> mpBook;
  DWORD muIndex;
  bool moEnableAutoFilter = false;
};

class CRangeObject : public CDispatchObject {
 public:
  CRangeObject(CSheetObject* sheet, const ooxml::SRect& rect) : mpSheet(sheet), mRect(rect) { mpSheet->AddRef(); }
  ~CRangeObject() override { mpSheet->Release(); }
  CSheetObject* mpSheet;
  ooxml::SRect mRect;
};

class CWordObject : public CDispatchObject {
 public:
  bool oQuit = false;
};

class CDocumentObject : public CDispatchObject {
 public:
  std::unique_ptr<ooxml::CDocument> pDocument;
  bool oSaved = false;
};

// The object behind a holder, or a CDispatchError when it holds none of that kind.
template <class T>
T& rObject(IDispatch* dispatch, const wchar_t* what) {
  T* object = dynamic_cast<T*>(dispatch);
  if (object == nullptr) throw CDispatchError(DISP_E_EXCEPTION, std::wstring(what) + L" is missing.");
  return *object;
}

// Runs an operation of the office layer, its failures raised as CDispatchError.
template <class F>
auto Office(F&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const ooxml::COfficeError& error) {
    throw CDispatchError(DISP_E_EXCEPTION, error.rsText());
  }
}

// Called with a written book file when a visible book is shown; replaceable by tests.
using PFN_SHOW_BOOK = void (*)(const std::wstring& path);
extern PFN_SHOW_BOOK gpfnShowBook;
void ShowBooks(CExcelObject& app);

}  // namespace calvo
