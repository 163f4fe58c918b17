/*
 * Closes and reports an open Qt popup, and draws checked menu items whose icon sits on a coloured
 * square.
 */
#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include "fenestra/menus.h"
#include "startup/ui_thread.h"

// The application check comes first, so QApplication is not asked for a popup when there is no
// widget application.
bool CMFCPopupMenuEx::oIsMenu() { return oHaveWidgetApp() && QApplication::activePopupWidget() != nullptr; }

void CMFCPopupMenuEx::DestroyMenu() {
  if (!oIsMenu()) return;
  QApplication::activePopupWidget()->close();
}

CMFCVisualManagerWindows11::CMFCVisualManagerWindows11() : QProxyStyle() {}

void CMFCVisualManagerWindows11::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                             const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element == CE_MenuItem && item && item->checked && !item->icon.isNull()) {
    // The base style paints the whole item first; painting it last would cover the coloured
    // square.
    QProxyStyle::drawControl(element, option, painter, widget);
    // The image area: a square of the item's height at its leading edge.
    const int side = item->rect.height();
    QRect image(item->rect.left(), item->rect.top(), side, side);
    painter->fillRect(image, QColor(GetRValue(kCheckedImageColor), GetGValue(kCheckedImageColor),
                                    GetBValue(kCheckedImageColor)));
    // The 3 pixel inset leaves a coloured frame: an item 22 high gives a 22x22 square and a 16x16
    // icon.
    item->icon.paint(painter, image.adjusted(3, 3, -3, -3));
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}
