// The publishing dialog: the project's publication instructions, their
// creation, editing, copying and deletion on the server, the program that
// opens a kind's results, and the start of a run for the active TOC (TOC
// mode) or for the marked files (file mode: data dispatch notes only).
// CPubInstructionCore holds the list and its rules without widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/toc/publish_worker.h"
#include "rpcmain/records_session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CSortListView;

namespace quillon {

class CPubInstructionCore {
 public:
  // projectFlags: the DTD kind word (1, 2, 4) with 0x10000 for S1000D.
  CPubInstructionCore(bool tocMode, bool documents, std::uint32_t projectFlags);
  ~CPubInstructionCore();
  CPubInstructionCore(const CPubInstructionCore&) = delete;
  CPubInstructionCore& operator=(const CPubInstructionCore&) = delete;

  // Stores the request (null: only reads) and reads the list; a failed store
  // is followed by a plain read. False when no list could be read.
  bool oUpdateList(const SPubInstruction* request);
  std::int32_t iCount() const;
  const SPubInstruction& rAt(std::int32_t index) const;
  // The indexes of the records the list shows.
  std::vector<std::int32_t> vShown() const;
  // The seven visible cells of a record.
  std::vector<std::wstring> vCells(std::int32_t index) const;
  // In TOC mode a TOC level below 5; in file mode always.
  bool oEditRight() const;
  bool oS1000D() const { return (muProjectFlags & 0x10000u) != 0; }
  bool oTocMode() const { return mbToc; }
  bool oDocuments() const { return mbDocuments; }

  struct SButtons {
    bool mbNew = false, mbPublish = false, mbOpenWith = false, mbEdit = false, mbDelete = false, mbCopy = false;
  };
  // For the selected record (-1: none).
  SButtons Buttons(std::int32_t index) const;
  // No other instruction (by id) has the name, ignoring case, also among the
  // rows file mode hides; else 50266 and false.
  bool oIsNameFree(const std::wstring& name, std::int32_t id) const;
  // 50271, 50270, 50261 or 0.
  DWORD uPublishRefusal(std::int32_t index, bool viewerInstalled) const;
  // A filled worker for the record.
  CThreadPublishTOC* pMakeWorker(std::int32_t index, std::int32_t tocId, const std::wstring& tocName,
                                 const std::vector<int>* fileIds, QWidget* parent) const;
  std::int32_t iIndexOfName(const std::wstring& name) const;
  std::int32_t iIndexOfId(std::int32_t id) const;

  // The copy request (texts point into name) and the delete request.
  static SPubInstruction CopyRequest(std::int32_t id, std::int32_t kind, const std::wstring& name,
                                     std::int32_t targetProject);
  static SPubInstruction DeleteRequest(std::int32_t id);

 private:
  bool mbToc, mbDocuments;
  std::uint32_t muProjectFlags;
  SPublicationList* mpList = nullptr;
};

// The projects a copy may go to: every project but the open one with a level of 5 or less.
struct SCopyTarget {
  std::int32_t miId;
  std::wstring msName;
};
std::vector<SCopyTarget> vCopyTargets(const SProjectList* projects, std::int32_t openProject);

class CDlgTocPublishCopy : public CDialogVX {
 public:
  CDlgTocPublishCopy(const std::wstring& oldName, const CPubInstructionCore& list, CWnd* parent);
  void OnOK() override;
  const std::wstring& rsNewName() const { return msNewName; }
  std::int32_t iTargetProject() const { return miTarget; }
  QLineEdit* pGetNewName() const { return mpNewName; }
  QCheckBox* pGetOther() const { return mpOther; }
  QComboBox* pGetProjects() const { return mpProjects; }
  QPushButton* pGetOk() const { return mpOk; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void UpdateOk();
  const CPubInstructionCore& mrList;
  std::wstring msNewName;
  std::int32_t miTarget = 0;
  QLineEdit* mpNewName = nullptr;
  QCheckBox* mpOther = nullptr;
  QComboBox* mpProjects = nullptr;
  QPushButton* mpOk = nullptr;
};

class CDlgTocPublish : public CDialogVX {
 public:
  CDlgTocPublish(bool tocMode, bool documents, const std::vector<int>* fileIds, CWnd* parent);
  // The list's view goes before the list it shows.
  ~CDlgTocPublish() override;

  bool oUpdateList(const SPubInstruction* request);
  bool oIsNameFree(const std::wstring& name, std::int32_t id) const { return mCore.oIsNameFree(name, id); }
  void OnNew();
  void OnEdit();
  void OnCopy();
  void OnDelete();
  void OnOpenWith();
  void OnPublish();
  // OK (Enter) publishes; the dialog stays open.
  void OnOK() override { OnPublish(); }

  CPubInstructionCore& rCore() { return mCore; }
  const CSortListCtrl& rGetList() const { return mList; }
  CSortListView* pGetListView() const { return mpView; }
  QPushButton* pGetButton(int id) const;
  // The record of the selected row, -1 when none.
  std::int32_t iSelectedIndex() const;
  void SelectIndex(std::int32_t index);

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Delete, Ctrl+P, Ctrl+E, Ctrl+N and Ctrl+C; true when handled.
  bool oHandleKey(QKeyEvent* event);
  void Fill();
  void UpdateButtons();

  CPubInstructionCore mCore;
  const std::vector<int>* mpvFileIds;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  QLabel* mpIcon = nullptr;
  std::vector<std::pair<int, QPushButton*>> mvButtons;
};

}  // namespace quillon
