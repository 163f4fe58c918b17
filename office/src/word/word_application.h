// The document driver: one docx document opened, searched and replaced, saved.
#pragma once

#include <string>

#include "calvo/dispatch.h"

class _WordApplication : public COleDispatchDriver {
 public:
  // Closes every document without saving.
  void Quit();
};

class CWordAppl : public _WordApplication {
 public:
  CWordAppl() = default;
  CWordAppl(const CWordAppl& other) = default;
  CWordAppl& operator=(const CWordAppl& other) = default;
  ~CWordAppl();

  // Starts the application; always succeeds.
  bool oStart();
  // Opens a docx file; false when it cannot be read.
  bool oOpen(const std::wstring& path);
  // Replaces every occurrence in the body (case counts, no wrapping); true also when none was found.
  bool oFindRepl(const std::wstring& find, const std::wstring& replacement);
  // Writes the document; the old file stays when the writing fails (false).
  bool oSaveAs(const std::wstring& path);

 private:
  bool moStarted = false;
  COleDispatchDriver mDocuments;
  COleDispatchDriver mDocument;
};
