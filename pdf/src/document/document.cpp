// The document writer: construction and deletion, settings, registries and
// the thread-to-source map.
#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/language.h"
#include "fundel/logging.h"
#include "fundel/machine.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "fundel/threads.h"
#include "images/image.h"
#include "images/pictures_in_making.h"
#include "library/globals.h"
#include "library/messages.h"
#include "win/module.h"

namespace {
// Holds the state of a PDF document while threads lay out its sources: it numbers and owns pages,
// contents, patterns and links, and maps each registered thread to its source. The add methods
// share one document lock and draw object numbers under a second lock. A worker calls AddThread
// before its source and DeleteThread after it, which set and clear this pointer, one per thread.
// Page numbers of linked files are reserved as empty contents and filled in later.
thread_local CPDFMain* gpCFolivoCurrentDoc = nullptr;

CCritSectObj& rCFolivoDocLock() { return rSGetFolivoGlobals().mCSDocument; }

std::string sFolivoSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// True for "/..." and for any ".." part.
bool oFolivoLeavesFolder(const std::string& path) {
  if (!path.empty() && path[0] == '/') return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

double dFolivoAtLeastZero(double value) { return value < 0.0 ? 0.0 : value; }
}  // namespace

CPDFSource::CPDFSource(CPDFMain& doc, const std::string& file)
    : mrCDoc(doc), msFile(file), mSPageSize(doc.rSGetPageSize()), mSDimParam(doc.rSGetDimParam()) {}

CPDFMain::CPDFMain() : mdPrintDate(dGetNowUTC()), mpPicturesInMaking(std::make_unique<CFolivoPicturesInMaking>()) {
  gpCFolivoCurrentDoc = this;
}

// The file is closed unfinished when still open; then the run state and
// the registries go, page-number lists last.
CPDFMain::~CPDFMain() {
  EndPicturesAhead();
  // fclose still writes what the buffer holds; the buffer is a member, so it outlives this body.
  if (mpFile) std::fclose(mpFile);
  mpFile = nullptr;
  mThreadSources.clear();
  for (CPDFSource* source : mvSources) delete source;
  mvSources.clear();
  for (auto& entry : mFileLinks) delete entry.second;
  for (auto& entry : mAttaches) delete entry.second;
  // These maps only look objects up: pCAddPattern puts a pattern in the map and in mvPatterns, and
  // the list deletes it. Deleting through both would free it twice.
  mImages.clear();
  mFonts.clear();
  mPatterns.clear();
  for (CPDFObjPattern* pattern : mvPatterns) delete pattern;
  for (CPDFObj* image : mvImages) delete image;
  for (CPDFObjFont* font : mvFonts) delete font;
  for (CPDFObjPage* page : mvPages) delete page;
  for (CPDFObj* object : mvObjects) delete object;
  for (CPDFObjContent* master : mvMasters) delete master;
  for (CPDFObjBase* op : mvPageNumOps) delete op;
  mParsedStyles.clear();
  if (gpCFolivoCurrentDoc == this) gpCFolivoCurrentDoc = nullptr;
}

CPDFMain* CPDFMain::pCGetCurrentDoc() { return gpCFolivoCurrentDoc; }

// Deletes one document at a time on a thread of its own: a second call first waits for the
// deletion before it, and a null doc only waits.
void CPDFMain::DeleteAside(std::unique_ptr<CPDFMain> doc) {
  static std::atomic<bool> deletedAside{false};
  if (!doc && !deletedAside) return;  // nothing to wait for
  // The destructor runs on another thread and sees that thread's pointer, so this one must be
  // cleared here.
  if (doc && gpCFolivoCurrentDoc == doc.get()) gpCFolivoCurrentDoc = nullptr;
  // Made at the first deletion, so it goes before what the documents used
  // (a static object ends in the reverse order of its making).
  static std::mutex guard;
  static std::future<void> deletion;
  deletedAside = true;
  std::lock_guard<std::mutex> lock(guard);
  // Waiting on the future joins its thread too.
  if (deletion.valid()) deletion.get();
  if (!doc) return;
  try {
    // A large document's memory goes back to the system once it is freed.
    deletion = std::async(std::launch::async, [owned = std::move(doc)]() mutable {
      owned.reset();
      oReturnFreedHeap();
    });
  } catch (const std::system_error&) {  // no thread: the document went with the failed start
  }
}

void CPDFMain::SetLogging(CLoggingBase* logger, const std::string& prefix) {
  mpCLogger = logger;
  msLogPrefix = prefix;
}

void CPDFMain::SetPageSize(DWORD width, DWORD height) {
  mSPageSize.uWidth = std::min<DWORD>(width, 14400);
  mSPageSize.uHeight = std::min<DWORD>(height, 14400);
}

// Positions count from the page's foot. A page of 595 by 842 gets a body of 535 by 752 with its
// top at 792, so the body ends at 40, above the footer at 25; the header is at 825. Pages smaller
// than the margins get 0, not a negative size.
void CPDFMain::SetStandardDims(const SMediaBox& size, SDimParam& dims) {
  const double w = size.uWidth;
  const double h = size.uHeight;
  dims.dBodyWidth = dFolivoAtLeastZero(w - 60);
  dims.dBodyHeight = dFolivoAtLeastZero(h - 90);
  dims.dHeaderY = dFolivoAtLeastZero(h - 17);
  dims.dFooterY = 25;
  dims.dHeaderFontSize = 10;
  dims.dLeftMargin = 30;
  dims.dBodyTop = dFolivoAtLeastZero(h - 50);
}

void CPDFMain::SetStandardSizeParams() { SetStandardDims(mSPageSize, mSDimParam); }

std::uint64_t CPDFMain::uGetNextObjNum() {
  // A lock of its own: numbers are drawn with the document lock held and also without it, as when
  // a page is written.
  CCritSect lock(&rSGetFolivoGlobals().mCSObjectNumber);
  return ++muLastObjNum;
}

CPDFObjContent* CPDFMain::pCAddMaster() {
  CCritSect lock(&rCFolivoDocLock());
  mvMasters.push_back(new CPDFObjContent(uGetNextObjNum()));
  return mvMasters.back();
}

CPDFObjPageNum* CPDFMain::pCAddMasterPageNum(const CPDFObjPage* page) {
  CCritSect lock(&rCFolivoDocLock());
  auto* master = new CPDFObjPageNum(uGetNextObjNum(), page);
  mvMasters.push_back(master);
  return master;
}

// Reserves an empty content for a linked file's page number. uAddAttach must already have recorded
// the link with its page shown, otherwise the result is null and nothing is added.
CPDFObjPageNum* CPDFMain::pCAddLinkPageField(const CPDFObjPage* page, std::uint64_t linkNum, double right,
                                              double top) {
  CCritSect lock(&rCFolivoDocLock());
  const bool shows = std::any_of(mFileLinks.begin(), mFileLinks.end(), [linkNum](const auto& entry) {
    return entry.second->uNum == linkNum && entry.second->oShowPage;
  });
  if (!shows) return nullptr;
  auto* content = new CPDFObjPageNum(uGetNextObjNum(), page);
  mvMasters.push_back(content);
  mvLinkPageFields.push_back({content, linkNum, right, top});
  return content;
}

// Run it when first pages and page numbers are settled and before the contents are packed. Widths
// are in thousandths of the font size: two digits of 500 at size 10 take 10 points, so the text
// starts 10 left of dRight, 9.2 below dTop. The text stays open; SPackBody closes it.
void CPDFMain::FillLinkPageFields(double fontSize, const CPDFObjFont* font) {
  std::map<std::uint64_t, const CPDFObjPage*> firstPages;
  for (const auto& entry : mFileLinks) firstPages[entry.second->uNum] = entry.second->pCFirstPage;
  for (const SLinkPageField& field : mvLinkPageFields) {
    const CPDFObjPage* target = firstPages[field.uLinkNum];
    if (!target) continue;
    const std::string number = std::to_string(target->uGetPageNum());
    double width = 0;
    for (const char c : number) width += font->uGetCharWidth(static_cast<unsigned char>(c));
    field.pCContent->StartText(fontSize, font, fontSize * 1.15);
    field.pCContent->SetTextPosAbs(field.dRight - width * fontSize / 1000, field.dTop - 0.92 * fontSize);
    field.pCContent->AddText(number, false);
  }
}

CPDFObj* CPDFMain::pCAddObj() {
  CCritSect lock(&rCFolivoDocLock());
  mvObjects.push_back(new CPDFObj(uGetNextObjNum()));
  return mvObjects.back();
}

CPDFObj* CPDFMain::pCAddObjResource(DWORD resource, DWORD length1) {
  CCritSect lock(&rCFolivoDocLock());
  mvObjects.push_back(new CPDFObjResourceStream(uGetNextObjNum(), resource, length1));
  return mvObjects.back();
}

CPDFObjPage* CPDFMain::pCAddPage(const SMediaBox* size) {
  CCritSect lock(&rCFolivoDocLock());
  mvPages.push_back(new CPDFObjPage(this, uGetNextObjNum(), size));
  return mvPages.back();
}

std::size_t CPDFMain::uGetPageCount() const {
  CCritSect lock(&rCFolivoDocLock());
  return mvPages.size();
}

// Takes bytes from a shared limit without a lock: a failed exchange reloads held, and the limit is
// tested again. With a limit of 100 and 80 held, 20 fits and 21 does not.
bool CPDFMain::oReserveBodyAhead(std::uint64_t bytes) {
  std::uint64_t held = muBodiesAheadBytes.load();
  do {
    if (held + bytes > muBodiesAheadLimit) return false;
  } while (!muBodiesAheadBytes.compare_exchange_weak(held, held + bytes));
  return true;
}

// A placeholder wins over the name. Otherwise the image folder is tried, then the alternative one;
// when neither has the file, the name comes back without a folder, so a result does not prove that
// the file exists.
std::string CPDFMain::sGetFullImageName(const std::string& name, const std::string& placeholder) const {
  if (!placeholder.empty()) return msDummyPath.empty() ? placeholder : msDummyPath + "/" + placeholder;
  const std::string copy = sFolivoSlashes(name);
  if (msImagePath.empty() || (!copy.empty() && copy[0] == '/')) return copy;
  std::string candidate = msImagePath + "/" + copy;
  if (oFileExist(candidate)) return candidate;
  if (!msImagePathAlt.empty()) {
    candidate = msImagePathAlt + "/" + copy;
    if (oFileExist(candidate)) return candidate;
  }
  return copy;
}

// created is only ever set to true, so the caller clears it first. The index is the list's size
// after adding: it starts at 1, matches the /P names in the pages tree and leaves 0 to mean not
// found in uGetPatternIndex.
CPDFObjPattern* CPDFMain::pCAddPattern(const std::string& definition, bool& created) {
  CCritSect lock(&rCFolivoDocLock());
  auto found = mPatterns.find(definition);
  if (found != mPatterns.end()) return found->second;
  auto* pattern = new CPDFObjPattern(*this);
  mvPatterns.push_back(pattern);
  pattern->SetIndex(static_cast<DWORD>(mvPatterns.size()));
  mPatterns[definition] = pattern;
  created = true;
  return pattern;
}

DWORD CPDFMain::uGetPatternIndex(const std::string& definition) const {
  CCritSect lock(&rCFolivoDocLock());
  auto found = mPatterns.find(definition);
  return found != mPatterns.end() ? found->second->uGetPatIndex() : 0;
}

// File links and attachments are numbered separately, each from 1, and a repeated name gets its
// first number back. Once one link to a file shows the page, the record keeps that.
std::size_t CPDFMain::uAddAttach(const SLink& link) {
  CCritSect lock(&rCFolivoDocLock());
  if (link.oIsFileLink) {
    auto found = mFileLinks.find(link.sName);
    if (found != mFileLinks.end()) {
      found->second->oShowPage = found->second->oShowPage || link.oShowPage;
      return found->second->uNum;
    }
    auto* record = new SPageLink{mFileLinks.size() + 1, nullptr, link.oShowPage};
    mFileLinks[link.sName] = record;
    return record->uNum;
  }
  auto found = mAttaches.find(link.sName);
  if (found != mAttaches.end()) return found->second->uNum;
  const std::string relative = sFolivoSlashes(link.sRelPath);
  std::string full;
  if (relative.empty())
    full = msImagePath;
  else if (!oFolivoLeavesFolder(relative))
    full = msImagePath + "/" + relative;
  auto* record = new SAttachLink{mAttaches.size() + 1, link.sName, full};
  mAttaches[link.sName] = record;
  return record->uNum;
}

CPDFSource* CPDFMain::pCAddSource(const std::string& file) {
  auto* source = new CPDFSource(*this, file);
  CCritSect lock(&rCFolivoDocLock());
  AddSource(source);
  return source;
}

void CPDFMain::ClearSources() {
  // Sources and the thread map go under one lock, so no lookup in between finds a deleted source.
  CCritSect lock(&rCFolivoDocLock());
  for (CPDFSource* source : mvSources) delete source;
  mvSources.clear();
  mThreadSources.clear();
  muSourcesDone = 0;
}

// Must run on the worker itself: the map's key and the current-document pointer both belong to the
// calling thread.
void CPDFMain::AddThread(CPDFSource* source) {
  {
    CCritSect lock(&rCFolivoDocLock());
    mThreadSources[uGetCurrentThreadId()] = source;
  }
  gpCFolivoCurrentDoc = this;
}

void CPDFMain::DeleteThread() {
  {
    CCritSect lock(&rCFolivoDocLock());
    mThreadSources.erase(uGetCurrentThreadId());
  }
  if (gpCFolivoCurrentDoc == this) gpCFolivoCurrentDoc = nullptr;
}

// Null on a thread that AddThread has not registered; sGetCurrFile then gives a dash.
CPDFSource* CPDFMain::pCGetSource() const {
  CCritSect lock(&rCFolivoDocLock());
  auto found = mThreadSources.find(uGetCurrentThreadId());
  return found != mThreadSources.end() ? found->second : nullptr;
}

std::string CPDFMain::sGetCurrFile() const {
  const CPDFSource* source = pCGetSource();
  return source ? source->rsGetFile() : "-";
}

void CPDFMain::LogIntern(const std::string& text) const {
  // sGetCurrFile takes this lock again below, so its own thread must be able to enter it twice.
  CCritSect lock(&rCFolivoDocLock());
  if (!mpCLogger) return;
  HINSTANCE module = GetModuleHandleA(gpcDllNameFolivo);
  mpCLogger->WriteLine(sGetErrorTextA(module, eGetBasicLanguage(), folivo_msg::kPDF, msLogPrefix, sGetCurrFile(), text));
}

void CPDFMain::NoteMissingChar(char32_t code) {
  const std::string file = sGetCurrFile();
  CCritSect lock(&rCFolivoDocLock());
  mMissingChars[file].insert(code);
}

std::map<std::string, std::set<char32_t>> CPDFMain::mGetMissingChars() const {
  CCritSect lock(&rCFolivoDocLock());
  return mMissingChars;
}
