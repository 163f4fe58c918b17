// A document record plus the state of one action on it: the steps still to
// be done, the cache of the file's project and the list that owns the row.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "quillon/operations/doc_action_list.h"
#include "quillon/operations/docum.h"

class CLocalCache;
struct SCheckInRequest;
struct SOpenProject;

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

class CDocumAction : public CDocum {
 public:
  CDocumAction() = default;
  explicit CDocumAction(const CDocum& record) : CDocum(record) {}
  CDocumAction(const CDocumAction& other);
  CDocumAction& operator=(const CDocumAction& other);
  ~CDocumAction();

  // Whether a name from the server may become one component of a cache path:
  // not empty, no separator, no "." or ".." step.
  static bool oIsPathComponent(const std::wstring& name);
  // The cache path of the file below base (0 name, 1 version copy, 2 read-only
  // copy of a document, 3 working copy); empty when the file name is not one
  // path component.
  std::wstring sGetCachePath(int variant, const std::wstring& base) const;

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
  bool CheckOut(bool bMakeRoom) { return Execute(kStepCheckOut | kStepFetch | (bMakeRoom ? kStepMakeRoom : 0)); }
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
  std::int32_t miPreviousFileID = -1;
  std::int32_t miPreviousCheckOutUser = -1;
  IDocActionList* mpList = nullptr;

 private:
  bool oIsCheckedOutSearch() const { return mpList != nullptr && mpList->iGetListKind() == kDocListCheckedOut; }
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
