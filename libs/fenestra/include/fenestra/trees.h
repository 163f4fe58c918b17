// Trees: CTreeCtrlVX, the abstract tree of the client's folder and contents
// trees (depth-first deletion that frees each item's data, whole-tree expand
// and collapse, drag support with auto-scroll and auto-expand, the selection
// colour) and CTreeCtrlEx, a plain tree with the same selection colour. Item
// handles are item pointers.
//
// Also the small helpers on views, combo boxes, image lists and list boxes,
// bitmaps by display scale and the display of a data-access error.
#pragma once

#include <QCursor>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "fenestra/dragdrop.h"
#include "fenestra/image_list.h"
#include "odbc/error.h"
#include "win/types.h"

class QAbstractItemView;
class QComboBox;
class QListWidget;

using HTREEITEM = QTreeWidgetItem*;

// The selection colour of the library's trees, lists and list boxes (black
// text on it).
constexpr COLORREF guSelectionColor = 0xF6C890;  // RGB(144, 200, 246)

// Custom drawing of a tree item: for a selected or focused item the text and
// background colours to use and true; false leaves the item as it is.
bool oTreeItemColors(bool selected, bool focused, COLORREF& text, COLORREF& background);

class CTreeCtrlVX : public QTreeWidget {
 public:
  enum eTreeState : DWORD {
    eTreeDestroying = 0x08,
    eTreeDragging = 0x10,
    eTreeScrollUp = 0x40,
    eTreeScrollDown = 0x80,
  };

  explicit CTreeCtrlVX(QWidget* parent = nullptr);
  ~CTreeCtrlVX() override;

  // Deletes the item and its subtree, children first; DeleteItemData runs for
  // every item after its descendants, while it still exists.
  virtual BOOL DeleteItem(HTREEITEM item);
  // Frees the data the derived tree attached to the item.
  virtual void DeleteItemData(HTREEITEM item) = 0;

  void ExpandAll();
  void CollapseAll();
  // Ends an open label edit, keeping the typed text; false when none was open.
  bool oStopEditing();
  void SetTreeState(DWORD bits) { muTreeState |= bits; }
  void UnsetTreeState(DWORD bits) { muTreeState &= ~bits; }
  DWORD uGetTreeState() const { return muTreeState; }
  void EndDragging();
  // The window goes: sets 0x08 and deletes every root item through DeleteItem.
  // A derived tree calls it from its destructor (the base can no longer reach
  // DeleteItemData); it runs once.
  void DestroyWindow();
  // Timer 1 scrolls a line, timer 2 expands the hovered item.
  void OnTimer(UINT id);
  bool oIsTimerRunning(UINT id) const;

 protected:
  void ExpandItem(HTREEITEM item);
  // Auto-scroll near the top or bottom edge (viewport coordinates).
  void TryToScrollUpOrDown(const QPoint& point);

  DWORD muTreeState = 0;
  CImageList mImageList;
  CImageList* mpDragImage = nullptr;
  std::wstring msLabelBeforeEditing;
  HTREEITEM mhSelectedItem = nullptr;
  HTREEITEM mhDraggedItem = nullptr;
  HTREEITEM mhDropTargetItem = nullptr;
  HTREEITEM mhHoveredItem = nullptr;
  HTREEITEM mhLastHoveredItem = nullptr;
  QCursor mMoveCursor;
  QCursor mCopyCursor;
  QCursor mNoDropCursor;
  CDropTargetVX mDropTarget;
  QTimer mTimer1;
  QTimer mTimer2;
};

class CTreeCtrlEx : public QTreeWidget {
 public:
  explicit CTreeCtrlEx(QWidget* parent = nullptr);
  // True while a label edit is open.
  bool oIsEditing() const { return state() == EditingState; }
};

// --- Helpers ------------------------------------------------------------------
// The list helpers act on a view's model (rows of column 0, checks by
// Qt::CheckStateRole) and its selection model; a null view is ignored.

void CListCtrl_GetCheckAll(QAbstractItemView* list, std::vector<unsigned long>& rows);
void CListCtrl_GetSelectAll(QAbstractItemView* list, std::vector<unsigned long>& rows);
void CListCtrl_SetCheckAll(QAbstractItemView* list, bool check);
void CListCtrl_SetSelectAll(QAbstractItemView* list, bool select);
bool CListCtrl_oHasCheckedAny(QAbstractItemView* list);

// Pairs of (id text, display text): each display text ("<leer>" when empty)
// with the decimal id as item data (Qt::UserRole); "<null>" with 0 first when
// asked. An odd last element is left out.
void ComboBoxFillIDVal(QComboBox& combo, const std::vector<std::wstring>& pairs, bool withNull);
// Selects the first entry whose item data is the id; else the selection stays.
void ComboBoxSelectByID(QComboBox& combo, unsigned long id);
// Appends the source's images to the target (created 16 x 16 first when asked).
void CopyImageList(const CImageList& source, CImageList& target, bool create);
// Makes the horizontal extent the widest entry's text width + 4 pixels.
void ListBoxSetHScrollSize(QListWidget& list);
// The horizontal extent ListBoxSetHScrollSize set; 0 before.
int iGetListBoxHScrollSize(const QListWidget& list);

// The display scale in percent, rounded to steps of 5 (device-pixel ratio of
// the primary screen; 100 without one).
int iGetDisplayScale();
// The bitmap for the scale: below 100 none; else the one of the highest step
// not above the scale that loads, falling back step by step to 100 %.
QPixmap LoadBitmapScaledAt(int scalePercent, const std::function<QPixmap(unsigned long)>& load, unsigned long id100,
                           unsigned long id125, unsigned long id150, unsigned long id200);
// The same from the module's bitmaps (":/bitmaps/<id>.png" of the library's
// resources) at the current display scale.
QPixmap LoadBitmapScaled(HINSTANCE module, unsigned long id100, unsigned long id125, unsigned long id150,
                         unsigned long id200);

// Moves the window by (dx, dy) within its parent, keeping its size.
void ShiftWindow(QWidget* window, int dx, int dy);

// The text of a data-access error: its description, else "General error in "
// + file + "(" + line + ")".
std::wstring sComErrorText(const _com_error& error, const std::string& sourceFile, unsigned long line);
// Shows it as error 39035.
void ShowComError(_com_error& error, std::string sourceFile, unsigned long line);
