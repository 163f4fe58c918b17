// Compiled XSLT style sheets kept for repeated transformations.
//
// A cache compiles a style sheet file and keeps the compiled sheet for the
// next transformation, on any thread. A compiled sheet serves one
// transformation at a time: two transformations at once with one compiled
// sheet of the XSLT library now and then printed a wrong result (a
// reference's name without its number). A transformation takes a kept sheet that no other one uses, or
// compiles another copy when all are in use, and gives it back when it is
// done; so there are at most as many copies as transformations ran at once.
// (The XPath evaluation of the XML library reorders a compiled union's
// branches in place, so a compiled sheet cannot be shared.) At most two
// sheets are compiled at a time: compiles on more threads at once wait for
// each other inside the XML library (its dictionaries' lock) far longer than
// one after another take; a transformation that waits for a compile turn
// takes a copy another one gave back meanwhile. While copies are compiled
// ahead (CompileAhead), a transformation that finds none free waits for the
// next one given back or made instead of compiling one itself: a compile
// takes as long as several transformations, and the transformation would
// wait for it alone. A sheet whose file has a new modification time is
// compiled again on its next use. The file is parsed once for its copies
// (again when its modification time changed), and the files it imports and
// includes are not parsed again while theirs stay (xml/xslt.h).
// The layer's security preferences hold for every transformation (no file
// writing, no network). Threads that find a sheet kept do not wait for each
// other's transformations.
//
// Each transformation loads its input with the thread's kept parser context
// (xml/kept_parser.h) and serialises its result into a buffer that the
// thread keeps for its next one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/xslt.h"

class CXslSheetCache {
 public:
  // A compiled sheet of the file taken for one transformation: no other
  // transformation of the cache uses it until it is given back, when the
  // lease ends.
  class CLease {
   public:
    CLease(const CLease&) = delete;
    CLease& operator=(const CLease&) = delete;
    ~CLease();
    const CXslTemplate& rGetSheet() const { return mSheet; }

   private:
    friend class CXslSheetCache;
    CLease(CXslSheetCache& cache, std::wstring stylesheet, std::filesystem::file_time_type time, bool keep,
           std::uint64_t generation, CXslTemplate sheet);
    CXslSheetCache& mrCache;
    std::wstring msStylesheet;
    std::filesystem::file_time_type mTime;
    bool moKeep;
    std::uint64_t muGeneration;
    CXslTemplate mSheet;
  };

  // A compiled sheet of the file for one transformation: a kept one that no
  // transformation uses, else one compiled now (also when the file
  // changed), after the compile of another thread (whose end, or a copy
  // given back, it waits for); while copies are compiled ahead, the next
  // copy given back or made. Throws 39042 when the sheet does not parse, XML_E_XSLT when it
  // is no valid style sheet; a failure is not kept.
  CLease TakeSheet(const std::wstring& stylesheet);
  // Compiles copies of the sheet until the cache has made that many (at
  // least one, those in use and those another thread compiles now counted)
  // and keeps them for the next transformations, each free as soon as it is
  // made (a compile ahead of the transformations); stops when the cache is
  // cleared or a transformation took a copy (a compile takes as long as
  // several transformations: one begun then would be ready when most of
  // them are done). Several threads may call it at once. The same failures
  // as TakeSheet.
  void CompileAhead(const std::wstring& stylesheet, std::size_t copies = 1);
  // Forgets every compiled sheet; a sheet in use then is not kept when it
  // is given back.
  void Clear();

 private:
  struct SSheets {
    std::filesystem::file_time_type time;
    std::vector<CXslTemplate> vFree;  // compiled copies no transformation uses
    std::size_t uCopies = 0;          // copies made since the last Clear
    std::size_t uCompiling = 0;       // copies being compiled now
    std::size_t uInUse = 0;           // kept copies lent out now
    std::size_t uTaken = 0;           // copies lent to transformations since the last Clear
    bool oAhead = false;              // copies were asked for ahead since the last Clear
    CXmlDocument parsed;              // the file parsed for the copies compiled from it
    std::filesystem::file_time_type parsedTime;  // the file's time when it was parsed
  };
  // Under the lock: whether the transformation that finds no free copy
  // waits for one that is in use or being compiled rather than compile one.
  static bool oWaitForCopy(const SSheets& sheets, std::filesystem::file_time_type time);
  // A kept free copy (unless compile), else a copy compiled in this
  // thread's turn.
  CLease Take(const std::wstring& stylesheet, bool compile);
  void GiveBack(CLease& lease);
  // Keeps the file's tree for the next compiles of the same file (its
  // copies differ only in the compiled state).
  void KeepParsed(const std::wstring& stylesheet, std::uint64_t generation, std::filesystem::file_time_type time,
                  const CXmlDocument& parsed);
  void EndCompile(const std::wstring& stylesheet, std::uint64_t generation, bool made, bool taken);
  std::mutex mMutex;
  std::condition_variable mChanged;  // a copy was given back, a compile ended or the cache was cleared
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
