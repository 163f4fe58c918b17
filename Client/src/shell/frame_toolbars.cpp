// The main frame's five toolbars, their buttons by command id and the
// document-language drop-down button of the Standard toolbar.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <cwctype>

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
constexpr eCommand kDocLanguage = C::kDocLanguageButton;  // the drop-down button

struct SToolBarSpec {
  int miId;
  DWORD muCaption;
  QColor mColour;
  std::vector<eCommand> mvButtons;
};

// In the order they are docked into the top row.
const std::vector<SToolBarSpec>& rToolBars() {
  static const std::vector<SToolBarSpec> bars = {
      {CMainFrame::kBarStandard, 50799, QColor(0, 84, 150),
       {C::kOpenProject, kSeparator, C::kRefresh, kSeparator, kDocLanguage}},
      {CMainFrame::kBarView, 50839, QColor(90, 90, 160),
       {C::kViewToc, kSeparator, C::kViewDocuments, C::kViewDocumentsInFolders, kSeparator, C::kViewGraphics,
        C::kViewGraphicsInFolders, kSeparator, C::kViewVersions, C::kViewReferences, C::kViewGraphicPreview,
        C::kViewNote}},
      {CMainFrame::kBarToc, 50809, QColor(40, 130, 70),
       {C::kTocNew, C::kTocOpen, C::kTocSave, kSeparator, C::kTocUndo, C::kTocRedo, kSeparator, C::kTocPublishing,
        kSeparator, C::kTocDocument, C::kTocTitlepage, C::kTocTableOfContents, C::kTocListOfFigures,
        C::kTocListOfTables, C::kTocListOfVersions, C::kTocIndex, C::kTocChapter, C::kTocAppendix,
        C::kTocSparePartsCatalog, C::kTocSubToc, C::kTocAdditionalChapter, C::kTocAdditionalFile, kSeparator,
        C::kTocShiftUpwards, C::kTocShiftDownwards}},
      {CMainFrame::kBarTools, 50819, QColor(150, 90, 30),
       {C::kImportDocuments, C::kImportGraphics, kSeparator, C::kExport, kSeparator, C::kAcceptActivity,
        C::kFinishActivityAndPassOn, C::kAbortActivityAndPassOn, C::kWorkflowOpenActivities, C::kActivitiesOverview}},
      {CMainFrame::kBarFile, 50551, QColor(30, 120, 150),
       {C::kRead, C::kEdit, kSeparator, C::kCheckOut, C::kCheckIn, C::kTempCheckIn, C::kUndoCheckout, kSeparator,
        C::kDeleteAsked}},
  };
  return bars;
}

// Commands with an image for the menus but no button.
const eCommand kMenuImages[] = {
    C::kUserManagement, C::kUserGroups, C::kSettings, C::kLabels, C::kAdministration, C::kTocAdministration, C::kDelete,
    C::kProperties, C::kTranslate, C::kPublish, C::kLock, C::kUnlock, C::kCreateNextIssue, C::kMarkDocumentsGraphics,
    C::kCreateLabel, C::kReactivateFiles, C::kNewLogin, C::kReactivate, C::kEditNote, C::kImport, C::kExportNotes,
    C::kDocumentLanguage, C::kBulkimport, C::kExport, C::kCompareFileVersions, C::kOpenActivities, C::kStart,
    C::kCancel, C::kRemove, C::kWorkflowImport, C::kWorkflowExport, C::kTocProperties, C::kTocMarkDocuments,
    C::kTocMarkAllDocuments, C::kTocDeleteEntry, C::kTocRenameEntry, C::kTocImport, C::kTocExport, C::kReadDmrl,
    C::kWriteDMRL, C::kSortAccordingToCheckout, C::kSortAccordingToSelection, C::kSortAccordingToLocked,
    C::kSortAccordingToGenerated, C::kSortAccordingToNotes, C::kFilterData, C::kSearch, C::kNewFolder,
    C::kFilterFolderData, C::kRenameFolder, C::kDeleteFolder, C::kMarkReferencedGraphics, C::kMarkReferencingDocuments,
    C::kPurge, C::kDataModuleView, C::kLabelView, C::kArrangeWindows, C::kChangePassword, C::kHelp, C::kLatestFeatures,
    C::kOpenSourceAcknowledgment, C::kSubmitFeedback, C::kFileStatusSymbols, C::kAbout, C::kTocLastOpened,
    C::kWorkflowHistory, C::kHistory, C::kAttachments, C::kAttachmentTypes, C::kMarkDocumentAttachment,
    C::kRemoveDocumentAttachment, C::kCreateZeranLink, C::kCheckouts};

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
                                                                   MsgId{spec.muCaption}));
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
    for (const eCommand button : spec.mvButtons) {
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
        bar->addAction(pMakeButton(bar, id, picture.isNull() ? BadgeIcon(id, spec.mColour) : picture));
      }
    }
  }
  if (toolbarId == 0) {
    const auto setMenuImage = [this](std::uint32_t id) {
      if (QAction* command = pGetCommand(id); command && command->icon().isNull()) command->setIcon(hCommandIcon(id));
    };
    for (const eCommand command : kMenuImages) setMenuImage(uCommandId(command));
    // The document languages of the drop-down button.
    for (std::uint32_t id = kDocLanguageRange.muFirst + 1; id <= kDocLanguageRange.muLast; ++id) setMenuImage(id);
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
  const std::uint32_t first = uCommandId(C::kDocLanguageButton), last = uCommandId(C::kDocLanguageLast);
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
