// CDialogEmbedded and CPropertyPageVX: help, tool tips, anchoring.
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QResizeEvent>

#include "fenestra/dialogs.h"
#include "fenestra/help.h"
#include "fenestra/menus.h"

namespace {
// Gives dialogs and property pages their shared behaviour on Qt events: context help, F1, tool
// tips and anchored resizing. Running or showing a dialog passes through EnsureInitDialog, which
// calls the virtual OnInitDialog a single time and then filters the children that exist by then.
// After Qt's own handling, a resize goes to mSizeable as a WM_SIZE message made by SizeKind and
// SizeParam. A help id of 0xFFFFFFFF stands for no help, and the help handlers test for it.
LPARAM SizeParam(const QSize& size) {
  // Width in the low 16 bits, height in the high 16, as WM_SIZE packs them: 300 x 200 gives 200 *
  // 65536 + 300 = 13107500.
  return static_cast<LPARAM>((size.width() & 0xFFFF) | ((size.height() & 0xFFFF) << 16));
}

WPARAM SizeKind(const QWidget* w) {
  if (w->isMaximized()) return SIZE_MAXIMIZED;
  if (w->isMinimized()) return SIZE_MINIMIZED;
  return SIZE_RESTORED;
}

// The help request of a click in context-help mode.
HELPINFO HelpInfoAt(const QPoint& globalPos) {
  HELPINFO info;
  info.hItemHandle = QApplication::widgetAt(globalPos);
  info.iCtrlId = CWnd::GetDlgCtrlID(info.hItemHandle);
  info.MousePos = globalPos;
  return info;
}
// Context-help events: the query is answered when there is help, a click in
// context-help mode goes to the window's OnHelpInfo. False for other events.
template <class Window>
bool oHandleHelpEvent(Window* window, QEvent* event) {
  if (event->type() == QEvent::QueryWhatsThis) {
    // An unaccepted query tells Qt there is no help here; the event still counts as handled.
    event->setAccepted(window->uGetHelpID() != 0xFFFFFFFFu);
    return true;
  }
  if (event->type() == QEvent::WhatsThis) {
    HELPINFO info = HelpInfoAt(static_cast<QHelpEvent*>(event)->globalPos());
    window->OnHelpInfo(&info);
    return true;
  }
  return false;
}
}  // namespace

CDialogEmbedded::CDialogEmbedded(UINT templateId, DWORD helpId, CWnd* parent)
    : QDialog(parent ? parent->GetWidget() : nullptr), CWnd(nullptr), muHelpID(helpId), muTemplateID(templateId) {
  SetWidget(this);
}

CDialogEmbedded::~CDialogEmbedded() = default;

void CDialogEmbedded::SetTemplateSize(int cx, int cy) {
  QRect r = MapDialogRect(0, 0, cx, cy);
  resize(r.width(), r.height());
}

QRect CDialogEmbedded::MapDialogRect(int x, int y, int cx, int cy) const {
  QFontMetrics metrics(font());
  // The mean width of 52 letters, rounded: a total of 350 gives 350 / 26 = 13, then (13 + 1) / 2 =
  // 7.
  const int baseX = (metrics.horizontalAdvance(
                         QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
  const int baseY = metrics.height();
  // Four horizontal units make one mean character width, eight vertical ones a line height. With
  // bases 7 and 16, a 50 x 14 button becomes 87 x 28 pixels.
  return QRect(x * baseX / 4, y * baseY / 8, cx * baseX / 4, cy * baseY / 8);
}

BOOL CDialogEmbedded::OnInitDialog() {
  if (oInitToolTips(this, mToolTip)) mpToolTip = &mToolTip;
  return TRUE;
}

void CDialogEmbedded::EnsureInitDialog() {
  if (mbInitDone) return;
  // Set before the call, so that a show caused by OnInitDialog itself does not start it again.
  mbInitDone = true;
  OnInitDialog();
  // Must follow OnInitDialog, or the controls made there would miss the filter; children added
  // later are not filtered.
  const auto children = findChildren<QWidget*>();
  for (QWidget* child : children) child->installEventFilter(this);
}

int CDialogEmbedded::DoModal() {
  EnsureInitDialog();
  return exec();
}

BOOL CDialogEmbedded::OnHelpInfo(HELPINFO* info) {
  if (muHelpID != 0xFFFFFFFFu) ShowHelp(muTemplateID, info);
  return TRUE;
}

bool CDialogEmbedded::event(QEvent* event) {
  if (oHandleHelpEvent(this, event)) return true;
  if (mbClosesPopups && event->type() == QEvent::MouseButtonPress) CMFCPopupMenuEx::DestroyMenu();
  return QDialog::event(event);
}

bool CDialogEmbedded::eventFilter(QObject* watched, QEvent* event) {
  // A press on a child is seen here before the child gets it, so open popups close wherever the
  // click lands.
  if (mbClosesPopups && event->type() == QEvent::MouseButtonPress) CMFCPopupMenuEx::DestroyMenu();
  return QDialog::eventFilter(watched, event);
}

void CDialogEmbedded::keyPressEvent(QKeyEvent* event) {
  if (muHelpID != 0xFFFFFFFFu && oRelayHelp(this, event, muHelpID)) return;
  if (event->key() == Qt::Key_F1) return;  // no help: F1 is ignored
  QDialog::keyPressEvent(event);
}

void CDialogEmbedded::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  mSizeable.PerformMsg(WM_SIZE, SizeKind(this), SizeParam(event->size()));
}

void CDialogEmbedded::showEvent(QShowEvent* event) {
  EnsureInitDialog();
  QDialog::showEvent(event);
}

CPropertyPageVX::CPropertyPageVX(UINT templateId, DWORD helpId)
    : QWidget(nullptr), CWnd(nullptr), muHelpID(helpId), muTemplateID(templateId) {
  SetWidget(this);
}

BOOL CPropertyPageVX::OnInitDialog() {
  if (oInitToolTips(this, mToolTip)) mpToolTip = &mToolTip;
  return TRUE;
}

BOOL CPropertyPageVX::OnHelpInfo(HELPINFO* info) {
  if (muHelpID != 0xFFFFFFFFu) ShowHelp(muTemplateID, info);
  return TRUE;
}

bool CPropertyPageVX::event(QEvent* event) {
  if (oHandleHelpEvent(this, event)) return true;
  return QWidget::event(event);
}

void CPropertyPageVX::keyPressEvent(QKeyEvent* event) {
  if (muHelpID != 0xFFFFFFFFu && oRelayHelp(this, event, muHelpID)) return;
  // Unlike the dialog, a page without help does not swallow F1: QWidget ignores the key, so it can
  // travel on to the parent widget.
  QWidget::keyPressEvent(event);
}

void CPropertyPageVX::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  mSizeable.PerformMsg(WM_SIZE, SizeKind(this), SizeParam(event->size()));
}
