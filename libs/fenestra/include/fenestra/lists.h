// The sortable report list CSortListCtrl with its header CSortHeaderCtrl and
// the drag list CDragListCtrl: widget-free cores that hold rows (own text
// copies, item data, cell colours), columns, sort keys, pins, selection,
// colour and style tables and the state kept in the registry. A view
// (fenestra/list_view.h) shows a core and reports the user's actions to it.
//
// Rows are indexed from 0 in their current order; text index i below the
// column count is the cell of column i, beyond it a hidden text. Row calls
// given too few texts take the missing ones as empty. Nothing here throws
// but the exports (fenestra/list_export.h) and allocation failures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fenestra/wnd.h"
#include "win/types.h"

constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_ADD = 0x6B;

// List styles (the ones the list looks at).
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x0002;
constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x0010;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
constexpr DWORD LVS_EX_LABELTIP = 0x4000;
// Column formats; the header uses the same values (HDF_...).
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int HDF_LEFT = 0;
constexpr int HDF_RIGHT = 1;
constexpr int HDF_CENTER = 2;

constexpr COLORREF CLR_LIST_NONE = 0xFFFFFFFFu;

// How a column's texts compare; other values compare equal.
enum eSortType : std::int32_t { eSortText = 0, eSortInt = 1, eSortDouble = 2, eSortVersion = 3 };
enum eCntxtMenuPos : std::int32_t { eCntxtElsewhere = 0, eCntxtKeyboard = 1, eCntxtHeader = 2, eCntxtList = 3 };

// Row style bits.
constexpr DWORD LIST_ROW_ITALIC = 0x01;
constexpr DWORD LIST_ROW_BOLD = 0x02;
constexpr DWORD LIST_ROW_CENTER = 0x10;
constexpr DWORD LIST_ROW_RIGHT = 0x20;

// A rectangle in pixels (right and bottom exclusive).
struct SListRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int iWidth() const { return right - left; }
  int iHeight() const { return bottom - top; }
  bool oContains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool oIsEmpty() const { return right <= left || bottom <= top; }
};

// One row: its texts (visible cells, then hidden texts), the caller's item
// data, the cells' background colours (empty until the first SetCellColor),
// images and selection.
struct SSortListRow {
  std::vector<std::wstring> vTexts;
  std::uint64_t uData = 0;
  std::vector<COLORREF> vCellColors;
  int iImage = -1;
  std::vector<int> vImages;
  bool oSelected = false;
};

// One sort key: text index (-1 ends the chain), type, direction.
struct SSortKey {
  int iIndex = -1;
  eSortType eType = eSortText;
  bool oAscending = true;
};

class CSortListCtrl;
class CImageList;

// An extra column of the Excel export: a hidden text index (also the
// sheet column, from 0), its header, its width in list pixels (/ 6 on the sheet).
struct SExportHidden {
  SExportHidden(DWORD column, std::wstring header, DWORD width)
      : muColumn(column), msHeader(std::move(header)), muWidth(width) {}
  DWORD muColumn;
  std::wstring msHeader;
  DWORD muWidth;
};

// The list's header: the sort column and direction the arrow shows.
class CSortHeaderCtrl {
 public:
  CSortHeaderCtrl() = default;
  virtual ~CSortHeaderCtrl() = default;
  CSortHeaderCtrl(const CSortHeaderCtrl&) = delete;
  CSortHeaderCtrl& operator=(const CSortHeaderCtrl&) = delete;

  // Records the arrow (column -1: none) and redraws the header.
  void SetSortArrow(int column, bool ascending);
  int iGetSortColumn() const { return miSortColumn; }
  bool oGetAscending() const { return miAscending != 0; }
  CSortListCtrl* pCGetList() const { return mpList; }
  // The list added or removed an item at this position.
  virtual void OnItemInserted(int /*position*/) {}
  virtual void OnItemDeleted(int /*position*/) {}

 protected:
  friend class CSortListCtrl;
  int miSortColumn = -1;
  int miAscending = 1;
  CSortListCtrl* mpList = nullptr;
};

// What the list tells its view.
enum class eListChange { Reset, Inserted, Rows, Columns, Selection, Layout, Header, EnsureVisible, Focus };

class CSortListCtrl : public CWnd {
 public:
  CSortListCtrl();
  ~CSortListCtrl() override;

  // The header exists from construction; this does nothing.
  virtual void DoSubclass() {}
  CSortHeaderCtrl* pCGetHeader() const { return mpHeader.get(); }

  // --- Styles and the view --------------------------------------------
  DWORD uGetStyle() const { return muStyle; }
  void ModifyStyle(DWORD remove, DWORD add);
  DWORD uGetExtendedStyle() const { return muExStyle; }
  void SetExtendedStyle(DWORD style);
  // The view that shows the list (null: none).
  void AttachView(QWidget* view) { SetWidget(view); }
  // Called by the view on every change (null: none).
  void SetObserver(std::function<void(eListChange, int)> observer) { mfnObserver = std::move(observer); }
  void SetFocusState(bool focused);
  bool oHasFocus() const { return moFocused; }
  // Whether the view has a small image list.
  void SetHasSmallImages(bool has) { moSmallImages = has; }
  bool oHasSmallImages() const { return moSmallImages; }
  // The icons of the cells' images (null: none drawn); the list must outlive the view.
  void SetSmallImageList(const CImageList* images) {
    mpSmallImages = images;
    moSmallImages = images != nullptr;
  }
  const CImageList* pGetSmallImageList() const { return mpSmallImages; }

  // --- Columns ------------------------------------------------------------
  // Appends a column; its width is the one kept in the registry for the
  // title, else the default. sortPos -1: the column's own index. Returns
  // the new index.
  int iAddColumn(const std::wstring& title, DWORD width, eSortType type, int format = LVCFMT_LEFT, int sortPos = -1);
  // Keeps its width, removes it and its text from every row; sort positions
  // and keys behind it shift down (keys on it end the chain); 0 for a
  // column that does not exist, else 1.
  int DeleteColumn(int column);
  void DeleteAllColumns();
  void SetSortPos(DWORD column, int textIndex);
  void SetHiddenCols(DWORD count) { muHidden = count; }
  DWORD uGetHiddenCols() const { return muHidden; }
  DWORD uGetCols() const { return static_cast<DWORD>(mvColumns.size()); }
  const std::vector<eSortType>& rveGetSortTypes() const { return mveSortTypes; }
  // The title, at most 255 characters; empty for no column.
  std::wstring sGetColumnText(int column) const;
  int iGetColumnFormat(int column) const;
  int iGetColumnWidth(int column) const;
  // The view reports a width the user set.
  void SetColumnWidth(int column, int width);
  // Appends every width (by index) and the display order.
  void GetColumnWidths(std::vector<int>& widths, std::vector<int>& order) const;
  // Display position -> column index.
  const std::vector<int>& rvGetColumnOrder() const { return mvOrder; }
  // Position i gets entry i, or i beyond the vector; applied only when the
  // result names every column once.
  void SetColumnOrder(const std::vector<int>& order);
  void SetColWidthAndResetOrder(const std::vector<int>& widths, int defaultWidth);
  void SetColWidthAndResetOrder(const int* widths, int count, int defaultWidth);
  // The display position of a column, -1 when absent.
  int iIndexToOrder(int column) const;

  // --- Rows -------------------------------------------------------------
  int GetItemCount() const { return static_cast<int>(mvRows.size()); }
  int AddItem(const std::vector<std::wstring>& texts);
  int AddItem(const std::vector<std::wstring>& texts, const std::vector<int>& images);
  // Null further texts count as empty; exactly column count + hidden count
  // texts are taken (the first included). A braced list of one literal
  // ({L"x"}) picks this form: pass a std::vector for it.
  int AddItem(const wchar_t* first, ...);
  int AddItemP(const std::wstring* first, ...);
  void SetItem(int row, const std::vector<std::wstring>& texts);
  void SetItem(int row, const std::vector<std::wstring>& texts, const std::vector<int>& images);
  int SetItemText(int row, int index, const std::wstring& text);
  std::wstring GetItemText(int row, int index) const;
  int SetItemData(int row, std::uint64_t data);
  std::uint64_t GetItemData(int row) const;
  int SetItemImage(int row, int column, int image);
  int iGetItemImage(int row, int column) const;
  int DeleteItem(int row);
  int DeleteAllItems();
  const SSortListRow* pGetRow(int row) const;

  // --- Sorting ----------------------------------------------------------
  void Sort(DWORD column, int ascending);
  void SortAgain(DWORD column, bool ascending);
  void SetSortColumn(DWORD column, bool ascending);
  void ResetSortColumn();
  bool oGetSortAscending() const { return mvKeys.front().oAscending; }
  DWORD uGetSortCol() const { return muSortCol; }
  void SetMultiColumnSort(const std::vector<DWORD>& columns, const std::vector<bool>& ascending);
  // count, then count pairs (unsigned column, int ascending).
  void SetMultiColumnSort(DWORD count, ...);
  void SetTopItem(DWORD count);
  const std::vector<SSortKey>& rvGetSortKeys() const { return mvKeys; }
  // The user clicked the title of a column.
  void OnColumnClick(int column);
  // <0, 0, >0 as the rows compare under the list's keys and pins.
  static int CompareFunction(const SSortListRow* a, const SSortListRow* b, const CSortListCtrl* list);

  // --- Registry ---------------------------------------------------------
  void SetRegKey(const std::wstring& key);
  void SetRegNameColOrder(const std::wstring& name) { msOrderName = name; }
  std::wstring sGetFullRegKey() const;
  DWORD uGetColWidthFromReg(const std::wstring& title) const;
  void SaveColWidth(int column);
  void SaveColWidths();
  void SaveColOrder();
  void RestoreColOrder();
  // What the window's destruction does: widths and order are kept.
  void OnDestroy();

  // --- Selection --------------------------------------------------------
  void SelectItem(int row);
  void MarkAll();
  void UnmarkAll();
  void InvertMark();
  void SetItemSelected(int row, bool selected);
  bool oIsSelected(int row) const;
  int iGetFocusedItem() const { return miFocused; }
  void SetFocusedItem(int row) { miFocused = row; }
  void GetSelectedItems(std::vector<DWORD>& rows) const;
  DWORD uGetSelectedCount() const;
  DWORD uGetSelectedItem() const;
  DWORD uSelectListEntry(const std::wstring& text, int column);
  DWORD uSelectListEntry(DWORD number, int column);
  bool oSelectListEntry(const std::set<std::wstring>& texts, int column);
  bool oSelectListEntry(const std::vector<std::wstring>& texts, int column);
  bool oSelectListEntry(const std::vector<DWORD>& numbers, int column);
  // The first visible column whose text holds the search text without case
  // (0 for an empty one); the row is then selected. -1 when none.
  int uSearchList(int row, const std::wstring& text);

  // --- Exports (the columns of the CSV and Excel exports in display order) --
  // "<name>.csv" (UTF-8 with mark, ";" after every cell, LF) in the user's
  // private temp folder, then opened with the desktop's program. Cells with
  // ";", quotes or line breaks are quoted; a text starting "=", "+", "-" or
  // "@" gets a "'". Throws CVXExceptionW 39018 when it cannot be written.
  void CSVExport(const wchar_t* name) const;
  // Tab-separated Latin-1 text ("?" else), LF in a cell as " - ", CR LF
  // after every row; fails silently.
  void ExportContent(const wchar_t* path) const;
  // The selected rows as tab-separated text on the clipboard.
  void CopyMarkedToClipboard() const;
  // A new book with the columns (and the extra ones), bold header, saved
  // as "<name>.xlsx" ("export_file") in the user's private temp folder and
  // shown. Throws CVXExceptionW, and CDispatchError from the office layer.
  void ExcelExport(bool flag, const std::vector<SExportHidden>* extra, const wchar_t* name) const;

  // --- Appearance -------------------------------------------------------
  void SetColumnColor(int column, COLORREF color);
  void SetRowColor(int row, COLORREF color);
  void SetRowStyle(int row, DWORD style);
  void SetCellColor(int row, int column, COLORREF color);
  void SetAlternatingColors(COLORREF even, COLORREF odd);
  // Row height in lines; the rows are measured again.
  void SetLinesPerRow(DWORD lines);
  // Makes the view measure its rows again.
  void CallMeasureItem() { Notify(eListChange::Layout); }
  DWORD uGetLinesPerRow() const { return muLines; }
  COLORREF uGetColumnColor(int column) const;
  COLORREF uGetRowColor(int row) const;
  DWORD uGetRowStyle(int row) const;
  COLORREF uGetCellColor(int row, int column) const;
  // Reads the system colours again (WM_SYSCOLORCHANGE).
  void OnSysColorChange();
  void SetSystemColors(COLORREF window, COLORREF windowText, COLORREF buttonFace);
  // Background and text of a cell as it is drawn.
  void GetCellColors(int row, int displayPos, COLORREF& background, COLORREF& text) const;
  // Row height: (text height + leading) * lines, + 4 for one line, + 2 with grid lines.
  int iGetRowHeight(int textHeight, int externalLeading) const;
  // With more than one line per row: the widest line (at least 6) + 6.
  bool oAutoSizeColumn(int column);
  // Measures a line in the list's font; set by the view.
  void SetTextMeasure(std::function<int(const std::wstring&)> measure) { mfnMeasure = std::move(measure); }
  // The tip of a cell whose text is cut off; empty when it fits.
  std::wstring sGetToolTip(int row, int column) const;
  static std::wstring sCutToolTip(const std::wstring& text);
  // A key: true when consumed. Delete goes to the owner first.
  bool oOnKeyDown(UINT key, bool ctrl, bool keypad);
  // The text rectangle inside a cell.
  SListRect SGetTextRect(const SListRect& cell, bool image) const;
  // The position of a context menu; (-1, -1) asks for the keyboard position,
  // computed from the first selected row's label rectangle (rowRect) and
  // made screen-relative with origin.
  eCntxtMenuPos eCheckContextMenuPos(int& x, int& y, const SListRect& headerRect, const SListRect& listRect,
                                     const std::function<SListRect(int row)>& rowLabelRect,
                                     int originX, int originY) const;

  COLORREF muSelColor = 0xF6C890;
  COLORREF muInactiveSelColor = 0;
  COLORREF muSelTextColor = 0;
  COLORREF muBkColor = 0;
  COLORREF muTextColor = 0;

 protected:
  friend class CSortHeaderCtrl;
  explicit CSortListCtrl(std::unique_ptr<CSortHeaderCtrl> header);
  void Notify(eListChange change, int row = -1) const;
  std::vector<std::wstring> vComplete(std::vector<std::wstring> texts) const;
  void ReplaceRecord(int row, std::unique_ptr<SSortListRow> record);
  void SortRows();
  bool oValidRow(int row) const { return row >= 0 && row < GetItemCount(); }

  struct SColumn {
    std::wstring sTitle;
    int iWidth = 0;
    int iFormat = LVCFMT_LEFT;
  };

  std::unique_ptr<CSortHeaderCtrl> mpHeader;
  std::vector<SColumn> mvColumns;
  std::vector<int> mvOrder;
  DWORD muHidden = 0;
  DWORD muSortCol = 0xFFFFFFFFu;
  std::vector<SSortKey> mvKeys;
  std::vector<eSortType> mveSortTypes;
  std::vector<DWORD> mvSortPos;
  std::set<const SSortListRow*> msTop;
  std::vector<std::unique_ptr<SSortListRow>> mvRows;
  DWORD muLines = 1;
  COLORREF muEven = CLR_LIST_NONE, muOdd = CLR_LIST_NONE;
  std::vector<COLORREF> mvColColors, mvRowColors;
  std::vector<DWORD> mvRowStyles;
  std::wstring msRegKey, msOrderName;
  DWORD muStyle = LVS_REPORT | LVS_OWNERDRAWFIXED;
  DWORD muExStyle = LVS_EX_FULLROWSELECT;
  bool moFocused = false;
  bool moSmallImages = false;
  const CImageList* mpSmallImages = nullptr;
  int miFocused = -1;
  std::function<void(eListChange, int)> mfnObserver;
  std::function<int(const std::wstring&)> mfnMeasure;
};

// The sortable list whose selected rows can be dragged out as one text:
// the header, then per selected row (ascending) per drag position the text
// at that index (or for -1 the item data as a signed decimal), each followed
// by "|", the last character removed. A "|" inside a text is not escaped.
class CDragListCtrl : public CSortListCtrl {
 public:
  CDragListCtrl() = default;
  void EnableDragAndDrop(bool enable) { moDrag = enable; }
  bool oGetDragDrop() const { return moDrag; }
  void SetDragAndDropHeader(const std::wstring& header) { msDragHeader = header; }
  void SetDragAndDropPosition(const std::vector<DWORD>& positions) { mvDragPos = positions; }
  void SetDragAndDropItemData() { mvDragPos.assign(1, 0xFFFFFFFFu); }
  // The drag text; false (text unchanged) when no row is selected.
  bool oGetDragText(std::wstring& text) const;
  // Begins a drag when enabled and a row is selected: the text goes to
  // the drag function (the view's drag loop). False when no drag started.
  bool OnBeginDrag(int item);
  void SetDragFunction(std::function<void(const std::wstring&)> drag) { mfnDrag = std::move(drag); }

 protected:
  explicit CDragListCtrl(std::unique_ptr<CSortHeaderCtrl> header) : CSortListCtrl(std::move(header)) {}

 private:
  bool moDrag = false;
  std::vector<DWORD> mvDragPos;
  std::wstring msDragHeader;
  std::function<void(const std::wstring&)> mfnDrag;
};
