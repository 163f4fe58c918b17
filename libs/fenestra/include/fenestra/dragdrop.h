// Drops onto a control: the control implements CDnDCtrlVX and registers its
// widget with a CDropTargetVX, which passes the drag events of that widget
// (of its viewport for a scroll area) on to it.
#pragma once

#include <QObject>
#include <QPoint>

#include "win/types.h"

class QMimeData;
class QWidget;

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000u;

// Key state bits of drag events.
constexpr DWORD MK_LBUTTON = 0x0001;
constexpr DWORD MK_RBUTTON = 0x0002;
constexpr DWORD MK_SHIFT = 0x0004;
constexpr DWORD MK_CONTROL = 0x0008;
constexpr DWORD MK_MBUTTON = 0x0010;
constexpr DWORD MK_ALT = 0x0020;

class CDnDCtrlVX {
 public:
  // True when the control took the data. Points are in the control's client
  // coordinates (the viewport's for a scroll area).
  virtual BOOL oDropCtrl(const QMimeData* data, DROPEFFECT effect, QPoint point) = 0;
  virtual DROPEFFECT uDragEnterCtrl(const QMimeData* data, DWORD keyState, QPoint point) = 0;
  virtual void DragLeaveCtrl() = 0;
  virtual DROPEFFECT uDragOverCtrl(const QMimeData* data, DWORD keyState, QPoint point) = 0;
  virtual DROPEFFECT uGetDropEffectCtrl() = 0;
  // The control's widget; the drop target acts only for events on it.
  virtual QWidget* hGetDropCtrlWnd() = 0;

 protected:
  ~CDnDCtrlVX() = default;
};

class CDropTargetVX : public QObject {
 public:
  CDropTargetVX() = default;
  ~CDropTargetVX() override;

  // 0 when already registered or while another Register runs; else makes the
  // window accept drops and watches its drag events.
  BOOL Register(QWidget* window, CDnDCtrlVX* control);
  virtual void Revoke();
  bool oIsRegistered() const { return mbRegistered != FALSE; }

  // The events, for the window they happened on (null counts as no window).
  virtual DROPEFFECT OnDragEnter(QWidget* window, const QMimeData* data, DWORD keyState, QPoint point);
  virtual DROPEFFECT OnDragOver(QWidget* window, const QMimeData* data, DWORD keyState, QPoint point);
  virtual BOOL OnDrop(QWidget* window, const QMimeData* data, DROPEFFECT effect, QPoint point);
  virtual void OnDragLeave(QWidget* window);
  virtual DROPEFFECT OnDragScroll(QWidget* window, DWORD keyState, QPoint point);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool oIsControlWindow(const QWidget* window) const;
  void Unwatch();

  CDnDCtrlVX* mpControl = nullptr;
  BOOL mbRegistered = FALSE;
  QWidget* mpWindow = nullptr;
  QWidget* mpViewport = nullptr;
};

// The key state of a drag event's buttons and modifiers.
DWORD uDragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
