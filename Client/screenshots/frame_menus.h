// The main frame's menus in the screenshot programs: a menu found by its
// title, and the frame with a menu open below its title in one picture.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <functional>

#include "quillon/shell/main_frame.h"

namespace screenshots {

// The top menu whose title, without its "&", is the text; null when none is.
inline QMenu* pMenuNamed(CMainFrame* frame, const QString& title) {
  for (QAction* top : frame->menuBar()->actions())
    if (top->text().remove(QLatin1Char('&')) == title) return top->menu();
  return nullptr;
}

// Opens the menu of the title below it, lets settle run the events, grabs
// the frame with the menu drawn in and closes the menu; a null picture (and
// a line on standard error) when there is no such menu.
inline QPixmap FrameWithMenu(CMainFrame* frame, const QString& title, const std::function<void()>& settle) {
  QMenu* menu = pMenuNamed(frame, title);
  if (!menu) {
    std::fprintf(stderr, "no menu %s\n", title.toUtf8().constData());
    return {};
  }
  const QRect item = frame->menuBar()->actionGeometry(menu->menuAction());
  const QPoint below = frame->menuBar()->mapTo(frame, item.bottomLeft());
  menu->popup(frame->mapToGlobal(below));
  settle();
  QPixmap picture = frame->grab();
  {
    QPainter painter(&picture);
    painter.drawPixmap(below, menu->grab());
  }
  menu->hide();
  return picture;
}

}  // namespace screenshots
