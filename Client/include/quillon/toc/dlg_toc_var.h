// CDlgTocVar: the variables of one TOC in the document language, stored on
// the server at every change (New, Edit, Delete, the standard set and the
// in-place edit of a value, shown with pilcrow signs for line breaks).
#pragma once

#include <string>
#include <vector>

#include "fenestra/dialogs.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct STocVar;

namespace quillon {

// One variable as the server returned it.
struct STocVarRow {
  int miId = 0;
  std::wstring msName;
  int miAux = 0;
  std::wstring msValue;  // line breaks as CR LF
};

class CDlgTocVar : public CDialogVX {
 public:
  CDlgTocVar(int tocId, const std::wstring& title, CWnd* parent);

  // 3 when the variables cannot be read; else IDCANCEL.
  int DoModal() override;
  // The one server call: stores the record (null: only reads) and shows the
  // list; false when the store failed (the list is then read again).
  bool oStoreAndReload(const STocVar* record);
  bool oStoreVariable(const STocVar& record, const std::wstring& selectName);
  // The OK test of the input dialog: the name unused by the other variables
  // (37018), then the value's rule.
  bool oCheckTocVarInput(const std::wstring& name, const std::wstring& value, int editedIndex) const;
  void NewVariable();
  void EditVariable();
  void DeleteVariable();
  void AddStandardVariables();
  // The end of an in-place edit of the row's value; false when the rule refused it.
  bool oEndValueEdit(int row, const std::wstring& text);
  void SelectByName(const std::wstring& name);

  bool oIsReadOnly() const { return mbReadOnly; }
  const std::vector<STocVarRow>& rvGetVariables() const { return mvVariables; }
  QTreeWidget& rGetList() { return *mpList; }
  QPushButton& rGetButton(int id);
  // The variable shown in the row (sorted), -1 when none.
  int iIndexOfRow(int row) const;

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void UpdateButtons();
  int iSelectedIndex() const;

  int miTocId;
  std::wstring msTitle;
  std::vector<STocVarRow> mvVariables;
  bool mbReadOnly = false;
  bool mbLoaded = false;
  bool mbFilling = false;
  QTreeWidget* mpList;
  QPushButton* mpNew;
  QPushButton* mpEdit;
  QPushButton* mpDelete;
  QPushButton* mpStandard;
  QPushButton* mpClose;
};

}  // namespace quillon
