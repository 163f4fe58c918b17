/*
 * Checks how rule files become a list of key and value entries. Most tests write files, let
 * `ReadRulesFile` open them as documents and compare the rules as short strings along with the
 * console text; one passes text items straight to `ParseRulesText`. The included files are
 * resolved against the host's current folder, which `vRead` therefore sets before each read.
 */
#include <gtest/gtest.h>

#include "fdk/host_api.h"
#include "host_test.h"
#include "rules/rules_parser.h"
#include "rules/rules_reader.h"

namespace {

class RulesReader : public CHostTest {
 protected:
  // "key=value" or "key" (no value) per rule.
  static std::vector<std::string> vRules(const CNodeList& rules) {
    std::vector<std::string> out;
    for (CNode* node = rules.pFirst(); node != nullptr; node = node->pNext()) {
      // The cast is unchecked, so the list must hold nothing but rule entries. A key without a
      // value has a null value pointer and is shown as the key alone.
      const auto* rule = static_cast<const CRuleEntry*>(node);
      out.push_back(rule->rsValue() ? rule->rsKey() + "=" + *rule->rsValue() : rule->rsKey());
    }
    return out;
  }
  std::vector<std::string> vRead(const std::string& main) {
    PutFile(mTemp / "main.rules", main);
    // Set on each call because tests reset the host between cases; without it a relative name such
    // as "b.rules" would not lead to the temporary folder.
    FdkSetString(0, kFdkPropCurrentFolder, mTemp.Path());
    CNodeList rules;
    // Success means that the main file could be opened; it holds even if an include fails.
    EXPECT_TRUE(ReadRulesFile({mTemp / "main.rules"}, rules));
    return vRules(rules);
  }
  CTempFolder mTemp;
};

const std::string kStart = "#SGMLPLUS-READ-WRITE-START\n";
const std::string kEnd = "#SGMLPLUS-READ-WRITE-END\n";

TEST_F(RulesReader, BlocksGiveRulesAndMessages) {
  struct SCase {
    const char* pcName;
    std::string sText;
    std::vector<std::string> vRules;
    std::string sConsole;
  };
  // Rules count only between a start and an end line, and a file may hold several such blocks. The
  // blanks between key and value are dropped, those after the value stay: "Key   value  " gives
  // "Key=value  ". The word Include without any blank is an ordinary rule, but with blanks and no
  // name it is reported and gives no rule.
  const std::vector<SCase> cases = {
      {"no start line", "Key value\n" + kEnd + "Other x\n", {}, ""},
      {"key, three blanks, value, two blanks", kStart + "Key   value  \n" + kEnd, {"Key=value  "}, ""},
      {"key alone, leading white space, comment", kStart + " \t\x08" "Alone\n// note\n\n" + kEnd, {"Alone"}, ""},
      {"start line text ignored, start inside a block is a rule",
       "#SGMLPLUS-READ-WRITE-START more\n" + kStart + kEnd, {"#SGMLPLUS-READ-WRITE-START"}, ""},
      {"lines after the end ignored, second block read", kStart + "A 1\n" + kEnd + "B 2\n" + kStart + "C 3\n" + kEnd,
       {"A=1", "C=3"}, ""},
      {"last line without line end", kStart + "Tail end", {"Tail=end"}, ""},
      {"Include alone is a rule", kStart + "Include\n" + kEnd, {"Include"}, ""},
      {"Include with blanks only", kStart + "Include   \n" + kEnd, {},
       "Configuration file error. 'include' statement without a filename\n"},
  };
  for (const SCase& c : cases) {
    FdkResetHost();
    EXPECT_EQ(vRead(c.sText), c.vRules) << c.pcName;
    EXPECT_EQ(sFdkConsoleText(), c.sConsole) << c.pcName;
  }
}

TEST_F(RulesReader, LinesAreBuiltFromStringItemsAndLineEnds) {
  CNodeList rules, includes;
  // Text items need not match lines: a line ends only at a line end item. "Ke", "y va" and "lue"
  // join to "Key value" before key and value are split.
  ParseRulesText({{kFdkTextString, "#SGMLPLUS-READ-"},
                  {kFdkTextString, "WRITE-START"},
                  {kFdkTextLineEnd, {}},
                  {kFdkTextString, "Ke"},
                  {kFdkTextString, "y va"},
                  {kFdkTextString, "lue"},
                  {kFdkTextLineEnd, {}}},
                 rules, includes);
  EXPECT_EQ(vRules(rules), std::vector<std::string>{"Key=value"});
}

TEST_F(RulesReader, IncludesAreReadOnceByExactName) {
  // The file includes itself, which would never end if a name already in the list were read again.
  PutFile(mTemp / "a.rules", kStart + "FromA 1\nInclude a.rules\nInclude b.rules\n" + kEnd);
  PutFile(mTemp / "b.rules", kStart + "FromB 2\n" + kEnd);
  PutFile(mTemp / "A.rules", kStart + "FromUpperA 3\n" + kEnd);
  // The include list is walked in order while it grows.
  const std::vector<std::string> expected = {"Main=0", "FromA=1", "FromUpperA=3", "FromB=2"};
  // The main file lists a.rules and A.rules; the second a.rules is a duplicate. Reading a.rules
  // then appends b.rules at the end, which is why FromB comes after FromUpperA. The keyword is
  // found in any case, file names are compared exactly, and blanks after a name do not belong to
  // it.
  EXPECT_EQ(vRead(kStart + "Main 0\ninclude a.rules\nINCLUDE a.rules\nInclude A.rules  \n" + kEnd), expected);
  EXPECT_EQ(sFdkConsoleText(), "");
}

TEST_F(RulesReader, MissingIncludeIsReportedAndTheOthersRead) {
  PutFile(mTemp / "b.rules", kStart + "FromB 2\n" + kEnd);
  // The failed include is named in the message as it was written in the file, and the walk goes on
  // with the next one.
  EXPECT_EQ(vRead(kStart + "Include missing.rules\nInclude b.rules\n" + kEnd), std::vector<std::string>{"FromB=2"});
  EXPECT_EQ(sFdkConsoleText(), "Could not parse API-configuration file missing.rules\n");
}

TEST_F(RulesReader, IncludeThatOpensAsNoDocumentCountsAsFailed) {
  PutFile(mTemp / "locked.rules", kStart + "X 1\n" + kEnd);
  // The file exists, but its open is scripted to fail. The console then shows the report of the
  // document class first and the reader's own line after it.
  FdkScriptOpenFailure(mTemp / "locked.rules", -45, {3});
  EXPECT_EQ(vRead(kStart + "Include locked.rules\n" + kEnd), std::vector<std::string>{});
  EXPECT_EQ(sFdkConsoleText(), "The document is allready in use\nError when trying to open file. FS_OpenNativeError = -45\n"
                               "\tFilename:" + mTemp / "locked.rules" + "\nCould not parse API-configuration file locked.rules\n");
}

TEST_F(RulesReader, UnopenableMainFileAddsNothingAndAlreadyOpenStaysOpen) {
  CNodeList rules;
  EXPECT_FALSE(ReadRulesFile({mTemp / "none.rules"}, rules));
  EXPECT_EQ(rules.iCount(), 0);

  PutFile(mTemp / "main.rules", kStart + "K v\n" + kEnd);
  // Opened by the test before the reader comes to it, so the reader gets a document that it did
  // not open itself and must not close.
  FdkObj open = uFdkOpen(mTemp / "main.rules", vFdkGetOpenDefaultParams(), nullptr);
  ASSERT_NE(open, 0u);
  EXPECT_TRUE(ReadRulesFile({mTemp / "main.rules"}, rules));
  EXPECT_EQ(vRules(rules), std::vector<std::string>{"K=v"});
  EXPECT_EQ(iFdkObjectType(open), kFdkTypeDocument) << "a document open before stays open";
  EXPECT_EQ(vFdkLastOpenScript()[static_cast<std::size_t>(iFdkGetPropIndex(vFdkLastOpenScript(), 30))].iValue, 1);
}

TEST_F(RulesReader, NodeListPositions) {
  CNodeList list;
  for (const char* name : {"a", "b", "c"}) list.Append(std::make_unique<CIncludeEntry>(name));
  // Appending null adds nothing: four calls leave a count of 3. Positions start at 0, and one
  // outside the list, here 3 or -1, gives null.
  list.Append(nullptr);
  EXPECT_EQ(list.iCount(), 3);
  EXPECT_EQ(static_cast<CIncludeEntry*>(list.pGet(2))->rsFileName(), "c");
  EXPECT_EQ(list.pGet(3), nullptr);
  EXPECT_EQ(list.pGet(-1), nullptr);
}

}  // namespace
