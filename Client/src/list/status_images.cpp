#include "status_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "fenestra/image_list.h"

namespace {

enum eMark { kNone, kOther, kMine, kMineMissing };
enum eExtra { kNoExtra, kTemp, kGenerated, kNoTemp, kChanged, kChangedGenerated, kChangedNoTemp, kActivity,
              kLocked, kCurrent, kDeactivated, kAttachment };

struct SIconRecipe {
  eMark meMark;
  eExtra meExtra;
  QColor mColor;  // of the extra mark where it has one
};

// One recipe per status number 0 to 22.
const SIconRecipe kRecipes[] = {
    {kNone, kNoExtra, {}},           {kOther, kNoExtra, {}},           {kMineMissing, kNoExtra, {}},
    {kMine, kNoExtra, {}},           {kMine, kTemp, {}},               {kMine, kGenerated, {}},
    {kMine, kNoTemp, {}},            {kMine, kChanged, {}},            {kMine, kTemp, {}},
    {kMine, kChangedGenerated, {}},  {kMine, kChangedNoTemp, {}},      {kNone, kActivity, QColor(128, 64, 160)},
    {kNone, kActivity, QColor(40, 110, 200)}, {kNone, kActivity, QColor(230, 130, 20)},
    {kNone, kActivity, QColor(120, 120, 120)}, {kNone, kGenerated, {}}, {kNone, kLocked, {}},
    {kOther, kTemp, {}},             {kOther, kGenerated, {}},         {kOther, kNoTemp, {}},
    {kNone, kCurrent, {}},           {kNone, kDeactivated, {}},        {kNone, kAttachment, {}},
};

void DrawPage(QPainter& p) {
  QPainterPath page;
  page.moveTo(3, 1);
  page.lineTo(10, 1);
  page.lineTo(13, 4);
  page.lineTo(13, 15);
  page.lineTo(3, 15);
  page.closeSubpath();
  p.setPen(QColor(110, 110, 110));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.setPen(QColor(180, 180, 180));
  for (int y = 6; y <= 12; y += 3) p.drawLine(5, y, 11, y);
}

void DrawDot(QPainter& p, const QColor& color, bool hollow) {
  p.setPen(color.darker(140));
  p.setBrush(hollow ? QBrush(Qt::white) : QBrush(color));
  p.drawEllipse(QRect(8, 8, 7, 7));
}

void DrawExtra(QPainter& p, eExtra extra, const QColor& color) {
  p.setPen(Qt::NoPen);
  switch (extra) {
    case kTemp: p.setBrush(QColor(40, 90, 220)); p.drawRect(0, 0, 5, 5); break;
    case kGenerated: p.setBrush(QColor(240, 150, 30)); p.drawRect(0, 10, 5, 5); break;
    case kNoTemp: p.setBrush(QColor(90, 90, 90)); p.drawRect(0, 6, 6, 3); break;
    case kChanged: p.setBrush(QColor(250, 210, 0)); p.drawEllipse(QRect(0, 0, 6, 6)); break;
    case kChangedGenerated:
      p.setBrush(QColor(250, 210, 0)); p.drawEllipse(QRect(0, 0, 6, 6));
      p.setBrush(QColor(240, 150, 30)); p.drawRect(0, 10, 5, 5);
      break;
    case kChangedNoTemp:
      p.setBrush(QColor(250, 210, 0)); p.drawEllipse(QRect(0, 0, 6, 6));
      p.setBrush(QColor(90, 90, 90)); p.drawRect(0, 7, 6, 3);
      break;
    case kActivity: {
      p.setBrush(color);
      const QPointF triangle[] = {{8, 15}, {15, 15}, {11.5, 8}};
      p.drawPolygon(triangle, 3);
      break;
    }
    case kLocked:
      p.setBrush(QColor(70, 70, 70)); p.drawRect(8, 11, 7, 5);
      p.setPen(QPen(QColor(70, 70, 70), 1.5)); p.setBrush(Qt::NoBrush); p.drawArc(QRect(9, 7, 5, 7), 0, 180 * 16);
      break;
    case kCurrent:
      p.setPen(QPen(QColor(20, 150, 40), 2)); p.drawLine(8, 12, 10, 14); p.drawLine(10, 14, 15, 8);
      break;
    case kDeactivated:
      p.setPen(QPen(QColor(200, 30, 30), 2)); p.drawLine(8, 8, 15, 15); p.drawLine(15, 8, 8, 15);
      break;
    case kAttachment:
      p.setPen(QPen(QColor(60, 60, 60), 1.2)); p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(9, 5, 4, 10), 2, 2); p.drawLine(QPointF(11, 7), QPointF(11, 12));
      break;
    default: break;
  }
}

QIcon Icon(const SIconRecipe& recipe, bool note) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  DrawPage(p);
  if (recipe.meMark == kOther) DrawDot(p, QColor(220, 40, 40), false);
  if (recipe.meMark == kMine) DrawDot(p, QColor(30, 170, 60), false);
  if (recipe.meMark == kMineMissing) DrawDot(p, QColor(30, 170, 60), true);
  DrawExtra(p, recipe.meExtra, recipe.mColor);
  if (note) {
    // The note mark: a yellow sheet at the top right.
    p.setPen(QColor(160, 130, 0));
    p.setBrush(QColor(255, 230, 90));
    p.drawRect(QRect(10, 0, 5, 5));
  }
  return QIcon(pixmap);
}

}  // namespace

void AddStatusImages(CImageList& images) {
  for (const SIconRecipe& recipe : kRecipes) images.Add(Icon(recipe, false));
  // Every state but the attachment icon has a note variant, so that each
  // status number a row can get has an icon.
  for (int state = 0; state < 22; ++state) images.Add(Icon(kRecipes[state], true));
}
