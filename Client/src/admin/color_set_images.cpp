// Images of colour sets (an activity's colours) for the document lists.
#include "quillon/admin/color_image_list.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace {

// Accepts three numbers such as 255,128,0 or a form Qt knows, such as a colour name or #rrggbb;
// other text gives grey.
QColor ParseColor(const std::wstring& text) {
  const QString value = QString::fromStdWString(text).trimmed();
  const QStringList parts = value.split(QLatin1Char(','));
  if (parts.size() == 3) return QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
  QColor color = QColor::fromString(value);
  return color.isValid() ? color : QColor(Qt::gray);
}

}  // namespace

int CColorImageList::uGetImage(const std::vector<std::wstring>& colors) {
  if (colors.empty()) return -1;
  if (auto found = mmapSets.find(colors); found != mmapSets.end()) return found->second;
  const QSize size = mrImages.GetImageSize().isEmpty() ? QSize(16, 16) : mrImages.GetImageSize();
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    const int count = static_cast<int>(colors.size());
    const int inner = size.width() - 2;
    for (int i = 0; i < count; ++i) {
      // Multiplying before dividing spreads the rounding without gaps: at width 16, inner is 14
      // and three colours start at 1, 5 and 10, the last ending before 15.
      const int left = 1 + inner * i / count, right = 1 + inner * (i + 1) / count;
      painter.fillRect(QRect(left, 2, right - left, size.height() - 4), ParseColor(colors[static_cast<std::size_t>(i)]));
    }
    painter.setPen(Qt::black);
    // drawRect reaches one pixel beyond its width and height, so the smaller size puts the frame
    // on the stripes' outermost pixels.
    painter.drawRect(QRect(1, 2, inner - 1, size.height() - 5));
  }
  const int index = mrImages.Add(QIcon(pixmap));
  mmapSets[colors] = index;
  return index;
}
