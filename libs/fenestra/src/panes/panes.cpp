/*
 * Provides docking panes, a splitter whose columns can be hidden, a view that hosts one window,
 * and a tab control, built on Qt widgets with Windows-style messages and ids. Panes take their
 * side and size from the main window that docks them. The splitter finds columns by control id,
 * which it renumbers when a column is hidden or shown. The tab control keeps its tab bar and page
 * list in the same order and needs Init after the pages are added.
 */
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QResizeEvent>

#include "fenestra/panes.h"

// --- Arithmetic -------------------------------------------------------------------

long lPaneDividerOffset(bool horizontalDivider, QSize pane, QSize container, unsigned long percent, bool firstPane) {
  // Distance from the pane's present size to its share of the container, with the sign turned for
  // the first pane. With a container 600 high, 25 percent is 150; a pane 200 high gives 50, or -50
  // if it is first. The division rounds down.
  unsigned long share = horizontalDivider ? percent * static_cast<unsigned long>(container.height()) / 100
                                          : percent * static_cast<unsigned long>(container.width()) / 100;
  long offset = (horizontalDivider ? pane.height() : pane.width()) - static_cast<long>(share);
  return firstPane ? -offset : offset;
}

QRect rcTabPageRect(int clientRight, int clientBottom, int tabLeft, int tabBottom) {
  // Leaves 1 pixel below the tabs and 3 at the right and bottom. A client area of 300x200 with
  // tabLeft 2 and tabBottom 24 gives a page at (2, 25) sized 295x172.
  return QRect(tabLeft, tabBottom + 1, clientRight - tabLeft - 3, clientBottom - tabBottom - 4);
}

// --- CSizeablePane ----------------------------------------------------------------

CSizeablePane::CSizeablePane(const QString& title, QWidget* parent) : QDockWidget(title, parent), CWnd(this) {
  // Lets the pane itself receive focus, which focusInEvent then hands on to its content.
  setFocusPolicy(Qt::StrongFocus);
}

bool CSizeablePane::OnPressCloseButton() {
  NMHDR header{this, 0, 120};
  // The header lives on the stack, so it is valid for handlers just during this call. A nonzero
  // answer refuses the close.
  return SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)) == 0;
}

void CSizeablePane::closeEvent(QCloseEvent* event) {
  if (!OnPressCloseButton()) {
    event->ignore();
    return;
  }
  QDockWidget::closeEvent(event);
}

void CSizeablePane::focusInEvent(QFocusEvent* event) {
  QDockWidget::focusInEvent(event);
  // Looks for a focus target level by level: the widget itself, then its first visible child that
  // accepts focus. Failing both, it goes down into the first child widget, even a hidden one;
  // siblings of that child are not searched. Child windows are skipped. The focus stays on the
  // pane if the chain ends without a target.
  for (QWidget* level = widget(); level;) {
    if (level->isVisible() && level->focusPolicy() != Qt::NoFocus) {
      level->setFocus();
      return;
    }
    QWidget* visible = nullptr;
    QWidget* first = nullptr;
    for (QObject* child : level->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w->isWindow()) continue;
      if (!first) first = w;
      if (w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
        visible = w;
        break;
      }
    }
    if (visible) {
      visible->setFocus();
      return;
    }
    level = first;
  }
}

DWORD CSizeablePane::uGetAlignment() const {
  auto* frame = qobject_cast<QMainWindow*>(parentWidget());
  // Zero means not docked: the pane floats or its parent is not a main window. The sizing methods
  // below do nothing in that case.
  if (!frame || isFloating()) return 0;
  switch (frame->dockWidgetArea(const_cast<CSizeablePane*>(this))) {
    case Qt::LeftDockWidgetArea: return CBRS_ALIGN_LEFT;
    case Qt::TopDockWidgetArea: return CBRS_ALIGN_TOP;
    case Qt::RightDockWidgetArea: return CBRS_ALIGN_RIGHT;
    case Qt::BottomDockWidgetArea: return CBRS_ALIGN_BOTTOM;
    default: return 0;
  }
}

void CSizeablePane::SetContainerSize(unsigned long size) {
  auto* frame = qobject_cast<QMainWindow*>(parentWidget());
  DWORD alignment = uGetAlignment();
  if (!frame || alignment == 0) return;
  // Panes at the top or bottom are sized by height, those at the sides by width.
  bool vertical = alignment == CBRS_ALIGN_TOP || alignment == CBRS_ALIGN_BOTTOM;
  frame->resizeDocks({this}, {static_cast<int>(size)}, vertical ? Qt::Vertical : Qt::Horizontal);
}

void CSizeablePane::SetDlgBarSizeInContainer(unsigned long percent) {
  auto* frame = qobject_cast<QMainWindow*>(parentWidget());
  DWORD alignment = uGetAlignment();
  if (!frame || alignment == 0) return;
  bool horizontalDivider = alignment == CBRS_ALIGN_TOP || alignment == CBRS_ALIGN_BOTTOM;
  bool first = alignment == CBRS_ALIGN_LEFT || alignment == CBRS_ALIGN_TOP;
  long offset = lPaneDividerOffset(horizontalDivider, size(), frame->size(), percent, first);
  long current = horizontalDivider ? height() : width();
  // Both signs lead to the same size: from 200 with a share of 150, a first pane computes 200 +
  // (-50) and another 200 - 50.
  long wanted = first ? current + offset : current - offset;
  frame->resizeDocks({this}, {static_cast<int>(std::max(0L, wanted))}, horizontalDivider ? Qt::Vertical : Qt::Horizontal);
}

void CSizeablePane::PrepareReorder() {
  if (!isVisible()) return;
  setFloating(true);
  // Set after floating, since the main window's layout controls the geometry of a docked pane.
  setGeometry(0, 0, 1, 1);
  show();
}

void CSizeablePane::SaveVisibilityState(bool remembered) {
  // Side and visibility share one value; a floating pane contributes no side bits.
  DWORD state = uGetAlignment();
  // A pane hidden only with its frame still counts as remembered visible.
  if (isVisible() || (remembered && !isHidden())) state |= 0x10000000;
  muVisibilityState = state;
}

// --- CSplitterWndVX ---------------------------------------------------------------

CSplitterWndVX::CSplitterWndVX(QWidget* parent) : QSplitter(Qt::Horizontal, parent) { setChildrenCollapsible(false); }

void CSplitterWndVX::AddColumn(QWidget* pane) {
  // The id records the logical column and is what GetPane searches for; the position in the
  // splitter stays unchanged when columns are hidden.
  CWnd::SetDlgCtrlID(pane, IdFromRowCol(0, miColumnCount));
  addWidget(pane);
  ++miColumnCount;
  // One slot more than there are columns; in mvCurrent, a slot past the visible columns keeps the
  // width of a hidden one.
  mvIdeal.resize(static_cast<std::size_t>(miColumnCount) + 1, 0);
  mvCurrent.resize(static_cast<std::size_t>(miColumnCount) + 1, 0);
  if (!mpActive) mpActive = pane;
}

QWidget* CSplitterWndVX::GetPane(int row, int column) const {
  int id = IdFromRowCol(row, column);
  for (int i = 0; i < count(); ++i)
    if (CWnd::GetDlgCtrlID(widget(i)) == id) return widget(i);
  return nullptr;
}

void CSplitterWndVX::SetActivePane(int row, int column) {
  if (QWidget* pane = GetPane(row, column)) mpActive = pane;
}

int CSplitterWndVX::iGetColumnWidth(int column) const {
  QWidget* pane = GetPane(0, column);
  // sizes() is ordered by splitter position, so the index comes from the pane and not from the
  // column number.
  return pane && pane->isVisible() ? sizes()[indexOf(pane)] : 0;
}

void CSplitterWndVX::HideColumn(unsigned long column) {
  int c = static_cast<int>(column);
  // One column can be hidden at a time, and at least one must remain.
  if (miHiddenColumn >= 0 || miColumnCount < 2 || c >= miColumnCount) return;
  // Measured before hiding, as the splitter then gives the room to the other panes.
  for (int col = 0; col < miColumnCount; ++col) mvCurrent[static_cast<std::size_t>(col)] = iGetColumnWidth(col);
  miHiddenColumn = c;
  QWidget* hidden = GetPane(0, c);
  // Moves the active pane to the next column, or to the first if the last is hidden. This must
  // precede the renumbering, because GetPane goes by the ids.
  if (mpActive == hidden) {
    if (QWidget* next = GetPane(0, c + 1 < miColumnCount ? c + 1 : 0)) mpActive = next;
  }
  hidden->hide();
  // Parks the pane's id before its neighbours move down, so no two panes share one. Hiding column
  // 1 of 3 gives it column 3; old column 2 becomes 1, and the count drops to 2.
  CWnd::SetDlgCtrlID(hidden, IdFromRowCol(0, miColumnCount));
  for (int col = c + 1; col < miColumnCount; ++col)
    if (QWidget* pane = GetPane(0, col)) CWnd::SetDlgCtrlID(pane, IdFromRowCol(0, col - 1));
  // The parked pane no longer answers to a column id below the count.
  --miColumnCount;
  // Stores the hidden width just past the remaining columns, where the measuring loop in
  // ShowAllColumns does not overwrite it.
  mvCurrent[static_cast<std::size_t>(miColumnCount)] = mvCurrent[static_cast<std::size_t>(c)];
  RecalcLayout();
}

void CSplitterWndVX::ShowAllColumns() {
  if (miHiddenColumn < 0) return;
  int c = miHiddenColumn;
  for (int col = 0; col < miColumnCount; ++col) mvCurrent[static_cast<std::size_t>(col)] = iGetColumnWidth(col);
  int saved = mvCurrent[static_cast<std::size_t>(miColumnCount)];
  miHiddenColumn = -1;
  ++miColumnCount;
  // Raising the count first makes it equal the parked column number again: 2 becomes 3, the id
  // given by HideColumn.
  QWidget* shown = GetPane(0, miColumnCount);
  // Runs from the right so that each id is free before it is assigned; column c is then vacant for
  // the returning pane.
  for (int col = miColumnCount - 2; col >= c; --col)
    if (QWidget* pane = GetPane(0, col)) CWnd::SetDlgCtrlID(pane, IdFromRowCol(0, col + 1));
  if (shown) {
    CWnd::SetDlgCtrlID(shown, IdFromRowCol(0, c));
    shown->show();
  }
  // Widths shift right past the returning column. Current widths 100 and 200 with a saved 80 at
  // column 1 become ideals 100, 80 and 200.
  for (int col = miColumnCount - 1; col > c; --col)
    mvIdeal[static_cast<std::size_t>(col)] = mvCurrent[static_cast<std::size_t>(col - 1)];
  for (int col = 0; col < c; ++col) mvIdeal[static_cast<std::size_t>(col)] = mvCurrent[static_cast<std::size_t>(col)];
  mvIdeal[static_cast<std::size_t>(c)] = saved;
  RecalcLayout();
}

void CSplitterWndVX::RecalcLayout() {
  if (miHiddenColumn >= 0) return;  // the splitter shares the hidden column's room out itself
  // Columns take their ideal sizes from the left; the last one takes the rest.
  int room = width() - handleWidth() * (miColumnCount - 1);
  // One entry per splitter widget, filled by position. With 590 pixels of room and ideals 100 and
  // 80, the last of three columns gets 410.
  QList<int> widths(count(), 0);
  int used = 0;
  for (int col = 0; col < miColumnCount; ++col) {
    QWidget* pane = GetPane(0, col);
    if (!pane) continue;
    int size = col == miColumnCount - 1 ? std::max(0, room - used) : mvIdeal[static_cast<std::size_t>(col)];
    widths[indexOf(pane)] = size;
    used += size;
  }
  setSizes(widths);
}

// --- CHolderView ------------------------------------------------------------------

CHolderView::CHolderView(QWidget* parent) : QWidget(parent), CWnd(this) {}

void CHolderView::setWnd(QWidget* window) {
  mpWnd = window;
  // Fits the window to the view at once, as the next resize event may be long in coming. Null
  // detaches the window from further resizing.
  if (mpWnd) {
    mpWnd->setGeometry(rect());
    mpWnd->update();
  }
}

void CHolderView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (mpWnd) mpWnd->setGeometry(0, 0, event->size().width(), event->size().height());
}

BOOL CHolderView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Without an owner the command counts as unhandled.
  if (!mpOwner) return FALSE;
  return mpOwner->SendMessage(WM_COMMAND, wParam, lParam) != 0 ? TRUE : FALSE;
}

BOOL CHolderView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!mpOwner) return FALSE;
  LRESULT answer = mpOwner->SendMessage(WM_NOTIFY, wParam, lParam);
  if (result) *result = answer;
  // With an owner the notification counts as handled whatever the answer was; the answer itself
  // travels through result, which may be null.
  return TRUE;
}

// --- CTabCtrlEx -------------------------------------------------------------------

CTabCtrlEx::CTabCtrlEx(QWidget* parent) : QWidget(parent), CWnd(this), mpTabs(new QTabBar(this)) {
  // The filter sees clicks and keys before the tab bar does, so mbFocusPage is already set when
  // currentChanged fires.
  mpTabs->installEventFilter(this);
  mpTabs->setFocusPolicy(Qt::StrongFocus);
  connect(mpTabs, &QTabBar::currentChanged, this, [this] {
    // Adding the first tab already emits currentChanged, before AddPage has stored its page;
    // mbInit keeps such early signals out.
    if (mbInit) SwitchToFocusedTab(mbFocusPage);
  });
}

void CTabCtrlEx::AddPage(const QString& caption, QWidget* page, unsigned long templateId) {
  // Tab and page are added together because one index serves both lists. A null page is allowed
  // and leaves an empty tab.
  mpTabs->addTab(caption);
  mvPages.push_back({page, templateId});
}

void CTabCtrlEx::Init() {
  muCurPage = 0;
  mbInit = true;
  for (std::size_t i = 0; i < mvPages.size(); ++i) {
    QWidget* page = mvPages[i].pDialog;
    if (!page) continue;
    // Reparenting with plain widget flags turns a dialog into a child of this control. It also
    // hides the page, so visibility is set afterwards.
    page->setParent(this, Qt::Widget);
    page->setVisible(i == 0);
  }
  mpTabs->setCurrentIndex(0);
  SetRectangle();
}

void CTabCtrlEx::ActivatePage(unsigned long index) {
  if (index == muCurPage || index >= mvPages.size()) return;
  if (QWidget* old = mvPages[muCurPage].pDialog) old->hide();
  // After Init this emits currentChanged, so SwitchToFocusedTab already swaps the pages. The steps
  // below then repeat without effect, except that the page gets the focus in any case.
  mpTabs->setCurrentIndex(static_cast<int>(index));
  muCurPage = index;
  if (QWidget* page = mvPages[index].pDialog) {
    page->show();
    page->setFocus();
  }
}

void CTabCtrlEx::ActivatePage(QWidget* page) {
  for (std::size_t i = 0; i < mvPages.size(); ++i)
    if (mvPages[i].pDialog == page) ActivatePage(static_cast<unsigned long>(i));
}

void CTabCtrlEx::SwitchToFocusedTab(bool giveFocus) {
  int focused = mpTabs->currentIndex();
  // The index is -1 without tabs. An index equal to muCurPage means the page is already current,
  // as when Init selects tab 0.
  if (focused < 0 || static_cast<unsigned long>(focused) == muCurPage ||
      static_cast<std::size_t>(focused) >= mvPages.size())
    return;
  if (QWidget* old = mvPages[muCurPage].pDialog) old->hide();
  muCurPage = static_cast<unsigned long>(focused);
  if (QWidget* page = mvPages[muCurPage].pDialog) {
    page->show();
    if (giveFocus) page->setFocus();
  }
}

bool CTabCtrlEx::eventFilter(QObject* watched, QEvent* event) {
  // The tab bar changes its tab itself; a click then focuses the page, the
  // arrow keys leave the focus on the tabs.
  if (watched == mpTabs) {
    if (event->type() == QEvent::MouseButtonPress) mbFocusPage = true;
    else if (event->type() == QEvent::KeyPress) mbFocusPage = false;
  }
  return QWidget::eventFilter(watched, event);
}

void CTabCtrlEx::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SetRectangle();
}

void CTabCtrlEx::SetRectangle() {
  mpTabs->setGeometry(0, 0, width(), mpTabs->sizeHint().height());
  if (mpTabs->count() == 0) return;
  // tabRect is relative to the tab bar and the pages are children of this control, hence the
  // translation.
  QRect tab = mpTabs->tabRect(0).translated(mpTabs->pos());
  // The lower edge is top plus height, because QRect::bottom() is one pixel less.
  QRect page = rcTabPageRect(width(), height(), tab.left(), tab.top() + tab.height());
  for (std::size_t i = 0; i < mvPages.size(); ++i) {
    QWidget* dialog = mvPages[i].pDialog;
    if (!dialog) continue;
    dialog->setGeometry(page);
    dialog->raise();
    // Before Init the current page is not settled, so visibility is left alone.
    if (mbInit) dialog->setVisible(i == muCurPage);
  }
}
