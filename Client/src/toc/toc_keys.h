// The toolkit's key events in the key table's terms.
#pragma once

#include <QKeyEvent>

#include "quillon/toc/toc_rules.h"

namespace quillon {

// The virtual key code of the key table (letters as capitals).
inline int iVirtualKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_F1: return kKeyF1;
    case Qt::Key_F2: return kKeyF2;
    default: return event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z ? 'A' + (event->key() - Qt::Key_A) : 0;
  }
}

inline unsigned uKeyModifiers(const QKeyEvent* event) {
  const Qt::KeyboardModifiers m = event->modifiers();
  return (m & Qt::ShiftModifier ? kModShift : 0u) | (m & Qt::ControlModifier ? kModCtrl : 0u) |
         (m & Qt::AltModifier ? kModAlt : 0u);
}

}  // namespace quillon
