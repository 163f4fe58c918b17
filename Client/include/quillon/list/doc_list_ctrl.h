// CDocumListCtrl: the report list of documents or graphics of the server
// (the documents and graphics lists, the versions and references panes, the
// lists of the check-out and reactivation dialogs). Its kind decides what it
// asks the server for, its columns, its row icons and the commands that its
// selection enables. The rows are the list's own copies of the records.
#pragma once

#include <QPoint>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fenestra/filter_list.h"
#include "fenestra/image_list.h"
#include "quillon/list/column_layout.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/operations/doc_list_kinds.h"
#include "quillon/admin/color_image_list.h"
#include "quillon/operations/doc_command_list.h"
#include "quillon/operations/docum.h"
#include "rpcmain/records_basic.h"

class QDockWidget;
class QMenu;
class QMimeData;
class CDocListMimeData;
class CDocumDropTarget;
class CDocumListCtrl;
class CSortListView;

// The inner list: the filter list with a default filter-text limit of 250
// and the drag header that a drag out of the list carries.
class CFilterListCtrlEx : public CFilterListCtrl {
 public:
  CFilterListCtrlEx() : CFilterListCtrl(250) {}
  void SetOwner(CDocumListCtrl* owner) { mpOwner = owner; }
  // The drag of the marked rows (doc_list_drag.cpp): 0 when a drag ran,
  // 0xFFFFFFFF when none started (dragging off, two versions, no row).
  unsigned uRun();
  // The data a drag of the marked rows carries; null when no drag starts.
  std::unique_ptr<CDocListMimeData> pCreateDragData();
  // The drag header, then DocListID, file name and language of every marked
  // row, "|" between all fields; empty without a marked row.
  std::wstring sGetRowText() const;
  void SetDragHeader(const std::wstring& header) { msDragHeader = header; }
  const std::wstring& rsGetDragHeader() const { return msDragHeader; }
  void SetDragEnabled(bool enabled) { mbDrag = enabled; }
  // Marks the rows (and unmarks the others when asked) with one report to
  // the view; the first row gets the focus and is scrolled into view.
  void MarkRowSet(const std::vector<int>& rows, bool unmarkOthers);
  bool oDragEnabled() const { return mbDrag; }

 private:
  std::wstring msDragHeader;
  bool mbDrag = false;
  CDocumListCtrl* mpOwner = nullptr;
};

class CDocumListCtrl : public QWidget, public IDocCommandList {
  Q_OBJECT
 public:
  CDocumListCtrl();
  ~CDocumListCtrl() override;

  // What the document actions need of the list (doc_list_actions.cpp): the
  // marked rows as actions with this list attached, the updates the workers
  // gather, and row changes handed to the user-interface thread.
  std::int32_t iGetListKind() const override { return meKind; }
  CListUpdates& rUpdates() override { return mActionUpdates; }
  bool oGetSelectedActions(std::vector<CDocumAction>& rows) override;
  bool oGetShownFolder(std::int32_t& folderId) const override;
  void RemoveRow(const CDocumAction& row) override;
  void SetRowReactions(bool bOn) override;
  void ProcessActionUpdates() override;

  bool oCreate(QWidget* parent, int controlId, eDocListKind kind, bool folderList);
  void oInit(bool dragEnabled, bool filtersEnabled);
  bool oFill(bool resetFilters, bool keepMarked);
  void SetRow(int row, CDocum& record);
  void GetRow(CDocum& record, int row) const;
  int AddColumn(const SDocListColumnSpec& spec);
  int AddColumn(const std::wstring& header, const std::wstring& name, std::uint32_t width, eFilterType filter,
                COLORREF color);
  int iFindRow(std::int32_t docId) const;
  void SetFolderID(std::int32_t folderId) override;
  void SetHighlight(bool on);
  void SaveColumns();
  const SUserRights* pGetUserRights(std::int32_t projectId) override;

  // The marked rows, in row order.
  bool oGetSelected(std::vector<CDocum*>& records) const override;
  bool oGetSelectedIDs(std::vector<std::int32_t>& ids) const override;
  bool GetSelectedIDSet(std::map<std::int32_t, CDocum*>& records) const override;
  bool oGetSelectedActions(std::vector<CDocumAction>& actions) const;
  bool oGetFirstSelected(CDocum*& record) const override;
  bool oGetFirstSelectedAction(CDocumAction& action) const override;
  CDocum* pRowRecordOf(std::int32_t fileId) override {
    const auto found = mmapRows.find(fileId);
    return found == mmapRows.end() ? nullptr : found->second.get();
  }
  void GetFirstSelectedFolder(std::wstring& folder) const;
  // Writes the command flags of the marked rows; kinds 0 and 1 give position 23.
  std::uint8_t OnSelChange(const std::vector<CDocum*>& records) override;
  // Writes them anew from the marked rows as they are now, when this is the
  // active list: a menu, toolbar or accelerator about to act reads the rows'
  // state, not that of the last change of the marking (a check-out changes
  // the row, not the marking).
  void RefreshCommandFlags();

  // Marking files (doc_list_marking.cpp). The files to mark: id (a DocID
  // when marking by version, else a DocListID) -> (file name, language).
  using FilesToMark = std::map<std::int32_t, std::pair<std::wstring, std::int32_t>>;
  // Marks the files and explains the rest, offering once to remove the cause.
  void MarkFiles(const FilesToMark& files, bool byVersion, const FilesToMark* missing, bool retry);
  void MarkFileVersions(const std::map<std::int32_t, CDocum*>& versions, bool retry);
  // Marks the rows of the files; what is left of files goes to names.
  void MarkRows(FilesToMark& files, bool byVersion, std::vector<std::wstring>& names);
  // Adds the folder and filter reasons of the list, then one line per reason.
  std::wstring sGetReasonsText(std::set<DWORD>& reasons) const;
  // The ids to select: marks their rows (unmarking others when asked) and
  // returns the number of rows; the ids stay.
  int SelectIDs(bool unmarkOthers);
  void AddSelectID(std::int32_t docId) { mvIdsToSelect.push_back(docId); }
  void ClearSelectIDs() { mvIdsToSelect.clear(); }
  bool oCollectSelectedIDs();
  void DeselectAll();
  // The folder path of the folder the list shows (its frame's tree), or of
  // the first marked row when the list has no tree; empty when none.
  std::wstring sGetFolderPath() const;

  // Update processing (pending bits are or-ed in from any thread).
  void AddUpdate(std::uint32_t bits) override { muPending.fetch_or(bits); }
  void SetUpdate(std::uint32_t bits) override;
  void ProcessUpdates() override;
  void UpdateStatusText(const std::vector<CDocum*>& marked);
  void UpdateCaption();
  void UpdateFilterCaption();
  // The panes that follow the one marked row, given as a record of the
  // caller's own (the panes' calls may refill this list), or null.
  void UpdateDependentPanes(const CDocum* record);
  bool ShowForFile(std::int32_t docId, bool documents, const std::wstring& name, std::int32_t version);
  void UpdateRow(const CDocumAction& action) override;
  void RemoveRow(const CDocum& record);
  void SetNoteMark(CDocum& record, bool hasNote) override;

  // What the user does on the list (doc_list_menu.cpp, doc_list_input.cpp).
  // The row or header menu at the screen point (keyboard: at the first
  // marked row); null outside the list. at receives where it opens.
  std::unique_ptr<QMenu> pBuildContextMenu(QPoint global, bool keyboard, QPoint& at);
  void OnContextMenu(QPoint global, bool keyboard);
  void OnDblClk();
  // A key of the list; true when it is handled (not passed on).
  bool oOnKey(int key, Qt::KeyboardModifiers modifiers);
  // A notification of the inner list (filter header, focus, header
  // changes); result 1 rejects a filter text.
  bool OnNotify(unsigned code, int column, const wchar_t* text, LRESULT& result);
  void OnItemChanged();
  void OnTimer();
  // Timer 1 (100 ms, one shot) that gathers the selection changes; tests
  // put a timer of their own in place.
  class ISelectionTimer {
   public:
    virtual ~ISelectionTimer() = default;
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
  };
  void SetSelectionTimer(std::unique_ptr<ISelectionTimer> timer);
  // The debugging information of the marked rows (Ctrl+Shift+Y).
  std::wstring sGetDebugInfo() const;

  // Files dropped on the list (doc_list_drop.cpp); false refuses the drop.
  bool oDropFiles(const QMimeData* data);
  CDocumDropTarget* pGetDropTarget() const { return mpDropTarget.get(); }

  // The list commands (doc_list_commands.cpp).
  void ApplyValueAsFilter();
  void OpenContainingFolder();
  void CopyValues();
  void ShowAllColumns();
  void InvertSelection();
  void FilterData(bool mode);
  void ResetFilters();
  void SearchStart();
  void SearchGoOn(bool backwards);
  void SortByCheckout();
  void SortByExtension();
  void SortByLocked();
  void SortBySelection();
  void SortByGenerated();
  void SortByNotes();
  void CreateListOfFiles();
  // The "In Folder" value of the list of files; false when none is added.
  bool oListOfFilesFolder(std::wstring& folder) const;
  // The view's context column and filterable byte as the row menu sets them.
  int iGetContextColumn() const;

  // State for the owners and the tests.
  eDocListKind eGetKind() const { return meKind; }
  bool oIsDocuments() const override { return mbDocuments; }
  QWidget* pWidget() override { return this; }
  void SetDocuments(bool documents) { mbDocuments = documents; }
  void SetQueryFlags(std::uint32_t flags) { muQueryFlags = flags; }
  std::uint32_t uGetQueryFlags() const { return muQueryFlags; }
  bool oIsFiltered() const { return mbFiltered; }
  bool oIsCleared() const { return mbCleared; }
  std::int32_t iGetShownFile() const { return miShownFile; }
  std::int32_t iGetFolderID() const { return miFolder; }
  bool oIsFolderList() const { return mbFolderList; }
  std::uint32_t uGetPending() const { return muPending.load(); }
  const std::wstring& rsGetStatusText() const { return msStatusText; }
  const std::wstring& rsGetStateKey() const { return msStateKey; }
  const std::map<std::int32_t, std::unique_ptr<CDocum>>& rmapGetRows() const { return mmapRows; }
  const SDocListColumns& rGetColumns() const { return mColumns; }
  const std::vector<std::int32_t>& rvGetIdsToSelect() const { return mvIdsToSelect; }
  CFilterListCtrlEx& rGetInner() { return mInner; }
  const CFilterListCtrlEx& rGetInner() const { return mInner; }
  CColumnLayout* pGetLayout() const { return mpLayout.get(); }
  CSortListView* pGetView() const { return mpView; }
  const CImageList& rGetStatusImages() const { return mStatusImages; }
  // The filter text of a visible column in the header.
  void SetFilterText(int column, const std::wstring& text);

 signals:
  // The dialog lists tell their dialog that the command flags changed (code 120).
  void FlagsChanged(unsigned code);

 protected:
  void CollectMarkedRows(std::vector<CDocum*>& records) const;
  bool oHasFocus();
  CDocum* pRowRecord(int row) const;
  // Deletes every row that shows the record.
  void DeleteRowsOf(const CDocum* record);

  std::atomic<std::uint32_t> muPending{0};
  CFilterListCtrlEx mInner;
  CImageList mStatusImages;
  CColorImageList mColorIcons{mStatusImages};
  std::wstring msStateKey;
  std::unique_ptr<CColumnLayout> mpLayout;
  std::wstring msStatusText;
  eDocListKind meKind = eDocListDocuments;
  bool mbDocuments = false;
  std::uint32_t muQueryFlags = 0;
  bool mbFiltersEnabled = false;
  bool mbFiltered = false;
  bool mbCleared = false;
  bool mbSelectionTimer = true;
  std::int32_t miShownFile = 0;
  std::int32_t miFolder = -1;
  std::wstring msPathSeparator = L"\\";
  std::map<std::int32_t, std::unique_ptr<CDocum>> mmapRows;
  SDocListColumns mColumns;
  std::vector<std::int32_t> mvIdsToSelect;
  bool mbFolderList = false;
  bool mbDragEnabled = false;
  CSortListView* mpView = nullptr;
  std::vector<SDocListColumnSpec> mvSpecs;
  CListUpdates mActionUpdates;

  std::unique_ptr<ISelectionTimer> mpSelectionTimer;
  std::unique_ptr<CDocumDropTarget> mpDropTarget;
  // The context column while the view is not there (tests, dialogs).
  int miContextColumn = -1;
  std::wstring msListOfFilesName;
  unsigned long muListOfFilesOptions = 0;

 private:
  void ConnectUserInput();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void SortByScratch(const std::function<std::wstring(int row, const CDocum&)>& key);
};

// The list of the dialog that finds checked-out files (kind 5): rights per project.
class CDocumListCtrlFindCO : public CDocumListCtrl {
  Q_OBJECT
 public:
  const SUserRights* pGetUserRights(std::int32_t projectId) override;
  std::uint8_t OnSelChange(const std::vector<CDocum*>& records) override;

 private:
  std::map<std::int32_t, SUserRights> mmapRights;
};

// The list of the dialog that reactivates deactivated files (kind 6).
class CDocumListCtrlFileReact : public CDocumListCtrl {
  Q_OBJECT
 public:
  std::uint8_t OnSelChange(const std::vector<CDocum*>& records) override;
};

// The window itself or its nearest parent that is a docking pane; null when none.
QDockWidget* pCFindDockablePane(QWidget* window);
// The pane is shown: visible, or a tab of a tabbed group that is shown.
bool oIsListPaneShown(const QDockWidget* pane);
// The notification code a list sends its dialog when the flags changed.
constexpr unsigned kListFlagsChanged = 120;
