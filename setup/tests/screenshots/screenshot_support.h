// What the screenshot programs share: a set-up of their own beside the
// pictures, and grabbing a window into a PNG file with a check of the
// picture (the window's size and more than a few colours: a page that drew
// nothing is one flat colour).
#pragma once

#include <QApplication>
#include <QImage>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// "<prefix>_media" with res/Setup.xml and res/Language.xml, made the current
// folder, with its system root and registry store inside.
inline std::filesystem::path CreateSampleMedia(const std::string& prefix, const std::string& setupXml,
                                               const std::string& languageXml) {
  const std::filesystem::path folder = prefix + "_media";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "res");
  std::filesystem::current_path(folder);
  std::ofstream("res/Setup.xml") << setupXml;
  std::ofstream("res/Language.xml") << languageXml;
  setenv("ZERAN_SETUP_ROOT", (folder / "root").c_str(), 1);
  setenv("ZERAN_REGISTRY_DIR", (folder / "registry").c_str(), 1);
  return folder;
}

inline void RemoveSampleMedia(const std::filesystem::path& folder) {
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
}

