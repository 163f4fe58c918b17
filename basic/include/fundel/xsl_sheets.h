// Compiled XSLT style sheets kept for repeated transformations.
//
// A cache compiles a style sheet file once and hands the compiled sheet to
// every caller, on any thread; each transformation has its own processor, so
// the sheets are only read while they are shared. A sheet whose file has a
// new modification time is compiled again on its next use. The layer's
// security preferences hold for every transformation (no file writing, no
// network). Threads that find a sheet kept do not wait on each other.
//
// Each transformation loads its input with the thread's kept parser context
// (xml/kept_parser.h) and serialises its result into a buffer that the
// thread keeps for its next one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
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
  std::shared_mutex mMutex;
  std::map<std::wstring, SSheet> mSheets;
};

// oTransformXSLWithParams (xml_dom.h) with the style sheet from the cache.
bool oTransformXSLWithParams(CXslSheetCache& sheets, const std::wstring& stylesheet, const std::wstring& xmlFile,
                             const std::vector<std::wstring>& params, const std::wstring& outFile);

// The same, the result taking the place of the output file: it is a new
// file, written whole before it gets the name, so the name never stands for
// a part of it. A transformation that fails or that the sheet ends leaves
// the old file as it was; the old file is removed just before the new one
// gets its name (as a move over it would), and a failure then (39018) may
// leave neither. The new file has no name while it is written (O_TMPFILE)
// where the file system makes such files, else it is a temporary file
// beside the target ("<target>.<pid>.<thread>.tmp", removed on failure).
// With keepBlanks the input keeps its texts of white space only (the blank
// between two inline elements).
// When result is given, it is told the bytes of the new file once the file
// has its name, so that a caller who reads them needs not read the file.
bool oTransformXSLReplacing(CXslSheetCache& sheets, const std::wstring& stylesheet, const std::wstring& xmlFile,
                            const std::vector<std::wstring>& params, const std::wstring& outFile,
                            bool keepBlanks = false,
                            const std::function<void(std::string_view)>& result = nullptr);
