#include "status_images.h"

#include "quillon/list/status_symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <iterator>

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

// What each state means, in the order of the recipes: English, German.
const wchar_t* const kMeanings[][2] = {
    {L"Not checked out", L"Nicht ausgecheckt"},
    {L"Checked out by another user", L"Von einem anderen Benutzer ausgecheckt"},
    {L"Checked out by you; the local working copy is missing", L"Von Ihnen ausgecheckt; die lokale Arbeitskopie fehlt"},
    {L"Checked out by you", L"Von Ihnen ausgecheckt"},
    {L"Checked out by you; a temporary version is on the server",
     L"Von Ihnen ausgecheckt; eine tempor\u00e4re Version liegt auf dem Server"},
    {L"Checked out by you; a generated file", L"Von Ihnen ausgecheckt; eine generierte Datei"},
    {L"Checked out by you; no temporary check-in", L"Von Ihnen ausgecheckt; kein tempor\u00e4res Einchecken"},
    {L"Checked out by you and changed locally", L"Von Ihnen ausgecheckt und lokal ge\u00e4ndert"},
    {L"Checked out by you; the temporary version on the server is newer",
     L"Von Ihnen ausgecheckt; die tempor\u00e4re Version auf dem Server ist neuer"},
    {L"Checked out by you, changed locally; a generated file",
     L"Von Ihnen ausgecheckt, lokal ge\u00e4ndert; eine generierte Datei"},
    {L"Checked out by you, changed locally; no temporary check-in",
     L"Von Ihnen ausgecheckt, lokal ge\u00e4ndert; kein tempor\u00e4res Einchecken"},
    {L"In a workflow activity", L"In einer Workflow-Aktivit\u00e4t"},
    {L"Workflow activity accepted", L"Workflow-Aktivit\u00e4t angenommen"},
    {L"Workflow activity ready", L"Workflow-Aktivit\u00e4t fertig"},
    {L"Workflow activity aborted", L"Workflow-Aktivit\u00e4t abgebrochen"},
    {L"A generated file", L"Eine generierte Datei"},
    {L"Locked", L"Gesperrt"},
    {L"Checked out by another user; a temporary version is on the server",
     L"Von einem anderen Benutzer ausgecheckt; eine tempor\u00e4re Version liegt auf dem Server"},
    {L"Checked out by another user; a generated file", L"Von einem anderen Benutzer ausgecheckt; eine generierte Datei"},
    {L"Checked out by another user; no temporary check-in",
     L"Von einem anderen Benutzer ausgecheckt; kein tempor\u00e4res Einchecken"},
    {L"The current version", L"Die aktuelle Version"},
    {L"A deactivated version", L"Eine deaktivierte Version"},
    {L"Has attachments", L"Hat Anh\u00e4nge"},
};
static_assert(std::size(kMeanings) == std::size(kRecipes));

}  // namespace

QIcon hStatusSymbol(int image) {
  if (image < 0 || image >= kStatusSymbolCount) return {};
  return image < kStatusStateCount ? Icon(kRecipes[image], false) : Icon(kRecipes[image - kStatusStateCount], true);
}

const wchar_t* pcStatusSymbolMeaning(int state, int language) {
  return state >= 0 && state < kStatusStateCount ? kMeanings[state][language == 1 ? 1 : 0] : nullptr;
}

void AddStatusImages(CImageList& images) {
  // Every state but the attachment icon has a note variant, so that each
  // status number a row can get has an icon.
  for (int image = 0; image < kStatusSymbolCount; ++image) images.Add(hStatusSymbol(image));
}
