// The check-in of a local file as a new document, a new graphic or a new
// version: the checks of the local file, the questions and metadata asked
// through the worker reports, the server's transaction with the upload, the
// parse of a document and the check-in of the graphics it references.
// Runs on a worker thread; never touches a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/base/globals.h"
#include "rpcmain/records_documents.h"

class CManualResetEvent;

// The list whose rows a check-in changes: it collects update bits that its
// owner has processed later (worker report 16).
class ICheckInListUpdates {
 public:
  virtual ~ICheckInListUpdates() = default;
  virtual void AddPendingUpdates(DWORD bits) = 0;
};

// One run over one or more files; answers given "for all" and the metadata
// definitions serve every file of the run.
struct SCheckInRequest {
  SIdKindTextList* mpMainFields = nullptr;
  SIdKindTextList* mpGraphicFields = nullptr;
  std::vector<std::wstring> mvMainValues;
  std::vector<std::wstring> mvGraphicValues;
  bool mbMainFieldsFetched = false, mbGraphicFieldsFetched = false;
  bool mbMainAnswered = false, mbMainAgain = false;
  bool mbGraphicAnswered = false, mbGraphicAgain = false;
  std::int32_t miGraphicsLanguage = 0;
  SCheckInFile* mpFile = nullptr;
  bool mbMoreFilesFollow = false;
  std::wstring msGraphicsFolder;
  ICheckInListUpdates* mpListToUpdate = nullptr;
  std::uint32_t muCarriedFlags = 0;
  bool mbAskLanguageSync = true, mbLanguageSyncAnswer = false;
  bool mbAskWorkflow = true, mbWorkflowAnswer = false;
  bool mbAskMissingGraphics = true;
  SCheckInParseState mParseState{};
  std::wstring msDocumentField1, msGraphicField1;
  const SOpenProject* mpProject = &gProject;
  const SUserRights* mpRights = &gUserRights;
  SCheckInResult mEndResult{};
};

// The payload of worker report 12: the metadata dialog's request, which the
// dialog reads and writes in place.
struct SMetaValuesRequest {
  bool mbEditable = true;          // the values can be changed
  bool mbMoreFilesFollow = false;  // several files: "All Files" is offered
  bool mbConfirmed = false;        // out: OK or "All Files"
  bool mbContinue = false;         // out: set with the confirmation; false cancels the check-in
  bool mbReferencedGraphic = false;  // with the next flag, for graphics: "language-neutral" offered
  bool mbNewGraphic = false;
  bool mbDocument = false;
  bool mbAgain = false;  // in and out: keep the values, set only the comment field
  std::wstring msFileName;
  std::int32_t miLanguage = 0;  // in and out: 0 language-neutral, -1 mixed
  const SIdKindTextList* mpFields = nullptr;
  std::vector<std::wstring>* mpValues = nullptr;
  bool mbAllFilesOnly = false;  // with several files: only "All Files" closes with a result
  bool mbAllFiles = false;      // out: closed by "All Files"
  // One flag per field: the files hold different values; null for one file.
  const std::vector<bool>* mpDiffers = nullptr;
  // Set by the dialog when it has gone, when the caller gives one.
  CManualResetEvent* mpDone = nullptr;
};

// Flag bits of SCheckInFile.
inline constexpr std::int32_t kCheckInAsItIs = 0x2;       // no comparison, language question, parse
inline constexpr std::int32_t kCheckInSyncLanguages = 0x4;
inline constexpr std::int32_t kCheckInStartWorkflow = 0x8;
inline constexpr std::int32_t kCheckInSilent = 0x200;
// Bits of the project's option word 1 that a check-in reads.
inline constexpr std::int32_t kProjectInheritsMetadata = 0x2;
inline constexpr std::int32_t kProjectSyncsLanguages = 0x4;
inline constexpr std::int32_t kProjectHasWorkflow = 0x10;
// Update bits for the list to update.
inline constexpr DWORD kListUpdateChanged = 0x80;
inline constexpr DWORD kListUpdateReferences = 0x100;
// Results of iCheckInFile.
inline constexpr std::int32_t kCheckInDone = 0;
inline constexpr std::int32_t kCheckInStopRun = 1;   // cancelled, or not checked in by the server
inline constexpr std::int32_t kCheckInSkipped = 2;   // this file failed, its messages reported

// The language a file name carries in its last "_" part ("..._EN-US.XML":
// English), as an index of the language table; -1 when it names none.
std::int32_t iLanguageOfFileName(const std::wstring& name);

void InitCheckInRequest(SCheckInRequest& request);
void FreeCheckInRequest(SCheckInRequest& request);
void SetCheckInFileRecord(SCheckInRequest& request, bool bit0, bool documents, std::int32_t number,
                          std::int32_t existingId, std::int32_t preset, bool bit1);
void SetCheckInTarget(SCheckInRequest& request, std::int32_t projectId, const SOpenProject* project,
                      const SUserRights* rights);
void AddCheckInFileFlags(SCheckInRequest& request, std::uint32_t flags);
void ResetCheckInMetaFields(SCheckInRequest& request);
void ApplyCheckInFlags(SCheckInRequest& request);
// One (field id, value) pair per field, in field order; replaces the record's list.
void SetCheckInFileMetadata(SCheckInFile& file, const SIdKindTextList* fields, const std::vector<std::wstring>& values);
void ResetParseAnswer(SIntFlag& answer);
bool oIsParseFailure(const SIntFlag& answer);

// The metadata step of one file; true to go on.
bool oAskMetaValues(SMetaValuesRequest& request, bool documents, std::int32_t fileId, std::int32_t projectId,
                    bool silent, std::wstring& field1Text);

// kCheckInDone, kCheckInStopRun or kCheckInSkipped. Language -1: the current
// document language.
std::int32_t iCheckInFile(SCheckInRequest& request, const std::wstring& displayName, const std::wstring& localPath,
                          std::int32_t language, bool forceLanguageSync, bool parseOption, bool silent);
