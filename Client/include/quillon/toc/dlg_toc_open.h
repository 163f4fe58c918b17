// CDlgTocOpen: the TOC list dialog. One list of TOCs of the open project,
// chosen by the server for the mode: 0 open a TOC, 1 choose a sub-TOC, 2 the
// TOCs that use the current one as a sub-TOC, 3 the TOC whose review ends.
#pragma once

#include <string>
#include <vector>

#include "fenestra/combos.h"
#include "fenestra/dialogs.h"
#include "quillon/toc/toc_display.h"

class QPushButton;

namespace quillon {

// One record of the list (an SParentToc of the server).
struct STocChoice {
  int miId = 0;
  int miObjectId = 0;
  std::wstring msName;
  std::wstring msToolTip;
  bool mbSelectable = false;
};

class CDlgTocOpen : public CDialogVX {
 public:
  // tocId: the current TOC (0 in mode 3); editor: where Show opens a TOC.
  CDlgTocOpen(int tocId, ITocDisplay* editor, int mode);

  // The chosen TOC's id / object id; false when none was taken.
  bool oGetTocID(unsigned& id) const;
  bool oGetTocObjectID(int& id) const;
  const std::wstring& rsGetChosenName() const { return msChosenName; }
  // The name in the mode 2 caption; set before the dialog runs.
  std::wstring msCaptionName;

  CListBoxEx& rGetList() { return *mpList; }
  QPushButton& rGetOK() { return *mpOK; }
  QPushButton& rGetCancel() { return *mpCancel; }
  CButtonVX& rGetShow() { return *mpShow; }
  void OnShow();
  void OnOK() override;

 protected:
  BOOL OnInitDialog() override;

 private:
  void OnSelectionChange();
  const STocChoice* pSelected() const;
  bool oTakeSelection();

  CButtonVX* mpShow;
  CListBoxEx* mpList;
  QPushButton* mpOK;
  QPushButton* mpCancel;
  std::vector<STocChoice> mvRecords;
  std::wstring msChosenName;
  int miTocId;
  int miChosenObjectId = 0;
  ITocDisplay* mpEditor;
  int miMode;
};

}  // namespace quillon
