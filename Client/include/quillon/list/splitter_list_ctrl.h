// The folder frame of the documents and graphics panes: the folder tree on
// the left beside its list on the right, the folder column's width kept per
// kind in the settings ("FolderWidthDoc", "FolderWidthImg", default 150).
#pragma once

#include <QWidget>

#include "fenestra/panes.h"

class CDocumListCtrl;
class CFolderCtrl;

class CSplitterListCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CSplitterListCtrl(QWidget* parent = nullptr);
  ~CSplitterListCtrl() override;

  // The tree gets base id + 1, the list base id + 2.
  bool oCreate(QWidget* parent, int baseId, int kind);
  void Init(bool dragEnabled, bool filtersEnabled);
  void ShowFolderTree(bool show);
  void SetFolderWidth(int width);
  void SaveFolderWidth();
  // Refills the tree when the list's pane is shown; else empties both and returns false.
  bool oFillFolderTree(bool collapse, bool keepMarked, bool resetFilters);
  void Clear();
  // The folder that the list remembers (true) or the top folder (false).
  void SelectListFolder(bool remembered);
  void SetHighlight(bool on);
  void ActivateInFrame();

  CFolderCtrl* pGetTree() const { return mpTree; }
  CDocumListCtrl* pGetList() const { return mpList; }
  int iGetFolderWidth() const { return miFolderWidth; }
  CSplitterWndVX* pGetSplitter() const { return mpSplitter; }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  int miBaseId = 0;
  int miKind = 0;
  int miFolderWidth = 150;
  bool mbFolderShown = true;
  CSplitterWndVX* mpSplitter = nullptr;
  CFolderCtrl* mpTree = nullptr;
  CDocumListCtrl* mpList = nullptr;
};
