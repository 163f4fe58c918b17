// The main frame and view as widgets (offscreen): pane toggles, the stored
// layout of the window profile, toolbar reset, forbidden commands, the focus
// cycle and the view's folders.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

#include "client_key_fixture.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/list/preview_ctrl.h"
#include "quillon/operations/docum.h"
#include "quillon/shell/command_icons.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/help_documents.h"
#include "quillon/base/globals.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/pane_layout.h"
#include "quillon/shell/qt_translations.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/tools/greeting.h"
#include "view_operations_fake.h"

namespace {

// Runs commands by number against a real CMainFrame and its view and reads the result back from
// the widgets, the settings and the recorded calls. The frame is built on the first call of
// Frame(), so a test can set globals or settings beforehand. Rights, session language and the list
// of forbidden commands live outside the frame, which is why they are reset around a test.
// Destroying the frame writes its settings; a reset followed by Frame() therefore plays a restart
// of the client.
class CMainFrameTest : public shelltest::CClientKeyTest {
 protected:
  CMainFrameTest() {
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    mpApp = std::make_unique<QApplication>(miArgc, mArgv);
  }
  void SetUp() override {
    CClientKeyTest::SetUp();
    SetNumber(L"Settings", L"HeartbeatInterval", 0);  // no server in these tests
    gSession.miLanguage = 2;
    // Run here and again in TearDown: the forbidden list outlives the frame, so one test's entries
    // could otherwise reach the next.
    InitCommandLists();
  }
  void TearDown() override {
    // The frame goes first, because its destruction still writes settings and the base class's
    // TearDown must not come before that.
    mpFrame.reset();
    gSession = {};
    gUserRights = {};
    InitCommandLists();
    CClientKeyTest::TearDown();
  }
  CMainFrame& Frame() {
    if (!mpFrame) {
      mpFrame = std::make_unique<CMainFrame>();
      // The frame takes ownership of its central widget, so the view is deleted together with it.
      mpFrame->setCentralWidget(new CZeranView(mpFrame.get()));
      mpFrame->resize(1200, 800);
      // Needed for oVisible: a child widget reports itself visible only while its window is shown.
      mpFrame->show();
    }
    return *mpFrame;
  }
  // As when a project opens with all rights.
  void OpenWithAllRights() { OpenWith({false, false, 0, 0, 0, 0}); }
  // A fresh frame resets the rights; the log-on reads them later.
  void OpenWith(const SUserRights& rights) {
    Frame();
    gUserRights = rights;
    // Passes the new rights on to the frame; assigning gUserRights alone changes no widget.
    Frame().UpdateToolbarsByRights();
  }
  bool oVisible(int pane) { return Frame().pGetPane(pane)->isVisible(); }
  // What the command's handler wrote on standard error.
  std::string sRunCommand(std::uint32_t id) {
    testing::internal::CaptureStderr();
    Frame().RunCommand(id);
    return testing::internal::GetCapturedStderr();
  }

  // QApplication keeps references to argc and argv, so both must outlive it. The order of
  // declaration sees to that, and it also destroys mpFrame before mpApp, as widgets must not
  // outlive the application.
  int miArgc = 1;
  char mName[16] = "quillon_tests";
  char* mArgv[2] = {mName, nullptr};
  std::unique_ptr<QApplication> mpApp;
  std::unique_ptr<CMainFrame> mpFrame;
};

TEST_F(CMainFrameTest, DocumentsPaneTogglesBetweenFoldersPlainListAndHidden) {
  OpenWithAllRights();
  CMainFrame& frame = Frame();
  ASSERT_TRUE(oVisible(CMainFrame::kPaneDocuments));
  ASSERT_TRUE(frame.oIsFolderColumnShown(CMainFrame::kPaneDocuments));
  EXPECT_TRUE(frame.pGetCommand(32906)->isChecked());
  // The same command takes two steps: from the pane with folders to the plain list, and on its
  // second run from the plain list to hidden. 32906 then brings the pane back with its folders.
  frame.RunCommand(32905);
  EXPECT_TRUE(oVisible(CMainFrame::kPaneDocuments));
  EXPECT_FALSE(frame.oIsFolderColumnShown(CMainFrame::kPaneDocuments));
  EXPECT_TRUE(frame.pGetCommand(32905)->isChecked());
  EXPECT_FALSE(frame.pGetCommand(32906)->isChecked());
  frame.RunCommand(32905);
  EXPECT_FALSE(oVisible(CMainFrame::kPaneDocuments));
  frame.RunCommand(32906);
  EXPECT_TRUE(oVisible(CMainFrame::kPaneDocuments));
  EXPECT_TRUE(frame.oIsFolderColumnShown(CMainFrame::kPaneDocuments));
  // The tree gets its width from the layout, which runs with the pending events; being shown is
  // not enough for the check below.
  QApplication::processEvents();
  EXPECT_GT(pFrameFolders(true)->pGetTree()->width(), 0) << "the folder tree is back with a width";
  EXPECT_TRUE(frame.pGetCommand(32906)->isChecked());
  EXPECT_FALSE(frame.pGetCommand(32905)->isChecked());
  // The pane commands show their check mark in the menu: no picture there.
  for (std::uint32_t id : {32905u, 32906u, 32907u, 32908u, 32910u, 32911u, 32913u, 32915u, 32920u})
    EXPECT_FALSE(frame.pGetCommand(id)->isIconVisibleInMenu()) << id;
  // Without the documents right the commands are disabled.
  gUserRights.miDocuments = 6;
  // Only the documents right was changed, so 32905 is disabled while the graphics command 32907
  // stays enabled.
  frame.UpdatePaneCommands();
  EXPECT_FALSE(frame.pGetCommand(32905)->isEnabled());
  EXPECT_TRUE(frame.pGetCommand(32907)->isEnabled());
}

// A double click on a status-bar pane runs the command its row names: the
// user pane a new login, the label pane the label view, the others nothing.
TEST_F(CMainFrameTest, StatusPanesRunTheirRowsCommands) {
  CMainFrame& frame = Frame();
  const std::pair<eStatusPane, std::uint32_t> panes[] = {
      {eStatusPane::kStatistics, 32972}, {eStatusPane::kUser, 32773}, {eStatusPane::kServer, 32771},
      {eStatusPane::kLabel, 32909}};
  for (const auto& [pane, command] : panes) {
    ASSERT_NE(frame.pGetStatusPane(pane), nullptr) << int(pane);
    EXPECT_EQ(frame.pGetStatusPane(pane)->property("indicator").toUInt(), command) << int(pane);
    // Both sides are yes-or-no values: for kServer, 32771 has no owner and the pane is one of the
    // two exceptions, so true meets true; for kUser, 32773 has an owner and false meets false.
    EXPECT_EQ(eGetCommandOwner(command) == eCommandOwner::kNone, pane == eStatusPane::kStatistics ||
                                                                     pane == eStatusPane::kServer)
        << int(pane);
  }
}

// Every switch of the descriptors shows and hides what it names, run after
// run, and its check mark follows.
TEST_F(CMainFrameTest, EverySwitchShowsAndHidesItsPaneToolbarOrStatusBar) {
  OpenWithAllRights();
  CMainFrame& frame = Frame();
  // Reads the state from the widgets and not from the check mark, so that the two can be compared.
  // A list switch and a folder switch share one pane and differ in the folder column: with the
  // folders shown, the list switch counts as off although the pane is visible.
  const auto shown = [this, &frame](std::uint32_t id, const SFrameSwitch& what) {
    switch (what.meKind) {
      case eSwitchKind::kListPane: return oVisible(what.miPane) && !frame.oIsFolderColumnShown(what.miPane);
      case eSwitchKind::kFolderPane: return oVisible(what.miPane) && frame.oIsFolderColumnShown(what.miPane);
      case eSwitchKind::kPane: return oVisible(what.miPane);
      case eSwitchKind::kToolbar: return frame.pGetToolBar(CMainFrame::iToolbarOfSwitch(id))->isVisible();
      case eSwitchKind::kStatusBar: return frame.statusBar()->isVisible();
      case eSwitchKind::kNone: break;
    }
    return false;
  };
  int switches = 0;
  for (const SCommandDescriptor& command : CommandDescriptors()) {
    if (command.mSwitch.meKind == eSwitchKind::kNone) continue;
    ++switches;
    const std::uint32_t id = uCommandId(command.meId);
    SCOPED_TRACE(id);
    QAction* action = frame.pGetCommand(id);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isCheckable());
    // The second run starts from what the first one left, so the switch is tested in both
    // directions, whichever state it began in.
    for (int run = 0; run < 2; ++run) {
      const bool before = shown(id, command.mSwitch);
      EXPECT_EQ(action->isChecked(), before);
      frame.RunCommand(id);
      EXPECT_NE(shown(id, command.mSwitch), before);
      EXPECT_EQ(action->isChecked(), !before);
    }
  }
  EXPECT_EQ(switches, 15) << "nine panes, five toolbars and the status bar";
}

TEST_F(CMainFrameTest, EveryToolbarButtonHasAPictureOfTheThemeOrOurOwnAndATooltip) {
  int buttons = 0;
  for (int toolbar : {CMainFrame::kBarStandard, CMainFrame::kBarView, CMainFrame::kBarToc, CMainFrame::kBarTools,
                      CMainFrame::kBarFile})
    for (QAction* button : Frame().pGetToolBar(toolbar)->actions()) {
      // Separators and entries without a command number in their data are not counted as buttons.
      if (button->isSeparator() || !button->data().isValid()) continue;
      const auto id = button->data().toUInt();
      // Asks for the command's own picture and not for the button's icon, since a tile of initials
      // would also be an icon that is not null.
      EXPECT_FALSE(hCommandIcon(id).isNull()) << id << ": no picture but the initials";
      EXPECT_FALSE(button->toolTip().isEmpty()) << id;
      // The ampersand marks the mnemonic in menu texts and would show as a plain character in a
      // tooltip.
      EXPECT_FALSE(button->toolTip().contains(QLatin1Char('&'))) << id;
      ++buttons;
    }
  EXPECT_EQ(buttons, 47) << "the buttons of the five toolbars";
}

TEST_F(CMainFrameTest, QtsOwnTextsFollowTheSessionLanguage) {
  // Lambdas, so that the text is looked up anew at each call with the translators installed at
  // that moment.
  const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  ASSERT_TRUE(oInstallQtTranslations(1));
  EXPECT_EQ(lookIn(), QStringLiteral("Suchen in:"));
  EXPECT_EQ(cancel(), QStringLiteral("Abbrechen"));
  EXPECT_TRUE(oInstallQtTranslations(2));
  // The English texts are the lookup keys themselves, which Qt returns when no translation is
  // found; a German translator left installed would show here.
  EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));
  EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

TEST_F(CMainFrameTest, MenusShowTheCommandsPicturesOrNoneButNoInitials) {
  int pictures = 0, items = 0;
  // A std::function, because the lambda calls itself for submenus and needs a name it can capture.
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* item : menu->actions()) {
      if (item->menu()) walk(item->menu());
      if (item->isSeparator() || !item->data().isValid()) continue;
      const auto id = item->data().toUInt();
      ++items;
      // An item without an icon is allowed; what must not appear is an icon for which hCommandIcon
      // has no picture.
      if (item->icon().isNull()) continue;
      ++pictures;
      EXPECT_FALSE(hCommandIcon(id).isNull()) << id << " " << item->text().toStdString() << ": a tile of initials";
    }
  };
  for (QAction* top : Frame().menuBar()->actions())
    if (top->menu()) walk(top->menu());
  // Lower bounds, so that a walk that finds no items or no pictures cannot pass unnoticed.
  EXPECT_GT(items, 50);
  EXPECT_GT(pictures, 20) << "the pictures of the theme and our own stay";
}

TEST_F(CMainFrameTest, ThePreviewPaneStartsWithTheGreetingOrItsDefaultBackground) {
  Frame();
  CPreviewCtrl* preview = pFramePreview();
  ASSERT_NE(preview, nullptr);
  const int greeting = iGetGreetingPicture();
  // A greeting number of 0 means there is none, and the pane then holds picture 150.
  EXPECT_EQ(preview->iGetBitmapID(), greeting != 0 ? greeting : 150);
}

TEST_F(CMainFrameTest, ProfileKeepsTheLayoutAndTheFolderColumns) {
  OpenWithAllRights();
  for (const auto& [bit, pane] : {std::pair{kBitToc, CMainFrame::kPaneToc}, {kBitNote, CMainFrame::kPaneNote},
                                  {kBitReferences, CMainFrame::kPaneReferences}})
    EXPECT_TRUE(Frame().uGetVisiblePaneMask() & bit) << pane;
  Frame().RunCommand(32910);  // note off
  Frame().RunCommand(32907);  // graphics without folders
  // Destroying the frame stores the layout; the next OpenWithAllRights builds a new frame that
  // reads it back.
  mpFrame.reset();
  EXPECT_EQ(Text(L"Settings", L"SplitImg"), L"");  // a number, not a text
  // 0 records that the graphics pane was left without its folder column, as 32907 did above.
  EXPECT_EQ(Number(L"Settings", L"SplitImg"), 0);

  OpenWithAllRights();
  EXPECT_FALSE(oVisible(CMainFrame::kPaneNote));
  EXPECT_TRUE(oVisible(CMainFrame::kPaneToc));
  EXPECT_TRUE(oVisible(CMainFrame::kPaneReferences));
  EXPECT_FALSE(Frame().oIsFolderColumnShown(CMainFrame::kPaneGraphics));
  // Rights decide over the stored layout.
  mpFrame.reset();
  OpenWith({false, false, 0, 0, 0, 6});
  // The table of contents was stored as visible, yet the 6 in the last right hides it, while the
  // documents pane with its 0 stays.
  EXPECT_FALSE(oVisible(CMainFrame::kPaneToc));
  EXPECT_TRUE(oVisible(CMainFrame::kPaneDocuments));
}

TEST_F(CMainFrameTest, ResetRebuildsTheToolbarOfTheTable) {
  CMainFrame& frame = Frame();
  QToolBar* standard = frame.pGetToolBar(CMainFrame::kBarStandard);
  // Lists the visible entries in order, with 0 for a separator. The language button's entry also
  // gives 0, because its action carries no number, which is why the expected table ends in two
  // zeros.
  auto commands = [standard] {
    std::vector<std::uint32_t> ids;
    for (QAction* action : standard->actions())
      if (action->isVisible()) ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    return ids;
  };
  QAction* refresh = standard->actions()[2];
  // Index 2 is 32912, after 32866 and a separator. The property alone hides nothing;
  // ApplyNonPermittedCommands acts on it and leaves 4 of the 5 entries visible.
  refresh->setProperty("hiddenByUser", true);
  frame.ApplyNonPermittedCommands();
  EXPECT_EQ(commands().size(), 4u);
  frame.RestoreOriginalState(CMainFrame::kBarStandard);
  const std::vector<std::uint32_t> table = {32866, 0, 32912, 0, 0};  // last: the language button
  EXPECT_EQ(commands(), table);
  auto* language = standard->findChild<QToolButton*>(QStringLiteral("DocLanguage"));
  ASSERT_NE(language, nullptr);
  ASSERT_NE(language->defaultAction(), nullptr);
  // The button offers the command of the current document language, so the expected number is
  // computed from giDocLanguage and not written out.
  EXPECT_EQ(language->defaultAction()->data().toUInt(), uDocLangCommand(giDocLanguage));
  // These counts include separators and hidden entries, unlike the list above.
  EXPECT_EQ(frame.pGetToolBar(CMainFrame::kBarFile)->actions().size(), 9);
  EXPECT_EQ(frame.pGetToolBar(CMainFrame::kBarToc)->actions().size(), 25);
}

TEST_F(CMainFrameTest, ForbiddenCommandsLeaveMenusAndToolbars) {
  CMainFrame& frame = Frame();
  QAction* s1000d = frame.menuBar()->actions()[3];
  // Guards the index: if the order of the menus changes, the test stops here and does not forbid
  // the commands of another menu.
  ASSERT_EQ(s1000d->text(), QStringLiteral("&S1000D"));
  std::vector<std::uint32_t> ids;
  for (QAction* item : s1000d->menu()->actions())
    if (!item->isSeparator()) ids.push_back(item->data().toUInt());
  for (std::uint32_t id : ids) AllowCommand(&frame, false, id);
  // With all its commands forbidden the menu leaves the menu bar, and a single allowed one brings
  // it back.
  EXPECT_FALSE(s1000d->isVisible());
  AllowCommand(&frame, true, ids.front());
  EXPECT_TRUE(s1000d->isVisible());
  AllowCommand(&frame, false, 32827);
  QAction* read = frame.pGetToolBar(CMainFrame::kBarFile)->actions()[0];
  EXPECT_EQ(read->data().toUInt(), 32827u);
  EXPECT_FALSE(read->isVisible());
  // The button and the menu's action are checked apart, because one forbidden command has to
  // vanish from both places.
  EXPECT_FALSE(frame.pGetCommand(32827)->isVisible());
}

TEST_F(CMainFrameTest, FocusCyclesOverVisiblePanes) {
  OpenWithAllRights();
  CMainFrame& frame = Frame();
  // Leaves only the table of contents and the note visible. The loop turns the documents and
  // graphics panes from folders to plain list and hides the other three; the two commands after it
  // hide documents and graphics.
  for (std::uint32_t id : {32905u, 32907u, 32920u, 32913u, 32911u}) frame.RunCommand(id);
  frame.RunCommand(32905);
  frame.RunCommand(32907);
  ASSERT_TRUE(oVisible(CMainFrame::kPaneToc));
  ASSERT_TRUE(oVisible(CMainFrame::kPaneNote));
  ASSERT_FALSE(oVisible(CMainFrame::kPaneDocuments));
  // Qt gives the keyboard focus only to widgets of the active window, and offscreen nobody clicks
  // the frame to activate it.
  QApplication::setActiveWindow(&frame);
  QWidget* toc = frame.pGetPane(CMainFrame::kPaneToc)->widget();
  QWidget* note = frame.pGetPane(CMainFrame::kPaneNote)->widget();
  toc->setFocusPolicy(Qt::StrongFocus);
  note->setFocusPolicy(Qt::StrongFocus);
  toc->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), toc);
  // With two panes visible, 32864 moves the focus from the table of contents to the note and 32863
  // moves it back.
  gpMainView->OnCommand(32864);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), note);
  gpMainView->OnCommand(32863);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), toc);
  frame.RunCommand(32910);
  gpMainView->OnCommand(32863);  // no other visible pane: the focus stays
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), toc);
}

TEST_F(CMainFrameTest, FirstLayoutOfARunRetextsTheMenusForANewLanguage) {
  CMainFrame& frame = Frame();  // built in English
  EXPECT_EQ(frame.menuBar()->actions()[0]->text(), QStringLiteral("&Project"));
  gSession.miLanguage = 1;  // switched before the first project opens
  // The frame already exists, so nothing is built anew: the German texts come from
  // UpdateToolbarsByRights, called on the frame that was built in English.
  OpenWithAllRights();
  EXPECT_EQ(frame.menuBar()->actions()[0]->text(), QStringLiteral("&Projekt"));
  EXPECT_EQ(frame.menuBar()->actions()[5]->text(), QStringLiteral("&Ansicht"));
  // Qt shows what follows the tab as the shortcut, in a column of its own, so the key names are
  // translated along with the text.
  EXPECT_EQ(frame.pGetCommand(32914)->text(), QStringLiteral("&Fenster anordnen\tStrg+W"));
  EXPECT_EQ(Number(L"Settings", L"LastUserLangID"), 1);
}

TEST_F(CMainFrameTest, ViewFoldersDefaultToTheBaseFolderAndAreWrittenBack) {
  Frame();
  const std::wstring base = QDir::homePath().toStdWString() + L"/ZERAN";
  EXPECT_EQ(gsCacheRoot, base + L"/__Cache__");
  EXPECT_EQ(gsExportFolder, base + L"/__Export__");
  EXPECT_EQ(gsPublishFolder, base + L"/__Pub__");
  EXPECT_EQ(gsImportDocFolder, base);
  EXPECT_EQ(gsImportImgFolder, base);
  // 300 MB: 300 * 1024 * 1024 = 314572800.
  EXPECT_EQ(uGetCacheSizeLimit(), 314572800u);
  // The folder values are checked only after this, since the frame's end is what writes them back.
  mpFrame.reset();
  for (const wchar_t* value : {L"ExcelTbl", L"ExportMain", L"Export", L"Publish", L"ImportDoc", L"ImportImg",
                               L"SizeCache", L"ExportUsePreSuffix"})
    EXPECT_TRUE(oHasValue(L"Path", value)) << value;
  // A document missing from the installation names its path.
  shelltest::Boxes().clear();
  OpenInstalledDocument(L"NoSuchDocument.pdf");
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_NE(shelltest::Boxes()[0].find(L"/NoSuchDocument.pdf"), std::wstring::npos);
}

TEST_F(CMainFrameTest, ViewCommandsReachTheirHandlerAndLanguageDialogCommandsDoNothing) {
  Frame();
  shelltest::CRecordingOperations operations;
  operations.mTargets.miListKind = 0;
  EXPECT_EQ(sRunCommand(32827), "");
  // The action of the menus runs the same handler.
  QAction* item = Frame().pGetCommand(32827);
  ASSERT_NE(item, nullptr);
  pMainView()->rGetCommandFlags()[0] = 1;  // a marked row that may be read
  item->trigger();
  for (std::uint32_t id : {32844u, 32845u, 32846u}) EXPECT_EQ(sRunCommand(id), "") << id;
  // One entry comes from RunCommand and one from the triggered action; the three language dialog
  // commands add none.
  EXPECT_EQ(operations.mvCalls, (std::vector<std::string>{"list 32827", "list 32827"}));
  // The application's command shows the About box.
  int shown = 0;
  // The About box runs its own event loop and keeps RunCommand from returning. The timer fires
  // inside that loop, counts the dialog and rejects it; without it the test would hang.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++shown;
      dialog->reject();
    }
  });
  closer.start(5);
  sRunCommand(57664);
  EXPECT_EQ(shown, 1);
}

TEST_F(CMainFrameTest, ClosingWithAFileInAnEditorAsksAndNoKeepsTheClient) {
  const SClientOptions saved = gOptions;
  gOptions.mbCloseOnFilesCO = true;  // no question about checked-out files
  CDocumAction document;
  document.muSteps = kStepOpenForEdit;
  // The frame finds the document through this registration. It is a local object, so it has to be
  // unregistered before the test's scope ends.
  RegisterOpenDocument(&document);
  shelltest::CRecordingOperations boxes;
  // Runs the closing worker to its end, the frame answering its question.
  const auto close = [&](int answer) {
    shelltest::Boxes().clear();
    shelltest::CRecordingOperations::AnswerBoxes({answer});
    Frame().close();
    // Closing finishes later, on a worker whose question needs the event loop. The loop ends once
    // a box was recorded and the frame is in the expected state: visible after IDNO, gone after
    // IDYES. It gives up after 400 rounds of 5 ms, about 2 seconds.
    for (int i = 0; i < 400 && (shelltest::Boxes().empty() || Frame().isVisible() == (answer == IDYES)); ++i) {
      QApplication::processEvents();
      QThread::msleep(5);
    }
    QThread::msleep(50);  // the worker ends right after the answer
  };
  close(IDNO);
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_NE(shelltest::Boxes()[0].find(L"You are editing one or more files"), std::wstring::npos);
  EXPECT_TRUE(Frame().isVisible());
  // Answering No leaves the document as it was, still marked as open for editing, so the second
  // close asks again.
  EXPECT_EQ(document.muSteps, kStepOpenForEdit);
  close(IDYES);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(document.muSteps, 0u);  // the editor's watch ends with the client
  UnregisterOpenDocument(&document);
  gOptions = saved;
}

TEST_F(CMainFrameTest, AcceleratorsAreShortcutsOfTheWindow) {
  for (const SAccelerator& accelerator : rGetAccelerators()) {
    bool found = false;
    // Keys and object name must both match, so a shortcut with the right keys but another
    // command's number does not count.
    for (QShortcut* shortcut : Frame().findChildren<QShortcut*>())
      found = found || (shortcut->key() == QKeySequence(QString::fromLatin1(accelerator.mpcKeys)) &&
                        shortcut->objectName() == QStringLiteral("Accelerator%1").arg(accelerator.muCommand));
    EXPECT_TRUE(found) << accelerator.mpcKeys;
    // A command without a menu text says what its keys do.
    EXPECT_EQ(pcGetCommandText(accelerator.muCommand, 2) == nullptr, accelerator.mpcEnglish != nullptr)
        << accelerator.mpcKeys;
    EXPECT_EQ(accelerator.mpcEnglish == nullptr, accelerator.mpcGerman == nullptr) << accelerator.mpcKeys;
  }
  // Ctrl+0, Ctrl+Alt+L, Ctrl+Shift+O, Ctrl+Shift+M, Ctrl+W, F5, Alt+Return and two keys for each pane step.
  EXPECT_EQ(rGetAccelerators().size(), 11u);
}

TEST_F(CMainFrameTest, TheUpdatePassFollowsRulesAndTheForbiddenList) {
  gUserRights = {false, false, 6, 6, 6, 6};
  Frame().UpdateCommandStates();
  EXPECT_TRUE(Frame().pGetCommand(32866)->isEnabled());   // no rule
  EXPECT_TRUE(Frame().pGetCommand(32865)->isEnabled());   // always
  EXPECT_FALSE(Frame().pGetCommand(32817)->isEnabled());  // needs a project
  // 32866 has no rule and was enabled just above, so only the forbidden list can disable it in the
  // next pass.
  AllowCommand(&Frame(), false, 32866);
  Frame().UpdateCommandStates();
  EXPECT_FALSE(Frame().pGetCommand(32866)->isEnabled());
  // Opening a menu runs the pass.
  AllowCommand(&Frame(), true, 32866);
  QMenu* project = Frame().menuBar()->actions().front()->menu();
  // Emitted by hand, which runs the pass as an opening menu would, without a popup on the screen.
  emit project->aboutToShow();
  EXPECT_TRUE(Frame().pGetCommand(32866)->isEnabled());
}

}  // namespace

// What the families below the shell ask reaches the frame while it exists;
// before and after it the frame-less set answers and the forbidden list
// still holds what was asked.
TEST_F(CMainFrameTest, TheFrameServicesAreTheFramesWhileItExists) {
  // No frame exists yet, because the fixture builds it only when Frame() is first called.
  EXPECT_EQ(rFrameServices().pMainWindow(), nullptr);
  EXPECT_EQ(rFrameServices().pGetPane(IFrameServices::kPaneToc), nullptr);
  rFrameServices().AllowCommand(false, 32827);
  CMainFrame& frame = Frame();
  EXPECT_EQ(rFrameServices().pMainWindow(), &frame);
  // The command was forbidden before the frame was built, so the frame has to take over the
  // existing list while it is being set up.
  EXPECT_FALSE(frame.pGetCommand(32827)->isVisible());
  rFrameServices().AllowCommand(true, 32827);
  EXPECT_TRUE(frame.pGetCommand(32827)->isVisible());
  EXPECT_EQ(rFrameServices().pGetPane(IFrameServices::kPaneToc), frame.pGetPane(CMainFrame::kPaneToc));
  rFrameServices().SetActiveListPane(IFrameServices::kPaneGraphics);
  EXPECT_EQ(frame.iGetActiveListPane(), IFrameServices::kPaneGraphics);
  rFrameServices().TogglePane(IFrameServices::kPaneDocuments);
  EXPECT_TRUE(frame.pGetPane(CMainFrame::kPaneDocuments)->isVisible());
  mpFrame.reset();
  // After the frame's end the services must answer null again and not hand out a pointer to the
  // destroyed window.
  EXPECT_EQ(rFrameServices().pMainWindow(), nullptr);
  rFrameServices().AllowCommand(false, 32866);
  // With no frame left to hide anything, the request can be seen only in the list itself, where a
  // later frame would find it.
  EXPECT_NE(std::find(rGetNonPermittedCommands().begin(), rGetNonPermittedCommands().end(), 32866u),
            rGetNonPermittedCommands().end());
}
