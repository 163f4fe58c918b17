// Colour images for the workflow lists.
#include "quillon/admin/color_image_list.h"

#include <QPainter>
#include <QPixmap>

unsigned CColorImageList::uGetImage(std::uint32_t color) {
  color &= 0xFFFFFFu;
  if (auto found = mmapImages.find(color); found != mmapImages.end()) return found->second;
  QPixmap picture(mrImages.GetImageSize().isEmpty() ? QSize(16, 16) : mrImages.GetImageSize());
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.fillRect(picture.rect().adjusted(2, 2, -2, -2), QColor::fromRgb(color));
  painter.end();
  const unsigned index = static_cast<unsigned>(mrImages.Add(QIcon(picture)));
  mmapImages[color] = index;
  return index;
}
