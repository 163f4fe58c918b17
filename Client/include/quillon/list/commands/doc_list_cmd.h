// CDocumListCmd: the commands a user gives on the marked rows of a document
// or graphic list. One object lives for one command on the user-interface
// thread; it holds only the list it works on. A command reaches it through
// the main view's handler rows; the keys table says which operation a list
// key reaches, in which lists and under which command-enable flag of the
// main view.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "quillon/base/commands.h"
#include "quillon/operations/doc_command_list.h"
#include "quillon/operations/docum.h"
#include "win/types.h"

class CThreadDocListAction;
class QWidget;
enum eDocListAction : std::int32_t;

// A key that no view flag stops.
constexpr eViewFlag kNoViewFlag = eViewFlag::kCount;

class CDocumListCmd {
 public:
  // The view's command-enable flags; null: those of the main view.
  explicit CDocumListCmd(IDocCommandList* list, const std::uint8_t* viewFlags = nullptr)
      : mpList(list), mpViewFlags(viewFlags) {}
  bool oViewFlag(eViewFlag flag) const;

  // Shared steps: object kind 1 for a documents list, 2 for graphics.
  std::int32_t iObjectKind() const;
  bool oIsDocuments() const;
  std::int32_t iListKind() const;
  // Collects the rows, asks the count question (0: none), opens the progress
  // window (title 0: none) and starts the worker; false when it stopped.
  bool oStartAction(CThreadDocListAction* worker, DWORD question, DWORD progressTitle);

  // The operations of the commands.
  void Checks();
  void MarkInToc();
  void RemoveTocAttachments();
  void Export();
  void ExportToFolder(const std::wstring& folder, std::vector<std::wstring>& paths);
  void Attachments();
  void CheckInTempServerVersion();
  void LoadTemporaryVersion();
  void Lock();
  void Unlock();
  void ChangeStatus();
  void CheckIn(bool bTemporary);
  void CheckOut();
  void CompareVersions();
  void CopyFileNames();
  void WriteDMRL();
  void Delete(bool bDeactivate);
  void MissingReferencedDMs();
  void UpdateReferencedGraphics();
  void Edit(bool bFromDoubleClick);
  void EditWith(std::uint32_t id);
  void CreateNextIssue();
  void ChangeINWORK();
  void InProcessReviews();
  void ChangeISSDATE();
  void ChangeISSNO();
  void ChangeISSTYPE();
  void CreateLabel();
  void AnalyseLanguages();
  void MarkInMainList();
  void MarkReferenced();
  void NewGraphicWithICN();
  void EditNote();
  void DeleteNotes();
  void ExportNotes();
  void NotifyAtCheckIn();
  void Purge();
  void ChangeQA();
  void FillREFS();
  void Reactivate();
  void Read(bool bFromDoubleClick);
  void ReadWith(std::uint32_t id);
  // The input dialog's test of the entered text; none: every text is accepted.
  using FnTextTest = std::function<bool(const std::wstring& text)>;
  void ChangeTextProperty(eDocListAction action, DWORD title, DWORD prompt, DWORD help, FnTextTest test = {});
  void UpdateSlaves();
  void StackVersions();
  void CreateZeranLink();
  void Translate();
  void UndoCheckOut();
  void UnstackVersions();
  void WriteCache();
  void SynchronizeLanguages();
  void DataModuleView();
  void WfAbortActivity();
  void WfAcceptActivity();
  void WfCancel();
  void WfFinishActivity();
  void WfStart();
  void WfHistory();
  void WfOpenActivities();
  void Publish();
  void Metadata();
  void Properties();
  void TocReferenceList();
  // Also called by the properties dialog.
  void EditMetadata(const std::wstring& caption, std::int32_t language, QWidget* parent);

  // Lock, unlock and status change: action 17 with the value.
  void SetStatusBits(std::uint32_t value, DWORD question, DWORD title);
  // Opening the marked files (doc_list_open.cpp).
  void OpenForEdit(const std::wstring* program, bool bFromDoubleClick);
  bool oConfirmOpenMany(const std::vector<CDocum*>& rows);

  IDocCommandList* mpList;
  const std::uint8_t* mpViewFlags;

  // --- Direct server and TOC commands, export (doc_list_cmd_server.cpp, doc_list_cmd_export.cpp) ---
  // The workflow state for the marked rows (Start: those in no workflow; else those in one).
  void WfStep(std::int32_t activity, std::int32_t state);
  // The export references of the marked rows (mode is the server's purpose);
  // false when none are marked, two are variants of one file (50168) or the call fails.
  bool oCollectExportRefs(std::int32_t mode, SFileRefList*& docRefs, SFileRefList*& graphicRefs,
                          SIdIntListList*& idNames, std::set<std::int32_t>* docIDs = nullptr,
                          std::set<std::int32_t>* graphicIDs = nullptr);
};

class CReadEditWith;
// The programs of the Read With and Edit With menus (34001-34030, 34031-34060).
CReadEditWith& rGetReadEditWith();

// Action 10 on a list; also started by the worker of action 9 after its
// question, so the progress window goes through the frame's reports.
void StartStackVersions(IDocActionList* list);

// What the view knows when a key reaches the list's operations.
struct SDocListCmdState {
  // The main view's command-enable flags; null: all clear.
  const std::uint8_t* mpFlags = nullptr;
  bool mbLabelView = false;
  bool oFlag(eViewFlag flag) const {
    return flag != kNoViewFlag && mpFlags != nullptr && mpFlags[uFlagIndex(flag)] != 0;
  }
};

// The list kinds of a key are a mask of 1 << kind.
constexpr std::uint32_t kAllListKinds = 0xFFFFFFFFu;
constexpr std::uint32_t uListKinds(std::initializer_list<int> kinds) {
  std::uint32_t mask = 0;
  for (int kind : kinds) mask |= 1u << kind;
  return mask;
}

// The keys the list handles itself: either they send a command id to the
// view (muSendId) or they run an operation directly, in the given kinds and
// under the given view flag.
struct SDocListKey {
  const char* mpszKeys;
  eCommand meSendId;  // eCommand{0}: none, the key runs its operation
  void (*mpfnRun)(CDocumListCmd& cmd, std::uint32_t id);
  std::uint32_t muListKinds;
  eViewFlag meViewFlag;
  // Runs only with exactly one marked row (Ctrl+H) / not in a label view (Del).
  bool mbOneRow, mbNoLabelView;
};
const std::vector<SDocListKey>& rGetDocListKeys();
// A key of the list; sendCommand receives the ids that go through the view.
// False when the key is not one of the table or its conditions stop it.
bool oRunDocListKey(IDocCommandList* list, const std::string& keys, const SDocListCmdState& state,
                    const std::function<void(std::uint32_t id)>& sendCommand);
// The double click and Enter: Read(true) for "DocListDBLCLK" 0, Edit(true) for 1.
void RunDocListDoubleClick(IDocCommandList* list);
