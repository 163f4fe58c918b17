// The check-in request of a run, the file record sent to the server, and the
// metadata step of one file.
#include "quillon/server/check_in.h"

#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/call_context.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/server/export_calls.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/project_calls.h"
#include "rpcmain/free.h"

namespace {

constexpr std::int32_t kParseFailed = 7;
constexpr std::int32_t kParseFailedFlagged = 12;
constexpr std::int32_t kParseAnsweredA = 6;
constexpr std::int32_t kField1 = 1;

void FreeFileRecord(SCheckInRequest& request) {
  if (request.mpFile == nullptr) return;
  RpcFreeValue(*request.mpFile);
  delete request.mpFile;
  request.mpFile = nullptr;
}

std::size_t uCount(const SIdKindTextList* fields) { return fields != nullptr ? static_cast<std::size_t>(fields->miCount) : 0; }

}  // namespace

void InitCheckInRequest(SCheckInRequest& request) { request = SCheckInRequest{}; }

void FreeCheckInRequest(SCheckInRequest& request) {
  RpcFreeValue(request.mEndResult.mpIds);
  FreeFileRecord(request);
  RpcFreeValue(request.mpMainFields);
  RpcFreeValue(request.mpGraphicFields);
  request.msGraphicsFolder.clear();
  request.msDocumentField1.clear();
  request.msGraphicField1.clear();
  request.mvMainValues.clear();
  request.mvGraphicValues.clear();
}

void SetCheckInFileRecord(SCheckInRequest& request, bool bit0, bool documents, std::int32_t number,
                          std::int32_t existingId, std::int32_t preset, bool bit1) {
  FreeFileRecord(request);
  request.mpFile = new SCheckInFile{};
  SCheckInFile& file = *request.mpFile;
  file.mSession = rSession();
  file.mbDocuments = documents;
  file.miFlags = (bit0 ? 1 : 0) + (bit1 ? 2 : 0) + ((request.mpProject->miOptions1 & kProjectSyncsLanguages) ? 4 : 0);
  file.miNumber = number;
  file.miTempVersion = existingId;
  request.mEndResult.miNumber2 = preset;
}

void SetCheckInTarget(SCheckInRequest& request, std::int32_t projectId, const SOpenProject* project,
                      const SUserRights* rights) {
  request.mpFile->mSession.miProjectId = projectId;
  request.mpProject = project;
  request.mpRights = rights;
  request.mpFile->miFlags = (request.mpFile->miFlags & ~kCheckInSyncLanguages) | (project->miOptions1 & kProjectSyncsLanguages);
}

void AddCheckInFileFlags(SCheckInRequest& request, std::uint32_t flags) {
  request.mpFile->miFlags |= static_cast<std::int32_t>(flags);
}

void ResetCheckInMetaFields(SCheckInRequest& request) {
  RpcFreeValue(request.mpMainFields);
  RpcFreeValue(request.mpGraphicFields);
  request.mbMainFieldsFetched = request.mbGraphicFieldsFetched = false;
}

void ApplyCheckInFlags(SCheckInRequest& request) {
  if (request.mpListToUpdate == nullptr) return;
  if (request.mEndResult.miNumber1 & 1) request.mpListToUpdate->AddPendingUpdates(kListUpdateChanged);
  if (request.mEndResult.miNumber1 & 2) request.mpListToUpdate->AddPendingUpdates(kListUpdateReferences);
}

void SetCheckInFileMetadata(SCheckInFile& file, const SIdKindTextList* fields, const std::vector<std::wstring>& values) {
  RpcFreeValue(file.mpIdNames);
  std::vector<SClientIdName> pairs;
  for (std::size_t i = 0; i < uCount(fields); ++i)
    pairs.push_back({fields->pItems()[i].miId, i < values.size() ? values[i] : std::wstring()});
  file.mpIdNames = MakeRpcIdNameArray(pairs);
}

void ResetParseAnswer(SIntFlag& answer) {
  if (answer.miNumber == kParseAnsweredA || answer.miNumber == kParseFailed) answer.miNumber = 0;
  answer.mbFlag = false;
}

bool oIsParseFailure(const SIntFlag& answer) {
  return answer.miNumber == kParseFailed || (answer.miNumber == kParseFailedFlagged && answer.mbFlag);
}

bool oAskMetaValues(SMetaValuesRequest& request, bool documents, std::int32_t fileId, std::int32_t projectId,
                    bool silent, std::wstring& field1Text) {
  std::vector<std::wstring>& values = *request.mpValues;
  values.clear();
  const std::size_t count = uCount(request.mpFields);
  if (documents && count == 0) return true;
  SSessionContext session = rSession();
  session.miProjectId = projectId;
  SOpenProject project = rOpenProject();
  if (projectId != rSession().miProjectId) oRpcGetProjectState(session, project.miOptions1, project.miOptions2);
  const bool inherit = (project.miOptions1 & kProjectInheritsMetadata) != 0 && fileId != 0;
  if (!inherit) {
    values.assign(count, std::wstring());
  } else {
    SIdNameList* found = nullptr;
    const bool ok = oRpcGetMetaValues(session, documents, false, {fileId}, found);
    DeleteRpcIdNameList freeFound(found);
    if (ok && found != nullptr && static_cast<std::size_t>(found->miCount) == count) {
      for (std::size_t i = 0; i < count; ++i) {
        if (request.mpFields->pItems()[i].miId == kField1)
          values.push_back(request.mbAgain ? field1Text : std::wstring());
        else
          values.push_back(rpcmain::sTextOf(found->pItems()[i].mpwName));
      }
    }
  }
  if (silent || (inherit && request.mbAgain)) {
    request.mbConfirmed = request.mbContinue = true;
    return true;
  }
  request.mbAgain = inherit;
  ReportToFrame(kReportMetadataValues, &request);
  if (request.mbConfirmed && request.mbAgain) {
    for (std::size_t i = 0; i < count && i < values.size(); ++i)
      if (request.mpFields->pItems()[i].miId == kField1) field1Text = values[i];
  }
  return request.mbContinue;
}
