// The dialogs around an embedded document list: the deactivated files that
// can be reactivated, and the checked-out files with their check-in, undo,
// marking and comparing. Both give the main frame its active list back.
#pragma once

#include <map>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"

class CDocumListCtrl;
class QCheckBox;
class QPushButton;

namespace quillon {

class CDlgEmbeddedList : public CDialogVX {
  Q_OBJECT
 public:
  CDlgEmbeddedList(UINT templateId, DWORD helpId, CWnd* parent);
  ~CDlgEmbeddedList() override;
  CDocumListCtrl* pGetList() const { return mpList; }
  QPushButton* pGetButton(int id) const;
  void OnOK() override {}
  void OnCancel() override;
  // Fills the list (filters and marks kept unless reset) and focuses it.
  void Fill(bool resetFilters);

 protected:
  // Creates the list of the kind in the dialog; false leaves the dialog without one.
  bool oCreateList(CDocumListCtrl* list, int controlId, int kind);
  // Sets the buttons from the view's command states after a selection change.
  virtual void CommandStates() = 0;
  void keyPressEvent(QKeyEvent* event) override;
  void SetKindIcon(QPushButton* button, bool graphics);

  CDocumListCtrl* mpList = nullptr;
  int miPreviousPane = -1;
  CToolTipCtrl mTips;
  std::map<int, QPushButton*> mButtons;
};

class CDlgFileReactivate : public CDlgEmbeddedList {
  Q_OBJECT
 public:
  explicit CDlgFileReactivate(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void CommandStates() override;
};

class CDlgFindCheckouts : public CDlgEmbeddedList {
  Q_OBJECT
 public:
  explicit CDlgFindCheckouts(CWnd* parent = nullptr);
  bool oOnlyMine() const { return moOnlyMine; }

 protected:
  BOOL OnInitDialog() override;
  void CommandStates() override;

 private:
  void SetQuery();
  bool moOnlyMine = true;
};

}  // namespace quillon
