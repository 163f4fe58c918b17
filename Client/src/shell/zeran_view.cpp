#include "quillon/shell/zeran_view.h"

#include <QLinearGradient>
#include <QPainter>

#include "quillon/shell/globals.h"

CZeranView* gpMainView = nullptr;

CZeranView::CZeranView(QWidget* parent) : QWidget(parent) {
  gpMainView = this;
  setMinimumSize(200, 120);
}

CZeranView::~CZeranView() { gpMainView = nullptr; }

void CZeranView::SetLoggedOn(bool loggedOn) {
  mbLoggedOn = loggedOn;
  update();
}

void CZeranView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(245, 247, 250));
  // Header band of our own artwork: a blue gradient with the product word.
  const QRect header(0, 0, width(), 72);
  QLinearGradient gradient(header.topLeft(), header.topRight());
  gradient.setColorAt(0, QColor(0, 58, 115));
  gradient.setColorAt(1, mbLoggedOn ? QColor(40, 120, 190) : QColor(110, 120, 135));
  painter.fillRect(header, gradient);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(30);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(header.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ZERAN"));
  font.setPixelSize(14);
  font.setBold(false);
  painter.setFont(font);
  painter.drawText(header.adjusted(0, 0, -20, 0), Qt::AlignVCenter | Qt::AlignRight,
                   QString::fromStdWString(gsServerHost));
}
