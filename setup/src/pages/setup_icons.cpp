// The installer's pictures: the heading icons of the pages, the language
// flags, the read-me, state and frame icons. The flags are drawn as their
// stripes; the others come from the widget style.
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <initializer_list>

#include "pages/wizard_frame.h"

namespace {
// A 16 x 16 flag of three stripes, across (horizontal) or upright.
QIcon FlagIcon(std::initializer_list<QColor> stripes, bool horizontal) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const int count = static_cast<int>(stripes.size());
  int index = 0;
  for (const QColor& colour : stripes) {
    const int from = index * 12 / count, to = (index + 1) * 12 / count;
    if (horizontal)
      painter.fillRect(0, 2 + from, 16, to - from, colour);
    else
      painter.fillRect(2 + from, 2, to - from, 12, colour);
    ++index;
  }
  painter.setPen(QColor(96, 96, 96));
  painter.drawRect(horizontal ? QRect(0, 2, 15, 11) : QRect(2, 2, 11, 11));
  return QIcon(picture);
}

// The English flag: a red cross on white over blue.
QIcon CrossFlagIcon() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.fillRect(0, 2, 16, 12, QColor(1, 33, 105));
  painter.fillRect(6, 2, 4, 12, Qt::white);
  painter.fillRect(0, 6, 16, 4, Qt::white);
  painter.fillRect(7, 2, 2, 12, QColor(200, 16, 46));
  painter.fillRect(0, 7, 16, 2, QColor(200, 16, 46));
  return QIcon(picture);
}

QIcon StyleIcon(QStyle::StandardPixmap pixmap) { return QApplication::style()->standardIcon(pixmap); }
}  // namespace

QIcon gGetSetupIcon(unsigned id) {
  switch (id) {
    case 129: return StyleIcon(QStyle::SP_ComputerIcon);  // the frame
    case 130: return FlagIcon({Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}, true);
    case 131: return CrossFlagIcon();
    case 132: return FlagIcon({QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)}, false);
    case 133: return FlagIcon({QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}, false);
    case 134: return FlagIcon({QColor(170, 21, 27), QColor(241, 191, 0), QColor(241, 191, 0), QColor(170, 21, 27)}, true);
    case 165: return StyleIcon(QStyle::SP_DriveHDIcon);     // database
    case 166: return StyleIcon(QStyle::SP_DriveNetIcon);    // databases
    case 167: return StyleIcon(QStyle::SP_DirOpenIcon);     // folder
    case 168: return StyleIcon(QStyle::SP_DriveNetIcon);    // server
    case 169: return StyleIcon(QStyle::SP_DialogYesButton); // key
    case 171: return StyleIcon(QStyle::SP_FileDialogDetailedView);  // read-me
    case 173: return StyleIcon(QStyle::SP_FileDialogInfoView);      // any other heading
    case 174: return StyleIcon(QStyle::SP_DialogCancelButton);      // cancelled
    case 175: return StyleIcon(QStyle::SP_DialogApplyButton);       // done
    default: return {};
  }
}

QIcon ghIconLarge;
QIcon ghIconSmall;

void LoadWizardIcons() {
  // The set-up folder's own icon file with its 64 x 64 and 32 x 32 pictures;
  // without it the library's icon 129 for both.
  const QIcon file(QStringLiteral("res/Appl.ico"));
  const QPixmap large = file.pixmap(64, 64);
  if (large.isNull()) {
    ghIconLarge = gGetSetupIcon(129);
    ghIconSmall = ghIconLarge;
    return;
  }
  const QPixmap small = file.pixmap(32, 32);
  ghIconLarge = QIcon(large);
  ghIconSmall = small.isNull() ? QIcon(large.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)) : QIcon(small);
}

void ReleaseWizardIcons() {
  ghIconLarge = QIcon();
  ghIconSmall = QIcon();
}
