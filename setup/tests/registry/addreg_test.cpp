// The AddReg block: its grammar, the items it writes in each view with their
// records, and the old values it saves for the rollback of an update.
#include <gtest/gtest.h>

#include <cstring>

#include "registry_fixture.h"
#include "vars/vars.h"

namespace {
// Checks the AddReg block from its text to the registry and back. The grammar test parses blocks
// without running them and compares their items, printed as text by sItems and sHex, or the
// reported id. The other tests run blocks against the fixture's registry and read back values,
// install log records and rollback entries. Two of them replay a log and compare a dump of the
// whole registry with one taken before, so a dump has to be taken after the preparation and before
// the first command.
class AddRegTest : public RegistryFixture {};

std::string sHex(const std::string& bytes) {
  std::string text;
  char hex[4];
  // The unsigned type keeps bytes from 80 upward at two digits; a negative char would be widened
  // to eight digits and cut by the small buffer.
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02X", c);
    text += hex;
  }
  return text;
}

// One line per item: kind, root, key, and for values name and contents.
std::string sItems(const CInstCmdReg& command) {
  std::string text;
  // The number in front is the item's kind: 0 key, 1 text, 2 number, 3 bytes, 4 wide text. The
  // casts are tried one after the other without else, as a value item matches the base, which
  // gives its name, as well as its own type, which gives its contents.
  for (const auto& item : command.mvItems) {
    text += std::to_string(item->oIsValue()) + " " + pcGetRegRootName(item->mhRoot) + "\\" + item->msKey;
    if (auto* value = dynamic_cast<const CRegSetBase*>(item.get())) text += " [" + value->msName + "]=";
    if (auto* chars = dynamic_cast<const CRegSetChar*>(item.get())) text += sHex(chars->msText);
    if (auto* number = dynamic_cast<const CRegSetDWord*>(item.get())) text += std::to_string(number->muNumber);
    if (auto* bytes = dynamic_cast<const CRegSetBin*>(item.get()))
      text += std::to_string(bytes->miType) + ":" + sHex(std::string(bytes->mvBytes.begin(), bytes->mvBytes.end()));
    // Prints the low byte of each unit with a dot, enough for the ASCII texts used here. Wide
    // items hold their closing zero, so a, zero, b and D1 end in "31.00.", whereas plain text
    // items such as 76 for v show none.
    if (auto* wide = dynamic_cast<const CRegSetCharUnicode*>(item.get()))
      for (char16_t unit : wide->msText) text += sHex(std::string(1, static_cast<char>(unit))) + ".";
    text += "\n";
  }
  return text;
}
}  // namespace

TEST_F(AddRegTest, BlockGrammar) {
  CreateSetupVarStore().SetVar("Dir", "D1", false, false);
  struct SRow {
    const char* pcBlock;
    // Decides what an unknown variable does: strict parsing fails with 40012, otherwise |Missing|
    // stays in the value with its bars, the 7C at both ends.
    bool oStrict;
    DWORD uReported;  // 0: parsed
    const char* pcItems;
  };
  // The failing rows fall into three groups: 40075 for a root that is not accepted, 40076 for a
  // line or block of the wrong shape, such as a missing bracket, and 40077 for a bad escape or bad
  // contents. In the good rows, hex without a number is type 3, a backslash continues hex bytes on
  // the next line and hides the rest of its own, and dword digits are hexadecimal, so 2A gives 42.
  const SRow rows[] = {
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\|Dir|]\n\"n\"=\"v\"\n", true, 0,
       "0 HKEY_LOCAL_MACHINE\\SOFTWARE\\D1\n1 HKEY_LOCAL_MACHINE\\SOFTWARE\\D1 [n]=76\n"},
      {"[HKEY_LOCAL_MACHINE] rest\n@=\"\"\n", true, 0, "0 HKEY_LOCAL_MACHINE\\\n1 HKEY_LOCAL_MACHINE\\ []=\n"},
      {"[HKEY_CURRENT_USER\\A]\n\"a\\\\\\\"b\"=\"x\\0y\\n\\t\\\\\\\"\"\n", true, 0,
       "0 HKEY_CURRENT_USER\\A\n1 HKEY_CURRENT_USER\\A [a\\\"b]=7800790A095C22\n"},
      {"[HKEY_CLASSES_ROOT\\A]\n\"n\"=\"v\" \n", true, 0, "0 HKEY_CLASSES_ROOT\\A\n1 HKEY_CLASSES_ROOT\\A [n]=7622\n"},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=L\"a\\0b|Dir|\"\n", true, 0,
       "0 HKEY_CURRENT_USER\\A\n4 HKEY_CURRENT_USER\\A [n]=61.00.62.44.31.00.\n"},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=dword:2A junk\n", true, 0, "0 HKEY_CURRENT_USER\\A\n2 HKEY_CURRENT_USER\\A [n]=42\n"},
      {"[HKEY_CURRENT_USER\\A]\n\"e\"=hex:\n\"x\"=hex(2):41,00\n\"m\"=hex(7):61,00,\\ ignored\n00,00\n", true, 0,
       "0 HKEY_CURRENT_USER\\A\n3 HKEY_CURRENT_USER\\A [e]=3:\n3 HKEY_CURRENT_USER\\A [x]=2:4100\n"
       "3 HKEY_CURRENT_USER\\A [m]=7:61000000\n"},
      {"-o\n[HKEY_CURRENT_USER\\A]\n", true, 0, "0 HKEY_CURRENT_USER\\A\n"},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=\"|Missing|\"\n", false, 0,
       "0 HKEY_CURRENT_USER\\A\n1 HKEY_CURRENT_USER\\A [n]=7C4D697373696E677C\n"},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=\"|Missing|\"\n", true, 40012, ""},
      {"-q", true, 40076, ""},
      {"[HKEY_USERS\\X]\n", true, 40075, ""},
      {"[HKEY_LOCAL_MACHINEX]\n", true, 40075, ""},
      {"[HKEY_LOCAL_MACHINE\\X\n", true, 40076, ""},
      {"x=1\n", true, 40076, ""},
      {"\"n\"=\"v\"\n", true, 40076, ""},  // no key yet
      {"[HKEY_CURRENT_USER\\A]\n\"n\"\"v\"\n", true, 40076, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n=\"v\"\n", true, 40076, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\\q\"=\"v\"\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=\"\\q\"\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=\"a\"b\"\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=\"\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=dword:\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=hex(3)01\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=hex:1,02\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=hex:01,\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=hex:01,\\\n", true, 40077, ""},
      {"[HKEY_CURRENT_USER\\A]\n\"n\"=text\n", true, 40077, ""},
  };
  for (const SRow& row : rows) {
    // Cleared for each row, because a failing block must report exactly one id.
    mFrame.mvMessages.clear();
    CInstCmdReg command(row.pcBlock);
    const bool parsed = command.oParse(pGetSetupVars(), row.oStrict);
    EXPECT_EQ(parsed, row.uReported == 0) << row.pcBlock;
    if (parsed) EXPECT_EQ(sItems(command), row.pcItems) << row.pcBlock;
    else EXPECT_EQ(vReported(), std::vector<DWORD>{row.uReported}) << row.pcBlock;
  }
  CInstCmdReg options("-o\n-q\n[HKEY_CURRENT_USER\\A]\n");
  EXPECT_FALSE(options.oParse(nullptr, true));  // one option line only
  // Letters can share one option line, and no key has to follow. The line end is needed, though:
  // "-q" without it is refused in the table above.
  CInstCmdReg quiet("-qo\n");
  ASSERT_TRUE(quiet.oParse(nullptr, true));
  EXPECT_TRUE(quiet.oSuspendLog);
  EXPECT_FALSE(quiet.oOverwriteKeys);
}

TEST_F(AddRegTest, ItemsWriteTheirTypesAndRecords) {
  // Created before the log is opened, so that the block meets an existing key and the log holds no
  // record of this preparation.
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Old"));
  oOpenTempInstLog();
  ASSERT_TRUE(oRun("AddReg [HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\New\\A\\B]\n"
                   "\"s\"=\"a\\0b\"\n\"w\"=L\"a\\0b\"\n\"d\"=dword:2a\n\"x\"=hex(2):41,00\n\"b\"=hex:\n"));
  // The second argument picks the view: 1 writes to the 32-bit one, found under WOW6432Node, and 2
  // to the 64-bit one. Both use the same key and name, so the values 1 and 2 must not overwrite
  // each other.
  ASSERT_TRUE(oRun("AddReg -o\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\n\"v\"=\"1\"\n", 1));
  ASSERT_TRUE(oRun("AddReg [HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\n\"v\"=\"2\"\n", 2));
  const std::string key = "SOFTWARE\\New\\A\\B";
  // Plain text ends at its embedded zero, so b is lost, while the wide text keeps both parts and
  // becomes type 7, REG_MULTI_SZ. The number 2a is stored with its lowest byte first.
  EXPECT_EQ(sValue(key, "s"), "1:6100");
  EXPECT_EQ(sValue(key, "w"), "7:61006200");
  EXPECT_EQ(sValue(key, "d"), "4:2A000000");
  EXPECT_EQ(sValue(key, "x"), "2:41");  // hex(2) bytes are UTF-16
  EXPECT_EQ(sValue(key, "b"), "3:");
  EXPECT_EQ(sValue("SOFTWARE\\WOW6432Node\\Old", "v"), "1:3100");
  EXPECT_EQ(sValue("SOFTWARE\\Old", "v"), "1:3200");
  const std::string log = sInstallLog();
  // Each key level that had to be created gets its own record, so that a removal can take them
  // away one by one. A record for a chosen view carries its bit attribute and the path without
  // WOW6432Node.
  const char* expected[] = {
      "<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\New\"</Cmd>\r\n",
      "<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\New\\A\"</Cmd>\r\n",
      "<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\New\\A\\B\"</Cmd>\r\n",
      "<Cmd>RegValue HKEY_LOCAL_MACHINE \"SOFTWARE\\New\\A\\B\" \"x\"</Cmd>\r\n",
      "<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\WOW6432Node\"</Cmd>\r\n",
      "<Cmd bit='32'>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\Old\"</Cmd>\r\n",
      "<Cmd bit='32'>RegValue HKEY_LOCAL_MACHINE \"SOFTWARE\\Old\" \"v\"</Cmd>\r\n",
      "<Cmd bit='64'>RegValue HKEY_LOCAL_MACHINE \"SOFTWARE\\Old\" \"v\"</Cmd>\r\n",
  };
  for (const char* line : expected) EXPECT_NE(log.find(line), std::string::npos) << line << log;
  // An existing key is no record without -o.
  EXPECT_EQ(log.find("<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\Old\"</Cmd>"), std::string::npos) << log;
}

TEST_F(AddRegTest, InstallThenRemovalRestoresTheStore) {
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept\\Child"));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", "Old", std::string("o")));
  // Taken with a subkey and a value already present, which the removal must leave in place.
  const auto before = mRegistryDump();
  oOpenTempInstLog();
  ASSERT_TRUE(oRun("AddReg [HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept\\New\\Deep]\n\"a\"=\"1\"\n\"b\"=dword:1\n"
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n\"c\"=hex(7):61,00,00,00\n"));
  ASSERT_TRUE(oRun("AddReg [HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n@=L\"x\"\n", 1));
  ASSERT_TRUE(oRun("RegAppendValue HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept\\Appended text"));
  const std::string log = sInstallLog();
  // Without a change here, the equality at the end would prove nothing.
  EXPECT_NE(mRegistryDump(), before);
  ASSERT_TRUE(oReplayLog(pcGetTempLogPath())) << log;
  EXPECT_EQ(mRegistryDump(), before);
}

TEST_F(AddRegTest, RollbackWritesBackTheOriginalBytes) {
  const std::string key = "SOFTWARE\\Product";
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, key.c_str()));
  // The explicit lengths keep the embedded and closing zeros of multi, 10 units in all, and leave
  // expand at 9 units without any closing zero. The rollback has to bring back both forms as they
  // are.
  const std::wstring multi(L"a|b\0c  d\0\0", 10), expand(L"%PATH%\\x\u20AC", 9);
  const std::string big(3000, '\x5A');
  const DWORD number = 42;
  const unsigned long long quad = 0x0102030405060708ull;
  HKEY handle = nullptr;
  // The raw calls take type and length as given, so the old values can have forms that the block's
  // own grammar would not produce.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_ALL_ACCESS, &handle), ERROR_SUCCESS);
  RegSetValueExW(handle, L"multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi.data()),
                 static_cast<DWORD>(multi.size() * sizeof(wchar_t)));
  RegSetValueExW(handle, L"expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand.data()),
                 static_cast<DWORD>(expand.size() * sizeof(wchar_t)));
  RegSetValueExA(handle, "big", 0, REG_BINARY, reinterpret_cast<const BYTE*>(big.data()), 3000);
  RegSetValueExA(handle, "number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  RegSetValueExA(handle, "quad", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&quad), 8);
  const char* path = "C:\\a \"q\" <&>";
  RegSetValueExA(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), static_cast<DWORD>(std::strlen(path) + 1));
  RegCloseKey(handle);
  const auto before = mRegistryDump();
  oOpenRollbackLog();
  // Every old value is overwritten with another type or other contents, and "fresh" has no old
  // value to save.
  ASSERT_TRUE(oRun("AddReg [HKEY_LOCAL_MACHINE\\SOFTWARE\\Product]\n\"multi\"=\"new\"\n\"expand\"=dword:1\n"
                   "\"big\"=\"new\"\n\"number\"=hex:01\n\"quad\"=\"q\"\n@=dword:7\n\"fresh\"=\"f\"\n"));
  CloseInstLogs();
  const std::string log = sReadAll(pcGetRollbackLogPath());
  // Old values are saved in the grammar of the block itself, then escaped for XML: the path first
  // gets its backslashes and quotes escaped, and then each quote becomes &quot;. The quad value
  // has no form of its own and is written as bytes of type 11, REG_QWORD, lowest byte first.
  EXPECT_NE(log.find("&quot;number&quot;=dword:0000002A\r\n"), std::string::npos);
  EXPECT_NE(log.find("@=&quot;C:\\\\a \\&quot;q\\&quot; &lt;&amp;&gt;&quot;\r\n"), std::string::npos);
  EXPECT_NE(log.find("&quot;quad&quot;=hex(11):08,07,06,05,04,03,02,01\r\n"), std::string::npos);
  ASSERT_TRUE(oReplayLog(pcGetRollbackLogPath()));
  EXPECT_EQ(sValue(key, "fresh"), "1:6600");  // new values are the install log's to remove
  // Replaying the rollback log leaves this value in place, so it is deleted by hand before the
  // dumps are compared.
  ASSERT_TRUE(oDeleteRegValue(HKEY_LOCAL_MACHINE, key, "fresh", 0));
  EXPECT_EQ(mRegistryDump(), before);
}

TEST_F(AddRegTest, QuietBlockLeavesNoRecordsButSavesOldValues) {
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q"));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q", "v", std::string("old")));
  oOpenTempInstLog();
  oOpenRollbackLog();
  // The block creates a key and replaces a value, so a record of either kind would show up in the
  // install log if -q did not hold it back.
  ASSERT_TRUE(oRun("AddReg -q\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q\\New]\n\"v\"=\"x\"\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q]\n"
                   "\"v\"=\"new\"\n"));
  ASSERT_TRUE(oRun("AddReg [HKEY_LOCAL_MACHINE\\SOFTWARE\\Q]\n\"after\"=\"1\"\n"));
  const std::string log = sInstallLog();
  EXPECT_EQ(log.find("\"v\""), std::string::npos) << log;
  EXPECT_EQ(log.find("RegKey"), std::string::npos) << log;
  EXPECT_NE(log.find("\"after\""), std::string::npos) << log;  // the log is back after the block
  // The old value is saved despite -q: the option affects the install log and not the rollback.
  EXPECT_NE(sReadAll(pcGetRollbackLogPath()).find("&quot;v&quot;=&quot;old&quot;\r\n"), std::string::npos);
}
