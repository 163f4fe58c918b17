// The TOC reference list of a document: the TOC versions that hold it, with
// Show in the TOC pane, the entry found there, and its attachment removed.
#pragma once

#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "quillon/dialogs/toc_reference_list.h"

class QPushButton;

namespace quillon {

class CDlgFileInToc : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileInToc(int fileId, int documentId, CWnd* parent = nullptr);
  ~CDlgFileInToc() override;
  // The dialog ended before showing itself (the document is in no TOC).
  bool oEndedAtOpening() const { return moEnded; }
  CSortListCtrl& rGetList() { return mList; }
  QPushButton* pGetButton(int id) const;
  void FillList();
  bool oSelectOpenToc();
  void Show();
  void MarkEntry();
  void RemoveEntryAttachment();
  void SelectionChanged();

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CTocReferenceList::SPane Pane() const;
  const STocReferenceRow* pSelectedRow() const;

  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  QPushButton* mpShow = nullptr;
  QPushButton* mpMark = nullptr;
  QPushButton* mpRemove = nullptr;
  QPushButton* mpLatest = nullptr;
  bool moLatestOnly = true;
  int miSelectedTocId = -1;
  int miFileId;
  int miDocumentId;
  STocOfFileList* mpTocs = nullptr;
  CTocReferenceList mReferences;
  std::vector<STocReferenceRow> mvRows;
  CToolTipCtrl mTips;
  bool moEnded = false;
};

}  // namespace quillon
