// CParserBase: kit options, the parse itself and the error handler.
#include <filesystem>
#include <memory>
#include <mutex>

#include "fundel/convert.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "parse_isolation.h"
#include "parsimo/parser.h"
#include "win/utf8.h"

namespace {

const char kNoValidation[] = "will parse without validation";
const wchar_t kNoValidationW[] = L"will parse without validation";
const char kPrologOmitted[] = "prolog can't be omitted";
const wchar_t kPrologOmittedW[] = L"prolog can't be omitted";

// A path as the file system sees it: "/" separators, absolute, normalised.
std::string sFileSystemPath(std::string utf8) {
  for (char& c : utf8)
    if (c == '\\') c = '/';
  if (utf8.empty()) return utf8;
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(utf8), ec);
  if (ec) return utf8;
  return path.lexically_normal().string();
}

std::string sFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string("/") : folder;
}

// The message with the "will parse without validation" rule applied; false
// when the event is to be ignored.
template <class S, class C>
bool oApplyValidationRule(S& message, const C* phrase, bool bValidation) {
  if (message.size() < 29) return true;
  const std::size_t at = message.find(phrase);
  if (at == S::npos) return true;
  if (!bValidation) return false;
  message.resize(at);
  return true;
}

struct SErrorVerdict {
  bool bIgnored;
  bool bDeferred;
};

// Stores the message as the pending error of its width. The parser reports a
// missing document type declaration in two messages, "prolog can't be
// omitted ..." and then "... will parse without validation"; the first is
// held without halting so that the pair is judged by the second.
template <class E, class S, class C>
SErrorVerdict StoreError(std::unique_ptr<E>& pending, S message, const C* prolog, const C* phrase,
                         bool bValidation, bool bPrologHeld) {
  TrimBlanks(message, true);
  const SErrorVerdict verdict{!oApplyValidationRule(message, phrase, bValidation),
                              message.find(prolog) != S::npos};
  if (verdict.bIgnored) {
    if (bPrologHeld) pending.reset();
  } else {
    pending = std::make_unique<E>(fundel_msg::kParserError, message, eLogError);
  }
  return verdict;
}

}  // namespace

CParserBase::CParserBase(bool bSGML)
    : mbSGML(bSGML), mpCKitOwner(parsimo_detail::pCMakeKit()), mCKit(*mpCKitOwner) {
  // Only files below the search directories can be read; the document's and
  // the catalogues' folders are added as search directories.
  mCKit.setOption(ParserEventGeneratorKit::restrictFileReading);
}

CParserBase::~CParserBase() {
  // A kit's message reporter flushes, when it goes, the library's one
  // standard error stream, which every kit shares: the kit goes under the
  // parse lock, as kits are made and parses run, so that no two threads
  // flush that stream at once.
  std::lock_guard<std::recursive_mutex> guard(parsimo_detail::rParseLock());
  mpCKitOwner.reset();
}

void CParserBase::AllowFolder(const std::string& folder) {
  for (const std::string& dir : mlsAllowedDirs)
    if (dir == folder) return;
  mlsAllowedDirs.push_back(folder);
  mCKit.setOption(ParserEventGeneratorKit::addSearchDir, mlsAllowedDirs.back().c_str());
}

void CParserBase::AddKitOption(ParserEventGeneratorKit::OptionWithArg option, std::string utf8) {
  utf8 = sFileSystemPath(utf8);
  if (option == ParserEventGeneratorKit::addSearchDir) {
    AllowFolder(utf8);
    return;
  }
  AllowFolder(sFolderOf(utf8));
  mlsKitArgs.push_back(std::move(utf8));
  mCKit.setOption(option, mlsKitArgs.back().c_str());
}

void CParserBase::AddCatalog(const char* path) {
  AddKitOption(ParserEventGeneratorKit::addCatalog, sLatin1ToUtf8(path ? path : ""));
}
void CParserBase::AddCatalog(const wchar_t* path) {
  AddKitOption(ParserEventGeneratorKit::addCatalog, sUtf16ToUtf8(path ? path : L""));
}
void CParserBase::AddSearchDir(const char* dir) {
  AddKitOption(ParserEventGeneratorKit::addSearchDir, sLatin1ToUtf8(dir ? dir : ""));
}
void CParserBase::AddSearchDir(const wchar_t* dir) {
  AddKitOption(ParserEventGeneratorKit::addSearchDir, sUtf16ToUtf8(dir ? dir : L""));
}

void CParserBase::RunParse(const std::string& utf8File) {
  std::string file = sFileSystemPath(utf8File);
  AllowFolder(sFolderOf(file));
  parsimo_detail::RunIsolated([&] {
    char* files[1] = {file.data()};
    std::unique_ptr<EventGenerator> generator(mCKit.makeEventGenerator(1, files));
    mpCGenerator = generator.get();
    generator->inhibitMessages(true);
    if (mbWide)
      mpCErrorW.reset();
    else
      mpCErrorA.reset();
    mbPrologDeferred = false;
    try {
      generator->run(*this);
    } catch (...) {
      mpCGenerator = nullptr;
      throw;
    }
    mpCGenerator = nullptr;
  });
}

void CParserBase::Parse(const char* file, const char* displayName) {
  mbWide = false;
  const std::string name = file ? file : "";
  RunParse(sLatin1ToUtf8(name));
  if (!mpCErrorA) return;
  // The parser names the file by its full path; messages name it as given.
  std::string message = sFindReplConst(mpCErrorA->rsGetParam1(),
                                                      sUtf8ToLatin1(sFileSystemPath(sLatin1ToUtf8(name))).c_str(),
                                                      name.c_str());
  if (displayName) message = sFindReplConst(message, name.c_str(), displayName);
  mpCErrorA->SetParam1(message);
  throw CVXExceptionA(*mpCErrorA);
}

void CParserBase::Parse(const wchar_t* file, const wchar_t* displayName) {
  mbWide = true;
  const std::wstring name = file ? file : L"";
  RunParse(sUtf16ToUtf8(name));
  if (!mpCErrorW) return;
  std::wstring message = sFindReplConst(
      mpCErrorW->rsGetParam1(), sUtf8ToUtf16(sFileSystemPath(sUtf16ToUtf8(name))).c_str(), name.c_str());
  if (displayName) message = sFindReplConst(message, name.c_str(), displayName);
  mpCErrorW->SetParam1(message);
  throw CVXExceptionW(*mpCErrorW);
}

void CParserBase::error(const ErrorEvent& event) {
  const SErrorVerdict verdict =
      mbWide ? StoreError(mpCErrorW, sConvertW(event.message), kPrologOmittedW, kNoValidationW, mbValidation,
                          mbPrologDeferred)
             : StoreError(mpCErrorA, sConvertA(event.message), kPrologOmitted, kNoValidation, mbValidation,
                          mbPrologDeferred);
  mbPrologDeferred = verdict.bDeferred;
  if (verdict.bIgnored || verdict.bDeferred) return;
  if (mpCGenerator) mpCGenerator->halt();
}
