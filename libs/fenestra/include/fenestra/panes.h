// Window arrangement: CSizeablePane (a dock that hosts a dialog, sized in
// pixels or by percentage, whose owner may veto its closing), CSplitterWndVX
// (a splitter that hides one column and shows it again), CHolderView (one
// child filling it; commands and notifications go to the owner) and
// CTabCtrlEx (one child dialog per tab).
#pragma once

#include <QDockWidget>
#include <QRect>
#include <QSplitter>
#include <QTabBar>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/wnd.h"

constexpr UINT WM_COMMAND = 0x0111;

struct NMHDR {
  QWidget* hwndFrom;
  std::uintptr_t idFrom;
  UINT code;
};

// Alignments of a docked pane.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;

constexpr int AFX_IDW_PANE_FIRST = 0xE900;

// The offset by which the divider of a pane moves so that the pane gets the
// percentage of its container (negative: the divider moves left or up).
long lPaneDividerOffset(bool horizontalDivider, QSize pane, QSize container, unsigned long percent, bool firstPane);

// The rectangle of every page of a tab control: client width R and height B,
// tab 0's left L and bottom T (the first row below it).
QRect rcTabPageRect(int clientRight, int clientBottom, int tabLeft, int tabBottom);

class CSizeablePane : public QDockWidget, public CWnd {
 public:
  explicit CSizeablePane(const QString& title, QWidget* parent = nullptr);

  // WM_NOTIFY to the owner callback with code 120; an answer other than 0
  // keeps the pane. True when the pane may close.
  bool OnPressCloseButton();
  void SetContainerSize(unsigned long size);
  void SetDlgBarSizeInContainer(unsigned long percent);
  void PrepareReorder();
  void SaveVisibilityState(bool remembered);
  DWORD uGetVisibilityState() const { return muVisibilityState; }
  // The alignment bit of the dock area; 0 when floating or not docked.
  DWORD uGetAlignment() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  DWORD muVisibilityState = 0;
};

class CSplitterWndVX : public QSplitter {
 public:
  explicit CSplitterWndVX(QWidget* parent = nullptr);

  // Adds the pane of the next column (row 0) with its pane id.
  void AddColumn(QWidget* pane);
  void HideColumn(unsigned long column);
  void ShowAllColumns();
  bool oIsColHidden() const { return miHiddenColumn >= 0; }
  int GetColumnCount() const { return miColumnCount; }
  int GetRowCount() const { return 1; }
  // The pane that answers to the id of (row, column); null when none.
  QWidget* GetPane(int row, int column) const;
  static int IdFromRowCol(int row, int column) { return AFX_IDW_PANE_FIRST + row * 16 + column; }
  void SetActivePane(int row, int column);
  QWidget* GetActivePane() const { return mpActive; }
  // The current size of a visible column.
  int iGetColumnWidth(int column) const;

 private:
  void RecalcLayout();

  int miHiddenColumn = -1;
  int miColumnCount = 0;
  std::vector<int> mvIdeal;     // per column record
  std::vector<int> mvCurrent;   // per column record
  QWidget* mpActive = nullptr;
};

class CHolderView : public QWidget, public CWnd {
 public:
  explicit CHolderView(QWidget* parent = nullptr);
  void setOwner(CWnd* owner) { mpOwner = owner; }
  void setWnd(QWidget* window);
  QWidget* pGetWnd() const { return mpWnd; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* mpWnd = nullptr;
  CWnd* mpOwner = nullptr;
};

class CTabCtrlEx : public QWidget, public CWnd {
 public:
  explicit CTabCtrlEx(QWidget* parent = nullptr);

  // Pages are added before Init; the pages stay the caller's.
  void AddPage(const QString& caption, QWidget* page, unsigned long templateId);
  void Init();
  void ActivatePage(unsigned long index);
  void ActivatePage(QWidget* page);
  unsigned long uGetCurPage() const { return muCurPage; }
  QTabBar* pGetTabBar() const { return mpTabs; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SwitchToFocusedTab(bool giveFocus);
  void SetRectangle();

  struct SPage {
    QWidget* pDialog;
    unsigned long uTemplateId;
  };
  QTabBar* mpTabs;
  unsigned long muCurPage = 0;
  std::vector<SPage> mvPages;
  bool mbInit = false;
  bool mbFocusPage = false;
};
