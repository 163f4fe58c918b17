/*
 * Calls the plug-in through the entries it registers, as the host would. `F_ApiClientInit` only
 * fills the client record; menus, command and chain come into being when the initialize entry is
 * called with code 1. The tests then vary what the host already holds and check which of these
 * steps still take place.
 */
#include <gtest/gtest.h>

#include "book/book_build_handler.h"
#include "entry/plugin.h"
#include "fdk/client.h"
#include "fdk/host_api.h"
#include "filter/blank_text_filter.h"
#include "host_test.h"

namespace {

// Each test starts with the entries registered but nothing initialized, so it can prepare the host
// before it calls `pInitialize`.
class Entry : public CHostTest {
 protected:
  void SetUp() override {
    CHostTest::SetUp();
    F_ApiClientInit();
  }
  static const SFdkClientEntries& rClient() { return rFdkClient(); }
};

TEST_F(Entry, ClientInitEntriesAreThePlugins) {
  EXPECT_EQ(rClient().pInitialize, &ClientInitialize);
  EXPECT_EQ(rClient().pCommand, &ClientCommand);
  EXPECT_EQ(rClient().pNotify, &ClientNotify);
  EXPECT_EQ(rClient().pDialogEvent, &ClientDialogEvent);
  EXPECT_EQ(rClient().pReaderHook, &ReaderEventHook);
  EXPECT_EQ(rClient().pWriterHook, &WriterEventHook);
}

TEST_F(Entry, StartUpDefinesTheMenuAndTheChain) {
  rClient().pInitialize(1);
  FdkObj menu = uFdkGetNamedObject(0, kFdkTypeMenu, "APIMenu");
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(sFdkGetString(menu, kFdkPropLabel), "Veltrona-Men\x9F");
  for (const char* host : {"!MakerMainMenu", "!BookMainMenu"})
    EXPECT_EQ(vFdkMenuItems(uFdkGetNamedObject(0, kFdkTypeMenu, host)), std::vector<FdkObj>{menu}) << host;
  ASSERT_EQ(vFdkMenuItems(menu).size(), 1u);
  FdkObj command = vFdkMenuItems(menu)[0];
  EXPECT_EQ(uFdkGetNamedObject(0, kFdkTypeCommand, "QuillonAboutCmd"), command);
  EXPECT_EQ(iFdkGetInt(command, kFdkPropCommandNumber), 1);
  // The literal is split after the escape because "b" and "e" are hex digits and would otherwise
  // be read as part of it.
  EXPECT_EQ(sFdkGetString(command, kFdkPropLabel), "\x86" "ber QuillonFM...");
  EXPECT_EQ(sFdkGetString(command, kFdkPropShortcut), "\\!HW");
  EXPECT_TRUE(vFdkAlerts().empty());

  ASSERT_NE(gpConvHandlerChain, nullptr);
  CConvHandler* first = gpConvHandlerChain->pFirst();
  ASSERT_NE(first, nullptr);
  // The order matters: the blank filter sees each event before the book handler, and the chain
  // holds exactly these two.
  EXPECT_NE(dynamic_cast<CBlankTextFilterHandler*>(first), nullptr);
  ASSERT_NE(first->pNext(), nullptr);
  EXPECT_NE(dynamic_cast<CBookBuildHandler*>(first->pNext()), nullptr);
  EXPECT_EQ(first->pNext()->pNext(), nullptr);
  EXPECT_EQ(vCalls("struct"), std::vector<std::string>{"struct-init 1"});
}

// Code 2 leaves no trace at all, not even the "struct-init" call that code 1 makes.
TEST_F(Entry, OtherCodesDoNothing) {
  rClient().pInitialize(2);
  EXPECT_EQ(uFdkGetNamedObject(0, kFdkTypeMenu, "APIMenu"), 0u);
  EXPECT_EQ(gpConvHandlerChain, nullptr);
  EXPECT_TRUE(vFdkCallLog().empty());
}

// A menu that already bears the class menu's name counts as done: neither menu nor command is
// defined and no alert is shown, but the chain is still created.
TEST_F(Entry, ExistingClassMenuDefinesNothing) {
  uFdkNewNamedObject(kFdkTypeMenu, "Veltrona-Men\x9F");
  rClient().pInitialize(1);
  EXPECT_EQ(uFdkGetNamedObject(0, kFdkTypeMenu, "APIMenu"), 0u);
  EXPECT_EQ(uFdkGetNamedObject(0, kFdkTypeCommand, "QuillonAboutCmd"), 0u);
  EXPECT_TRUE(vFdkAlerts().empty());
  EXPECT_NE(gpConvHandlerChain, nullptr);
}

// Here the name "APIMenu" itself is taken, so creating the menu fails. That gives an alert and
// skips the command, while the remaining start-up still runs.
TEST_F(Entry, MenuThatCannotBeDefinedAlerts) {
  uFdkNewNamedObject(kFdkTypeMenu, "APIMenu");
  rClient().pInitialize(1);
  EXPECT_EQ(vFdkAlerts(), (std::vector<SFdkAlert>{{3, "Problem in creating class menu"}}));
  EXPECT_EQ(uFdkGetNamedObject(0, kFdkTypeCommand, "QuillonAboutCmd"), 0u);
  EXPECT_EQ(vCalls("struct"), std::vector<std::string>{"struct-init 1"});
}

TEST_F(Entry, CommandsNotificationsAndDialogEventsAreHandedOn) {
  rClient().pCommand(1);
  rClient().pCommand(7);
  rClient().pNotify(12, 34, "some file.fm", -5);
  rClient().pDialogEvent(3, 4, 5);
  EXPECT_EQ(vCalls("struct"), (std::vector<std::string>{"struct-command 1", "struct-command 7",
                                                        "struct-notify 12 34 some file.fm -5", "struct-dialog 3 4 5"}));
  // Command 1 is both answered with the alert and handed on; command 7 is only handed on.
  ASSERT_EQ(vFdkAlerts().size(), 1u) << "command 1 only";
  EXPECT_EQ(vFdkAlerts()[0].iKind, 2);
}

TEST_F(Entry, AboutReadsThePluginBelowTheHostProgramFolder) {
  CTempFolder temp;
  // Just the path is set, no file is created there. The plug-in is looked for in fminit/Plugins
  // below the folder of that path.
  FdkSetProgramPath(temp / "bin/host");
  EXPECT_EQ(sAboutText(), "Schnittstelle  Q u i l l o n F M  ") << "no plug-in file";
  std::filesystem::create_directories(temp / "bin/fminit/Plugins");
  std::filesystem::copy_file(QUILLONFM_PLUGIN, temp / "bin/fminit/Plugins/libQuillonFM.so");
  EXPECT_EQ(sAboutText(), "Schnittstelle  Q u i l l o n F M  \n\nVersion: 1.0.0.0");
  FdkSetProgramPath("");
  // With an empty program path only the beginning is compared, so a version line may follow or
  // not.
  EXPECT_EQ(sAboutText().rfind("Schnittstelle  Q u i l l o n F M  ", 0), 0u);
}

}  // namespace
