// Grabbing a window of the screenshot programs into a PNG file and checking
// the picture: the window's size and more than a few colours (a page that
// drew nothing is one flat colour).
#pragma once

#include <QApplication>
#include <QImage>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <set>
#include <string>

inline void PumpEvents() {
  for (int i = 0; i < 15; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

inline bool oGrab(QWidget& window, const std::string& file) {
  PumpEvents();
  QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (!image.save(file.c_str(), "PNG")) return false;
  QImage back(file.c_str());
  std::set<QRgb> colours;
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x) colours.insert(back.pixel(x, y));
  std::printf("%s: %dx%d, %zu colours\n", file.c_str(), back.width(), back.height(), colours.size());
  return back.size() == window.size() && colours.size() > 8;
}
