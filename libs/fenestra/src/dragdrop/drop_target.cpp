/*
 * Translates Qt's drag and drop events on one window into calls on a drop control, and the effects
 * it returns into Qt's answers. Register installs the object as an event filter, and from then on
 * eventFilter sends drag events through the OnDrag handlers and OnDrop. Those reach the control
 * only while it names the same window as its own. Revoke and the destructor both take the filter
 * off again.
 */
#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

#include "fenestra/dragdrop.h"

namespace fenestra_drop_target {

// Set while a Register runs anywhere in the process.
bool gbRegistering = false;

// The effect is a bit mask but Qt takes a single action, so move wins over copy and copy over
// link: copy and move together give MoveAction.
Qt::DropAction eActionOf(DROPEFFECT effect) {
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

DROPEFFECT uEffectOf(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
  }
}

// Offers the effect to a drag enter or move event.
void Answer(QDragMoveEvent* event, DROPEFFECT effect) {
  // QDragEnterEvent derives from QDragMoveEvent, so one function answers both.
  Qt::DropAction action = eActionOf(effect);
  if (action == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  event->setDropAction(action);
  // acceptProposedAction would overwrite the action just chosen with the proposed one.
  event->accept();
}

}  // namespace fenestra_drop_target

DWORD uDragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  DWORD state = 0;
  if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
  if (buttons & Qt::RightButton) state |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
  if (modifiers & Qt::AltModifier) state |= MK_ALT;
  return state;
}

CDropTargetVX::~CDropTargetVX() { Unwatch(); }

BOOL CDropTargetVX::Register(QWidget* window, CDnDCtrlVX* control) {
  using fenestra_drop_target::gbRegistering;
  // A registered target must be revoked before it can take another window. The process-wide flag
  // also turns away a Register that starts inside another one.
  if (mbRegistered || gbRegistering) return FALSE;
  gbRegistering = true;
  mpControl = control;
  mbRegistered = FALSE;
  if (window) {
    mpWindow = window;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // Qt delivers the mouse and drag events of a scroll area to its viewport, so watching the
    // outer widget alone would miss them.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) {
      mpViewport = area->viewport();
      mpViewport->setAcceptDrops(true);
      mpViewport->installEventFilter(this);
    }
    mbRegistered = TRUE;
  }
  gbRegistering = false;
  return mbRegistered;
}

void CDropTargetVX::Revoke() {
  // The flag alone makes eventFilter ignore events; Unwatch then removes the filters and forgets
  // both widgets.
  mbRegistered = FALSE;
  Unwatch();
}

void CDropTargetVX::Unwatch() {
  if (mpWindow) mpWindow->removeEventFilter(this);
  if (mpViewport) mpViewport->removeEventFilter(this);
  mpWindow = nullptr;
  mpViewport = nullptr;
}

bool CDropTargetVX::oIsControlWindow(const QWidget* window) const {
  // The control is asked at each event, so a change of its window takes effect at once. Without a
  // control the handlers answer with no effect or FALSE.
  return mpControl && window == mpControl->hGetDropCtrlWnd();
}

DROPEFFECT CDropTargetVX::OnDragEnter(QWidget* window, const QMimeData* data, DWORD keyState, QPoint point) {
  return oIsControlWindow(window) ? mpControl->uDragEnterCtrl(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CDropTargetVX::OnDragOver(QWidget* window, const QMimeData* data, DWORD keyState, QPoint point) {
  return oIsControlWindow(window) ? mpControl->uDragOverCtrl(data, keyState, point) : DROPEFFECT_NONE;
}

BOOL CDropTargetVX::OnDrop(QWidget* window, const QMimeData* data, DROPEFFECT effect, QPoint point) {
  return oIsControlWindow(window) ? mpControl->oDropCtrl(data, effect, point) : FALSE;
}

void CDropTargetVX::OnDragLeave(QWidget* window) {
  if (oIsControlWindow(window)) mpControl->DragLeaveCtrl();
}

DROPEFFECT CDropTargetVX::OnDragScroll(QWidget* window, DWORD keyState, QPoint) {
  if (!oIsControlWindow(window)) return DROPEFFECT_NONE;
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

bool CDropTargetVX::eventFilter(QObject* watched, QEvent* event) {
  using namespace fenestra_drop_target;
  // False lets an event go on to the widget; true, returned for the four drag events below, keeps
  // the widget's own drag handling from running.
  if (!mbRegistered || (watched != mpWindow && watched != mpViewport)) return false;
  // Events of a scroll area's viewport are the control's own (its client area).
  QWidget* window = mpWindow;
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      DWORD keys = uDragKeyState(drag->buttons(), drag->modifiers());
      Answer(drag, OnDragEnter(window, drag->mimeData(), keys, drag->position().toPoint()));
      return true;
    }
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      DWORD keys = uDragKeyState(drag->buttons(), drag->modifiers());
      QPoint point = drag->position().toPoint();
      // Scrolling is never asked for, so the move always goes on to OnDragOver.
      OnDragScroll(window, keys, point);
      Answer(drag, OnDragOver(window, drag->mimeData(), keys, point));
      return true;
    }
    case QEvent::DragLeave:
      OnDragLeave(window);
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // The handler gets one effect, made from the action currently set on the event, and its
      // result decides whether the source sees the drop as accepted.
      if (OnDrop(window, drop->mimeData(), uEffectOf(drop->dropAction()), drop->position().toPoint())) {
        drop->acceptProposedAction();
      } else {
        drop->ignore();
      }
      return true;
    }
    default:
      return false;
  }
}
