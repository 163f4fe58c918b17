#include "quillon/tools/page_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "fenestra/dialogs.h"

bool oRelayPageKey(QWidget& page, QKeyEvent* event) {
  auto* dialog = dynamic_cast<CDialogVX*>(page.window());
  if (!dialog || dialog == &page || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: dialog->OnOK(); return true;
    case Qt::Key_Escape: dialog->OnCancel(); return true;
    default: return false;
  }
}
