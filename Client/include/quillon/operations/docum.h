// The row record of a document or graphic (CDocum) and a record with the
// state of one action on it (CDocumAction): the steps still to be done, the
// cache of the file's project and the list that owns the row.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "quillon/operations/doc_action_list.h"
#include "rpcmain/records_documents.h"

class IDocCommandList;
class CLocalCache;
struct SCheckInRequest;
struct SOpenProject;

class CDocum {
 public:
  CDocum() = default;
  // Copies the server's record field by field; the storage path stays empty.
  explicit CDocum(const SFileStatus& record) { Assign(record); }
  CDocum(const CDocum&) = default;
  CDocum& operator=(const CDocum&) = default;
  virtual ~CDocum() = default;

  // Copies the server's record into this one; null texts become empty, the
  // metadata values are replaced and the storage path is computed anew.
  void Assign(const SFileStatus& record);
  // Project id, "Docs" or "Imgs", name_fileid.ext; computed once per file id.
  const std::wstring& rsGetStoragePath();

  // Status bits; bit 31 handed to the set-status action clears the others given.
  static constexpr std::int32_t kLocked = 1, kGenerated = 2, kInReview = 4, kReleased = 8, kInvalid = 16;
  static constexpr std::uint32_t kClearStatusBits = 0x80000000u;
  // Check-out bits.
  static constexpr std::int32_t kTempOnServer = 1, kNoTempCheckIn = 4;

  std::int32_t miFileID = 0;
  std::int32_t miOriginalID = 0;
  std::int32_t miLanguage = -1;
  std::int32_t miCheckedOut = 0;
  std::int32_t miCheckOutUser = 0;
  std::uint32_t muCheckOutFlags = 0;
  std::int32_t miVersion = 0;
  std::int32_t miSize = 0;
  std::int32_t miNote = 0;
  std::uint32_t muStatus = 0;
  double mdDate = 0;
  double mdCheckOutDate = 0;
  std::wstring msFileName;
  std::int32_t miFolderID = 0;
  std::wstring msFolder;
  std::wstring msActivity;
  std::wstring msActivityColors;
  std::int32_t miKind = 0;
  std::wstring msUser;
  std::wstring msEditor;
  std::wstring msLabels;
  std::wstring msStoragePath;  // the storage path, empty until first used
  std::wstring msProject;
  std::int32_t miProjectID = 0;
  bool moIsDocument = false;
  bool moIsCurrent = false;
  bool moIsDeactivated = false;
  bool moFlag4 = false;
  std::int32_t miAttachments = 0;
  std::vector<std::wstring> mvsMetaValues;
};

// The lower-case extension shared by every record (empty vector: true, "").
bool oSameExtension(const std::vector<CDocum*>& records, std::wstring& extension);
// Copies of the records, for a command that makes calls or opens dialogs
// while it works on a list's rows: those may refill the list, which frees
// its records.
std::vector<CDocum> vRecordCopies(const std::vector<CDocum*>& records);

// Step flags of CDocumAction::muSteps.
enum eDocActionSteps : std::uint32_t {
  kStepOpenForEdit = 0x1,
  kStepCheckOut = 0x2,
  kStepFetch = 0x4,
  kStepOpen = 0x8,
  kStepOpenCached = 0x10,
  kStepUndoCheckOut = 0x20,
  kStepReleaseEntry = 0x40,
  kStepRefresh = 0x80,
  kStepRefreshForce = 0x100,
  kStepRefreshLatest = 0x200,
  kStepUpdateRow = 0x400,
  kStepOpenWorkingCopy = 0x800,
  kStepMakeRoom = 0x1000,
};

// Bits of the result flags of a server document action.
constexpr std::int32_t kDocResultRefreshGraphicsTree = 0x2;
constexpr std::int32_t kDocResultRowChanged = 0x4;

// The copies of a file below the project folder: by its name alone, a
// version copy, the read-only copy of a document (a graphic's version copy),
// the working copy in its language's folder.
enum class eCacheCopy { kName, kVersion, kRead, kWorking };

class CDocumAction : public CDocum {
 public:
  CDocumAction();
  explicit CDocumAction(const CDocum& record);
  CDocumAction(const CDocumAction& other);
  CDocumAction& operator=(const CDocumAction& other);
  ~CDocumAction();

  // The local path of a copy of the file below the project folder; empty
  // for a name that is not one file name.
  std::wstring sGetCachePath(eCacheCopy copy, const std::wstring& projectFolder) const;
  // Whether a name from the server may become one component of a cache path:
  // not empty, no separator, no "." or ".." step.
  static bool oIsPathComponent(const std::wstring& name);

  bool Execute(std::uint32_t steps);
  bool Perform();
  // False when the project name is not one path component.
  bool SetCacheFolder();
  void AttachCache();
  void ReleaseCache();
  void Abandon() {
    muSteps = 0;
    mpCache = nullptr;
  }
  // Opening from the commands (docum_open.cpp), under a wait cursor: the
  // user's own check-out opens as it is, any other file is fetched first;
  // bWorkingCopy opens the working copy. Edit checks out, fetches and opens.
  void Open(bool bWorkingCopy);
  void Edit();
  // The file's temporary version onto the server / the server's one into the working copy.
  bool oCheckInTempVersion();
  void LoadTempVersion();
  // Checks the files out for translation into the open project's cache and
  // fetches them; the ids are emptied.
  bool oCheckOutForTranslation(bool flag, std::vector<int>& ids);
  bool CheckOut(bool bMakeRoom) { return Execute(kStepCheckOut | kStepFetch | (bMakeRoom ? kStepMakeRoom : eDocActionSteps{})); }
  void UpdateListRow();
  void SetFileID(std::int32_t id);
  std::int32_t uGetListFileID() const { return miPreviousFileID != -1 ? miPreviousFileID : miFileID; }
  void Init(const std::wstring& name, bool bDocument, std::int32_t originalId, std::int32_t fileId,
            std::int32_t language);

  // The server's document action with the session of the file's project;
  // the answers go to the server and come back with the user's answers.
  bool oDocumentAction(std::int32_t type, std::map<int, int>& answers, SDocActionResult& result);
  bool oDocumentAction(std::int32_t type, SDocActionResult& result);

  // The steps.
  bool oCheckOutStep();
  bool oFetch(bool bMakeRoom);
  bool oOpenStep();
  bool oUndoCheckOutStep();
  void ReleaseCacheEntry();
  bool oRefresh(bool bForce, bool bLatest);

  // One server action each.
  bool oChangeLanguage(std::int32_t language);
  bool oSetStatusBits(std::uint32_t value);
  bool oCreateNextIssue();
  bool oUpdateSlaves();
  bool oStack();
  bool oUnstack();
  bool oSetQA(std::int32_t a, std::int32_t b);
  bool oUpdateGraphicRefs(CListUpdates* mainDocuments);
  bool oFillRefs();
  bool oSetIssueDate(double date);
  bool oSetProperty(const std::wstring& text, std::int32_t type);
  bool oReactivate(SDocActionResult& result);
  bool oRemove(std::int32_t mode, std::map<int, int>& answers, SDocActionResult& result);

  // Gives the check-out back; a file the server no longer has checked out
  // is only cleaned up here (warning 50180).
  void UndoCheckOut();
  // Checks in the working copy of this row (true on success); a file the
  // server no longer has checked out counts as success after a local clean-up.
  bool oCheckIn(bool bSingle, SCheckInRequest& request, bool bTemporary, bool bTranslation, bool bSeveral,
                const SOpenProject& project);

  bool oIsOpenForEdit() const;
  void ClearOpenEditMark() const;

  std::uint32_t muSteps = 0;
  std::int32_t miActionValue = 0;
  std::wstring msCacheFolder;
  CLocalCache* mpCache = nullptr;
  const wchar_t* mpszProgram = nullptr;
  bool moFailed = false;
  // The file id of the row that a changed record replaces (-1: none).
  std::int32_t miPreviousFileID = -1;
  std::int32_t miPreviousCheckOutUser = -1;
  // The list that owns the row, and what the workers need of it.
  IDocCommandList* mpList = nullptr;
  IDocActionList* mpActionList = nullptr;

 private:
  bool oIsCheckedOutSearch() const { return mpActionList != nullptr && mpActionList->iGetListKind() == eDocListCheckedOut; }
  // A request of this row: the type, the two numbers, the flags and the name.
  SDocActionRequest MakeRequest(std::int32_t type, std::int32_t first) const;
  // A plain action with the open project's session; the list gets the new
  // id to select (and 0x100 for result bit 2), or its own id on failure.
  bool oListAction(SDocActionRequest request);
  bool oPlainAction(const SDocActionRequest& request, SDocActionResult& result);
  std::unique_ptr<CLocalCache> mpOwnedCache;
};

// The open documents whose editors are watched. Entries are added by the
// open-document worker and removed when it ends.
void RegisterOpenDocument(CDocumAction* document);
void UnregisterOpenDocument(CDocumAction* document);
bool AnyDocumentOpen();
bool AnyDocumentOpenForEdit();
// Abandons every entry, so that no step runs at exit.
void ForgetOpenDocuments();
// The registry's lock and its entries, for the open-document workers that
// look at each other; the entries may be used only while the lock is held.
std::unique_lock<std::mutex> LockOpenDocuments();
const std::vector<CDocumAction*>& rvOpenDocuments(const std::unique_lock<std::mutex>& lock);
