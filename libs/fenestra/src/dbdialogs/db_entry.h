// Record entry dialogs: one record as a two-column property grid (field name,
// value), checked at OK against grid column descriptors. CDlgDBEntry2 edits
// a caller's SGridCol2W descriptors; the checks are free functions too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/prop_grid_items.h"
#include "fundel/grid_columns.h"
#include "fundel/message_id.h"

// The message id of a failed number check of the value (38107 decimal form,
// 38108 integer form, 38109 not positive, 38110 negative); 0 when it passes
// or the flags ask for no number check.
MsgId uGridNumberCheck(const std::wstring& value, DWORD flags);

// The checks of one value of the field `name` in order: empty, "<null>",
// number, length, check function. A failure shows its message and gives
// false; a too long value leaves the cut text in `shortened` (the value
// itself keeps its length).
bool oCheckGridValue(const CWnd* dialog, std::wstring& value, const std::wstring& name,
                     const SGridColBaseW& column, std::wstring* shortened);

// True when any descriptor is marked modified.
bool oIsPropGridModified(const std::vector<SGridCol2W*>& columns);

class CDlgDBEntryBase : public CDialogVX {
  Q_OBJECT
 public:
  ~CDlgDBEntryBase() override;
  int DoModal() override;
  // The action function of the row's descriptor; null when none.
  virtual SGridColBaseW::ColumnFunc pFGetActionForCol(unsigned long row) const = 0;
  std::wstring sGetNewValue(unsigned long row) const;
  std::wstring sGetOrigValue(unsigned long row) const;
  CPropGridEx& rGetGrid() { return mGrid; }

 protected:
  CDlgDBEntryBase(const std::wstring& title, DWORD iconId);
  BOOL OnInitDialog() override;
  void AddProperty(const std::wstring& name, const std::wstring& value, const SGridColBaseW& column);
  bool oDoChecks(std::wstring& value, CMFCPropertyGridProperty* row, const SGridColBaseW& column);

  std::wstring msTitle;
  CPropGridEx mGrid;
};

class CDialogDB;

// One result row of CDlgDBEntry.
struct SDBEntry {
  std::wstring sValue;
  bool oModified = false;
};

// Edits the first selected row of a CDialogDB (or a new row with defaults).
class CDlgDBEntry : public CDlgDBEntryBase {
  Q_OBJECT
 public:
  CDlgDBEntry(CDialogDB& parent, const std::wstring& title, DWORD iconId, bool isNew);
  ~CDlgDBEntry() override;
  void AddDefault(unsigned long row, const std::wstring& text) { mmDefaults[row] = text; }
  // Sets a row's value in the open grid, as the user would.
  void SetValue(unsigned long row, const std::wstring& text);
  bool oIsNew() const { return moNew; }
  CDialogDB& rCGetParent() const { return *mpParent; }
  const std::vector<SDBEntry>& rvSGetEntries() const { return mvEntries; }
  SGridColBaseW::ColumnFunc pFGetActionForCol(unsigned long row) const override;
  void OnOK() override;

 protected:
  BOOL OnInitDialog() override;

 private:
  CDialogDB* mpParent;
  bool moNew;
  std::vector<SDBEntry> mvEntries;
  std::map<unsigned long, std::wstring> mmDefaults;
};

class CDlgDBEntry2 : public CDlgDBEntryBase {
  Q_OBJECT
 public:
  CDlgDBEntry2(std::vector<SGridCol2W*>& columns, const std::wstring& title, DWORD iconId);
  SGridColBaseW::ColumnFunc pFGetActionForCol(unsigned long row) const override;
  void OnOK() override;

 protected:
  BOOL OnInitDialog() override;

 private:
  std::vector<SGridCol2W*>& mpvCols;
};
