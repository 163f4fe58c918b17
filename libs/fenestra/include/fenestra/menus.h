// The open popup menu and the visual manager of the user interface.
#pragma once

#include <QProxyStyle>

#include "win/types.h"

class CMFCPopupMenuEx {
 public:
  // True when a popup menu is open.
  static bool oIsMenu();
  // Closes the open popup menu, if any.
  static void DestroyMenu();
};

// The style the client installs at start-up: the toolkit's own, except that
// the image area of checked menu items is filled RGB(204, 232, 255).
class CMFCVisualManagerWindows11 : public QProxyStyle {
 public:
  static constexpr COLORREF kCheckedImageColor = 0xFFE8CC;
  CMFCVisualManagerWindows11();
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};
