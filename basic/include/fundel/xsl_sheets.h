// Compiled XSLT style sheets kept for repeated transformations.
//
// A cache compiles a style sheet file once and hands the compiled sheet to
// every transformation, on any thread, at once (xml/xslt.h); threads that
// want a sheet while it is being compiled wait for that compile. A sheet
// whose file has a new modification time is compiled again on its next use.
// A sheet that serves one transformation at a time (CXslTemplate::oShared)
// is kept as copies instead: a transformation takes a kept copy that no
// other one uses, or compiles another one, and gives it back when it is
// done; the file is parsed once for its copies (again when its modification
// time changed). At most two sheets are compiled at a time: compiles on more
// threads at once wait for each other inside the XML library (its
// dictionaries' lock) far longer than one after another take. The files a
// sheet imports and includes are not parsed again while theirs stay
// (xml/xslt.h). The layer's security preferences hold for every
// transformation (no file writing, no network).
//
// Each transformation loads its input with the thread's kept parser context
// (xml/kept_parser.h) and serialises its result into a buffer that the
// thread keeps for its next one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/xslt.h"

class CXslSheetCache {
 public:
  // The compiled sheet of the file taken for one transformation; a copy
  // that serves one transformation at a time is given back when the lease
  // ends.
  class CLease {
   public:
    CLease(const CLease&) = delete;
    CLease& operator=(const CLease&) = delete;
    ~CLease();
    const CXslTemplate& rGetSheet() const { return mSheet; }

   private:
    friend class CXslSheetCache;
    CLease(CXslSheetCache& cache, std::wstring stylesheet, std::filesystem::file_time_type time, bool giveBack,
           std::uint64_t generation, CXslTemplate sheet);
    CXslSheetCache& mrCache;
    std::wstring msStylesheet;
    std::filesystem::file_time_type mTime;
    bool moGiveBack;
    std::uint64_t muGeneration;
    CXslTemplate mSheet;
  };

  // The compiled sheet of the file for one transformation: the kept one,
  // else the one another thread compiles now (its compile is waited for),
  // else one compiled now (also when the file changed); for a sheet that
  // serves one transformation at a time a kept copy that no transformation
  // uses, else one compiled now. Throws 39042 when the sheet does not
  // parse, XML_E_XSLT when it is no valid style sheet; a failure is not
  // kept.
  CLease TakeSheet(const std::wstring& stylesheet);
  // Compiles the sheet and keeps it for the next transformations, unless it
  // is kept already (a compile ahead of the transformations). The same
  // failures as TakeSheet.
  void CompileAhead(const std::wstring& stylesheet);
  // Forgets every compiled sheet; a copy in use then is not kept when it is
  // given back.
  void Clear();

 private:
  struct SSheets {
    std::filesystem::file_time_type time;  // the file's time when the kept sheet was compiled
    std::optional<CXslTemplate> shared;    // the kept sheet when it serves transformations at once
    std::vector<CXslTemplate> vFree;       // else the kept copies no transformation uses
    bool oOneAtATime = false;              // the file at that time compiles to a sheet for one at a time
    std::size_t uCompiling = 0;            // compiles of the file under way
    CXmlDocument parsed;                   // the file parsed for the copies compiled from it
    std::filesystem::file_time_type parsedTime;  // the file's time when it was parsed
  };
  void Keep(const std::wstring& stylesheet, std::uint64_t generation, std::filesystem::file_time_type time,
            const CXslTemplate& sheet);
  void GiveBack(CLease& lease);
  // Keeps the file's tree for the next compiles of the same file (its
  // copies differ only in the compiled state).
  void KeepParsed(const std::wstring& stylesheet, std::uint64_t generation, std::filesystem::file_time_type time,
                  const CXmlDocument& parsed);
  void EndCompile(const std::wstring& stylesheet, std::uint64_t generation);
  std::mutex mMutex;
  std::condition_variable mChanged;  // a sheet was kept or given back, a compile ended or the cache was cleared
  static constexpr std::size_t kCompilesAtOnce = 2;
  std::size_t muCompiling = 0;       // threads compiling a sheet now
  std::map<std::wstring, SSheets> mSheets;
  std::uint64_t muGeneration = 0;  // counts the calls of Clear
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
// When result is given, it is handed the bytes of the new file once the file
// has its name, so that a caller who keeps them needs not read the file: a
// large result's own buffer, not a copy of it.
bool oTransformXSLReplacing(CXslSheetCache& sheets, const std::wstring& stylesheet, const std::wstring& xmlFile,
                            const std::vector<std::wstring>& params, const std::wstring& outFile,
                            bool keepBlanks = false,
                            const std::function<void(std::string)>& result = nullptr);
