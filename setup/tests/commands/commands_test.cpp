// The install commands: table, grammar, references, the log line, the
// failing operations and their exit codes, weights and sizes.
#include <set>

#include "fundel/cipher.h"
#include "install_fixture.h"
#include "messages/error_codes.h"
#include "vars/vars.h"

namespace {
// Fixture for running command texts from parsing to execution. Parse turns a text into a CInstCmd
// and resolves the references between bars from the variable store that SetUp fills. The tests
// then call oExecute, CalcWeight or AddSize on the result and compare return values, the messages
// collected in mFrame and the text of the verbose log.
class CommandsTest : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    // The store has to be filled before the first Parse, which hands pGetSetupVars() to oParse.
    CSetupVarStore& store = CreateSetupVarStore();
    store.SetVar("InstPath", "/opt/P", false, false);
    // Pwd is held in encoded form and read with $Decoded, while DbPassword is plain text. The log
    // test needs both kinds.
    store.SetVar("Pwd", sEncodeText("a<b"), false, false);
    store.SetVar("DbPassword", "plain-secret", false, false);
    // The value itself holds bars, which shows that an expanded value is not searched for
    // references again.
    store.SetVar("Bars", "x|y|z", false, false);
  }
  // A parsed CInstCmd of a command text (name, blank, arguments).
  std::unique_ptr<CInstCmd> Parse(const std::string& text, bool strict, bool* parsed = nullptr) {
    // The added line break ends the command text and shows up in some reports, such as the one for
    // an unclosed quote.
    std::unique_ptr<CInstCmdBase> command = pCreateInstCmd(text + "\n");
    auto* inst = dynamic_cast<CInstCmd*>(command.get());
    EXPECT_NE(inst, nullptr) << text;
    if (!inst) return nullptr;
    // Ownership moves only after the cast has succeeded. With a failed cast the base pointer still
    // owns the object and deletes it on return.
    command.release();
    std::unique_ptr<CInstCmd> owned(inst);
    // A command that fails to parse is still returned, so a caller that cares about the outcome
    // has to pass parsed.
    const bool result = owned->oParse(pGetSetupVars(), strict);
    if (parsed) *parsed = result;
    return owned;
  }
  // Closes the log before reading it, so call it after the last command whose line is wanted.
  std::string sLog() {
    CloseVerboseLog();
    return GetFile(msLog);
  }
  // Initialised while the fixture is constructed, before SetUp runs, so mFolder must have its
  // value by then.
  std::string msLog = mFolder / "verbose.log";
};

// An item that counts as one value and refuses to be written. A CInstCmdReg holding it fails
// without touching a registry store.
class CFailingItem : public CRegBase {
 public:
  CFailingItem() : CRegBase(nullptr, "") {}
  int oIsValue() const override { return 1; }
  bool oWrite(bool) override { return false; }
};
}  // namespace

// iFindInstCmd gives a row index, not an id: DeleteFile is found at row 9, yet id 10 carries that
// name. The lookup is case-sensitive and gives -1 for an unknown name.
TEST_F(CommandsTest, TableAndNames) {
  EXPECT_EQ(iFindInstCmd("DeleteFile"), 9);
  EXPECT_EQ(InstCmdTable[iFindInstCmd("File")].iId, 10);
  EXPECT_EQ(iFindInstCmd("deletefile"), -1);
  EXPECT_EQ(sGetInstCmdName(10), "DeleteFile");
  EXPECT_EQ(sGetInstCmdName(29), "Service");
  EXPECT_EQ(sGetInstCmdName(57), "DebugMessage");
  EXPECT_EQ(sGetInstCmdName(85), "UnknownCommandId85");
  // Collected in a set because rows may share an id. 84 different whole numbers with smallest 1
  // and largest 84 leave no gap.
  std::set<int> ids;
  for (const SInstCmdDef& row : InstCmdTable) ids.insert(row.iId);
  EXPECT_EQ(ids.size(), 84u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 84);
  // The list has one line per code with a tab before the name. The placeholder name for an unknown
  // id must not get into it.
  const std::string list = sErrorCodeListText("", "", sGetInstCmdName);
  EXPECT_NE(list.find("\n41\tCopyFile\n"), std::string::npos);
  EXPECT_EQ(list.find("UnknownCommandId"), std::string::npos);
}

TEST_F(CommandsTest, ArgumentGrammar) {
  struct SRow {
    const char* pcText;
    bool oStrict;
    bool oParsed;
    std::vector<std::string> vArgs;
    DWORD uReported;
  };
  // Missing optional arguments are filled with empty strings, so CreateLink with three yields
  // eight. A closing quote ends an argument even without a blank, and a doubled quote stands for
  // one. An unknown reference fails with 40012 under oStrict and stays as written otherwise.
  // $DecodedEnti gives each character as a hex entity: a<b becomes 61, 3C, 62.
  const SRow rows[] = {
      {"CreateLink a b c", true, true, {"a", "b", "c", "", "", "", "", ""}, 0},
      {"AddCommand a b c d e f g h i j", true, true, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 0},
      {"Message \"say \"\"a\"\" and \"\"b\"\"\"", true, true, {"say \"a\" and \"b\""}, 0},
      {"CopyFile \"a\"b", true, true, {"a", "b"}, 0},
      {"Message x\"\"y", true, true, {"x\"y"}, 0},
      {"Message a\rb", true, true, {"a\rb"}, 0},
      {"Message \"open", true, false, {}, 40010},
      {"Message a b", false, false, {}, 40011},
      {"CopyFile a", false, false, {}, 40011},
      {"Message |Unknown|", true, false, {}, 40012},
      {"Message |Unknown|", false, true, {"|Unknown|"}, 0},
      {"Message |InstPath|/bin", true, true, {"/opt/P/bin"}, 0},
      {"Message ||x||", true, true, {"||x||"}, 0},
      {"Message |Bars|", true, true, {"x|y|z"}, 0},
      {"Message a|b", true, false, {}, 40012},
      {"Message |Pwd$Decoded|", true, true, {"a<b"}, 0},
      {"Message |Pwd$DecodedEnti|", true, true, {"&#x61;&#x3C;&#x62;"}, 0},
      {"RefreshIcons", true, true, {}, 0},
      {"SystemDLLs /no/such/folder b c", false, false, {}, 40064},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.pcText);
    // The frame keeps messages from row to row, and the check below compares the whole list.
    mFrame.mvMessages.clear();
    bool parsed = false;
    auto command = Parse(row.pcText, row.oStrict, &parsed);
    ASSERT_TRUE(command);
    EXPECT_EQ(parsed, row.oParsed);
    // vArgs of a row that fails to parse is not compared, so it is left empty there.
    if (parsed) {
      EXPECT_EQ(command->rvGetArgs(), row.vArgs);
    }
    // An uReported of 0 stands for an empty list. A second message in a row would fail the
    // comparison too.
    EXPECT_EQ(vReported(), row.uReported ? std::vector<DWORD>{row.uReported} : std::vector<DWORD>{});
  }
  mFrame.mvMessages.clear();
  Parse("Message \"open", true);
  // The reported text runs from the open quote to the end, including the line break that Parse
  // added.
  EXPECT_EQ(sReportText(40010), "\"open\n");
  mFrame.mvMessages.clear();
  Parse("Message |InstPath|a|Unknown|", true);
  // The report shows the text as expanded so far: |InstPath| has already become /opt/P when
  // |Unknown| stops the work.
  EXPECT_EQ(sReportText(40012), "/opt/Pa|Unknown|");
  mFrame.mvMessages.clear();
  Parse("CopyFile a", true);
  EXPECT_EQ(sReportText(40011), "CopyFile");
  EXPECT_EQ(sToHexEntities(""), "");
  // An encoded text may stand directly in front of $Decoded, in the place of a variable name.
  std::string hex = sEncodeText("z");
  std::string reference = "|" + hex + "$Decoded|";
  EXPECT_TRUE(oExpandArgRefs(reference, pGetSetupVars()));
  EXPECT_EQ(reference, "z");
  std::string untouched = "|Unknown|";
  // Without a store an unknown name is no failure.
  EXPECT_TRUE(oExpandArgRefs(untouched, nullptr));
}

// A log line shows up to three arguments, with "-" for an unused place and "..." when there are
// more. The result follows as a second part, so an error message raised during execution lands
// between the two.
TEST_F(CommandsTest, LogLineInTwoHalvesWithSecretsMasked) {
  ASSERT_TRUE(oOpenVerboseLog(msLog));
  rGetRunState().iTotalWeight = 100;
  EXPECT_TRUE(Parse("MergeStart a", true)->oExecute());
  EXPECT_TRUE(Parse("Message \"a b\"", true)->oExecute());
  // Both values are masked because of where they come from: one from DbPassword, the other through
  // $Decoded. The command fails since no command x exists.
  EXPECT_FALSE(Parse("AddCommand x |DbPassword| |Pwd$Decoded| d e", true)->oExecute());
  // Here the second argument is masked by its position, although it is typed as plain text.
  EXPECT_FALSE(Parse("ExecuteAs prog secret user domain", true)->oExecute());
  const std::string log = sLog();
  EXPECT_NE(log.find(" | Command: MergeStart | Args: [\"a\", \"-\", \"-\"   | OK\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" | Command: Message | Args: [\"a b\", \"-\", \"-\"   | OK\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" | Command: AddCommand | Args: [\"x\", \"****\", \"****\" ... Error Message: \"Command x does not "
                     "exist\"\r\n | FAILED\r\n"),
            std::string::npos) << log;
  EXPECT_NE(log.find("Args: [\"prog\", \"****\", \"user\" ... "), std::string::npos) << log;
  EXPECT_EQ(log.find("plain-secret"), std::string::npos) << log;
  EXPECT_EQ(log.find("a<b"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret\n"), std::string::npos) << log;
  // The message to the frame is masked as well. It lists all five arguments, where the log line
  // stops after three.
  EXPECT_EQ(sReportText(40163), "AddCommand\tx\n****\n****\nd\ne");
  EXPECT_EQ(log.rfind("Time: ", 0), 0u);
}

// The exit code is 2000 plus the command id: CopyFile has id 41 and gives 2041. The registry
// command gives 2000 itself.
TEST_F(CommandsTest, FailingCommandsGiveTheirExitCodes) {
  CInstCmdReg addReg("");
  addReg.mvItems.push_back(std::make_unique<CFailingItem>());
  addReg.mvItems.push_back(std::make_unique<CFailingItem>());
  addReg.CalcWeight(false);
  // Two items that each count as one value weigh 20 together.
  EXPECT_EQ(addReg.iWeight, 20);
  EXPECT_FALSE(addReg.oExecute());
  EXPECT_EQ(iGetCommandExitCode(addReg), 2000);
  auto copy = Parse("CopyFile a b", true);
  EXPECT_FALSE(copy->oExecute());
  EXPECT_EQ(iGetCommandExitCode(*copy), 2041);
  // 85 is one above the highest id in the table, so there is no operation to run. The reported
  // text is empty because the command was built with an empty text.
  CInstCmd unknown(85, "");
  EXPECT_FALSE(unknown.oExecute());
  EXPECT_EQ(sReportText(40009), "");
  EXPECT_TRUE(Parse("SubInstStop", true)->oExecute());
  EXPECT_TRUE(Parse("InUse x", true)->oExecute());
  EXPECT_TRUE(Parse("MinSetupVersion 0.1", true)->oExecute());
  // Drops the messages of the failures above, since the next check expects 40039 alone.
  mFrame.mvMessages.clear();
  EXPECT_FALSE(Parse("MinSetupVersion 999.0", true)->oExecute());
  EXPECT_EQ(vReported(), std::vector<DWORD>{40039});
  // The report gives the wanted version first, then the engine's own.
  EXPECT_EQ(sReportText(40039), "999.0\t" + sGetEngineVersion());
}

TEST_F(CommandsTest, WeightsAndSizesFromTheCache) {
  // The cached entry takes the place of a real file, so no 5 GB file is needed. The size does not
  // fit 32 bits, which checks that weight and size are computed in 64.
  SizeCache()["Fi|/big"] = 5'000'000'000;  // above 4 GiB
  struct SRow {
    const char* pcText;
    std::int64_t iWeight;
    std::int64_t iSize;
  };
  // 1'000'010 is 10 more than 5'000'000'000 / 5000. The service rows follow the wait time: 30000 /
  // 4 = 7500 for a start and 30001 / 2 = 15000, rounded down, for a restart. A time that is no
  // plain number, such as 2x, weighs 0.
  const SRow rows[] = {
      {"CopyFile /big /opt/P/big", 1'000'010, 5'000'000'000},
      {"CopyFileLog /big /opt/P/big", 10, 0},
      {"FindRepl a b c d", 100, 0},
      {"StartService s 30000", 7500, 0},
      {"RestartService s 30001 x", 15000, 0},
      {"KillProcess p 2x", 0, 0},
      {"StopService s", 500, 0},
      {"DeleteService s", 50, 0},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.pcText);
    auto command = Parse(row.pcText, true);
    command->CalcWeight(true);
    EXPECT_EQ(command->iWeight, row.iWeight);
    EXPECT_EQ(command->iSize, row.iSize);
  }
  // AddSize is called here without CalcWeight, so the entry exists but holds 0. The relative
  // target adds no second entry.
  NeededSpaceTable table;
  Parse("CopyFile /big /opt/P/big", true)->AddSize("/", table);
  Parse("CopyFile /big relative/big", true)->AddSize("/", table);
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table.begin()->second, 0u);  // not weighed yet
  // 2^45 bytes are 2^35 KB, too many for 32 bits, so the result stops at the largest value instead
  // of wrapping round.
  EXPECT_EQ(uGetEstimatedSizeKb(std::uint64_t{1} << 45), 0xFFFFFFFFu);
  // 5'000'000'000 / 1024 is 4'882'812.5, and the half is dropped.
  EXPECT_EQ(uGetEstimatedSizeKb(5'000'000'000), 4'882'812u);
}
