// Shows the splash window with the entry's English text, grabs it from the
// screen into the PNG file named by the first argument and checks the
// picture: 500 x 100, the panel colour in the centre column above the text
// block and in the centre row beside it (the centre itself lies on the middle
// line of the text), white text and outline.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <set>

#include "fundel/convert.h"
#include "ui/splash.h"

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
  const QColor panel(1, 59, 116);
  if (image.isNull() || image.size() != QSize(500, 100) || image.pixelColor(250, 18) != panel)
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
      // The text inside the outline: white, or nearly so where the glyphs'
      // edges are smoothed (how many pixels are pure white depends on the face).
      const bool inside = x >= 20 && x < back.width() - 20 && y >= 12 && y < back.height() - 12;
      white += inside && qRed(pixel) >= 200 && qGreen(pixel) >= 200 && qBlue(pixel) >= 200;
    }
  QColor above = back.pixelColor(250, 18), beside = back.pixelColor(60, 50);
  std::printf("%s: %dx%d, centre column above the text %d,%d,%d, centre row beside it %d,%d,%d, %zu colours, "
              "%d white or nearly white pixels of text\n",
              argv[1], back.width(), back.height(), above.red(), above.green(), above.blue(), beside.red(),
              beside.green(), beside.blue(), colours.size(), white);
  bool ok = back.size() == QSize(500, 100) && above == panel && beside == panel && colours.size() > 2 && white > 50;
  splash.Close();
  return ok ? 0 : 1;
}
