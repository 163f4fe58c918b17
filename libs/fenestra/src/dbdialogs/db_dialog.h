// CDialogDB: the rows of one database table in a sortable list, read and
// written only through the caller's CDataDeliveryBase. Changes become
// pending statements (their texts in mvSQL, their values held apart) that
// run together in one transaction at OK or Apply, each with its values as
// bound parameters. Modes: normal, select-only, close-only, multi-select.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/list_search.h"
#include "fenestra/lists.h"
#include "fundel/grid_columns.h"
#include "tabulo/data_delivery.h"

class CDlgDBEntry;
class CSortListView;
class QLabel;
class QLineEdit;
class QPushButton;

// One pending statement as it runs: "?" for every value, the values in order.
struct SBoundStatement {
  std::wstring sSQL;
  std::vector<std::wstring> vValues;
};

// Builds a statement's shown text and its bound form side by side.
class CStatementBuilder {
 public:
  // SQL text from the configuring code, the same in both forms.
  CStatementBuilder& Raw(const std::wstring& text);
  // A value: NULL when empty, else N'...' in the text and "?" bound.
  CStatementBuilder& Value(const std::wstring& value);
  const std::wstring& sGetText() const { return msText; }
  const SBoundStatement& rGetBound() const { return mBound; }

 private:
  std::wstring msText;
  SBoundStatement mBound;
};

class CDialogDB : public CDialogVX {
  Q_OBJECT
 public:
  using TestFunction = bool (*)(CDataDeliveryBase& delivery, const CDialogDB* dialog);

  CDialogDB(unsigned long templateId, unsigned long iconId, CDataDeliveryBase& delivery, CWnd* parent);
  ~CDialogDB() override;

  int DoModal() override;
  BOOL Create(UINT templateId, CWnd* parent) override;
  void OnOK() override;
  void OnCancel() override;

  void RefreshCombos();
  DWORD uGetSelectedID() const;
  DWORD uSelectID(DWORD id);
  DWORD uFindID(DWORD id) const;
  DWORD uGetSelection() const { return muSelection; }
  std::wstring sGetSelectedValue(DWORD column) const;
  std::wstring sReplaceByID(DWORD column, const std::wstring& text) const;
  bool oHasChanges() const { return !mvSQL.empty(); }
  bool oIsDirty() const { return moDirty; }

  // The key handling of the dialog: true when the key is consumed.
  bool oPreTranslateKey(int key, bool shift, bool ctrl, bool alt);

  // Read access for the record entry dialog and callers.
  CSortListCtrl& rGetList() { return mList; }
  const CSortListCtrl& rGetList() const { return mList; }
  std::vector<SGridColW>& rvGetCols() { return mvCols; }
  const std::vector<std::wstring>& rvGetPendingSQL() const { return mvSQL; }
  const std::vector<SBoundStatement>& rvGetPendingBound() const { return mvBound; }
  // The table query for an id (−1: all rows), as ShowData builds it.
  std::wstring sBuildQuery(DWORD id) const;

  virtual bool oCanNew() const { return true; }
  virtual bool oCanEdit(DWORD row) const;
  virtual bool oCanDelete(DWORD row) const;
  virtual bool oCanDeleteAll() const;
  virtual bool oCanDetails(DWORD row) const;
  virtual bool oIsNewItem(DWORD row) const;
  virtual void AfterInsert(const std::wstring& id);
  virtual void BeforeUpdate(const std::wstring& id);
  virtual void BeforeDelete(const std::wstring& id);
  virtual void AfterDelete(const std::wstring& id);
  virtual void ShowDataEx() {}
  virtual bool oFillDB();
  virtual bool oShowDetails(DWORD id);
  virtual void ItemChanged();
  virtual void OnApply();
  virtual void OnBtnNew();
  virtual void OnBtnEdt();
  virtual void OnBtnDel();
  virtual void OnBtnDetails();

 protected:
  BOOL OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  void SetTableName(const std::wstring& table);
  void AddIDColumn(const std::wstring& name);
  void AddColumn(const std::wstring& select, bool editable, const std::wstring& header, unsigned long width,
                 eSortType sortType, int format = LVCFMT_LEFT, int sortColumn = -1);
  void AddHiddenColumn(const std::wstring& select);
  void AddDateCol(DWORD position, DWORD kind);
  void SetColLimit(DWORD column, DWORD length);
  void SetColNotNull(DWORD column);
  void SetColUnique(DWORD column);
  void SetColUpperCase(DWORD column);
  void SetColYesNo(DWORD column);
  void SetColNumberOnly(DWORD column, DWORD bits);
  void SetColCbx(DWORD column, const std::wstring& query, bool withIds);
  void SetColDefault(DWORD column, const std::wstring& text);
  void SetColFormat(DWORD column, const std::wstring& format);
  void SetColTestFunc(DWORD column, SGridColBaseW::ColumnFunc function);
  void SetColActionFunc(DWORD column, SGridColBaseW::ColumnFunc function);
  void SetJoin(const std::wstring& text) { msJoin = text; }
  void SetWhere(const std::wstring& text) { msWhere = text; }
  void SetGroupBy(const std::wstring& text) { msGroupBy = text; }
  void SetUnion(const std::wstring& text) { msUnion = text; }
  void SetAdditionalShowQuery(const std::wstring& query) { msAddShowQuery = query; }
  void SetInsertValues(const std::wstring& columns, const std::wstring& values);
  void SetNewCol(DWORD column, const std::wstring& text);
  void SetDlgTitleEdit(const wchar_t* title) { msTitleEdit = title ? title : L""; }
  void SetTestFunc(TestFunction function) { mpfTest = function; }
  void SetMultiSelect();
  void SetSelectOnly();
  void SetCloseOnly();
  void HideAllButtons();
  void SetTextLabel(const wchar_t* text);
  void SetTextEdit(const wchar_t* text);
  void AdjustLabel();
  void EnlargeWindow(int dx, int dy, bool asMinimum);
  void ClearAll();

  void ShowData();
  void ShowData(DWORD id, DWORD row);
  bool oAskSaveChanges();
  void DiscardChanges();
  void EnableOK();
  CDlgDBEntry* pCGetDlgEntry() const { return mpDlgEntry; }
  DWORD uGetSelectedItem() const;

  CDataDeliveryBase* mpDelivery;
  CSortListCtrl mList;
  CSortListView* mpListView = nullptr;
  CMFCButtonVX mBtnNew, mBtnEdit, mBtnDelete, mBtnDetails;
  CDlgDBEntry* mpDlgEntry = nullptr;
  CSearchList mSearch;
  bool moMultiSelect = false;
  bool moDirty = false;
  std::vector<std::wstring> mvSelect;
  std::vector<SGridColW> mvCols;
  DWORD muIDPos = 0xFFFFFFFF;
  std::wstring msIDCol;
  struct SDateCol {
    DWORD uPos;
    DWORD uTextIndex;
    DWORD uKind;
  };
  std::map<DWORD, SDateCol> mmDateCols;
  std::wstring msTable, msJoin, msWhere, msGroupBy, msUnion;
  std::wstring msInsertCols, msInsertValues;
  DWORD muNewCol = 0xFFFFFFFF;
  std::wstring msNewColText;
  std::vector<std::wstring> mvSQL;
  std::vector<SBoundStatement> mvBound;
  std::wstring msTitleEdit;
  std::wstring msAddShowQuery;
  DWORD muLastNewID = 0;
  DWORD muMaxStoredID = 0;
  bool moSelectOnly = false;
  DWORD muSelection = 0xFFFFFFFF;
  TestFunction mpfTest = nullptr;

 private:
  void Fill(const std::wstring& query, DWORD id, DWORD row);
  void RefreshView();
  void AddPending(const CStatementBuilder& statement);
  std::wstring sValueOf(DWORD column, const std::wstring& text) const;
  QPushButton* pButton(int id) const;
};
