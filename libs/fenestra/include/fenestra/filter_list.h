// The filterable list CFilterListCtrl and its header CFilterHeaderCtrl:
// widget-free cores. The header keeps one filter record per column (text,
// kind, picked id, choices, text limit) and runs the editor over a filter
// field: opening, closing with or without the new text, the receiver's veto,
// the walk with Tab and the editing phases. A view shows the editors and
// reports keys, picks and the loss of focus to the header.
//
// The list tells its owner through the owner callback (CWnd): WM_NOTIFY with
// wParam the list (CWnd*) and lParam an SFilterNotify*, codes 101 (a filter
// text is about to change; answer 1 refuses it), 102 (changed), 104 (an
// editing phase begins), 105 (it ended: apply the filters now) and 7 (the
// list got the focus). The list answers 103 itself (the column is scrolled
// into view).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fenestra/lists.h"

// The filter kind of a column.
enum eFilterType : std::int32_t { eFilterNone = 0, eFilterEdit = 1, eFilterSelect = 2, eFilterCombo = 3 };

constexpr UINT FLN_TEXTCHANGING = 101;
constexpr UINT FLN_TEXTCHANGED = 102;
constexpr UINT FLN_SHOWEDIT = 103;
constexpr UINT FLN_BEGINEDIT = 104;
constexpr UINT FLN_ENDEDIT = 105;
constexpr UINT FLN_SETFOCUS = 7;
// Header changes the list passes on to its owner.
constexpr UINT HDN_ITEMCHANGEDW = static_cast<UINT>(-321);
constexpr UINT HDN_ENDDRAG = static_cast<UINT>(-311);

// A notification of the filterable list; the text (101, 102) is valid during the call.
struct SFilterNotify {
  const CWnd* pFrom = nullptr;
  std::uintptr_t idFrom = 0;
  UINT code = 0;
  const wchar_t* pcText = nullptr;
};

class CFilterListCtrl;

class CFilterHeaderCtrl : public CSortHeaderCtrl {
 public:
  // The filter of one header item.
  struct CFilterInfo {
    std::wstring sText;
    eFilterType eType = eFilterEdit;
    int iSelID = -1;
    std::vector<DWORD> vIDs;
    std::vector<std::wstring> vValues;
    int iLimit = -1;
  };
  enum class eEditor { None, Edit, Combo };
  // Where an editor goes when it closes.
  enum eWhere : int { eWhereEnd = 0, eWhereNext = 1, eWherePrevious = 2 };

  // What shows the editors: the view.
  class IEditorHost {
   public:
    virtual ~IEditorHost() = default;
    // Creates the editor (focused) with the header's editor state.
    virtual void OpenEditor(int column, eEditor kind, const SListRect& rect) = 0;
    virtual void CloseEditor() = 0;
    virtual void FocusEditor() = 0;
    virtual void FocusList() = 0;
    virtual void Redraw() = 0;
  };

  explicit CFilterHeaderCtrl(DWORD textLimit);
  ~CFilterHeaderCtrl() override;

  // Whether the style draws the header itself (always where there is a style).
  void Init(bool themed = true) { moThemed = themed; }
  void AllowFilter(bool allow) { moAllowed = allow; }
  bool oFilterAllowed() const { return moAllowed; }
  bool oDrawSelf() const { return moThemed && moAllowed; }
  // The height of a blank in the header's font.
  void CalcFontHeight(int height) { miFontHeight = height; }
  int iGetFontHeight() const { return miFontHeight; }
  // 2 x font height + 9 while filters are allowed, else font height + 9.
  int iGetHeaderHeight() const;

  void SetFilterType(int column, eFilterType type);
  eFilterType eGetFilterType(int column) const;
  // Kind 2: only a text among the values is taken (and picks its id).
  void SetFilterText(int column, const std::wstring& text);
  std::wstring sGetFilterText(int column) const;
  // The id, then its value as text; an unknown id gives -1 and "".
  void SetFilterSelID(int column, int id);
  int iGetFilterSelID(int column) const;
  void SetSelectValues(int column, int id, const std::vector<DWORD>& ids, const std::vector<std::wstring>& values);
  void SetComboValues(int column, int selection, const std::vector<std::wstring>& values);
  void SetLimitText(int column, int limit);
  DWORD uGetFilterCount() const { return static_cast<DWORD>(mvRecords.size()); }
  const CFilterInfo* pCGetFilter(int column) const;
  // Closes an open editor without its text, then the column's text is "*".
  void Reset(int column);
  // Closes the open editor; false only when the receiver refused the text.
  bool oHideEdit(int accept);
  int iIndexToOrder(int column) const;

  void OnItemInserted(int position) override;
  void OnItemDeleted(int position) override;

  // --- The editor -----------------------------------------------------
  void SetHost(IEditorHost* host) { mpHost = host; }
  eEditor eGetEditor() const { return meEditor; }
  int iGetCurrentColumn() const { return miCurrent; }
  bool oEditorDone() const { return moDone; }
  bool oPhaseStartPending() const { return moPhasePending; }
  int iGetTextLimit() const { return static_cast<int>(muTextLimit); }
  // The limit the editor of a column gets (-1: none).
  int iGetEditorLimit(int column) const;
  // The view keeps the editor's text and its combo selection here.
  void SetEditorText(const std::wstring& text) { msEditorText = text; }
  const std::wstring& rsGetEditorText() const { return msEditorText; }
  void SetEditorSelection(int index) { miEditorSel = index; }
  int iGetEditorSelection() const { return miEditorSel; }
  // Enter (accept, end), Esc (discard, end), Tab (accept, next; with shift previous).
  enum class eKey { Enter, Escape, Tab };
  void OnEditorKey(eKey key, bool shift);
  // The editor lost the focus (to another window).
  void OnEditorKillFocus();
  // An entry was picked in the drop-down; the view then posts CommitPick.
  void OnComboPicked(int index);
  void CommitPick() { OnEditTextChanged(1, eWhereEnd); }
  // The editor's message WM_USER + 100.
  void OnEditTextChanged(int accept, int where);
  // A click; true when it opened an editor (no sorting then).
  bool oOnLButtonDown(int x, int y);

  // --- Geometry -------------------------------------------------------
  // The item rectangle; from the view, else from the widths and order.
  void SetItemRectFunction(std::function<SListRect(int)> function) { mfnItemRect = std::move(function); }
  SListRect SGetItemRect(int column) const;
  SListRect SGetEditorRect(int column) const;
  SListRect SGetFilterArea(int column) const;

 private:
  friend class CFilterListCtrl;
  void ShowEdit(int column);
  LRESULT lSend(UINT code, std::uintptr_t id, const wchar_t* text);
  CFilterInfo* pRecord(int column);
  void EndPhase();

  bool moAllowed = true;
  bool moThemed = true;
  DWORD muTextLimit;
  int miCurrent = -1;
  int miFontHeight = 13;
  std::vector<std::unique_ptr<CFilterInfo>> mvRecords;
  bool moPhasePending = true;
  eEditor meEditor = eEditor::None;
  bool moDone = false;
  bool moEditorFocus = false;
  std::wstring msEditorText;
  int miEditorSel = -1;
  IEditorHost* mpHost = nullptr;
  std::function<SListRect(int)> mfnItemRect;
  CFilterListCtrl* mpFilterList = nullptr;
};

// The drawn layout of one header item in the style's look.
struct SFilterItemLayout {
  SListRect rcTitle;   // where the title goes
  SListRect rcFilter;  // the filter field (empty without a filter)
  SListRect rcArrow;   // the sort arrow (empty off the sort column)
  int iAlign = HDF_LEFT;
};
// State 1 normal, 2 hot, 3 pressed, 4 sorted; titleWidth in the header's font.
SFilterItemLayout SLayoutFilterItem(const SListRect& item, bool hasFilter, int state, bool sortColumn, int format,
                                    int titleWidth);
// The item's state: under the cursor 2 (button up or on a divider) or 3; else 4 on the sort column, 1.
int iFilterItemState(bool underCursor, bool onDivider, bool buttonDown, bool sortColumn);
// RGB(217, 255, 153) for an active filter (not empty, not "*"), else white.
COLORREF uFilterFieldColor(const std::wstring& text);
// The field's frame, and the text rectangle inside it.
SListRect SFilterFieldFrame(const SListRect& filter);
SListRect SFilterFieldText(const SListRect& filter, bool pressed);

// The view's horizontal scroll state for notification 103.
struct SListScroll {
  int iPos = 0;          // P
  int iClientWidth = 0;  // W
  int iBarWidth = 0;     // S
};

class CFilterListCtrl : public CDragListCtrl {
 public:
  explicit CFilterListCtrl(DWORD textLimit = 256);
  CFilterHeaderCtrl* pCGetFilterHeader() const { return static_cast<CFilterHeaderCtrl*>(pCGetHeader()); }
  DWORD uGetFilterTextLimit() const { return muFilterLimit; }

  int iAddColumn(const std::wstring& title, DWORD width, eFilterType filter, eSortType type, int format = LVCFMT_LEFT,
                 int sortPos = -1);
  using CSortListCtrl::iAddColumn;
  // A header notification; 101-105 pass to the owner, 103 is answered here.
  LRESULT OnHeaderNotify(UINT code, std::uintptr_t id, const wchar_t* text);
  // Passes a header change (HDN_...) of a column to the owner.
  void OnHeaderChanged(UINT code, int column);
  // The list got the keyboard focus: 7 to the owner.
  void OnSetFocus();
  DWORD GetGestureStatus(int /*x*/, int /*y*/) const { return 0; }
  // The scroll (dx) that brings a column into view (103).
  static int iScrollForColumn(int left, int right, const SListScroll& scroll);
  void SetScrollFunctions(std::function<SListScroll()> state, std::function<void(int dx)> scroll) {
    mfnScrollState = std::move(state);
    mfnScroll = std::move(scroll);
  }

 private:
  LRESULT lNotifyOwner(UINT code, std::uintptr_t id, const wchar_t* text);
  DWORD muFilterLimit;
  std::function<SListScroll()> mfnScrollState;
  std::function<void(int)> mfnScroll;
};
