// What the list tests share: a cache that answers from a table, records and
// the shape of a tree.
#pragma once

#include <set>

#include <QDockWidget>
#include <QMainWindow>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>
#include <string>
#include <vector>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_cache.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/doc_list_kinds.h"
#include "quillon/operations/docum.h"

namespace listtest {

class CFakeCache : public IListCache {
 public:
  CFakeCache() { SetListCache(this); }
  ~CFakeCache() override { SetListCache(nullptr); }
  bool oIsCheckedOut(bool, DWORD id) const override { return msetCheckedOut.count(id) != 0; }
  bool oIsLocalCopyChanged(bool, const std::wstring&, DWORD id, DWORD) const override { return msetChanged.count(id) != 0; }
  bool oHasFile(bool, DWORD id, DWORD action) override {
    mvActions.push_back({id, action});
    return true;
  }
  bool oHasPreview(DWORD id, DWORD action) override {
    mvPreviews.push_back({id, action});
    return true;
  }
  bool oSave() override { return true; }

  std::set<DWORD> msetCheckedOut, msetChanged;
  std::vector<std::pair<DWORD, DWORD>> mvActions, mvPreviews;
};

// A list of the kind given, created and set up in a pane of its own docked
// in the frame (the versions list under its fixed id, another two past its
// pane's).
template <class List = CDocumListCtrl>
List* pAddPaneList(QMainWindow& frame, int paneId, eDocListKind kind, bool folderList = false,
                   Qt::DockWidgetArea area = Qt::BottomDockWidgetArea) {
  // The frame owns the pane and the pane takes over the list, so the returned pointer is valid as
  // long as the frame lives and must not be deleted by the caller.
  auto* pane = new QDockWidget(QStringLiteral("pane"), &frame);
  pane->setObjectName(QStringLiteral("Pane%1").arg(paneId));
  auto* list = new List;
  list->oCreate(pane, kind == eDocListVersions ? kVersionsListId : paneId + 2, kind, folderList);
  list->oInit(true, true);
  pane->setWidget(list);
  frame.addDockWidget(area, pane);
  return list;
}

// The row of the list that shows the file name given, or -1.
inline int iRowOf(CDocumListCtrl& list, const std::wstring& name) {
  // Compares the text shown in the file column, whose position depends on the kind of list; the
  // first match wins.
  for (int row = 0; row < list.rGetInner().GetItemCount(); ++row)
    if (list.rGetInner().GetItemText(row, list.rGetColumns().miFile) == name) return row;
  return -1;
}

// Marks the rows of the file names given, and no other.
inline void MarkOnly(CDocumListCtrl& list, const std::vector<std::wstring>& names) {
  list.rGetInner().UnmarkAll();
  for (const std::wstring& name : names) list.rGetInner().SetItemSelected(iRowOf(list, name), true);
}

// A tree as indented names, one a line.
inline std::wstring sTreeShape(QTreeWidget& tree) {
  std::wstring text;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    int depth = 0;
    // The number of parents is the depth: Doors in the sample lies below three folders and gets 2
    // * 3 = 6 blanks.
    for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
    text += std::wstring(depth * 2, L' ') + (*it)->text(0).toStdWString() + L"\n";
  }
  return text;
}

inline CDocum Record(std::int32_t id, const wchar_t* name) {
  CDocum record;
  record.miFileID = id;
  // File id and original id are the same here; a test that needs them to differ sets them
  // afterwards.
  record.miOriginalID = id;
  record.msFileName = name;
  record.moIsDocument = true;
  record.miLanguage = 2;
  return record;
}

// Records what the lists ask of the other panes.
class CRecordingPanes : public IListPanes {
 public:
  // The destructor sets null and does not bring back an earlier object, so two of these must not
  // overlap in one test.
  CRecordingPanes() { SetListPanes(this); }
  ~CRecordingPanes() override { SetListPanes(nullptr); }
  CDocumListCtrl* pVersionsList() override { return mpVersions; }
  CDocumListCtrl* pMainList(bool documents) override { return documents ? mpDocuments : mpGraphics; }
  // 2 stands for the versions pane, and any other number gives the documents pane.
  QWidget* pListPane(int which) override { return which == 2 ? mpVersionsPane : mpDocumentsPane; }
  // Reports documents whatever the kind; a test changes just miRefKind.
  bool oReferences(std::int32_t& kind, bool& documents) override {
    kind = miRefKind;
    documents = true;
    return true;
  }
  void RefreshReferences(bool withList) override { mvCalls.push_back(withList ? "refresh" : "refresh caption"); }
  void ReferencesShowForFile(std::int32_t, bool, const std::wstring&, std::int32_t) override {
    mvCalls.push_back("references show");
  }
  bool oShowOnlyLatest() override { return mbOnlyLatest; }
  void ClearPreview() override { mvCalls.push_back("preview clear"); }
  void ShowPreview(std::int32_t, const std::wstring&) override { mvCalls.push_back("preview show"); }
  void ClearNote() override { mvCalls.push_back("note clear"); }
  void ShowNote(const CDocum&) override { mvCalls.push_back("note show"); }
  // Of the three numbers the middle one alone is recorded, so a call for documents with b = 1
  // leaves "doc tree 1".
  void FillFolderTree(bool documents, int, int b, int) override {
    mvCalls.push_back(std::string(documents ? "doc tree " : "graphic tree ") + std::to_string(b));
  }
  QWidget* pActiveFolderTree() override { return nullptr; }
  bool oSelectFolderID(bool documents, std::int32_t folderId) override {
    mvCalls.push_back(std::string(documents ? "doc folder " : "graphic folder ") + std::to_string(folderId));
    // Answers false unless the test sets the member, so the caller takes the way of a folder that
    // could not be selected.
    return mbSelectFolder;
  }
  void SelectFolder(bool documents, bool) override { mvCalls.push_back(documents ? "doc select" : "graphic select"); }
  void SetStatusBarText(const std::wstring& text) override { msStatusBar = text; }
  void SetActiveList(CDocumListCtrl* list) override { mpActive = list; }
  CDocumListCtrl* pActiveList() override { return mpActive; }
  void SendCommand(std::uint32_t id) override { mvCalls.push_back("command " + std::to_string(id)); }
  QWidget* pFocusWindow() override { return mpFocus; }
  CommandFlags* pCommandFlags() override { return &mFlags; }
  bool oTocOpen() override { return false; }
  bool oTocHasEntry(std::int32_t) override { return false; }
  void SetCaption(QWidget* pane, const std::wstring& text) override {
    // A pane the test never set is null and is passed over here, whereas sGetCaption needs a real
    // one.
    if (pane) pane->setWindowTitle(QString::fromStdWString(text));
  }
  std::wstring sGetCaption(QWidget* pane) override { return pane->windowTitle().toStdWString(); }
  void ShowWaitCursor() override {}

  CDocumListCtrl* mpVersions = nullptr;
  CDocumListCtrl* mpDocuments = nullptr;
  CDocumListCtrl* mpGraphics = nullptr;
  QWidget* mpVersionsPane = nullptr;
  QWidget* mpDocumentsPane = nullptr;
  QWidget* mpFocus = nullptr;
  std::int32_t miRefKind = 0;
  CDocumListCtrl* mpActive = nullptr;
  // All flags start at 0; a test that needs commands enabled fills them itself.
  CommandFlags mFlags{};
  bool mbSelectFolder = false;
  bool mbOnlyLatest = false;
  std::wstring msStatusBar;
  std::vector<std::string> mvCalls;
};

// The message boxes shown while it lives, all answered with the answer given.
class CAnsweredBoxes {
 public:
  // Takes over the message box function and keeps the former one for the destructor, so these
  // objects may be nested if they end in reverse order. The texts and the answer are shared,
  // however: an inner object clears the outer one's texts and leaves its own answer behind.
  explicit CAnsweredBoxes(int answer) : mPrevious(SetMessageBoxFunction(&Record)) {
    rvTexts().clear();
    riAnswer() = answer;
  }
  ~CAnsweredBoxes() { SetMessageBoxFunction(mPrevious); }
  // A copy would put the former function back a second time, at a moment of its own.
  CAnsweredBoxes(const CAnsweredBoxes&) = delete;
  CAnsweredBoxes& operator=(const CAnsweredBoxes&) = delete;
  static std::vector<std::wstring>& rvTexts() {
    // Static, because the box function is a plain function pointer and has no object to write to.
    // As a local it is also ready for the references that test files bind during start-up.
    static std::vector<std::wstring> texts;
    return texts;
  }

 private:
  static int& riAnswer() {
    static int answer = 1;
    return answer;
  }
  static int Record(const wchar_t* text, const wchar_t*, UINT, LANGID) {
    // A null text is kept as an empty one, since a std::wstring must not be built from a null
    // pointer.
    rvTexts().push_back(text ? text : L"");
    return riAnswer();
  }
  PFN_MessageBoxExW mPrevious;
};

}  // namespace listtest
