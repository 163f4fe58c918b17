// What the PDF transformation of a run's modules is handed: the edition's
// style sheet, the work folder and the compiled sheets.
#pragma once

#include <memory>
#include <string>

#include "fundel/xsl_sheets.h"

// What the modules' PDF transformation of one edition reads: the edition's
// style sheet (absolute, language filled in), the run's work folder and the
// compiled style sheets, shared by the pool's threads. Set before the pool
// starts, then only read (the cache serves any thread).
struct SPdfTransformContext {
  std::wstring msStyleSheet;
  std::wstring msPathWork;
  std::shared_ptr<CXslSheetCache> mpSheets = std::make_shared<CXslSheetCache>();
};

class CMod;

// One module's PDF transformation as an item of the worker pool.
struct SPdfTransformJob {
  CMod* pModule = nullptr;
  const SPdfTransformContext* pContext = nullptr;
};
