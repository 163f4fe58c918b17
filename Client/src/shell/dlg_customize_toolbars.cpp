/*
 * Shows a modeless dialog with one group of check boxes per toolbar. A toggle takes effect at
 * once: it writes hiddenByUser on the toolbar's action and has the frame work out what is visible.
 * The boxes are built from the actions' current state, when the dialog is made and again after a
 * reset.
 */
#include "quillon/shell/dlg_customize_toolbars.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"

namespace {

// Becomes null by itself when the closed dialog is deleted, so the next Open makes a new one
// instead of using a dangling pointer.
QPointer<CDlgCustomizeToolbars> gpOpen;

}  // namespace

CDlgCustomizeToolbars* CDlgCustomizeToolbars::Open(CMainFrame* frame) {
  if (!gpOpen) {
    gpOpen = new CDlgCustomizeToolbars(frame);
    gpOpen->setAttribute(Qt::WA_DeleteOnClose);
  }
  gpOpen->show();
  gpOpen->raise();
  return gpOpen;
}

CDlgCustomizeToolbars::CDlgCustomizeToolbars(CMainFrame* frame) : QDialog(frame), mpFrame(frame) {
  setObjectName(QStringLiteral("CustomizeToolbars"));
  setWindowTitle(QString::fromStdWString(
      sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), quillon_msg::kCustomize)).remove(QStringLiteral("...")));
  auto* layout = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  auto* inner = new QWidget(scroll);
  mpGroups = new QVBoxLayout(inner);
  scroll->setWidget(inner);
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
  resize(680, 560);
  Fill();
}

void CDlgCustomizeToolbars::Fill() {
  // takeAt gives up the layout item but not its widget, so both are deleted. The stretch at the
  // end has no widget, and deleting null does nothing.
  while (QLayoutItem* item = mpGroups->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (int id : {CMainFrame::kBarStandard, CMainFrame::kBarFile, CMainFrame::kBarTools, CMainFrame::kBarToc,
                 CMainFrame::kBarView}) {
    QToolBar* bar = mpFrame->pGetToolBar(id);
    auto* group = new QGroupBox(bar->windowTitle());
    auto* grid = new QGridLayout(group);
    int index = 0;
    for (QAction* action : bar->actions()) {
      const std::uint32_t command = action->data().toUInt();
      if (action->isSeparator() || command == 0 || oIsProtectedCommand(command)) continue;
      // Only actions the toolbar owns are offered. ApplyNonPermittedCommands makes the same test
      // before it reads hiddenByUser, so a box for a shared action would have no effect.
      if (action->parent() != bar) continue;
      auto* check = new QCheckBox(action->toolTip(), group);
      check->setObjectName(QStringLiteral("Button%1").arg(command));
      // Set before the connection is made, so filling the dialog does not trigger the toggle
      // handler.
      check->setChecked(!action->property("hiddenByUser").toBool());
      connect(check, &QCheckBox::toggled, this, [this, action](bool shown) {
        action->setProperty("hiddenByUser", !shown);
        mpFrame->ApplyNonPermittedCommands();
      });
      // Three boxes to a row: index 4 lands in row 1, column 1.
      grid->addWidget(check, index / 3, index % 3);
      ++index;
    }
    auto* reset = new QPushButton(QStringLiteral("Reset"), group);
    reset->setObjectName(QStringLiteral("Reset%1").arg(id));
    connect(reset, &QPushButton::clicked, this, [this, id] {
      mpFrame->RestoreOriginalState(id);
      Fill();
    });
    // Always below the last box: with five boxes index is 5, so the button goes to row 2.
    grid->addWidget(reset, index / 3 + 1, 2);
    mpGroups->addWidget(group);
  }
  mpGroups->addStretch();
}
