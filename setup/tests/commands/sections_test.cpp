// Reading sections into the command list, and the pre-read of a section.
#include <thread>

#include "conditions/conditions.h"
#include "install_fixture.h"
#include "vars/vars.h"
#include "xml/document.h"

namespace {
// Fixture for reading sections out of an XML text. Load parses the text into mDocument and returns
// its root, a test hands a node below it to oReadSection, and vTexts then shows what arrived in
// the global command list.
class SectionsTest : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    // The if and ifless elements of the test texts are compared with this value.
    CreateSetupVarStore().SetVar("Language", "de", false, false);
  }
  // The document is kept in mDocument, so it stays alive while a test works on the returned node.
  CXmlNode Load(const std::string& xml) {
    mDocument = CXmlDocument::create();
    EXPECT_TRUE(mDocument.loadXMLUtf8(xml)) << xml;
    return mDocument.documentElement();
  }
  // msCommandText holds the arguments without the command name. "Message files" gives "files" and
  // a line break, RefreshIcons gives an empty text.
  std::vector<std::string> vTexts() const {
    std::vector<std::string> texts;
    for (const auto& command : rGetCommandList()) texts.push_back(command->msCommandText);
    return texts;
  }
  CXmlDocument mDocument;
};
}  // namespace

// Plain text inside Install names sections to read, here split over lines and tabs. Commands keep
// the order of reading. The ifless command is left out because "de" is not less than "0", a
// missing include file is passed over without a message, and the command below the unknown element
// Other is not taken.
TEST_F(SectionsTest, NamedSectionsConditionsAndIncludes) {
  WriteSystem("/opt/P/Sub/InstLog.xml", "<InstLog><Cmd>Message included</Cmd></InstLog>");
  CXmlNode root = Load(
      "<Setup><Install><Files><Cmd>Message files</Cmd></Files><Registry><Cmd bit='64'>RefreshIcons</Cmd></Registry>"
      "\n   Files\n\t  Registry\t\n<if Language='en'><Cmd>Message skipped</Cmd></if>"
      "<if Language='de'><Cmd>Message kept</Cmd></if><ifless Language='0'><Cmd>Message less</Cmd></ifless>"
      "<Include>/opt/P/Sub/InstLog.xml</Include><Include>/opt/P/Missing/InstLog.xml</Include><!-- c -->"
      "<Other><Cmd>Message never</Cmd></Other></Install></Setup>");
  const std::string log = mFolder / "verbose.log";
  ASSERT_TRUE(oOpenVerboseLog(log));
  EXPECT_TRUE(oReadSection(root.selectSingleNode(L"Install"), true)) << ::testing::PrintToString(vReported());
  CloseVerboseLog();
  // The outer section is logged with an empty name. The blank after Registry comes from the tab
  // before the line break, since blanks are shortened to one there, not removed.
  EXPECT_NE(GetFile(log).find("Section Found: \"\"\r\nSection Found: \"Files\"\r\nSection Found: \"Registry \"\r\n"),
            std::string::npos) << GetFile(log);
  ASSERT_EQ(vTexts(), (std::vector<std::string>{"files\n", "", "kept\n", "included\n"}));
  // bit='64' on the command selects registry view 2, the 64-bit one.
  EXPECT_EQ(rGetCommandList()[1]->iRegView, 2);
  EXPECT_EQ(vReported(), std::vector<DWORD>{});
}

// Each row puts one bad entry into Install, next to an existing Files section. Files/Sub is
// therefore refused for its form and not because Files is missing.
TEST_F(SectionsTest, RefusedSectionsAndCommands) {
  struct SRow {
    const char* pcInstall;
    DWORD uReported;
    std::string sText;
  };
  const SRow rows[] = {
      {"Files/Sub", 40031, "\nThe section: Files/Sub is invalid."},
      {"Nowhere", 40031, "\nThe section: Nowhere was not found."},
      {"<Cmd>NoSuchCommand a</Cmd>", 40009, "NoSuchCommand a\n"},
      {"<Cmd bit='16'>RefreshIcons</Cmd>", 40010, "bit='16'"},
      {"<Cmd>CopyFile a</Cmd>", 40011, "CopyFile"},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.pcInstall);
    mFrame.mvMessages.clear();
    CXmlNode root = Load(std::string("<Setup><Install><Files/>") + row.pcInstall + "</Install></Setup>");
    EXPECT_FALSE(oReadSection(root.selectSingleNode(L"Install"), true));
    EXPECT_EQ(sReportText(row.uReported), row.sText);
    // A refused section must leave no command behind in the global list.
    EXPECT_TRUE(rGetCommandList().empty());
  }
  // An empty node is refused too, without being read.
  EXPECT_FALSE(oReadSectionNodes(CXmlNode(), true));
  std::string text = "a\t\tb  \n   \n\n  c";
  // Runs of blanks and tabs shrink to one blank, blanks at the start of a line go, and empty lines
  // vanish together with their line breaks.
  NormalizeBlanks(text);
  EXPECT_EQ(text, "a b \nc");
}

// Install holds three commands, counting the one inside the if, so the steps are 0, 100 / 3 = 33
// and 200 / 3 = 66, with 100 as the end. The command below Update does not count, as four would
// give steps of 25.
TEST_F(SectionsTest, PreReadSendsRisingPositionsEndingAtHundred) {
  WriteMedia("res/Setup.xml",
             "<Setup><Product>P</Product><Company>C</Company><Version>1</Version><Default><InstPath>P</InstPath>"
             "</Default><Install><Cmd>Message a</Cmd><if Language='en'><Cmd>CopyFile /src /opt/P/x</Cmd></if>"
             "<Cmd>Message c</Cmd></Install><Update><Cmd>Message u</Cmd></Update></Setup>");
  // Drops the store made in SetUp, so that oInitSetup starts without its variables.
  FreeSetupVarStore();
  ASSERT_TRUE(oInitSetup());
  // Gives CopyFile a size without a real /src file.
  SizeCache()["Fi|/src"] = 123;
  mFrame.mvMessages.clear();
  // Runs the procedure in a thread of its own. The join comes before the messages are read, so the
  // test needs no lock.
  std::thread([] { EXPECT_EQ(uPreReadThreadProc(), 1u); }).join();
  std::vector<DWORD> positions;
  for (const auto& message : mFrame.mvMessages)
    if (message.uMessage == guWmProgress) positions.push_back(message.uId);
  EXPECT_EQ(positions, (std::vector<DWORD>{0, 33, 66, 100}));
  // The pre-read only measures: its commands must not stay in the list.
  EXPECT_TRUE(rGetCommandList().empty());

  mFrame.mvMessages.clear();
  WriteMedia("res/Setup.xml",
             "<Setup><Product>P</Product><Company>C</Company><Version>1</Version><Default><InstPath>P</InstPath>"
             "</Default><Install/></Setup>");
  ResetInstallerState();
  // The frame is set again after the reset, so that the messages of the second run reach mFrame.
  SetSetupFrame(&mFrame);
  ASSERT_TRUE(oInitSetup());
  mFrame.mvMessages.clear();
  uPreReadThreadProc();
  // With no commands there is nothing to divide by, and the final 100 is the one message sent.
  ASSERT_EQ(mFrame.mvMessages.size(), 1u);
  EXPECT_EQ(mFrame.mvMessages[0].uId, 100u);
}
