// Applies one action to the marked rows of a document or graphic list on a
// worker thread; shows its progress through the frame's reports and deletes
// itself at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fundel/threads.h"
#include "quillon/operations/docum.h"

// The code is also the type of the server's document action of a row.
enum eDocListAction : std::int32_t {
  kActionDelete = 0,
  kActionDeactivate = 1,
  kActionReactivate = 2,
  kActionCheckIn = 3,
  kActionTempCheckIn = 4,
  kActionCheckOut = 5,
  kActionUndoCheckOut = 6,
  kActionUpdateSlaves = 8,
  kActionNextIssue = 9,
  kActionStack = 10,
  kActionUnstack = 11,
  kActionSetQA = 12,
  kActionWriteCache = 13,
  kActionUpdateGraphicRefs = 14,
  kActionWriteDmrl = 15,
  kActionIssueDate = 16,
  kActionStatusBits = 17,
  kActionIssueNumber = 18,
  kActionInWork = 19,
  kActionIssueType = 20,
  kActionRfu = 21,
  kActionRemarks = 22,
  kActionFillRefs = 23,
};

class CThreadDocListAction : public IRunnable {
 public:
  CThreadDocListAction(IDocActionList* list, eDocListAction action) : meAction(action), mpList(list) {}
  virtual ~CThreadDocListAction() = default;

  bool oCollectRows();
  void CollectFileIDs();
  // Runs the action, then deletes the object.
  DWORD uRun() override;

  eDocListAction meAction;
  std::vector<std::int32_t> mviFileIDs;
  std::uint32_t muValue = 0;
  // In muValue: the status bits given are cleared, not set.
  static constexpr std::uint32_t kClearStatusBits = 0x80000000u;
  std::vector<CDocumAction> mvRows;
  IDocActionList* mpList;
  std::int32_t miNumber1 = 0, miNumber2 = 0;
  double mdDate = 0;
  std::wstring msText;
  // The main frame's documents list (actions 14, 16 to 23); null: none.
  IDocActionList* mpMainDocuments = nullptr;
  // The main frame's graphics list (delete, deactivate and reactivate).
  IDocActionList* mpMainGraphics = nullptr;

 private:
  void RunAction();
  void RunRows();
  void CheckFolder();
  void WriteDmrl();
  void CheckIn(bool bTemporary);
  void CheckOutRows();
  void UndoCheckOutRows();
  void WriteCache();
  void Remove(std::int32_t mode);
  void ReactivateRows();
  std::wstring sStatusActionText() const;
};

// Report 16 for a list: its update bits are taken on the user-interface thread.
void ReportListUpdates(IDocActionList* list);

// The start of action 10 (stack versions) on a list, which the worker of a
// next issue of graphics asks for after its question. The list's commands
// put theirs in place when the library loads; without one nothing starts.
using FnStartStackVersions = void (*)(IDocActionList* list);
void SetStackVersionsStart(FnStartStackVersions start);
