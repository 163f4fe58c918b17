// CSizeableHelp over the toolkit: layout on resize, size limits, size grip.
#include <QSizeGrip>
#include <QWidget>

#include "fenestra/anchoring.h"

namespace {
// Lays out a dialog's registered controls when it is resized and applies its size limits. Init
// binds the dialog and has to come first, since AddControl refuses controls until then. AddControl
// records each control's anchors from the current geometry; a WM_SIZE message then runs
// UpdateControls, which applies what AnchorLayout returns. The limit setters store their values
// and pass them on through ApplyLimits, which WM_GETMINMAXINFO also triggers. Rectangles use left
// plus width as the right edge, because QRect::right() is one less.
SAnchorRect RectOf(const QWidget* w) {
  QRect g = w->geometry();
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

SAnchorRect ClientOf(const QWidget* w) { return {0, 0, w->width(), w->height()}; }
}  // namespace

CSizeableHelp::~CSizeableHelp() = default;  // the grip is a child of the dialog

void CSizeableHelp::Init(CWnd* dialog) {
  // The first dialog bound stays; a later call changes nothing.
  if (!dialog || !dialog->GetWidget() || mpDialog) return;
  mpDialog = dialog;
  if (mbGripWanted && !mpGrip) {
    QWidget* w = dialog->GetWidget();
    mpGrip = new QSizeGrip(w);
    QSize hint = mpGrip->sizeHint();
    mpGrip->setGeometry(w->width() - hint.width(), w->height() - hint.height(), hint.width(), hint.height());
    mpGrip->show();
    mpGrip->raise();
    // The grip must already sit in the corner here, because AddControl records its current
    // position as the anchor.
    AddControl(mpGrip, 1 | 2);
  }
}

bool CSizeableHelp::AddControl(QWidget* control, DWORD bits) {
  if (!mpDialog || !control) return false;
  AnchorControl(mAnchors[control], bits, ClientOf(mpDialog->GetWidget()), RectOf(control));
  return true;
}

void CSizeableHelp::MoveControl(QWidget* control, unsigned long dx, unsigned long dy) {
  auto it = mAnchors.find(control);
  if (!control || it == mAnchors.end()) return;
  // AnchorLayout subtracts this distance from the width, so lowering it by dx shifts the control
  // right by dx. The shift shows at the next UpdateControls.
  it->second.iRightDist -= static_cast<int>(dx);
  it->second.iBottomDist -= static_cast<int>(dy);
}

const SAnchorRecord* CSizeableHelp::pGetRecord(QWidget* control) const {
  auto it = mAnchors.find(control);
  return it == mAnchors.end() ? nullptr : &it->second;
}

void CSizeableHelp::PerformMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) {
    ApplyLimits();
    return;
  }
  if (message != WM_SIZE) return;
  if (mpGrip) {
    if (wParam == SIZE_MAXIMIZED) mpGrip->hide();
    if (wParam == SIZE_RESTORED) mpGrip->show();
  }
  if (!mpDialog) return;
  // The low 16 bits hold the width and the next 16 the height: 0x012C0190 gives 400 by 300.
  UpdateControls(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
}

void CSizeableHelp::UpdateControls(int width, int height) {
  for (auto& [control, record] : mAnchors) {
    bool move = false, size = false;
    // The current rectangle supplies the coordinates whose anchor bits are not set.
    SAnchorRect r = AnchorLayout(record, RectOf(control), width, height, move, size);
    if (move && size)
      control->setGeometry(r.iLeft, r.iTop, r.iWidth(), r.iHeight());
    else if (move)
      control->move(r.iLeft, r.iTop);
    else if (size)
      control->resize(r.iWidth(), r.iHeight());
  }
  // Raised last so that no control laid out above covers the grip.
  if (mpGrip) mpGrip->raise();
  mpDialog->GetWidget()->update();
}

void CSizeableHelp::ApplyLimits() {
  if (!mpDialog || !mpDialog->GetWidget()) return;
  QWidget* w = mpDialog->GetWidget();
  // A limit of -1 is skipped, which leaves whatever limit the widget already has.
  if (miMinWidth != -1) w->setMinimumWidth(miMinWidth);
  if (miMinHeight != -1) w->setMinimumHeight(miMinHeight);
  if (miMaxWidth != -1) w->setMaximumWidth(miMaxWidth);
  if (miMaxHeight != -1) w->setMaximumHeight(miMaxHeight);
}

void CSizeableHelp::SetMinWindowSize(unsigned long width, unsigned long height) {
  miMinWidth = static_cast<int>(width);
  miMinHeight = static_cast<int>(height);
  ApplyLimits();
}

void CSizeableHelp::SetMinWindowSize(CWnd* window, int dx, int dy) {
  if (!window || !window->GetWidget()) return;
  // The window's size is read once, at this call; later resizing does not alter the minimum.
  miMinWidth = window->GetWidget()->width() + dx;
  miMinHeight = window->GetWidget()->height() + dy;
  ApplyLimits();
}

void CSizeableHelp::SetMaxWindowSize(unsigned long width, unsigned long height) {
  miMaxWidth = static_cast<int>(width);
  miMaxHeight = static_cast<int>(height);
  ApplyLimits();
}

void CSizeableHelp::SetMaxWindowWidth(unsigned long width) {
  miMaxWidth = static_cast<int>(width);
  ApplyLimits();
}

void CSizeableHelp::SetMaxWindowHeight(unsigned long height) {
  miMaxHeight = static_cast<int>(height);
  ApplyLimits();
}

void CSizeableHelp::SetMaxWindowWidth(CWnd* window) {
  if (window && window->GetWidget()) SetMaxWindowWidth(static_cast<unsigned long>(window->GetWidget()->width()));
}

void CSizeableHelp::SetMaxWindowHeight(CWnd* window) {
  if (window && window->GetWidget()) SetMaxWindowHeight(static_cast<unsigned long>(window->GetWidget()->height()));
}
