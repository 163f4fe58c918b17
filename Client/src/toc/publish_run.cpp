// The publishing worker's thread body: the server prepares the publication,
// its transfer files and review forms are fetched, the documents and
// graphics are copied from the local cache, and the result goes to the
// viewer run or to the program the user chooses.
#include <filesystem>
#include <memory>

#include "fundel/dates.h"
#include "fundel/exception.h"
#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "junctor/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"
#include "quillon/server/call_context.h"
#include "quillon/server/export_calls.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/server_calls.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "quillon/toc/publish_worker.h"
#include "quillon/operations/tool_functions.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace quillon {

// Both functions are defined in publish_worker.cpp and declared here by hand, so a change to
// either signature has to be made in both places.
void OpenPublishResult(const std::wstring& file, const std::wstring& folder, const std::wstring& program);
void StartViewerRun(const std::wstring& jobFolder, QWidget* owner, int kind);

namespace fs = std::filesystem;

namespace {

void ErrorBox(MsgId id, const std::wstring& p1 = {}) { iAskFromWorker(ask_kind::kOk, id, p1, {}, {}, {}); }

// The frame writes its answer through the pointer to the local flag. The report must therefore be
// finished when ReportToFrame returns, and a frame that writes nothing counts as not cancelled.
bool oCancelled() {
  bool cancelled = false;
  ReportToFrame(kReportCancelQuery, &cancelled);
  return cancelled;
}

// Accepts both separators: "out/sub\book.htm" gives "book.htm". A path without a separator is
// returned whole, and one ending in a separator gives an empty name.
std::wstring sName(const std::wstring& path) {
  const std::size_t at = path.find_last_of(L"\\/");
  return at == std::wstring::npos ? path : path.substr(at + 1);
}

// What the server answered; freed with the run.
struct SPrepared {
  SPrepared() = default;
  // Copying is ruled out because the destructor frees the raw lists below; a second copy would
  // free them again.
  SPrepared(const SPrepared&) = delete;
  SPrepared& operator=(const SPrepared&) = delete;
  ~SPrepared() {
    FreeRpcStringList(mpTransfers);
    FreeRpcStringList(mpReviews);
    FreeRpcFileRefs(mpDocuments);
    FreeRpcFileRefs(mpGraphics);
    RpcFreeValue(mpIds);
  }
  std::wstring msResult;
  SStringList* mpTransfers = nullptr;
  SStringList* mpReviews = nullptr;
  SFileRefList* mpDocuments = nullptr;
  SFileRefList* mpGraphics = nullptr;
  SIdIntListList* mpIds = nullptr;
};

std::vector<std::wstring> vTexts(const SStringList* list) {
  std::vector<std::wstring> texts;
  for (std::int32_t i = 0; list != nullptr && i < list->miCount; ++i) texts.push_back(rpcmain::sTextOf(list->pItems()[i]));
  return texts;
}

// A null list counts as empty here, so the loops that run up to this count never reach pItems() on
// a null pointer.
std::int32_t iCount(const SFileRefList* list) { return list != nullptr ? list->miCount : 0; }

// One pass over a publication. oRun calls the steps in order and each one stops the run by
// returning false; mReply, filled by oPrepare, feeds the later steps. The worker is held by
// reference and must outlive this object, which Run ensures by owning it until its own end.
class CPublishRun {
 public:
  explicit CPublishRun(CThreadPublishTOC& worker) : mWorker(worker) {}
  // True when the worker is handed over to the viewer run.
  bool oRun();

 private:
  bool oPrepare();
  bool oTransfer();
  bool oFetchReviews();
  bool oCopyAll(bool workingCopies);
  bool oChooseVersions(bool& workingCopies);
  bool oFinish();

  CThreadPublishTOC& mWorker;
  SPrepared mReply;
};

bool CPublishRun::oPrepare() {
  SPublishRequest request{mWorker.miTocId, mWorker.miPubId, iDocLanguage(), rActiveLabel().miId,
                          static_cast<std::int32_t>(mWorker.muRunFlags | kRunAlways),
                          static_cast<std::int32_t>(mWorker.muFolderOptions), nullptr, iGetDeltaUTC()};
  // Single file ids are passed only when there is no table of contents (miTocId is 0); otherwise
  // the list is empty. The array must live until the server call below returns, because the
  // request only points into it.
  const CRpcIntArray ids(mWorker.miTocId == 0 ? mWorker.mvFileIds : std::vector<int>{});
  request.mpFileIds = const_cast<SIntList*>(ids.pList());
  ReportToFrame(kReportRestartBar, nullptr);
  ReportToFrame(kReportInfoLine, sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kPreparingPublication}));
  const bool prepared = oRpcCollectTocFiles(rSession(), request, mWorker.mvsDocEndings, mWorker.mvsGraphicEndings,
                                            mReply.msResult, mReply.mpTransfers, mReply.mpReviews, mReply.mpDocuments,
                                            mReply.mpGraphics, mReply.mpIds);
  // A successful call with an empty result name still ends the run, since oFinish needs that name
  // for the viewer's main entry or for the program to open.
  return prepared && !mReply.msResult.empty();
}

// Downloads each (local name, server name) pair below the folder in the
// transfer mode given; after a cancel the server's files not yet fetched are
// deleted when deleteRest.
bool oDownloadPairs(const std::vector<std::wstring>& pairs, const std::wstring& folder, int mode, bool deleteRest) {
  CPathsBelow paths(folder);
  // The list alternates local and server names, so i moves by two. The test on i + 1 ignores a
  // last name that has no partner.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    ReportToFrame(kReportNextStep, pairs[i]);
    // The local name comes from the server's answer, so it is resolved through CPathsBelow, which
    // refuses a path leading out of the folder and creates missing sub-folders.
    const std::optional<std::wstring> local = paths.oPath(pairs[i], true);
    if (!local) {
      ErrorBox(fundel_msg::kFileCannotSaved, pairs[i]);
      return false;
    }
    if (!oRpcDownloadFile(local->c_str(), pairs[i + 1].c_str(), mode, false)) return false;
    if (oCancelled()) {
      ErrorBox(junctor_msg::kPublicationCanceled);
      // The pair at i has just been fetched, so deletion starts at the next one. With six strings
      // and a cancel after the first pair, rest is 2 and then 4, and the server files at 3 and 5
      // are deleted; the first failed deletion ends the loop.
      for (std::size_t rest = i + 2; deleteRest && rest + 1 < pairs.size(); rest += 2)
        if (!oRpcDeleteServerFile(rSession(), pairs[rest + 1].c_str(), false)) break;
      return false;
    }
  }
  return true;
}

bool CPublishRun::oTransfer() {
  const std::vector<std::wstring> pairs = vTexts(mReply.mpTransfers);
  // The step count takes the number of strings, not of pairs; uPublishSteps halves it.
  DWORD steps = uPublishSteps(static_cast<std::size_t>(iCount(mReply.mpDocuments)),
                              static_cast<std::size_t>(iCount(mReply.mpGraphics)), pairs.size());
  ReportToFrame(kReportStepCount, &steps);
  ReportToFrame(kReportMainText, sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kTransferringFile}));
  return oDownloadPairs(pairs, mWorker.msTargetFolder, 2, true);
}

bool CPublishRun::oFetchReviews() {
  // Without the review flag this step counts as done, so oRun goes on. An empty review list also
  // succeeds, and then no IPR folder is created.
  if ((mWorker.muRunFlags & kRunReviewForms) == 0) return true;
  const std::vector<std::wstring> pairs = vTexts(mReply.mpReviews);
  const std::wstring folder =
      mWorker.msTargetFolder + (mWorker.miKind == kPubViewer ? L"/Publisher_Tmp/Input" : L"") + L"/IPR";
  if (!pairs.empty()) CreatePath(folder);
  return oDownloadPairs(pairs, folder, 0, false);
}

bool CPublishRun::oChooseVersions(bool& workingCopies) {
  // Set before any question, so the branch that only informs the user leaves it false and oCopyAll
  // does not ask the cache for working copies.
  workingCopies = false;
  if (oServerVersionsOnly(mWorker.miKind, mWorker.miFormat, mWorker.muPubFlags)) {
    iAskFromWorker(ask_kind::kOk, ask_kind::kInformation, quillon_msg::kChoosenPublicationServerVersionsFiles, {}, {}, {}, {});
    return true;
  }
  std::vector<DWORD> documents, graphics;
  for (std::int32_t i = 0; i < iCount(mReply.mpDocuments); ++i)
    documents.push_back(static_cast<DWORD>(mReply.mpDocuments->pItems()[i].miFileId));
  for (std::int32_t i = 0; i < iCount(mReply.mpGraphics); ++i)
    graphics.push_back(static_cast<DWORD>(mReply.mpGraphics->pItems()[i].miFileId));
  // The wording depends on miPubId: 0 asks about checking the changed versions, any other value
  // about publishing them. A false return ends the run before anything is copied.
  return oAskUseCheckedOut(mWorker.miPubId == 0 ? quillon_msg::kWantCheckChangedVersionsChecked : quillon_msg::kWantPublishChangedVersionsChecked, documents, graphics, workingCopies);
}

// One reference: its target below the folder, the cached copy copied over it.
bool oCopyReference(CLocalCache& cache, CPathsBelow& paths, bool document, const SFileRef& ref, bool workingCopies) {
  const std::wstring name = rpcmain::sTextOf(ref.mpwName);
  const std::wstring alternative = rpcmain::sTextOf(ref.mpwText3);
  ReportToFrame(kReportNextStep, name);
  // The alternative name, if there is one, decides where the file lands, while the cache is still
  // searched by the original name. Up-steps are cut out first because oPath refuses any ".." part:
  // "..\pics\a.png" lands in pics/a.png below the folder.
  const std::optional<std::wstring> target = paths.oPath(sWithoutUpSteps(alternative.empty() ? name : alternative), true);
  if (!target) {
    ErrorBox(fundel_msg::kFileCannotSaved, alternative.empty() ? name : alternative);
    return false;
  }
  const DWORD fileId = static_cast<DWORD>(ref.miFileId);
  // Copy number 3 is asked for only if the user wanted working copies and this very file is
  // checked out; every other file uses 0, so one publication can mix both.
  const int copy = workingCopies && cache.oIsCheckedOut(document, fileId) ? 3 : 0;
  const std::wstring source = cache.sGetCachePath(document, name, fileId, static_cast<DWORD>(ref.miLanguage), copy);
  // An empty source path counts as a failed copy and leaves the target alone. Errors are returned
  // in the code, not thrown, so the caller can try a second time.
  const auto copied = [&] {
    std::error_code error;
    return !source.empty() && fs::copy_file(source, *target, fs::copy_options::overwrite_existing, error);
  };
  bool done = copied();
  if (!done) {
    // A read-only file of the same name is made writable and overwritten.
    std::error_code error;
    // If the target does not exist, this call sets the error and the second copy is skipped, so
    // the retry only concerns a file already there.
    fs::permissions(*target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    done = !error && copied();
  }
  if (!done) {
    ErrorBox(fundel_msg::kFileCannotSaved, *target);
    return false;
  }
  // The cancel is looked at after the copy, so the file just copied stays in the folder.
  if (oCancelled()) {
    ErrorBox(junctor_msg::kPublicationCanceled);
    return false;
  }
  return true;
}

}  // namespace

bool oCopyPublicationFiles(CLocalCache& cache, const SFileRefList* documents, const SFileRefList* graphics,
                           const std::wstring& folder, bool workingCopies) {
  ReportToFrame(kReportMainText, sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kCopyingFile}));
  // One CPathsBelow serves documents and graphics alike, so a sub-folder shared by many files is
  // resolved and created once.
  CPathsBelow paths(folder);
  bool copied = true;
  // The flag in the loop condition stops at the first failure; the graphics loop is then not
  // entered either.
  for (std::int32_t i = 0; copied && i < iCount(documents); ++i)
    copied = oCopyReference(cache, paths, true, documents->pItems()[i], workingCopies);
  for (std::int32_t i = 0; copied && i < iCount(graphics); ++i)
    copied = oCopyReference(cache, paths, false, graphics->pItems()[i], workingCopies);
  // Reached after a failed or cancelled copy too, so the cache is saved on each of these ways out.
  cache.oSave();
  return copied;
}

namespace {

bool CPublishRun::oCopyAll(bool workingCopies) {
  std::wstring folder = mWorker.msTargetFolder;
  if (mWorker.miKind == kPubViewer) {
    folder += L"/Input";
    CreatePath(folder);
  }
  return oCopyPublicationFiles(gLocalCache, mReply.mpDocuments, mReply.mpGraphics, folder, workingCopies);
}

// True is returned only when the viewer run has been started. All other endings return false, even
// a successful one, and Run then closes the progress window itself.
bool CPublishRun::oFinish() {
  if (mWorker.miKind == kPubViewer) {
    if (!oSetPubInfoMainToc(mWorker.msTargetFolder, sName(mReply.msResult))) return false;
    if (mWorker.miTocId != 0) {
      // The progress window is closed here because Run sends its own closing report only when oRun
      // returns false.
      ReportToFrame(kReportCloseProgress, nullptr);
      StartViewerRun(mWorker.msTargetFolder, mWorker.mpParentWnd, mWorker.oIsCheckRun() ? kRunCheck : kRunRelease);
      return true;
    }
  }
  SResultProgram choice{L"", mWorker.miKind, mWorker.miFormat};
  // The choice is handed over by address and read on the next line, so the frame has to fill it
  // before the report returns. An empty program means that nothing is opened.
  ReportToFrame(kReportOpenWithChoice, &choice);
  if (!choice.msProgram.empty()) OpenPublishResult(mReply.msResult, mWorker.msTargetFolder, choice.msProgram);
  return false;
}

bool CPublishRun::oRun() {
  try {
    if (!oPrepare() || !oTransfer() || !oFetchReviews()) return false;
    SFileSet set(mReply.mpDocuments, mReply.mpGraphics, mReply.mpIds);
    // The file set must be reserved before the versions are chosen and copied; if that fails, the
    // run ends with nothing copied from the cache.
    if (!gLocalCache.oReserveFileSet(set, 0)) return false;
    bool workingCopies = false;
    if (!oChooseVersions(workingCopies) || !oCopyAll(workingCopies)) return false;
    return oFinish();
  } catch (const CVXExceptionW& e) {
    ErrorBox(fundel_msg::kFreeText, e.sGetMsg(static_cast<DWORD>(eGetUserLanguage())));
    return false;
  }
}

}  // namespace

int CThreadPublishTOC::Run() {
  // The worker owns itself from here on and is deleted when Run returns, whatever the outcome.
  // Nobody may use the pointer after the thread has started.
  std::unique_ptr<CThreadPublishTOC> self(this);
  if (!CPublishRun(*this).oRun()) ReportToFrame(kReportCloseProgress2, nullptr);
  return 0;
}

}  // namespace quillon
