// Shows the splash window with the entry's English text, grabs it from the
// screen into the PNG file named by the first argument and checks the
// picture: 500 x 100, the panel colour at the centre, white text and outline.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <set>

#include "fundel/convert.h"
#include "setup/splash.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: Setup_splash_screenshot <file.png>\n");
    return 2;
  }
  QApplication application(argc, argv);
  CSplashScreen splash(500, 100, sToString(L"Veltrona\u00ae Setup\nInstallation is in progress.\nPlease wait..."));
  splash.Show();
  QWidget* window = splash.pGetWidget();
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
  QImage image;
  if (QScreen* screen = QGuiApplication::primaryScreen())
    image = screen->grabWindow(0, window->x(), window->y(), 500, 100).toImage();
  if (image.isNull() || image.size() != QSize(500, 100) || image.pixelColor(250, 50) != QColor(1, 59, 116))
    image = window->grab().toImage();  // a platform without a screen to grab
  image = image.convertToFormat(QImage::Format_RGB32);
  if (!image.save(argv[1], "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  QImage back(argv[1]);
  std::set<QRgb> colours;
  int white = 0;
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x) {
      QRgb pixel = back.pixel(x, y);
      colours.insert(pixel);
      white += pixel == qRgb(255, 255, 255);
    }
  QColor centre = back.pixelColor(250, 50);
  std::printf("%s: %dx%d, centre %d,%d,%d, %zu colours, %d white pixels\n", argv[1], back.width(), back.height(),
              centre.red(), centre.green(), centre.blue(), colours.size(), white);
  bool ok = back.size() == QSize(500, 100) && centre == QColor(1, 59, 116) && colours.size() > 2 && white > 100;
  splash.Close();
  return ok ? 0 : 1;
}
