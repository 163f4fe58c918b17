// The main frame's five toolbars, their buttons by command id and the
// document-language drop-down button of the Standard toolbar.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <cwctype>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/shell/command_icons.h"
#include "quillon/shell/command_texts.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"

namespace {

constexpr std::uint32_t kSeparator = 0;
constexpr std::uint32_t kDocLanguage = 34200;  // the drop-down button

struct SToolBarSpec {
  int miId;
  DWORD muCaption;
  QColor mColour;
  std::vector<std::uint32_t> mvButtons;
};

// In the order they are docked into the top row.
const std::vector<SToolBarSpec>& rToolBars() {
  static const std::vector<SToolBarSpec> bars = {
      {CMainFrame::kBarStandard, 50799, QColor(0, 84, 150), {32866, kSeparator, 32912, kSeparator, kDocLanguage}},
      {CMainFrame::kBarView, 50839, QColor(90, 90, 160),
       {32915, kSeparator, 32905, 32906, kSeparator, 32907, 32908, kSeparator, 32920, 32913, 32911, 32910}},
      {CMainFrame::kBarToc, 50809, QColor(40, 130, 70),
       {32879, 32896, 32895, kSeparator, 32899, 32892, kSeparator, 32891, kSeparator, 32882, 32889, 32884, 32885,
        32886, 32887, 32883, 32881, 32880, 32944, 32888, 32964, 32963, kSeparator, 32878, 32877}},
      {CMainFrame::kBarTools, 50819, QColor(150, 90, 30),
       {32817, 32819, kSeparator, 32802, kSeparator, 32839, 32841, 32838, 32925, 32921}},
      {CMainFrame::kBarFile, 50551, QColor(30, 120, 150),
       {32827, 32799, kSeparator, 32791, 32787, 32788, 32832, kSeparator, 32794}},
  };
  return bars;
}

// Commands with an image for the menus but no button.
const std::uint32_t kMenuImages[] = {
    32902, 32851, 32774, 32862, 32865, 32869, 32795, 32821, 32831, 32822, 32814, 32833, 32801, 32815, 32810, 32826,
    32773, 32825, 32820, 32806, 32804, 32811, 32785, 32802, 32792, 32843, 32842, 32840, 32924, 32923, 32922, 32890,
    32876, 32875, 32872, 32894, 32874, 32873, 32901, 32796, 32855, 32858, 32857, 32859, 32860, 32853, 32956, 32849,
    32968, 32850, 32848, 34201, 34202, 34203, 34204, 34205, 34206, 32927, 32928, 32823, 32837, 32909, 32914, 32903,
    32861, 32965, 32966, 34220, 32926, 57664, 32930, 32931, 32932, 32933, 32934, 32947, 32948, 32954, 32847};

const SToolBarSpec* pSpec(int id) {
  for (const auto& bar : rToolBars())
    if (bar.miId == id) return &bar;
  return nullptr;
}

// The last fallback for a button without a picture: a rounded tile in the
// toolbar's colour with the first letters of the command's words. Menus show
// no such tile: a command without a picture has none there.
QIcon BadgeIcon(std::uint32_t id, const QColor& colour) {
  const wchar_t* text = pcGetCommandText(id, 2);
  QString letters;
  bool wordStart = true;
  for (const wchar_t* p = text ? text : L"?"; *p && *p != L'\t' && letters.size() < 2; ++p) {
    if (*p == L'&') continue;
    if (wordStart && std::iswalnum(*p)) letters += QChar(static_cast<char16_t>(std::towupper(*p)));
    wordStart = *p == L' ' || *p == L'-';
  }
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(colour.darker(130));
  painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 7, 7);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(letters.size() > 1 ? 13 : 17);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, letters);
  return QIcon(picture);
}

}  // namespace

void CMainFrame::BuildToolBars() {
  UseCommandIconTheme();
  for (const auto& spec : rToolBars()) {
    const QString caption = QString::fromStdWString(sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage),
                                                                   spec.muCaption));
    QToolBar* bar = addToolBar(caption);
    bar->setObjectName(QStringLiteral("ToolBar%1").arg(spec.miId));
    bar->setIconSize(QSize(16, 16));
    mmapToolBars[spec.miId] = bar;
  }
}

void CMainFrame::AddToolbarButtons(int toolbarId) {
  for (const auto& spec : rToolBars()) {
    if (toolbarId != 0 && toolbarId != spec.miId) continue;
    QToolBar* bar = mmapToolBars.at(spec.miId);
    for (QAction* old : bar->actions()) {
      bar->removeAction(old);
      if (old->parent() == bar) old->deleteLater();
    }
    if (spec.miId == kBarStandard) mpDocLanguage = nullptr;
    for (std::uint32_t id : spec.mvButtons) {
      if (id == kSeparator) {
        bar->addSeparator();
      } else if (id == kDocLanguage) {
        mpDocLanguage = new QToolButton(bar);
        mpDocLanguage->setObjectName(QStringLiteral("DocLanguage"));
        mpDocLanguage->setPopupMode(QToolButton::MenuButtonPopup);
        mpDocLanguage->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(mpDocLanguage);
      } else {
        const QIcon picture = hCommandIcon(id);
        if (QAction* command = pMakeCommand(id); command->icon().isNull()) command->setIcon(picture);
        bar->addAction(pMakeButton(bar, id, picture.isNull() ? BadgeIcon(id, spec.mColour) : picture));
      }
    }
  }
  if (toolbarId == 0)
    for (std::uint32_t id : kMenuImages)
      if (QAction* command = pGetCommand(id); command && command->icon().isNull()) command->setIcon(hCommandIcon(id));
  if (toolbarId == 0 || toolbarId == kBarStandard) UpdateDocLangButton();
  ApplyNonPermittedCommands();
}

// A button has its own action, so that the customize dialog can hide it
// without touching the menu; it runs the command and follows the check mark
// and the enabling of the command's action.
QAction* CMainFrame::pMakeButton(QToolBar* bar, std::uint32_t id, const QIcon& icon) {
  QAction* command = pMakeCommand(id);
  auto* button = new QAction(icon, command->text(), bar);
  button->setData(id);
  button->setObjectName(QStringLiteral("Button%1").arg(id));
  button->setToolTip(command->toolTip());
  button->setCheckable(command->isCheckable());
  auto follow = [command, button] {
    button->setChecked(command->isChecked());
    button->setEnabled(command->isEnabled());
  };
  follow();
  connect(command, &QAction::changed, button, follow);
  connect(button, &QAction::triggered, this, [this, id, button] {
    button->setChecked(!button->isChecked());  // the command sets the mark
    RunCommand(id);
  });
  return button;
}

void CMainFrame::RestoreOriginalState(int toolbarId) {
  if (!pSpec(toolbarId)) return;
  AddToolbarButtons(toolbarId);
}

void CMainFrame::UpdateDocLangButton() {
  if (!mpDocLanguage) return;
  static const wchar_t* const kNames[] = {L"Neutral", L"Deutsch", L"English", L"Fran\u00e7ais",
                                          L"Italiano", L"Espa\u00f1ol", L"Nederlands"};
  auto* menu = new QMenu(mpDocLanguage);
  QAction* current = nullptr;
  const std::uint32_t chosen = uDocLangCommand(iDocLanguage());
  for (std::uint32_t id = 34200; id <= 34206; ++id) {
    QAction* item = menu->addAction(QString::fromStdWString(kNames[id - 34200]));
    item->setData(id);
    item->setCheckable(true);
    item->setChecked(id == chosen);
    if (id == chosen) current = item;
    connect(item, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }
  QMenu* previous = mpDocLanguage->menu();
  mpDocLanguage->setMenu(menu);
  mpDocLanguage->setDefaultAction(current);
  // The old menu may be the one whose item runs this rebuild.
  if (previous) previous->deleteLater();
}
