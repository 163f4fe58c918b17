// XSLT transformations into files, with style sheets compiled per call or
// kept in a cache.
#include "fundel/xsl_sheets.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "files/file_system.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/xml_dom.h"
#include "win/utf8.h"
#include "xml/kept_parser.h"

namespace {

[[noreturn]] void ThrowParseError(const CXmlDocument& doc, const std::wstring& file, bool wide) {
  if (wide) XMLThrowParserErrorW(doc, file);
  XMLThrowParserErrorA(doc, sToString(file));
}

[[noreturn]] void ThrowWriteError(const std::wstring& file, bool wide) {
  if (wide) throw CVXExceptionW(fundel_msg::kFileCannotSaved, file, eLogError);
  throw CVXExceptionA(fundel_msg::kFileCannotSaved, sToString(file), eLogError);
}

CXmlDocument LoadSheet(const std::wstring& stylesheet, bool wide) {
  CXmlDocument style = pCXMLCreateInstanceW();
  style.SetResolveExternals(true);
  if (!style.load(stylesheet)) ThrowParseError(style, stylesheet, wide);
  return style;
}

CXslTemplate CompileSheet(const std::wstring& stylesheet, bool wide) { return CXslTemplate(LoadSheet(stylesheet, wide)); }

// Writes the bytes as the file's content (made or emptied first), in one
// write for any usual size.
bool oWriteFile(const std::string& bytes, const std::string& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = fundel::iWriteAll(fd, bytes) == 0;
  return ::close(fd) == 0 && written;
}

// Writes the UTF-8 bytes (without mark); throws 39018 in the caller's width.
void WriteUtf8File(const std::string& bytes, const std::wstring& file, bool wide) {
  if (!oWriteFile(bytes, sUtf16ToUtf8(file))) ThrowWriteError(file, wide);
}

// The bytes into a temporary file beside the target, moved over it.
bool oReplaceByMove(const std::string& bytes, const std::string& target) {
  const std::string temp = target + "." + std::to_string(static_cast<unsigned long>(::getpid())) + "." +
                           std::to_string(static_cast<unsigned long>(::gettid())) + ".tmp";
  if (oWriteFile(bytes, temp) && oMoveFileOver(temp, target)) return true;
  ::unlink(temp.c_str());
  return false;
}

// The bytes as the target's new file, whole before it has the target's
// name; throws 39018 (wide).
void ReplaceUtf8File(const std::string& bytes, const std::wstring& file) {
  ENamelessReplace replaced = eReplaceByNamelessFile(file, [&](int fd) {
    if (fundel::iWriteAll(fd, bytes) != 0) ThrowWriteError(file, true);
    return true;
  });
  if (replaced == ENamelessReplace::eNotHere)
    replaced = oReplaceByMove(bytes, sUtf16ToUtf8(file)) ? ENamelessReplace::eDone : ENamelessReplace::eFailed;
  if (replaced != ENamelessReplace::eDone) ThrowWriteError(file, true);
}

// The result bytes of this thread's last transformation, kept for its next
// one unless they grew large.
thread_local std::string gtsOutput;
constexpr std::size_t kMaxKeptOutput = 16u * 1024u * 1024u;

class CKeptOutput {
 public:
  CKeptOutput() = default;
  CKeptOutput(const CKeptOutput&) = delete;
  CKeptOutput& operator=(const CKeptOutput&) = delete;
  ~CKeptOutput() {
    if (gtsOutput.capacity() > kMaxKeptOutput) std::string().swap(gtsOutput);
  }
  std::string& rBytes() { return gtsOutput; }
  // The bytes for a caller to keep: the buffer itself when it would not be
  // kept for the next transformation and they fill most of it, else a copy
  // of its bytes.
  std::string sTakeBytes() {
    if (gtsOutput.capacity() > kMaxKeptOutput && gtsOutput.size() >= gtsOutput.capacity() / 2)
      return std::move(gtsOutput);
    return gtsOutput;
  }
};

// Loads the input (with the thread's kept parser context), transforms it
// and leaves the UTF-8 result in bytes; false when the sheet ended it. The
// input tree is freed before the rest of the result is serialised, and a
// sheet that marks where its result may be written out has it written and
// freed in parts while it runs: a large module's input and result trees
// need not live beside each other whole.
bool oTransformInto(const CXslTemplate& sheet, const std::wstring& xmlFile, const std::vector<std::wstring>& params,
                    bool wide, std::string& bytes, bool keepBlanks = false) {
  CXslProcessor proc = sheet.createProcessor();
  {
    CXmlDocument input = pCXMLCreateInstanceW();
    input.SetValidateOnParse(false);
    input.SetProhibitDTD(false);
    input.SetPreserveWhiteSpace(keepBlanks);
    bool loaded = false;
    {
      CXmlKeptParser kept;
      loaded = input.load(xmlFile);
    }
    if (!loaded) ThrowParseError(input, xmlFile, wide);
    proc.SetInput(input);
  }
  for (std::size_t i = 0; i + 1 < params.size(); i += 2) proc.AddParameter(params[i], params[i + 1], L"");
  // Room for a result as large as the input is taken at once (its pages
  // are touched only as the result fills them): a large result is then not
  // copied each time its buffer would double, with the old copy beside the
  // new one while the input tree is still alive.
  std::error_code unknown;
  const std::uintmax_t inputSize = std::filesystem::file_size(sUtf16ToUtf8(xmlFile), unknown);
  if (!unknown && inputSize < bytes.max_size()) bytes.reserve(static_cast<std::size_t>(inputSize));
  return proc.transformInto(bytes);
}

bool oApplySheet(const CXslTemplate& sheet, const std::wstring& xmlFile, const std::vector<std::wstring>& params,
                 const std::wstring& outFile, bool wide) {
  CKeptOutput output;
  if (!oTransformInto(sheet, xmlFile, params, wide, output.rBytes())) return false;
  WriteUtf8File(output.rBytes(), outFile, wide);
  return true;
}

}  // namespace

CXslSheetCache::CLease::CLease(CXslSheetCache& cache, std::wstring stylesheet, std::filesystem::file_time_type time,
                               bool keep, std::uint64_t generation, CXslTemplate sheet)
    : mrCache(cache),
      msStylesheet(std::move(stylesheet)),
      mTime(time),
      moKeep(keep),
      muGeneration(generation),
      mSheet(std::move(sheet)) {}

CXslSheetCache::CLease::~CLease() { mrCache.GiveBack(*this); }

CXslSheetCache::CLease CXslSheetCache::TakeSheet(const std::wstring& stylesheet) { return Take(stylesheet, false); }

bool CXslSheetCache::oWaitForCopy(const SSheets& sheets, std::filesystem::file_time_type time) {
  // Only copies of the file as it is now are waited for: each in use or
  // being compiled comes back with a wake-up.
  return sheets.oAhead && sheets.time == time && sheets.uInUse + sheets.uCompiling > 0;
}

CXslSheetCache::CLease CXslSheetCache::Take(const std::wstring& stylesheet, bool compile) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(sUtf16ToUtf8(stylesheet), error);
  std::uint64_t generation = 0;
  CXmlDocument parsed;  // the file parsed at this time before, if it was
  {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
      generation = muGeneration;
      auto found = mSheets.find(stylesheet);
      const bool known = !error && found != mSheets.end();
      if (!compile && known && found->second.time == time && !found->second.vFree.empty()) {
        SSheets& sheets = found->second;
        CXslTemplate sheet = std::move(sheets.vFree.back());
        sheets.vFree.pop_back();
        ++sheets.uInUse;
        ++sheets.uTaken;
        return CLease(*this, stylesheet, time, true, generation, std::move(sheet));
      }
      const bool waitForCopy = !compile && known && oWaitForCopy(found->second, time);
      if (!waitForCopy && muCompiling < kCompilesAtOnce) break;
      mChanged.wait(lock);
    }
    ++muCompiling;
    SSheets& sheets = mSheets[stylesheet];
    ++sheets.uCompiling;
    if (!error && sheets.parsed && sheets.parsedTime == time) parsed = sheets.parsed;
  }
  // Compiled outside the lock: the transformations that have a sheet go on,
  // and give theirs back to the ones waiting.
  struct SCompileTurn {
    CXslSheetCache& cache;
    const std::wstring& stylesheet;
    std::uint64_t generation;
    bool oMade = false;
    bool oTaken = false;
    ~SCompileTurn() { cache.EndCompile(stylesheet, generation, oMade, oTaken); }
  } turn{*this, stylesheet, generation};
  if (!parsed) {
    parsed = LoadSheet(stylesheet, true);
    if (!error) KeepParsed(stylesheet, generation, time, parsed);
  }
  CXslTemplate sheet(parsed);
  turn.oMade = !error;
  turn.oTaken = !compile;
  return CLease(*this, stylesheet, time, !error, generation, std::move(sheet));
}

void CXslSheetCache::KeepParsed(const std::wstring& stylesheet, std::uint64_t generation,
                                std::filesystem::file_time_type time, const CXmlDocument& parsed) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (generation != muGeneration) return;
  SSheets& sheets = mSheets[stylesheet];
  sheets.parsed = parsed;
  sheets.parsedTime = time;
}

void CXslSheetCache::EndCompile(const std::wstring& stylesheet, std::uint64_t generation, bool made, bool taken) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    --muCompiling;
    auto found = mSheets.find(stylesheet);
    if (generation == muGeneration && found != mSheets.end()) {
      SSheets& sheets = found->second;
      --sheets.uCompiling;
      if (made) {
        ++sheets.uCopies;
        ++sheets.uInUse;
        if (taken) ++sheets.uTaken;
      }
    }
  }
  mChanged.notify_all();
}

void CXslSheetCache::GiveBack(CLease& lease) {
  if (!lease.moKeep) return;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (lease.muGeneration != muGeneration) return;
    SSheets& sheets = mSheets[lease.msStylesheet];
    --sheets.uInUse;
    if (sheets.time != lease.mTime && !sheets.vFree.empty() && sheets.time > lease.mTime) {
      // A copy of an older file than the kept ones' is not kept.
    } else {
      // The copies compiled from the file as it was before go.
      if (sheets.time != lease.mTime) {
        sheets.vFree.clear();
        sheets.time = lease.mTime;
      }
      sheets.vFree.push_back(std::move(lease.mSheet));
    }
  }
  mChanged.notify_all();
}

void CXslSheetCache::CompileAhead(const std::wstring& stylesheet, std::size_t copies) {
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    generation = muGeneration;
    mSheets[stylesheet].oAhead = true;
  }
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      // Cleared meanwhile: the transformations are over.
      if (muGeneration != generation) return;
      const SSheets& sheets = mSheets[stylesheet];
      if (sheets.uCopies + sheets.uCompiling >= std::max<std::size_t>(copies, 1)) return;
      // The transformations have begun: a copy begun now would be ready
      // when most of them are done.
      if (sheets.uTaken > 0) return;
    }
    const CLease lease = Take(stylesheet, true);
  }
}

void CXslSheetCache::Clear() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mSheets.clear();
    ++muGeneration;
  }
  mChanged.notify_all();
}

bool oTransformXSLWithParams(const std::wstring& stylesheet, const std::wstring& xmlFile,
                             const std::vector<std::wstring>& params, const std::wstring& outFile) {
  return oApplySheet(CompileSheet(stylesheet, true), xmlFile, params, outFile, true);
}
bool oTransformXSLWithParams(const std::string& stylesheet, const std::string& xmlFile,
                             const std::vector<std::string>& params, const std::string& outFile) {
  std::vector<std::wstring> wide;
  for (const auto& p : params) wide.push_back(sToWString(p));
  return oApplySheet(CompileSheet(sToWString(stylesheet), false), sToWString(xmlFile), wide, sToWString(outFile), false);
}
bool oTransformXSLWithParams(CXslSheetCache& sheets, const std::wstring& stylesheet, const std::wstring& xmlFile,
                             const std::vector<std::wstring>& params, const std::wstring& outFile) {
  const CXslSheetCache::CLease lease = sheets.TakeSheet(stylesheet);
  return oApplySheet(lease.rGetSheet(), xmlFile, params, outFile, true);
}
bool oTransformXSLReplacing(CXslSheetCache& sheets, const std::wstring& stylesheet, const std::wstring& xmlFile,
                            const std::vector<std::wstring>& params, const std::wstring& outFile, bool keepBlanks,
                            const std::function<void(std::string)>& result) {
  CKeptOutput output;
  {
    const CXslSheetCache::CLease lease = sheets.TakeSheet(stylesheet);
    if (!oTransformInto(lease.rGetSheet(), xmlFile, params, true, output.rBytes(), keepBlanks)) return false;
  }
  ReplaceUtf8File(output.rBytes(), outFile);
  if (result) result(output.sTakeBytes());
  return true;
}
