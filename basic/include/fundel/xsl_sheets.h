// Compiled XSLT style sheets kept for repeated transformations.
//
// A cache compiles a style sheet file once and hands the compiled sheet to
// every caller, on any thread; each transformation has its own processor, so
// the sheets are only read while they are shared. A sheet whose file has a
// new modification time is compiled again on its next use. The layer's
// security preferences hold for every transformation (no file writing, no
// network).
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "xml/xslt.h"

class CXslSheetCache {
 public:
  // The compiled sheet of the file (compiled now when it is not kept or its
  // file changed). Throws 39042 when the sheet does not parse, XML_E_XSLT
  // when it is no valid style sheet; a failure is not kept.
  CXslTemplate GetSheet(const std::wstring& stylesheet);
  // Forgets every compiled sheet.
  void Clear();

 private:
  struct SSheet {
    std::filesystem::file_time_type time;
    CXslTemplate sheet;
  };
  std::mutex mMutex;
  std::map<std::wstring, SSheet> mSheets;
};

// oTransformXSLWithParams (xml_dom.h) with the style sheet from the cache.
bool oTransformXSLWithParams(CXslSheetCache& sheets, const std::wstring& stylesheet, const std::wstring& xmlFile,
                             const std::vector<std::wstring>& params, const std::wstring& outFile);
