// What a document list reaches outside itself: the other lists and panes of
// the main frame, the status bar, the focus and the command flags. The main
// frame's panes answer by default; tests put their own in place.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/list/doc_list_flags.h"

class CDocum;
class CDocumListCtrl;
class QWidget;

class IListPanes {
 public:
  virtual ~IListPanes() = default;
  // The versions list, and the main list of documents (true) or graphics.
  virtual CDocumListCtrl* pVersionsList() = 0;
  virtual CDocumListCtrl* pMainList(bool documents) = 0;
  // The pane window of the documents (0), graphics (1) or versions (2) list.
  virtual QWidget* pListPane(int which) = 0;
  // The references pane: its kind and documents flag, a refresh (with the
  // list or only its caption) and a file to show.
  virtual bool oReferences(std::int32_t& kind, bool& documents) = 0;
  virtual void RefreshReferences(bool withList) = 0;
  virtual void ReferencesShowForFile(std::int32_t id, bool documents, const std::wstring& name,
                                     std::int32_t version) = 0;
  virtual bool oShowOnlyLatest() = 0;
  virtual void ClearPreview() = 0;
  virtual void ShowPreview(std::int32_t id, const std::wstring& name) = 0;
  virtual void ClearNote() = 0;
  virtual void ShowNote(const CDocum& record) = 0;
  // The folder tree of the documents or graphics pane.
  virtual void FillFolderTree(bool documents, int a, int b, int c) = 0;
  virtual QWidget* pActiveFolderTree() = 0;
  virtual void SelectFolder(bool documents, bool remembered) = 0;
  // Selects a folder in the tree of the documents or graphics pane; false
  // when the tree or the folder is not there.
  virtual bool oSelectFolderID(bool documents, std::int32_t folderId) = 0;
  virtual void SetStatusBarText(const std::wstring& text) = 0;
  virtual void SetActiveList(CDocumListCtrl* list) = 0;
  virtual CDocumListCtrl* pActiveList() = 0;
  // A command to the main view.
  virtual void SendCommand(std::uint32_t id) = 0;
  virtual QWidget* pFocusWindow() = 0;
  virtual CommandFlags* pCommandFlags() = 0;
  virtual bool oTocOpen() = 0;
  virtual bool oTocHasEntry(std::int32_t docListId) = 0;
  virtual void SetCaption(QWidget* pane, const std::wstring& text) = 0;
  virtual std::wstring sGetCaption(QWidget* pane) = 0;
  virtual void ShowWaitCursor() = 0;
};

// The panes in force: a test's own, else the main frame's (frame_lists.cpp).
IListPanes& rGetListPanes();
void SetListPanes(IListPanes* panes);
