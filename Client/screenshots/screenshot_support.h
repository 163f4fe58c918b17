// What a screenshot program needs: grabbing a window to a PNG file with a
// check of its size and that it is not blank, and running an action once a
// modal window shows.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace screenshots {

// More than four colours in a sparse grid of the picture.
inline bool oShowsSomething(const QImage& image) {
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) {
      if (!seen.contains(image.pixel(x, y))) seen.push_back(image.pixel(x, y));
      if (seen.size() > 4) return true;
    }
  return false;
}

// False (with a line on standard error) for a picture too small, blank or not written.
inline bool oSave(QWidget& window, const std::filesystem::path& file, QSize minimum) {
  const QImage image = window.grab().toImage();
  if (image.width() >= minimum.width() && image.height() >= minimum.height() && oShowsSomething(image) &&
      image.save(QString::fromStdString(file.string())))
    return true;
  std::fprintf(stderr, "%s: %dx%d, blank, too small or not written\n", file.c_str(), image.width(), image.height());
  return false;
}

inline void Later(std::function<void()> action) { QTimer::singleShot(300, std::move(action)); }

}  // namespace screenshots
