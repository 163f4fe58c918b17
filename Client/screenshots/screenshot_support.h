// What a screenshot program needs: grabbing a window to a PNG file with a
// check of its size and that it is not blank, and running an action once a
// modal window shows.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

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

inline bool oNoPlaceholders(QWidget& window, const std::filesystem::path& file);

// False (with a line on standard error) for a window that shows a
// placeholder, a picture too small, blank or not written.
inline bool oSave(QWidget& window, const std::filesystem::path& file, QSize minimum) {
  if (!oNoPlaceholders(window, file)) return false;
  const QImage image = window.grab().toImage();
  if (image.width() >= minimum.width() && image.height() >= minimum.height() && oShowsSomething(image) &&
      image.save(QString::fromStdString(file.string())))
    return true;
  std::fprintf(stderr, "%s: %dx%d, blank, too small or not written\n", file.c_str(), image.width(), image.height());
  return false;
}

// A loopback port that nothing listens on now (the system's choice for port 0).
inline std::uint16_t uFreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool found = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (probe >= 0) close(probe);
  return found ? ntohs(address.sin_port) : 0;
}

// Every text of the window that still holds a placeholder "%1" to "%9"
// (not the escapes of an address such as "%20"): its title, labels,
// buttons, group boxes, tabs, edit fields and text panes and every cell and
// header of its lists, trees and tables, hidden pages included.
inline std::vector<QString> vPlaceholderTexts(QWidget& window) {
  static const QRegularExpression placeholder(QStringLiteral("%[1-9](?![0-9A-Fa-f])"));
  std::vector<QString> found;
  const auto check = [&](const QString& text) {
    if (text.contains(placeholder)) found.push_back(text);
  };
  const std::function<void(const QAbstractItemModel&, const QModelIndex&)> cells = [&](const QAbstractItemModel& model,
                                                                                       const QModelIndex& parent) {
    for (int row = 0; row < model.rowCount(parent); ++row)
      for (int column = 0; column < model.columnCount(parent); ++column) {
        const QModelIndex cell = model.index(row, column, parent);
        check(model.data(cell, Qt::DisplayRole).toString());
        if (column == 0 && model.hasChildren(cell)) cells(model, cell);
      }
  };
  check(window.windowTitle());
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(widget)) check(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) check(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) check(group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) check(edit->text());
    if (auto* text = qobject_cast<QTextEdit*>(widget)) check(text->toPlainText());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) check(plain->toPlainText());
    if (auto* tabs = qobject_cast<QTabBar*>(widget))
      for (int tab = 0; tab < tabs->count(); ++tab) check(tabs->tabText(tab));
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
      const QAbstractItemModel& model = *view->model();
      for (int column = 0; column < model.columnCount(); ++column)
        check(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
      cells(model, QModelIndex());
    }
  }
  return found;
}

// False (each text on standard error) when the window shows a placeholder.
inline bool oNoPlaceholders(QWidget& window, const std::filesystem::path& file) {
  const std::vector<QString> texts = vPlaceholderTexts(window);
  for (const QString& text : texts)
    std::fprintf(stderr, "%s: a placeholder is shown: \"%s\"\n", file.c_str(), text.toUtf8().constData());
  return texts.empty();
}

inline void Later(std::function<void()> action) { QTimer::singleShot(300, std::move(action)); }

}  // namespace screenshots
