// XSLT transformations into files, with style sheets compiled per call or
// kept in a cache.
#include "fundel/xsl_sheets.h"

#include <fcntl.h>
#include <unistd.h>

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
                               bool giveBack, std::uint64_t generation, CXslTemplate sheet)
    : mrCache(cache),
      msStylesheet(std::move(stylesheet)),
      mTime(time),
      moGiveBack(giveBack),
      muGeneration(generation),
      mSheet(std::move(sheet)) {}

CXslSheetCache::CLease::~CLease() { mrCache.GiveBack(*this); }

CXslSheetCache::CLease CXslSheetCache::TakeSheet(const std::wstring& stylesheet) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(sUtf16ToUtf8(stylesheet), error);
  std::uint64_t generation = 0;
  CXmlDocument parsed;  // the file parsed at this time before, if it was
  {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
      generation = muGeneration;
      auto found = mSheets.find(stylesheet);
      const bool known = !error && found != mSheets.end() && found->second.time == time;
      if (known && found->second.shared)
        return CLease(*this, stylesheet, time, false, generation, *found->second.shared);
      if (known && !found->second.vFree.empty()) {
        CXslTemplate sheet = std::move(found->second.vFree.back());
        found->second.vFree.pop_back();
        return CLease(*this, stylesheet, time, true, generation, std::move(sheet));
      }
      // A compile under way is waited for unless the file is known to give
      // a sheet for one transformation at a time.
      const bool waitForCompile =
          found != mSheets.end() && found->second.uCompiling > 0 && !(known && found->second.oOneAtATime);
      if (!waitForCompile && muCompiling < kCompilesAtOnce) break;
      mChanged.wait(lock);
    }
    ++muCompiling;
    SSheets& sheets = mSheets[stylesheet];
    ++sheets.uCompiling;
    if (!error && sheets.parsed && sheets.parsedTime == time) parsed = sheets.parsed;
  }
  // Compiled outside the lock: the transformations that have a sheet go on.
  struct SCompileTurn {
    CXslSheetCache& cache;
    const std::wstring& stylesheet;
    std::uint64_t generation;
    ~SCompileTurn() { cache.EndCompile(stylesheet, generation); }
  } turn{*this, stylesheet, generation};
  if (!parsed) parsed = LoadSheet(stylesheet, true);
  CXslTemplate sheet(parsed);
  if (!error) {
    if (!sheet.oShared()) KeepParsed(stylesheet, generation, time, parsed);
    Keep(stylesheet, generation, time, sheet);
  }
  return CLease(*this, stylesheet, time, !error && !sheet.oShared(), generation, std::move(sheet));
}

void CXslSheetCache::Keep(const std::wstring& stylesheet, std::uint64_t generation,
                          std::filesystem::file_time_type time, const CXslTemplate& sheet) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (generation != muGeneration) return;
  SSheets& sheets = mSheets[stylesheet];
  // A sheet of an older file than the kept one's is not kept.
  if (sheets.time > time && (sheets.shared || sheets.oOneAtATime)) return;
  if (sheets.time != time) {
    sheets.shared.reset();
    sheets.vFree.clear();
    sheets.time = time;
  }
  sheets.oOneAtATime = !sheet.oShared();
  if (sheet.oShared()) sheets.shared = sheet;
}

void CXslSheetCache::KeepParsed(const std::wstring& stylesheet, std::uint64_t generation,
                                std::filesystem::file_time_type time, const CXmlDocument& parsed) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (generation != muGeneration) return;
  SSheets& sheets = mSheets[stylesheet];
  sheets.parsed = parsed;
  sheets.parsedTime = time;
}

void CXslSheetCache::EndCompile(const std::wstring& stylesheet, std::uint64_t generation) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    --muCompiling;
    auto found = mSheets.find(stylesheet);
    if (generation == muGeneration && found != mSheets.end()) --found->second.uCompiling;
  }
  mChanged.notify_all();
}

void CXslSheetCache::GiveBack(CLease& lease) {
  if (!lease.moGiveBack) return;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (lease.muGeneration != muGeneration) return;
    auto found = mSheets.find(lease.msStylesheet);
    // A copy of the file as it was before the kept sheet's time goes.
    if (found == mSheets.end() || found->second.time != lease.mTime || !found->second.oOneAtATime) return;
    found->second.vFree.push_back(std::move(lease.mSheet));
  }
  mChanged.notify_all();
}

void CXslSheetCache::CompileAhead(const std::wstring& stylesheet) { const CLease lease = TakeSheet(stylesheet); }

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
