// The splash window on Qt: a frameless tool window that stays on top,
// clipped to a rounded rectangle and painted once when shown.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include "ui/splash.h"
#include "win/utf8.h"

namespace {
const QColor gSplashBlue(1, 59, 116);

class CSplashWidget : public QWidget {
 public:
  CSplashWidget(int width, int height, const std::string& text)
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        msText(QString::fromStdString(sLatin1ToUtf8(text))) {
    setObjectName("SplashScreen");
    setWindowTitle("Novellor");
    setFixedSize(width, height);
    setCursor(Qt::WaitCursor);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, width + 1, height + 1), 10, 10);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), gSplashBlue);
    QRect inset = rect().adjusted(10, 10, -10, -10);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inset, 5, 5);
    QFont font("Tahoma");
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    QStringList lines = msText.split('\n');
    int lineHeight = QFontMetrics(font).size(0, "W").height();  // the extent of "W"
    int top = inset.top() + (inset.height() - static_cast<int>(lines.size()) * lineHeight) / 2;
    for (const QString& line : lines) {
      painter.drawText(QRect(inset.left(), top, inset.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
      top += lineHeight;
    }
  }

 private:
  QString msText;
};
}  // namespace

CSplashScreen::CSplashScreen(int width, int height, std::string text)
    : miWidth(width), miHeight(height), msText(std::move(text)) {}

CSplashScreen::~CSplashScreen() = default;

void CSplashScreen::Show() {
  Close();
  auto window = std::make_unique<CSplashWidget>(miWidth, miHeight, msText);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->geometry();
    window->move(area.left() + (area.width() - miWidth) / 2, area.top() + (area.height() - miHeight) / 2);
  }
  window->show();
  window->repaint();
  mpWindow = std::move(window);
}

void CSplashScreen::Close() { mpWindow.reset(); }

QWidget* CSplashScreen::pGetWidget() const { return mpWindow.get(); }
