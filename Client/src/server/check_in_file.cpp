// iCheckInFile: one local file through the server's check-in transaction,
// with the graphics a document references.
#include <algorithm>
#include <cwctype>

#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "junctor/message_ids.h"
#include "junctor/name_checks.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/call_context.h"
#include "quillon/server/check_in.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/server/export_calls.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/file_transfer.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "rpcmain/free.h"

namespace {

// An id of 0 or below, such as the -1 for a name without a language part, falls back to the chosen
// document language.
std::int32_t iImportLanguage(const std::wstring& name) {
  const std::int32_t named = iLanguageOfFileName(name);
  return named > 0 ? named : iDocLanguage();
}

constexpr std::int32_t kWorkflowIcon = 374, kLanguageSyncIcon = 1028, kMissingIcon = 364;
// These states arrive in the miId of the list items that the parse call returns.
constexpr std::int32_t kGraphicDeactivated = 2, kGraphicOtherLanguage = 1, kGraphicNew = 0;
constexpr std::int32_t kParseCancelled = 2;
// Both are masks on miNumber4 of the end result. The carried bits go into the flags of the next
// file in the run.
constexpr std::int32_t kEndNotCheckedIn = 0x800, kEndCarried = 0x30;
constexpr int kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerYesAll = 10, kAnswerOkAll = 11,
              kAnswerNoAll = 12;

std::wstring sText(DWORD id, const std::wstring& p1 = {}) {
  return sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{id}, p1);
}
void Report(DWORD code, DWORD id, const std::wstring& p1 = {}) { ReportToFrame(code, sText(id, p1)); }
void Report(DWORD code) { ReportToFrame(code, nullptr); }

std::wstring sLower(std::wstring text) {
  // Changes only the letters A to Z, so the result does not depend on the locale.
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c + 32 : c; });
  return text;
}

// A name with a ".." step, by either separator.
bool oHasParentStep(const std::wstring& name) {
  // Compares whole steps between separators: "a/../b" is caught, while "a..b/c" passes.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of(L"/\\", start);
    if (name.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start) == L"..") return true;
    if (end == std::wstring::npos) return false;
    start = end + 1;
  }
}

std::wstring sJoin(const std::vector<std::wstring>& names) {
  std::wstring joined;
  for (const std::wstring& name : names) joined += (joined.empty() ? L"" : L", ") + name;
  return joined;
}

// The path of a graphic below the graphics folder, "\" steps as "/".
std::wstring sGraphicPath(const std::wstring& folder, const std::wstring& name) {
  std::wstring path = folder + L"/" + name;
  std::replace(path.begin(), path.end(), L'\\', L'/');
  return path;
}

// A question with Yes / Yes for all / No / No for all / Cancel and its
// standing answer; false when cancelled.
bool oAskForAll(bool& ask, bool& answer, DWORD title, DWORD text, const std::wstring& p1, std::int32_t icon) {
  // After an answer "for all", ask is false and the standing answer serves the later files without
  // a question.
  if (!ask) return true;
  const int reply = iAskFromWorker(ask_kind::kYesAllNoAllCancel, MsgId{title}, sText(text, p1), icon);
  // Cancel leaves both the question and the standing answer as they were.
  if (reply == kAnswerCancel) return false;
  answer = reply == kAnswerYes || reply == kAnswerYesAll;
  if (reply == kAnswerYesAll || reply == kAnswerNoAll) ask = false;
  return true;
}

// The server's transaction of one check-in; abandoned (ended without commit)
// unless committed, also when an exception passes.
class CCheckInTransaction {
 public:
  CCheckInTransaction() = default;
  ~CCheckInTransaction() { Abandon(); }
  CCheckInTransaction(const CCheckInTransaction&) = delete;
  CCheckInTransaction& operator=(const CCheckInTransaction&) = delete;
  SContextHandle& rHandle() { return mHandle; }
  // Clearing the handle makes a second call do nothing, so an explicit Abandon and the destructor
  // together end the transaction once.
  void Abandon() {
    if (mHandle.oIsNull()) return;
    SCheckInResult ignored{};
    // This also runs from the destructor, where an exception that got out would end the program.
    try {
      oRpcCheckInEnd(mHandle, false, false, ignored);
    } catch (...) {
      // The transaction is being abandoned: the server drops it with the context handle.
    }
    RpcFreeValue(ignored.mpIds);
    mHandle = SContextHandle{};
  }
  // Passes the result through, so a caller can abandon and return in one statement.
  std::int32_t iAbandon(std::int32_t result) {
    Abandon();
    return result;
  }

 private:
  SContextHandle mHandle{};
};

struct SGraphic {
  std::int32_t iState;
  std::wstring sName;
};

// Checks in one file. The answers, field lists and folders live in the request, which outlasts
// this object, so a run over several files asks and fetches them once. Methods return kCheckInDone
// to go on, kCheckInSkipped to give up this file or kCheckInStopRun to end the run. The
// transaction is a member, so any return before the commit abandons it through its destructor.
class CCheckIn {
 public:
  // Dereferences mpFile, so the caller must have ruled out null, as iCheckInFile does.
  CCheckIn(SCheckInRequest& request, bool silent) : mr(request), mF(*request.mpFile), mbSilent(silent) {}
  std::int32_t iRun(const std::wstring& displayName, const std::wstring& localPath, std::int32_t language,
                    bool forceLanguageSync, bool parseOption);

 private:
  std::int32_t iMetadataOfFile(std::int32_t language);
  void AskWorkflow(const std::wstring& localName, bool& cancelled);
  std::int32_t iGraphics(const SIdNameList* list, std::int32_t language, const std::wstring& localPath);
  std::int32_t iGraphic(const SGraphic& graphic, bool last, std::int32_t language, bool& copyMetadata);
  std::int32_t iCommit();
  bool oDocuments() const { return mF.mbDocuments; }

  SCheckInRequest& mr;
  SCheckInFile& mF;
  bool mbSilent;
  CCheckInTransaction mTransaction;
};

// Fills the file's metadata from the answers kept in the request. The user is asked when there is
// no confirmed answer yet or when the answer was to be asked again for each file.
std::int32_t CCheckIn::iMetadataOfFile(std::int32_t language) {
  if (!mr.mbMainFieldsFetched) {
    if (!oRpcGetMetaFields(mF.mSession, oDocuments(), false, mr.mpMainFields)) return kCheckInSkipped;
    mr.mbMainFieldsFetched = true;
  }
  if (!mr.mbMainAnswered || mr.mbMainAgain) {
    SMetaValuesRequest ask;
    ask.mbMoreFilesFollow = mr.mbMoreFilesFollow;
    ask.mbDocument = oDocuments();
    ask.mbAgain = mr.mbMainAgain;
    ask.msFileName = rpcmain::sTextOf(mF.mpwLocalFileName);
    ask.miLanguage = language;
    ask.mpFields = mr.mpMainFields;
    ask.mpValues = &mr.mvMainValues;
    int original = 0;
    // A new file has miTempVersion 0, so no original is looked up and the file id is 0. If the
    // lookup fails or gives 0, the temporary version itself serves as id.
    const bool found = mF.miTempVersion != 0 &&
                       oRpcGetOriginalId(mF.mSession, SFileKey{oDocuments(), mF.miTempVersion}, original) && original != 0;
    const std::int32_t fileId = found ? original : mF.miTempVersion;
    std::wstring& field1 = oDocuments() ? mr.msDocumentField1 : mr.msGraphicField1;
    if (!oAskMetaValues(ask, oDocuments(), fileId, mF.mSession.miProjectId, mbSilent, field1)) return kCheckInStopRun;
    if (!mr.mbMainAnswered) {
      mr.mbMainAnswered = ask.mbConfirmed;
      // Set by the first confirmed answer alone; later rounds leave the choice as it is.
      if (ask.mbConfirmed) mr.mbMainAgain = ask.mbAgain;
    }
  }
  SetCheckInFileMetadata(mF, mr.mpMainFields, mr.mvMainValues);
  return kCheckInDone;
}

void CCheckIn::AskWorkflow(const std::wstring& localName, bool& cancelled) {
  const std::int32_t level = oDocuments() ? mr.mpRights->miDocuments : mr.mpRights->miGraphics;
  // The question needs a project with workflow, a new file and a rights level of at most 1. The
  // level 6 that ResetUserRights sets therefore skips it.
  if (!(mr.mpProject->miOptions1 & kProjectHasWorkflow) || mF.miTempVersion != 0 || level > 1) return;
  cancelled = !oAskForAll(mr.mbAskWorkflow, mr.mbWorkflowAnswer, quillon_msg::kStartWorkflow,
                          oDocuments() ? quillon_msg::kWantStartWorkflowImportedDocument : quillon_msg::kWantStartWorkflowImportedGraphic, localName, kWorkflowIcon);
  if (mr.mbWorkflowAnswer) mF.miFlags |= kCheckInStartWorkflow;
  else mF.miFlags &= ~kCheckInStartWorkflow;
}

// Works in a fixed order: check the name, collect metadata and answers, open the transaction,
// upload, compare, parse, handle the graphics, commit. The questions on metadata and workflow come
// before the transaction, so a cancel there leaves nothing to undo on the server.
std::int32_t CCheckIn::iRun(const std::wstring& displayName, const std::wstring& localPath, std::int32_t language,
                            bool forceLanguageSync, bool parseOption) {
  // Releases the ids left by the previous file before the end call fills the result again.
  RpcFreeValue(mr.mEndResult.mpIds);
  // The standing answers are preset so that no such question comes up: languages are not
  // synchronised, and a workflow is started where AskWorkflow finds one allowed.
  if (mbSilent) {
    mF.miFlags |= kCheckInSilent;
    mr.mbAskLanguageSync = false;
    mr.mbLanguageSyncAnswer = false;
    mr.mbAskWorkflow = false;
    mr.mbWorkflowAnswer = true;
    mr.mbAskMissingGraphics = false;
    mr.muCarriedFlags = 0;
  }
  std::wstring folder, name, extension;
  SplitPath(localPath, &folder, &name, &extension);
  const std::wstring localName = name + L"." + extension;
  // The comma expression reports first and then yields the result; the checks below use the same
  // form.
  if (extension.empty()) return Report(kReportErrorLine, fundel_msg::kFileNoExtension, name), kCheckInSkipped;
  if (oCompEqualNoCase(extension, std::wstring(L"lnk"))) return Report(kReportErrorLine, quillon_msg::kCannotImportLinksIntoSystem, localName), kCheckInSkipped;
  if (oCompEqualNoCase(localName, std::wstring(L"Cache.dat"))) return Report(kReportErrorLine, junctor_msg::kFileNamedCacheDatCannot), kCheckInSkipped;

  Report(kReportMainText, oDocuments() ? quillon_msg::kCheckingDocument : quillon_msg::kCheckingGraphic);
  ReportToFrame(kReportDetailText, localName);
  // The record owns its texts, so the old one is released before the pointer is replaced.
  RpcFreeValue(mF.mpwLocalFileName);
  mF.mpwLocalFileName = pDupForRpc(displayName.empty() ? localName : displayName);
  const std::int64_t size = iGetFileSize(localPath);
  if (size < 0) return Report(kReportErrorLine, fundel_msg::kFileNotFound, localPath), kCheckInSkipped;
  mF.miFileSize = static_cast<std::int32_t>(size);
  // A file with a temporary version sends the computer name. A new file has its name checked by
  // the server instead, unless the run is silent.
  if (mF.miTempVersion != 0) {
    RpcFreeValue(mF.mpwComputerName);
    mF.mpwComputerName = pDupForRpc(sGetComputerNameW());
  } else if (!mbSilent &&
             !oRpcCheckNewFile(mF.mSession, oDocuments(), mF.mpwLocalFileName, iImportLanguage(localName),
                               mF.miNumber)) {
    Report(kReportNextStep);
    return kCheckInSkipped;
  }
  // An import takes the language its name carries, else the chosen document language.
  if (language == -1) language = iImportLanguage(localName);
  if (const std::int32_t result = iMetadataOfFile(language); result != kCheckInDone) return result;
  bool cancelled = false;
  AskWorkflow(localName, cancelled);
  if (cancelled) return kCheckInStopRun;
  // Has to happen before the begin call, which sends the record with these flags. The bits come
  // from the commit of the previous file.
  mF.miFlags |= static_cast<std::int32_t>(mr.muCarriedFlags);

  std::wstring uploadPath;
  if (!oRpcCheckInBegin(mTransaction.rHandle(), mF, language, uploadPath)) return kCheckInSkipped;
  // From here on the server holds an open transaction, so the exits go through iAbandon.
  if (!oRpcUploadFile(localPath.c_str(), uploadPath.c_str())) return mTransaction.iAbandon(kCheckInSkipped);
  bool unchanged = false;
  if (!oRpcCheckInCompare(mTransaction.rHandle(), !(mF.miFlags & kCheckInAsItIs), unchanged))
    return mTransaction.iAbandon(kCheckInSkipped);
  Report(kReportNextStep);
  // An unchanged file is reported as a warning and its transaction dropped, so no commit takes
  // place.
  if (unchanged) {
    Report(kReportIndentedWarning, quillon_msg::kContentsDocumentNotChangedTherefore, rpcmain::sTextOf(mF.mpwLocalFileName));
    return mTransaction.iAbandon(kCheckInSkipped);
  }
  // A forced synchronisation sets the flag without a question, whatever the project options say.
  if (forceLanguageSync) {
    mF.miFlags |= kCheckInSyncLanguages;
  } else if ((mr.mpProject->miOptions1 & kProjectSyncsLanguages) && !(mF.miFlags & kCheckInAsItIs)) {
    int number = 0;
    bool refused = false;
    // The question comes up only if the server accepts the edit and returns a number other than 0.
    // The order of the conditions matters: once the answer stands for all files, neither the
    // server nor the user is asked again.
    if (mr.mbAskLanguageSync && oRpcBeginEdit(mF.mSession, SFileKey{oDocuments(), mF.miTempVersion}, localName.c_str(), number, refused) &&
        !refused && number != 0 &&
        !oAskForAll(mr.mbAskLanguageSync, mr.mbLanguageSyncAnswer, quillon_msg::kCheck50471, quillon_msg::kWishCheckFileSynchronizeNew,
                    rpcmain::sTextOf(mF.mpwLocalFileName), kLanguageSyncIcon))
      return mTransaction.iAbandon(kCheckInStopRun);
    if (mr.mbLanguageSyncAnswer) mF.miFlags |= kCheckInSyncLanguages;
    else mF.miFlags &= ~kCheckInSyncLanguages;
  }
  // A graphic has nothing to parse and no references, so it is committed at once.
  if (!oDocuments()) return iCommit();
  const bool parsable = oIsParsable(extension, static_cast<DWORD>(mr.mpProject->miFlags));
  if (!parsable || (mF.miFlags & kCheckInAsItIs)) {
    const std::wstring lower = sLower(extension);
    const auto low = static_cast<std::uint32_t>(mr.mpProject->miFlags) & 0xFFFF;
    // Warns for new files only. Low flags of 1 warn for xml, 2 or 4 for sgm and sgml, and 0 for
    // all three.
    if (mF.miTempVersion == 0 && !parsable &&
        ((lower == L"xml" && ((low & 1) || low == 0)) || ((lower == L"sgm" || lower == L"sgml") && ((low & 6) || low == 0))))
      Report(kReportIndentedWarning, quillon_msg::kStructureFilesNotVerifiedProject, lower);
    return iCommit();
  }
  Report(kReportMainText, quillon_msg::kParsingDocument);
  // The parse state lives in the request. Without the reset, a call that fails before it answers
  // would be judged by the previous file's numbers.
  ResetParseAnswer(mr.mParseState.mFirst);
  ResetParseAnswer(mr.mParseState.mSecond);
  SIdNameList* graphics = nullptr;
  const bool parsed = oRpcCheckInParse(mTransaction.rHandle(), graphics, parseOption, &mr.mParseState);
  // Frees the list on all the exits below, after iGraphics has copied what it needs.
  DeleteRpcIdNameList freeGraphics(graphics);
  if (!parsed)
    return mTransaction.iAbandon(mr.mParseState.mFirst.miNumber == kParseCancelled ||
                                         mr.mParseState.mSecond.miNumber == kParseCancelled
                                     ? kCheckInStopRun
                                     : kCheckInSkipped);
  // A call that succeeded can still carry a parse failure in either of the two answers.
  if (oIsParseFailure(mr.mParseState.mFirst) || oIsParseFailure(mr.mParseState.mSecond))
    return mTransaction.iAbandon(kCheckInSkipped);
  Report(kReportStepHalfway);
  // iGraphics has already abandoned the transaction when it returns anything but kCheckInDone.
  if (const std::int32_t result = iGraphics(graphics, language, localPath); result != kCheckInDone) return result;
  return iCommit();
}

// Checks all names and asks about missing and deactivated graphics first, then sends the graphics
// one by one in the document's open transaction. A failure at one graphic abandons the document
// with it.
std::int32_t CCheckIn::iGraphics(const SIdNameList* list, std::int32_t language, const std::wstring& localPath) {
  // The file record is reused for the graphics and not set back: oDocuments() is false from here
  // on, and iCommit works with the record in this state.
  mF.mbDocuments = false;
  mF.miFlags &= ~1;
  mF.miTempVersion = 0;
  RpcFreeValue(mF.mpwComputerName);
  if (list != nullptr && !mr.mbGraphicFieldsFetched) {
    if (!oRpcGetMetaFields(mF.mSession, false, false, mr.mpGraphicFields)) return mTransaction.iAbandon(kCheckInSkipped);
    mr.mbGraphicFieldsFetched = true;
  }
  std::vector<SGraphic> graphics;
  // A null list gives no graphics, and the document is then committed alone.
  for (std::int32_t i = 0; list != nullptr && i < list->miCount; ++i)
    graphics.push_back({list->pItems()[i].miId, rpcmain::sTextOf(list->pItems()[i].mpwName)});
  // Counts deactivated graphics too, because iGraphic reports a finished sub-step for them as
  // well.
  DWORD count = static_cast<DWORD>(graphics.size());
  ReportToFrame(kReportSubStepCount, &count);
  Report(kReportMainText, quillon_msg::kCheckingGraphic);
  // The server's names may not lead out of the graphics folder.
  for (const SGraphic& graphic : graphics)
    if (oHasParentStep(graphic.sName)) {
      Report(kReportErrorLine, junctor_msg::kGraphicRelativePathNoLonger, graphic.sName);
      return mTransaction.iAbandon(kCheckInSkipped);
    }
  std::vector<std::wstring> deactivated, missing;
  for (const SGraphic& graphic : graphics) {
    if (graphic.iState == kGraphicDeactivated) {
      deactivated.push_back(graphic.sName);
      continue;
    }
    std::wstring stem, extension;
    SplitPath(graphic.sName, nullptr, &stem, &extension);
    if (extension.empty()) return Report(kReportErrorLine, fundel_msg::kFileNoExtension, graphic.sName), mTransaction.iAbandon(kCheckInSkipped);
    if (oCompEqualNoCase(stem + L"." + extension, std::wstring(L"Cache.dat")))
      return Report(kReportErrorLine, junctor_msg::kFileNamedCacheDatCannot), mTransaction.iAbandon(kCheckInSkipped);
    // Without a chosen folder the document's own folder is used. It is kept in the request and so
    // holds for the following files too.
    if (mr.msGraphicsFolder.empty()) {
      SplitPath(localPath, &mr.msGraphicsFolder);
      if (!mbSilent) ReportToFrame(kReportGraphicsFolder, &mr.msGraphicsFolder);
      if (mr.msGraphicsFolder.empty()) return mTransaction.iAbandon(kCheckInStopRun);
    }
    // Missing files are collected, so that one question can name them all.
    if (!oFileExist(sGraphicPath(mr.msGraphicsFolder, graphic.sName))) missing.push_back(graphic.sName);
  }
  if (!missing.empty() && mr.mbAskMissingGraphics) {
    const int reply = iAskFromWorker(ask_kind::kOkAllCancel, quillon_msg::kCheck50471, sText(quillon_msg::kFollowingGraphicFilesNotFound, sJoin(missing)), kMissingIcon);
    if (reply == kAnswerCancel) return mTransaction.iAbandon(kCheckInStopRun);
    // "OK for all" silences the question for the rest of the run; plain OK covers this document
    // alone.
    if (reply == kAnswerOkAll) mr.mbAskMissingGraphics = false;
  }
  if (!deactivated.empty() && iAskFromWorker(ask_kind::kOkCancel, quillon_msg::kFollowingReferencedGraphicFilesDeactivated, sJoin(deactivated), {}, {}, {}) != kAnswerOk)
    return mTransaction.iAbandon(kCheckInStopRun);
  // Makes the first graphic take the metadata; iGraphic then sets it to false until a new answer
  // arrives.
  bool copyMetadata = true;
  for (std::size_t i = 0; i < graphics.size(); ++i)
    if (const std::int32_t result = iGraphic(graphics[i], i + 1 == graphics.size(), language, copyMetadata);
        result != kCheckInDone)
      return mTransaction.iAbandon(result);
  return kCheckInDone;
}

// Sends one graphic, or a placeholder entry when its file is missing. It leaves the transaction
// open on failure, as iGraphics abandons it.
std::int32_t CCheckIn::iGraphic(const SGraphic& graphic, bool last, std::int32_t language, bool& copyMetadata) {
  auto done = [&] {
    if (mr.mpListToUpdate != nullptr) mr.mpListToUpdate->AddPendingUpdates(kListUpdateReferences);
    Report(kReportNextSubStep);
  };
  if (graphic.iState == kGraphicDeactivated) {
    done();
    return kCheckInDone;
  }
  RpcFreeValue(mF.mpwLocalFileName);
  mF.mpwLocalFileName = pDupForRpc(graphic.sName);
  ReportToFrame(kReportDetailText, graphic.sName);
  const std::wstring path = sGraphicPath(mr.msGraphicsFolder, graphic.sName);
  std::int32_t z = language;
  bool askMetadata = true;
  if (mr.mbGraphicAnswered) {
    z = mr.miGraphicsLanguage;
    // The kept language 0 is the neutral one. For a graphic in the other-language state the user
    // has to agree, and the document's language is then used for it.
    if (graphic.iState == kGraphicOtherLanguage && z == 0) {
      if (iAskFromWorker(ask_kind::kOkCancel, quillon_msg::kSelectedLanguageNeutralAllFollowing, graphic.sName, {}, {}, {}) != kAnswerOk)
        return kCheckInStopRun;
      z = language;
    }
    askMetadata = mr.mbGraphicAgain;
  }
  if (askMetadata) {
    SMetaValuesRequest ask;
    // More files follow if the run goes on or if this is not the last graphic of the document.
    ask.mbMoreFilesFollow = mr.mbMoreFilesFollow || !last;
    ask.mbReferencedGraphic = true;
    ask.mbNewGraphic = graphic.iState == kGraphicNew;
    ask.mbAgain = mr.mbGraphicAgain;
    ask.msFileName = graphic.sName;
    ask.miLanguage = z;
    ask.mpFields = mr.mpGraphicFields;
    ask.mpValues = &mr.mvGraphicValues;
    if (!oAskMetaValues(ask, false, 0, mF.mSession.miProjectId, mbSilent, mr.msGraphicField1)) return kCheckInStopRun;
    if (!mr.mbGraphicAnswered) {
      mr.mbGraphicAnswered = ask.mbConfirmed;
      if (ask.mbConfirmed) mr.mbGraphicAgain = ask.mbAgain;
    }
    z = ask.miLanguage;
    // Kept for the graphics that follow, also those of later documents, which take it without a
    // question unless the user wants to be asked again.
    mr.miGraphicsLanguage = z;
    copyMetadata = true;
  }
  // The fields stay in the record from one graphic to the next, so they are set again only after a
  // new answer.
  if (copyMetadata) SetCheckInFileMetadata(mF, mr.mpGraphicFields, mr.mvGraphicValues);
  if (oFileExist(path)) {
    mF.miFileSize = static_cast<std::int32_t>(iGetFileSize(path));
    std::wstring uploadPath;
    if (!oRpcCheckInNext(mTransaction.rHandle(), mF, z, uploadPath)) return kCheckInSkipped;
    if (!oRpcUploadFile(path.c_str(), uploadPath.c_str())) return kCheckInSkipped;
  } else {
    // A missing file does not stop the check-in: the server gets an entry without an upload, and
    // the user gets a warning.
    if (!oRpcCheckInDummy(mTransaction.rHandle(), mF, mr.miGraphicsLanguage)) return kCheckInSkipped;
    Report(kReportIndentedWarning, quillon_msg::kGraphicDoesNotExistFile, path);
  }
  done();
  copyMetadata = false;
  return kCheckInDone;
}

std::int32_t CCheckIn::iCommit() {
  SCheckInResult& result = mr.mEndResult;
  // Read before the call, which overwrites the result; it is put back if the server returns 0 for
  // this number.
  const std::int32_t preset = result.miNumber2;
  if (!oRpcCheckInEnd(mTransaction.rHandle(), true, (mF.miFlags & kCheckInSyncLanguages) != 0, result)) {
    mTransaction.Abandon();
    return kCheckInSkipped;
  }
  // The transaction is over, so the handle is cleared; otherwise the destructor would try to end
  // it a second time.
  mTransaction.rHandle() = SContextHandle{};
  if (result.miNumber2 == 0) result.miNumber2 = preset;
  // The end call can succeed and still say that the file was not checked in, which stops the run.
  if (result.miNumber4 & kEndNotCheckedIn) return kCheckInStopRun;
  // A miNumber of -1 is kept as it is; any other value is replaced by the number the server
  // returned.
  if (mF.miNumber != -1) mF.miNumber = result.miNumber3;
  // Keeps two bits for the next file: 0x824 would have stopped above, while 0x24 carries 0x20.
  mr.muCarriedFlags = static_cast<std::uint32_t>(result.miNumber4 & kEndCarried);
  return kCheckInDone;
}

}  // namespace

std::int32_t iCheckInFile(SCheckInRequest& request, const std::wstring& displayName, const std::wstring& localPath,
                          std::int32_t language, bool forceLanguageSync, bool parseOption, bool silent) {
  if (request.mpFile == nullptr) return kCheckInSkipped;
  CCheckIn checkIn(request, silent);
  return checkIn.iRun(displayName, localPath, language, forceLanguageSync, parseOption);
}

// Reads the language from the part after the last underscore: "manual_de-AT.xml" gives "de-AT",
// cut at the hyphen to "de", and then the id of that code. The result is -1 without an underscore
// or when the code is not two characters long.
std::int32_t iLanguageOfFileName(const std::wstring& name) {
  std::wstring stem;
  SplitPath(name, nullptr, &stem, nullptr);
  const std::size_t underscore = stem.rfind(L'_');
  if (underscore == std::wstring::npos) return -1;
  const std::wstring part = stem.substr(underscore + 1);
  // Without a hyphen find returns npos, and substr then takes the whole part.
  std::wstring code = part.substr(0, part.find(L'-'));
  if (code.size() != 2) return -1;
  for (wchar_t& c : code) c = static_cast<wchar_t>(std::towlower(c));
  return iGetLangID(code.c_str());
}
