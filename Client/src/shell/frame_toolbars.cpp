// The main frame's five toolbars, their buttons by command id and the
// document-language drop-down button of the Standard toolbar.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cwctype>
#include <utility>
#include <vector>

#include "fundel/messages.h"
#include "quillon/base/commands.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/shell/command_icons.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/command_texts.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"

namespace {

using C = eCommand;
constexpr eCommand kSeparator{0};
constexpr eCommand kDocLanguage = kDocLanguageBlock.meFirst;  // the drop-down button

struct SToolBarEntry {
  int miId;
  eToolbar meBar;
  DWORD muCaption;
  QColor mColour;
};

// In the order they are docked into the top row.
const SToolBarEntry kToolBars[] = {
    {CMainFrame::kBarStandard, eToolbar::kStandard, 50799, QColor(0, 84, 150)},
    {CMainFrame::kBarView, eToolbar::kView, 50839, QColor(90, 90, 160)},
    {CMainFrame::kBarToc, eToolbar::kToc, 50809, QColor(40, 130, 70)},
    {CMainFrame::kBarTools, eToolbar::kTools, 50819, QColor(150, 90, 30)},
    {CMainFrame::kBarFile, eToolbar::kFile, 50551, QColor(30, 120, 150)},
};

// The buttons of a bar as its commands' descriptors place them, a separator
// between two groups; the Standard bar ends with the drop-down button.
std::vector<eCommand> vButtons(eToolbar bar) {
  std::vector<const SCommandDescriptor*> rows;
  for (const SCommandDescriptor& row : CommandDescriptors())
    if (row.mButton.meBar == bar) rows.push_back(&row);
  std::sort(rows.begin(), rows.end(), [](const SCommandDescriptor* a, const SCommandDescriptor* b) {
    return std::pair(a->mButton.muGroup, a->mButton.muOrder) < std::pair(b->mButton.muGroup, b->mButton.muOrder);
  });
  std::vector<eCommand> buttons;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i]->mButton.muGroup != rows[i - 1]->mButton.muGroup) buttons.push_back(kSeparator);
    buttons.push_back(rows[i]->meId);
  }
  if (bar == eToolbar::kStandard) buttons.insert(buttons.end(), {kSeparator, kDocLanguage});
  return buttons;
}

const SToolBarEntry* pEntry(int id) {
  for (const auto& bar : kToolBars)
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

int CMainFrame::iToolbarId(eToolbar bar) {
  for (const auto& entry : kToolBars)
    if (entry.meBar == bar) return entry.miId;
  return 0;
}

int CMainFrame::iToolbarOfSwitch(std::uint32_t id) {
  const SCommandDescriptor* command = pFindCommand(id);
  if (command == nullptr || command->mSwitch.meKind != eSwitchKind::kToolbar) return 0;
  return iToolbarId(command->mSwitch.meBar);
}

void CMainFrame::BuildToolBars() {
  UseCommandIconTheme();
  for (const auto& entry : kToolBars) {
    const QString caption = QString::fromStdWString(sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage),
                                                                   MsgId{entry.muCaption}));
    QToolBar* bar = addToolBar(caption);
    bar->setObjectName(QStringLiteral("ToolBar%1").arg(entry.miId));
    bar->setIconSize(QSize(16, 16));
    mmapToolBars[entry.miId] = bar;
  }
}

void CMainFrame::AddToolbarButtons(int toolbarId) {
  for (const auto& entry : kToolBars) {
    if (toolbarId != 0 && toolbarId != entry.miId) continue;
    QToolBar* bar = mmapToolBars.at(entry.miId);
    for (QAction* old : bar->actions()) {
      bar->removeAction(old);
      if (old->parent() == bar) old->deleteLater();
    }
    if (entry.miId == kBarStandard) mpDocLanguage = nullptr;
    for (const eCommand button : vButtons(entry.meBar)) {
      const std::uint32_t id = uCommandId(button);
      if (button == kSeparator) {
        bar->addSeparator();
      } else if (button == kDocLanguage) {
        mpDocLanguage = new QToolButton(bar);
        mpDocLanguage->setObjectName(QStringLiteral("DocLanguage"));
        mpDocLanguage->setPopupMode(QToolButton::MenuButtonPopup);
        mpDocLanguage->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(mpDocLanguage);
      } else {
        const QIcon picture = hCommandIcon(id);
        if (QAction* command = pMakeCommand(id); command->icon().isNull()) command->setIcon(picture);
        bar->addAction(pMakeButton(bar, id, picture.isNull() ? BadgeIcon(id, entry.mColour) : picture));
      }
    }
  }
  if (toolbarId == 0) {
    const auto setMenuImage = [this](std::uint32_t id) {
      if (QAction* command = pGetCommand(id); command && command->icon().isNull()) command->setIcon(hCommandIcon(id));
    };
    // Every command with a picture shows it in the menus too.
    for (const SCommandDescriptor& command : CommandDescriptors()) setMenuImage(uCommandId(command.meId));
    // The document languages of the drop-down button.
    for (std::uint32_t id = kDocLanguageBlock.uFirst() + 1; id <= kDocLanguageBlock.uLast(); ++id) setMenuImage(id);
  }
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
    RunShownCommand(id);
  });
  return button;
}

void CMainFrame::RestoreOriginalState(int toolbarId) {
  if (!pEntry(toolbarId)) return;
  AddToolbarButtons(toolbarId);
}

void CMainFrame::UpdateDocLangButton() {
  if (!mpDocLanguage) return;
  static const wchar_t* const kNames[] = {L"Neutral", L"Deutsch", L"English", L"Fran\u00e7ais",
                                          L"Italiano", L"Espa\u00f1ol", L"Nederlands"};
  auto* menu = new QMenu(mpDocLanguage);
  QAction* current = nullptr;
  const std::uint32_t chosen = uDocLangCommand(iDocLanguage());
  const std::uint32_t first = kDocLanguageBlock.uFirst(), last = kDocLanguageBlock.uLast();
  for (std::uint32_t id = first; id <= last; ++id) {
    QAction* item = menu->addAction(QString::fromStdWString(kNames[id - first]));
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
