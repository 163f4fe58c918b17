// The command table of the main window: texts and shortcuts, owners and
// routing, accelerators, and the update pass with the forbidden list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <memory>
#include <string>

#include "client_key_fixture.h"
#include "quillon/shell/command_rules.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/command_texts.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/globals.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"

namespace {

TEST(CommandTable, TextsInBothLanguagesWithTheirShortcuts) {
  struct SCase {
    std::uint32_t id;
    const wchar_t* english;
    const wchar_t* german;
  };
  const SCase cases[] = {
      {32792, L"&Compare file versions\tCtrl+2", L"Dateiversionen &vergleichen\tStrg+2"},
      {32853, L"Filter &Data...\tF4/Ctrl+Shift+F", L"&Daten filtern...\tF4/Strg+Shift+F"},
      {32849, L"&New Folder\tCtrl+Shift+N", L"&Neuer Ordner\tStrg+Shift+N"},
      {32958, L"Search &Backward\tShift+F3", L"&Rückwärts Suchen\tShift+F3"},
      {32912, L"Re&fresh\tF5", L"&Aktualisieren\tF5"},
      {32811, L"&Document Language...", L"&Dokumenten-Sprache..."},
      {34221, L"Copy Value(s) to &Clipboard", L"Wert(e) in &Zwischenablage kopieren"},
      {32844, L"&Generate new Language...", L"&Generiere Sprachversion..."},
  };
  for (const SCase& c : cases) {
    EXPECT_STREQ(pcGetCommandText(c.id, 2), c.english) << c.id;
    EXPECT_STREQ(pcGetCommandText(c.id, 1), c.german) << c.id;
  }
  // Every command with a rule stands in a menu in both languages.
  std::size_t count = 0;
  const SCommandRule* rules = pGetCommandRules(count);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_NE(pcGetCommandText(rules[i].muId, 1), nullptr) << rules[i].muId;
    EXPECT_NE(pcGetCommandText(rules[i].muId, 2), nullptr) << rules[i].muId;
  }
}

TEST(CommandTable, OwnersAndRanges) {
  struct SCase {
    std::uint32_t id;
    eCommandOwner owner;
  };
  const SCase cases[] = {
      {32827, eCommandOwner::kView},           {32772, eCommandOwner::kView},  {32867, eCommandOwner::kView},
      {32912, eCommandOwner::kView},           {34001, eCommandOwner::kView},  {34060, eCommandOwner::kView},
      {34170, eCommandOwner::kView},           {34206, eCommandOwner::kView},  {34207, eCommandOwner::kNone},
      {32914, eCommandOwner::kFrame},          {59392, eCommandOwner::kFrame}, {32904, eCommandOwner::kFrame},
      {57664, eCommandOwner::kApplication},    {57665, eCommandOwner::kView},  {32844, eCommandOwner::kLanguageDialog},
      {32846, eCommandOwner::kLanguageDialog}, {32967, eCommandOwner::kNone},
  };
  for (const SCase& c : cases) EXPECT_EQ(eGetCommandOwner(c.id), c.owner) << c.id;
}

class CCommandFrameTest : public shelltest::CClientKeyTest {
 protected:
  CCommandFrameTest() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    mpApp = std::make_unique<QApplication>(miArgc, mArgv);
  }
  void SetUp() override {
    CClientKeyTest::SetUp();
    SetNumber(L"Settings", L"HeartbeatInterval", 0);  // no server in these tests
    gSession.miLanguage = 2;
    InitCommandLists();
    mpFrame = std::make_unique<CMainFrame>();
    mpFrame->setCentralWidget(new CZeranView(mpFrame.get()));
    mpFrame->show();
  }
  void TearDown() override {
    mpFrame.reset();
    gSession = {};
    gUserRights = {};
    InitCommandLists();
    CClientKeyTest::TearDown();
  }
  std::string sRun(std::uint32_t id) {
    testing::internal::CaptureStderr();
    mpFrame->RunCommand(id);
    return testing::internal::GetCapturedStderr();
  }
  int miArgc = 1;
  char mName[16] = "quillon_tests";
  char* mArgv[2] = {mName, nullptr};
  std::unique_ptr<QApplication> mpApp;
  std::unique_ptr<CMainFrame> mpFrame;
};

TEST_F(CCommandFrameTest, ViewCommandsReachTheirHandlerAndLanguageDialogCommandsDoNothing) {
  EXPECT_EQ(sRun(32827), "warning: command 32827: not built yet\n");
  // The menu item and the toolbar button of a command are one command.
  QAction* item = mpFrame->pGetCommand(32827);
  ASSERT_NE(item, nullptr);
  testing::internal::CaptureStderr();
  item->trigger();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: command 32827: not built yet\n");
  for (std::uint32_t id : {32844u, 32845u, 32846u}) EXPECT_EQ(sRun(id), "") << id;
  EXPECT_EQ(sRun(57664), "warning: CDlgAbout: not built yet\n");
}

TEST_F(CCommandFrameTest, AcceleratorsAreShortcutsOfTheWindow) {
  for (const SAccelerator& accelerator : rGetAccelerators()) {
    bool found = false;
    for (QShortcut* shortcut : mpFrame->findChildren<QShortcut*>())
      found = found || (shortcut->key() == QKeySequence(QString::fromLatin1(accelerator.mpcKeys)) &&
                        shortcut->objectName() == QStringLiteral("Accelerator%1").arg(accelerator.muCommand));
    EXPECT_TRUE(found) << accelerator.mpcKeys;
  }
}

TEST_F(CCommandFrameTest, TheUpdatePassFollowsRulesAndTheForbiddenList) {
  gUserRights = {false, false, 6, 6, 6, 6};
  mpFrame->UpdateCommandStates();
  EXPECT_TRUE(mpFrame->pGetCommand(32866)->isEnabled());   // no rule
  EXPECT_TRUE(mpFrame->pGetCommand(32865)->isEnabled());   // always
  EXPECT_FALSE(mpFrame->pGetCommand(32817)->isEnabled());  // needs a project
  AllowCommand(mpFrame.get(), false, 32866);
  mpFrame->UpdateCommandStates();
  EXPECT_FALSE(mpFrame->pGetCommand(32866)->isEnabled());
  // Opening a menu runs the pass.
  AllowCommand(mpFrame.get(), true, 32866);
  QMenu* project = mpFrame->menuBar()->actions().front()->menu();
  emit project->aboutToShow();
  EXPECT_TRUE(mpFrame->pGetCommand(32866)->isEnabled());
}

}  // namespace
