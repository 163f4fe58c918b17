/*
 * Finds child widgets by a number stored on them as a dynamic property, and forwards messages to
 * an owner callback when one is set.
 */
#include <QVariant>
#include <QWidget>

#include "fenestra/wnd.h"

namespace {
constexpr const char* kCtrlIdProperty = "fenestraCtrlId";
}  // namespace

// Searches nested children too. Widgets without the property count as id 0, so asking for 0 finds
// the first unnumbered child.
QWidget* CWnd::GetDlgItem(int id) const {
  if (!mpWidget) return nullptr;
  const auto children = mpWidget->findChildren<QWidget*>();
  for (QWidget* child : children)
    if (GetDlgCtrlID(child) == id) return child;
  return nullptr;
}

void CWnd::SetDlgCtrlID(QWidget* control, int id) {
  if (control) control->setProperty(kCtrlIdProperty, id);
}

int CWnd::GetDlgCtrlID(const QWidget* control) {
  if (!control) return 0;
  QVariant id = control->property(kCtrlIdProperty);
  return id.isValid() ? id.toInt() : 0;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return mOwnerCallback ? mOwnerCallback(message, wParam, lParam) : 0;
}
