// The registry commands with their records, the shared-file counts, the
// access data source through odbcinst and the reply text of a web
// application.
#include <gtest/gtest.h>

#include <cstdio>

#include "registry/odbc_access.h"
#include "registry_fixture.h"

namespace {
// Runs the registry commands by their text and checks the values, the log records and the ids
// reported for refused input. Preparation goes through the static helpers, which write directly
// and not by a command, and tests that look at records open the install log after it. The data
// source test also asks the system's odbcinst tool, and replays the log to show that the removal
// undoes the installation. The last tests cover how texts and value names are converted to the
// store's wide characters, including those stored one byte per unit.
class RegistryCommandsTest : public RegistryFixture {
 protected:
  // A failed ASSERT leaves this helper but not the test that called it, and it needs a function
  // returning void.
  static void Key(const std::string& key) { ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, key.c_str())); }
  static void Text(const std::string& key, const std::string& name, const std::string& text) {
    Key(key);
    ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), text));
  }
  static bool oHasKey(const std::string& key) { return oRegKeyExists(HKEY_LOCAL_MACHINE, key.c_str()); }
};

// Runs the text through the shell and collects its standard output; longer lines arrive in pieces
// of up to 255 characters and are joined again. If the pipe cannot be opened the result is empty,
// the same as for a command that prints nothing.
std::string sCommandOutput(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}
}  // namespace

TEST_F(RegistryCommandsTest, RemovalsLeaveWhatOthersStillUse) {
  Key("SOFTWARE\\P\\Sub");
  Text("SOFTWARE\\Q", "v", "1");
  Key("SOFTWARE\\T\\A\\B");
  // A key that still has a subkey stays, and the command succeeds all the same, so a removal can
  // go on past keys that others use.
  EXPECT_TRUE(oRun("RegKey HKEY_LOCAL_MACHINE SOFTWARE\\P"));
  EXPECT_TRUE(oHasKey("SOFTWARE\\P"));
  EXPECT_TRUE(oRun("RegKey HKEY_LOCAL_MACHINE SOFTWARE\\P\\Sub"));
  EXPECT_FALSE(oHasKey("SOFTWARE\\P\\Sub"));
  // Something already gone counts as removed: a missing key, a missing value and a value in a
  // missing key all succeed.
  EXPECT_TRUE(oRun("RegKey HKEY_LOCAL_MACHINE SOFTWARE\\Missing"));
  EXPECT_TRUE(oRun("RegValue HKEY_LOCAL_MACHINE SOFTWARE\\Missing v"));
  EXPECT_TRUE(oRun("RegValue HKEY_LOCAL_MACHINE SOFTWARE\\Q missing"));
  EXPECT_TRUE(oRun("RegValue HKEY_LOCAL_MACHINE SOFTWARE\\Q v"));
  EXPECT_EQ(sValue("SOFTWARE\\Q", "v"), "missing");
  // Takes the subkeys along, unlike RegKey. Root and path may be joined by a backslash, as here,
  // or given as two arguments, as in the next call.
  EXPECT_TRUE(oRun("RegKeyForce HKEY_LOCAL_MACHINE\\SOFTWARE\\T"));
  EXPECT_FALSE(oHasKey("SOFTWARE\\T"));
  EXPECT_TRUE(oRun("RegKeyForce HKEY_LOCAL_MACHINE SOFTWARE\\Gone"));
  mFrame.mvMessages.clear();
  // An empty path would remove the whole root.
  EXPECT_FALSE(oRun("RegKeyForce HKEY_LOCAL_MACHINE"));
  EXPECT_FALSE(oRun("RegKeyForce HKEY_LOCAL_MACHINE\\"));
  EXPECT_FALSE(oRun("RegKey HKEY_USERS x"));
  EXPECT_EQ(vReported(), (std::vector<DWORD>{40010, 40075, 40075}));  // "ROOT\" names no root
  EXPECT_TRUE(oHasKey("SOFTWARE\\Q"));
}

TEST_F(RegistryCommandsTest, MovesAndRenamesKeepTypesAndViews) {
  Key("SOFTWARE\\A");
  const BYTE four[] = {1, 2, 3, 4};
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "bin", four, 4, REG_BINARY));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "Old", std::string("o")));
  oOpenTempInstLog();
  // The \@ marks where the key path ends and the value name begins. The target key B does not
  // exist yet, so the move creates it and records it; the value keeps type 3, REG_BINARY.
  EXPECT_TRUE(oRun("MoveRegVal HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\@bin HKEY_LOCAL_MACHINE\\SOFTWARE\\B\\@moved"));
  EXPECT_EQ(sValue("SOFTWARE\\B", "moved"), "3:01020304");
  EXPECT_EQ(sValue("SOFTWARE\\A", "bin"), "missing");
  // With \@ the command renames a value; without it, as further down, it renames the key.
  EXPECT_TRUE(oRun("RenameRegKey HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\@Old New"));
  EXPECT_EQ(sValue("SOFTWARE\\A", "New"), "1:6F00");
  mFrame.mvMessages.clear();
  // A move between two roots is refused, and the report names both, separated by a tab. The next
  // call is refused because its source names no value. After both, the source value must still be
  // there.
  EXPECT_FALSE(oRun("MoveRegVal HKEY_LOCAL_MACHINE\\SOFTWARE\\B\\@moved HKEY_CURRENT_USER\\Software\\B\\@x"));
  EXPECT_EQ(sReportText(40161), "HKEY_LOCAL_MACHINE\tHKEY_CURRENT_USER");
  EXPECT_FALSE(oRun("MoveRegVal HKEY_LOCAL_MACHINE\\SOFTWARE\\B HKEY_LOCAL_MACHINE\\SOFTWARE\\C\\@x"));
  EXPECT_EQ(vReported(), (std::vector<DWORD>{40161, 40077}));
  EXPECT_EQ(sValue("SOFTWARE\\B", "moved"), "3:01020304");
  const std::string log = sInstallLog();
  EXPECT_NE(log.find("<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\B\"</Cmd>"), std::string::npos) << log;
  EXPECT_NE(log.find("<Cmd>RegValue HKEY_LOCAL_MACHINE \"SOFTWARE\\A\" \"New\"</Cmd>"), std::string::npos) << log;

  Key("SOFTWARE\\WOW6432Node\\K\\Sub");
  Text("SOFTWARE\\WOW6432Node\\K", "v", "k");
  // In the 32-bit view SOFTWARE\K means SOFTWARE\WOW6432Node\K, and the rename carries subkeys and
  // values along.
  EXPECT_TRUE(oRun("RenameRegKey HKEY_LOCAL_MACHINE\\SOFTWARE\\K Renamed", 1));
  EXPECT_FALSE(oHasKey("SOFTWARE\\WOW6432Node\\K"));
  EXPECT_TRUE(oHasKey("SOFTWARE\\WOW6432Node\\Renamed\\Sub"));
  EXPECT_EQ(sValue("SOFTWARE\\WOW6432Node\\Renamed", "v"), "1:6B00");
  // The path names WOW6432Node itself and must not get it a second time.
  EXPECT_TRUE(oRun("RenameRegKey HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Renamed Again", 1));
  EXPECT_TRUE(oHasKey("SOFTWARE\\WOW6432Node\\Again\\Sub"));
  // The node goes in after the first path part. A path that already has it, in any letter case,
  // one without a backslash, and any path for the 64-bit view come back unchanged.
  EXPECT_EQ(MapToWow6432Node("SOFTWARE\\X\\Y", KEY_WOW64_32KEY), "SOFTWARE\\WOW6432Node\\X\\Y");
  EXPECT_EQ(MapToWow6432Node("SOFTWARE\\wow6432node\\Y", KEY_WOW64_32KEY), "SOFTWARE\\wow6432node\\Y");
  EXPECT_EQ(MapToWow6432Node("Name", KEY_WOW64_32KEY), "Name");
  EXPECT_EQ(MapToWow6432Node("SOFTWARE\\X", KEY_WOW64_64KEY), "SOFTWARE\\X");
}

TEST_F(RegistryCommandsTest, AppendAndReplaceInValues) {
  Key("SOFTWARE\\A");
  // Long enough to show that an append reads the whole old text and not just the part that fits a
  // fixed buffer.
  const std::string long_(5000, 'x');
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "long", long_ + std::string(1, '\0')));
  // The first append creates the value as plain text, type 1. The second turns it into type 7, a
  // list in which each text has its own closing zero: one, zero, two, zero.
  EXPECT_TRUE(oRun("RegAppendValue HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\m one"));
  EXPECT_EQ(sValue("SOFTWARE\\A", "m"), "1:6F6E6500");
  EXPECT_TRUE(oRun("RegAppendValue HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\m two"));
  EXPECT_EQ(sValue("SOFTWARE\\A", "m"), "7:6F6E650074776F00");
  EXPECT_TRUE(oRun("RegAppendValue HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\long y"));
  std::string text;
  ASSERT_TRUE(oReadRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "long", text, 0));
  EXPECT_EQ(text, long_ + std::string(1, '\0') + "y" + std::string(1, '\0'));  // nothing of the old text lost
  // The pattern is a regular expression: $1 is the group w and $& the whole match two, so two
  // becomes <wtwo>. The entry "one" of the list stays as it is.
  EXPECT_TRUE(oRun("RegFindRepl HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\m t(w)o <$1$&>"));
  EXPECT_EQ(sValue("SOFTWARE\\A", "m"), "7:6F6E65003C7774776F3E00");
  oOpenTempInstLog();
  // No match and no such value both succeed, and neither writes a record, as nothing was changed.
  EXPECT_TRUE(oRun("RegFindRepl HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\m nomatch x"));
  EXPECT_TRUE(oRun("RegFindRepl HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\missing a b"));
  EXPECT_EQ(sInstallLog().find("RegValue"), std::string::npos);
  mFrame.mvMessages.clear();
  EXPECT_FALSE(oRun("RegFindRepl HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\m ( x"));
  EXPECT_FALSE(oRun("RegAppendValue HKEY_LOCAL_MACHINE\\v x"));
  EXPECT_FALSE(oRun("RegAppendValue HKEY_USERS\\A\\v x"));
  // 40010 stands for the broken expression and for a value placed directly under the root, 40075
  // for a root that is not accepted.
  EXPECT_EQ(vReported(), (std::vector<DWORD>{40010, 40010, 40075}));
}

TEST_F(RegistryCommandsTest, SharedFileCounts) {
  WriteSystem("/usr/lib/a.so", "a");
  WriteSystem("/usr/lib/b.so", "b");
  oOpenTempInstLog();
  EXPECT_TRUE(oAddSharedDll("/usr/lib/a.so", true));  // not counted yet: nothing
  EXPECT_EQ(sValue(gpcSharedDllsKey, "/usr/lib/a.so"), "missing");
  // With false as second argument each call adds a use, and the first one creates the count, so
  // three calls give 3.
  for (int use = 0; use < 3; ++use) EXPECT_TRUE(oAddSharedDll("/usr/lib/a.so", false));
  EXPECT_EQ(sValue(gpcSharedDllsKey, "/usr/lib/a.so"), "4:03000000");
  const std::string log = sInstallLog();
  EXPECT_NE(log.find("<Cmd>SharedDLL \"/usr/lib/a.so\"</Cmd>\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("RegValue"), std::string::npos) << log;  // the counts are no records of their own
  // Each run takes one use away: 3 becomes 2 and the file stays. The two runs further down reach
  // the last use, where count and file go together.
  EXPECT_TRUE(oRun("SharedDLL /usr/lib/a.so"));
  EXPECT_EQ(sValue(gpcSharedDllsKey, "/usr/lib/a.so"), "4:02000000");
  EXPECT_TRUE(std::filesystem::exists(sRoot() + "/usr/lib/a.so"));
  EXPECT_TRUE(oRun("SharedDLL /usr/lib/a.so"));
  EXPECT_TRUE(oRun("SharedDLL /usr/lib/a.so"));
  EXPECT_EQ(sValue(gpcSharedDllsKey, "/usr/lib/a.so"), "missing");
  EXPECT_FALSE(std::filesystem::exists(sRoot() + "/usr/lib/a.so"));
  // A count of 0 is the last use, never a wrap-around to the largest count.
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, gpcSharedDllsKey, "/usr/lib/b.so", DWORD{0}));
  EXPECT_TRUE(oRun("SharedDLL /usr/lib/b.so"));
  EXPECT_EQ(sValue(gpcSharedDllsKey, "/usr/lib/b.so"), "missing");
  EXPECT_FALSE(std::filesystem::exists(sRoot() + "/usr/lib/b.so"));
  // A file without a count is no error, so a removal does not stop at it.
  EXPECT_TRUE(oRun("SharedDLL /usr/lib/never-counted.so"));
}

TEST_F(RegistryCommandsTest, AccessDataSourceAndItsRemoval) {
  mFrame.mvMessages.clear();
  // Without a driver listed in odbcinst.ini both commands fail, and the missing DBQ value shows
  // that nothing was left half written.
  EXPECT_FALSE(oRun("CreateODBCAccess Data /var/lib/p/data.mdb Description"));
  EXPECT_EQ(vReported(), (std::vector<DWORD>{40049}));
  EXPECT_FALSE(oRun("InstallAccessDriver /media/aceredist.msi"));
  EXPECT_EQ(sValue("SOFTWARE\\ODBC\\ODBC.INI\\Data", "DBQ"), "missing");
  WriteSystem("/etc/odbcinst.ini", "[MDBTools]\nDescription=MDB Tools\nDriver=libmdbodbc.so.1\n");
  // Both snapshots come after odbcinst.ini is written, so that this file belongs to the state the
  // removal has to restore.
  const auto before = mRegistryDump();
  const auto tree = mTree();
  oOpenTempInstLog();
  // Now that a driver is listed, the command succeeds although its package path leads nowhere.
  EXPECT_TRUE(oRun("InstallAccessDriver /media/not-looked-at.msi"));
  ASSERT_TRUE(oRun("CreateODBCAccess Data /var/lib/p/data.mdb \"The data\""));
  EXPECT_EQ(sValue("SOFTWARE\\ODBC\\ODBC.INI\\Data\\Engines\\Jet", "UserCommitSync"), "1:59657300");
  // The two variables point odbcinst to the configuration below the test root, so the query lists
  // neither the machine's own data sources nor those of the user.
  const std::string query = "ODBCSYSINI='" + sRoot() + "/etc' ODBCINI='" + sRoot() + "/etc/odbc.ini' odbcinst -q -s";
  EXPECT_NE(sCommandOutput(query).find("[Data]"), std::string::npos);
  EXPECT_NE(sReadAll(sRoot() + "/etc/odbc.ini").find(sRoot() + "/var/lib/p/data.mdb"), std::string::npos);
  mFrame.mvMessages.clear();
  // A name that is already taken is refused with 40055, and the first data source stays for the
  // removal below.
  EXPECT_FALSE(oRun("CreateODBCAccess Data /other.mdb x"));
  EXPECT_EQ(vReported(), (std::vector<DWORD>{40055}));
  const std::string log = sInstallLog();
  // The replay must take the source out of the tool's list as well as out of the registry.
  ASSERT_TRUE(oReplayLog(pcGetTempLogPath())) << log;
  EXPECT_EQ(sCommandOutput(query).find("[Data]"), std::string::npos);
  EXPECT_EQ(mRegistryDump(), before) << log;
  // Deleted by hand because the comparison is about the remaining files, and odbc.ini was not
  // there when the tree was recorded.
  std::filesystem::remove(sRoot() + "/etc/odbc.ini");
  EXPECT_EQ(mTree(), tree);
}

TEST_F(RegistryCommandsTest, ComRegistrationIsNotSupported) {
  ASSERT_TRUE(oOpenVerboseLog(msSystem + "/verbose.log"));
  oOpenTempInstLog();
  // Both commands succeed without doing the registration, so an installation that contains them
  // goes on; the verbose log is where the notice appears.
  EXPECT_TRUE(oRun("RegisterDLL /opt/p/a.dll 0000-1111"));
  EXPECT_TRUE(oRun("UnRegisterDLL /opt/p/a.dll"));
  CloseVerboseLog();
  const std::string verbose = sReadAll(msSystem + "/verbose.log");
  EXPECT_NE(verbose.find("RegisterDLL: not supported on this system"), std::string::npos) << verbose;
  EXPECT_NE(verbose.find("UnRegisterDLL: not supported on this system"), std::string::npos) << verbose;
  EXPECT_EQ(sInstallLog().find("UnRegisterDLL"), std::string::npos);
}

TEST(CleanReplyText, Table) {
  // The first tag and the last one are cut off, along with an XML declaration, so an inner tag
  // such as <body> stays in the text. Entities are decoded, driver prefixes are shortened, and a
  // tag that does not end leaves nothing.
  const std::pair<const char*, const char*> rows[] = {
      {"<?xml version='1.0'?>\n<result code='1'>Err: x &amp; y</result>", "Err: x & y"},
      {"<html><body>Failed</body>", "<body>Failed"},
      {"plain text", "plain text"},
      {"<p> [Microsoft][ODBC Microsoft Access Driver] bad </p>", "Microsoft Access Driver: bad"},
      {"net.ucanaccess.jdbc.UcanaccessSQLException: UCAExc:::4.0 oops", "UCanAccess Driver 4.0 oops"},
      {"<result", ""},
  };
  for (const auto& [reply, text] : rows) EXPECT_EQ(sCleanReplyText(reply), text) << reply;
}

// Texts go into the store as their characters, so that other programs read
// them as written; a byte that is no UTF-8 is taken as Latin-1. What older
// installers stored byte by byte reads back as the UTF-8 it was.
TEST_F(RegistryCommandsTest, TextValuesAreStoredAsTheirCharacters) {
  Key("SOFTWARE\\T");
  // Written and read text differ in the last case alone: the single byte E9 is not valid UTF-8, is
  // stored as U+00E9 and comes back as the two bytes C3 A9. The third case needs a surrogate pair
  // for its last character.
  const struct {
    const char* pcWritten;
    std::wstring sStored;
    const char* pcRead;
  } cases[] = {
      {"/opt/Zeran Sample", L"/opt/Zeran Sample", "/opt/Zeran Sample"},
      {"/opt/Zeran S\xC3\xA4mple", L"/opt/Zeran S\u00E4mple", "/opt/Zeran S\xC3\xA4mple"},
      {"\xE4\xB8\xAD \xF0\x9F\x98\x80", L"\u4E2D \xD83D\xDE00", "\xE4\xB8\xAD \xF0\x9F\x98\x80"},
      {"caf\xE9", L"caf\u00E9", "caf\xC3\xA9"},  // Latin-1
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.pcRead);
    ASSERT_TRUE(oSetRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\T", "v", test.pcWritten, -1, 0));
    std::wstring stored;
    // The wide read shows the units as stored; reading through the narrow function alone could
    // hide a conversion that is wrong in both directions.
    ASSERT_TRUE(oGetRegValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\T", L"v", stored));
    EXPECT_EQ(stored, test.sStored);
    std::string text;
    ASSERT_TRUE(oReadRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\T", "v", text, 0));
    EXPECT_EQ(text, std::string(test.pcRead) + '\0');  // as stored, with its end
  }
  // The byte-by-byte form of older installs.
  for (const char* old : {"/opt/Zeran S\xC3\xA4mple", "\xE4\xB8\xAD \xF0\x9F\x98\x80"}) {
    // The helper stores each byte as a unit of its own, so C3 A4 is two units here and still has
    // to be read back as the same two bytes.
    Text("SOFTWARE\\T", "old", old);
    std::string text;
    ASSERT_TRUE(oReadRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\T", "old", text, 0));
    EXPECT_EQ(text, std::string(old) + '\0');
  }
}

// Value names go into the store as their characters too; a value an older
// installer stored under the name's bytes is still read, overwritten (then
// under the characters alone) and deleted by the name.
TEST_F(RegistryCommandsTest, ValueNamesAreStoredAsTheirCharacters) {
  Key("SOFTWARE\\N");
  // Besides other scripts, the names hold quotes, an apostrophe, and blanks at both ends and
  // doubled inside, all of which must be kept as they are.
  const struct {
    std::string sName;
    std::wstring sStored;
  } cases[] = {
      {"Zeran S\xC3\xA4mple", L"Zeran S\u00E4mple"},
      {"\xE4\xB8\xAD \xF0\x9F\x98\x80", L"\u4E2D \xD83D\xDE00"},
      {"Say \"Hi\" it's", L"Say \"Hi\" it's"},
      {" two  blanks ", L" two  blanks "},
      {"caf\xE9", L"caf\u00E9"},  // Latin-1
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.sName);
    ASSERT_TRUE(oSetRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", test.sName, "x", -1, 0));
    std::wstring stored;
    ASSERT_TRUE(oGetRegValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\N", test.sStored.c_str(), stored));
    EXPECT_EQ(stored, L"x");
    EXPECT_TRUE(oRegValueExist(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", test.sName, 0));
    // Overwrites the text under the same name with a number. Reading it by the stored wide name
    // shows that the same value was replaced and no second one added.
    ASSERT_TRUE(oSetRegDWord(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", test.sName, 7, 0));
    DWORD number = 0;
    ASSERT_TRUE(oGetRegValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\N", test.sStored.c_str(), number));
    EXPECT_EQ(number, 7u);
    ASSERT_TRUE(oDeleteRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", test.sName, 0));
    EXPECT_FALSE(oRegValueExist(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", test.sName, 0));
  }
  for (const std::string old : {"Zeran S\xC3\xA4mple", "\xE4\xB8\xAD \xF0\x9F\x98\x80"}) {
    SCOPED_TRACE(old);
    Text("SOFTWARE\\N", old, "before");  // the name's bytes, one unit each
    std::string text;
    ASSERT_TRUE(oReadRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", old, text, 0));
    EXPECT_EQ(text, std::string("before") + '\0');
    ASSERT_TRUE(oSetRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", old, "after", -1, 0));
    // This narrow read looks for the name as its bytes, so it must find nothing once the overwrite
    // has moved the value to its characters.
    std::string twin;
    EXPECT_FALSE(oGetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", old.c_str(), twin));
    ASSERT_TRUE(oReadRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", old, text, 0));
    EXPECT_EQ(text, std::string("after") + '\0');
    // Puts the byte form back beside the character form, so two values now answer to one name.
    // After two deletions by that name neither may be left.
    Text("SOFTWARE\\N", old, "again");
    ASSERT_TRUE(oDeleteRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", old, 0));
    ASSERT_TRUE(oDeleteRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", old, 0));
    EXPECT_FALSE(oRegValueExist(HKEY_LOCAL_MACHINE, "SOFTWARE\\N", old, 0));
  }
}
