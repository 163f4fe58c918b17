// The install log's records byte for byte, its slots, the commands that
// write entries, the repair of a cut-off end and the move-aside of updates.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "run/run.h"
#include "run_fixture.h"

namespace {
// Reads the temporary log as raw bytes, so that line ends and escapes are compared too, not just
// the parsed XML.
class InstLogTest : public RunFixture {
 protected:
  static std::string sTempLog() { return sReadAll(pcGetTempLogPath()); }
  // The declared encoding cannot hold most characters, which is why the records write anything
  // beyond ASCII as numeric references.
  static std::string sHeader() { return "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<InstLog>\r\n"; }
};
}  // namespace

TEST_F(InstLogTest, EveryRecordFormByteForByte) {
  oOpenTempInstLog();
  ASSERT_TRUE(oIsLogOpen(eLogSlot::Install));
  // A quote inside the path is doubled for the command line and then escaped for XML, so one quote
  // becomes two &quot; in the record.
  LogFileEntry("/opt/A&B \"q\" 'x' <y>");
  // A reference stands for a whole character, not for a byte: the two bytes C3 A9 become &#xE9;
  // and the four bytes of the emoji become &#x1F600;.
  LogFileEntry("/opt/Z\xC3\xA9ran/\xE4\xB8\xAD\xF0\x9F\x98\x80.txt");  // é, a CJK character, an emoji
  LogFileEntry("/opt/raw\xE9");                                        // a byte that is no UTF-8 sequence
  LogPathEntry("/opt/P");
  LogUnprotectFile("/opt/P/ro.txt");
  // It takes no argument: the record always names the same registry value of the session manager.
  LogPendingRename();
  // The first argument is placed directly behind "Cmd", so it must bring its own leading space, or
  // be empty for no attribute.
  LogRegKey("", "HKEY_LOCAL_MACHINE", "SOFTWARE\\A&B");
  LogRegKey(" bit='32'", "HKEY_LOCAL_MACHINE", "SOFTWARE\\X");
  LogRegValue(" bit='64'", "HKEY_CURRENT_USER", "Software\\X", "Name");
  LogSharedDll("/usr/lib/a.so");
  LogUnRegisterDll(" bit='32'", "/opt/P/b.so");
  LogService("svc");
  LogStopService("svc");
  LogFileDelLine("/etc/hosts", "1.2.3.4 host");
  LogDelCiCatalog("Cat");
  LogDelNetShare("Share&1");
  LogWinCertStoreRemove("CN=P");
  // The doubled bars of the command come out single in the record: "svc||Name||" is logged as
  // "svc|Name|".
  EXPECT_TRUE(oLogAddCommand({"DeleteService", "svc||Name||"}));
  // The registry view is process-wide run state. While it is 2, added commands get bit='64';
  // setting it back to 0 ends that for the records that follow.
  rGetRunState().iCurrentRegView = 2;
  EXPECT_TRUE(oLogAddCommand({"DeleteService", "a&b"}));
  // The condition is given unescaped. It follows the bit attribute in the record, and its
  // ampersand is escaped on the way while its quotes stay.
  const std::string condition = "ifOS='x&y'";
  EXPECT_TRUE(oLogAddCommand({"File", "/opt/c"}, &condition));
  rGetRunState().iCurrentRegView = 0;
  // The caller names just the folder; the record points to the InstLog.xml in it.
  EXPECT_TRUE(oLogAddInclude("/opt/S&T", "ifX='1'"));
  EXPECT_TRUE(oLogAddTest("probe='1'"));
  // The closing line of the root element is written here, so the file is complete XML only after
  // this call.
  CloseInstLogs();
  EXPECT_FALSE(oIsLogOpen(eLogSlot::Install));
  EXPECT_EQ(sTempLog(), sHeader() +
                            "<Cmd>File \"/opt/A&amp;B &quot;&quot;q&quot;&quot; &apos;x&apos; &lt;y&gt;\"</Cmd>\r\n"
                            "<Cmd>File \"/opt/Z&#xE9;ran/&#x4E2D;&#x1F600;.txt\"</Cmd>\r\n"
                            "<Cmd>File \"/opt/raw&#xE9;\"</Cmd>\r\n"
                            "<Cmd>Path \"/opt/P\"</Cmd>\r\n"
                            "<Cmd>UnprotectFile \"/opt/P/ro.txt\"</Cmd>\r\n"
                            "<Cmd>RegValue HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Session Manager\" "
                            "PendingFileRenameOperations</Cmd>\r\n"
                            "<Cmd>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\A&amp;B\"</Cmd>\r\n"
                            "<Cmd bit='32'>RegKey HKEY_LOCAL_MACHINE \"SOFTWARE\\X\"</Cmd>\r\n"
                            "<Cmd bit='64'>RegValue HKEY_CURRENT_USER \"Software\\X\" \"Name\"</Cmd>\r\n"
                            "<Cmd>SharedDLL \"/usr/lib/a.so\"</Cmd>\r\n"
                            "<Cmd bit='32'>UnRegisterDLL \"/opt/P/b.so\"</Cmd>\r\n"
                            "<Cmd>Service \"svc\"</Cmd>\r\n"
                            "<Cmd>StopService \"svc\"</Cmd>\r\n"
                            "<Cmd>FileDelLine \"/etc/hosts\" \"1.2.3.4 host\" 2</Cmd>\r\n"
                            "<Cmd>DelCiCatalog \"Cat\"</Cmd>\r\n"
                            "<Cmd>DelNetShare Share&amp;1</Cmd>\r\n"
                            "<Cmd>WinCertStoreRemove \"CN=P\"</Cmd>\r\n"
                            "<Cmd>DeleteService \"svc|Name|\"</Cmd>\r\n"
                            "<Cmd bit='64'>DeleteService \"a&amp;b\"</Cmd>\r\n"
                            "<Cmd bit='64' ifOS='x&amp;y'>File \"/opt/c\"</Cmd>\r\n"
                            "<Include ifX='1'>/opt/S&amp;T/InstLog.xml</Include>\r\n"
                            "<Test probe='1'/>\r\n"
                            "</InstLog>\r\n");
  // The log may be read and written by its owner alone.
  EXPECT_EQ(uModeOf(pcGetTempLogPath()), 0600u);
  // The log reads back with the same bytes, whatever the declaration says.
  CXmlDocument document;
  ASSERT_TRUE(oLoadXmlFile(document, pcGetTempLogPath()));
  // XPath counts from 1, so this is the record with the accented letter, the CJK character and the
  // emoji.
  const CXmlNode second = document.asNode().selectSingleNode(L"/InstLog/Cmd[2]");
  EXPECT_EQ(sNodeTextUtf8(second), "File \"/opt/Z\xC3\xA9ran/\xE4\xB8\xAD\xF0\x9F\x98\x80.txt\"");
  // What the escape writes reads back as the same bytes.
  EXPECT_EQ(sDecodeLogValue(sLogValue("/opt/Z\xC3\xA9ran/\xE4\xB8\xAD\xF0\x9F\x98\x80 &\"'<>")),
            "/opt/Z\xC3\xA9ran/\xE4\xB8\xAD\xF0\x9F\x98\x80 &\"'<>");
}

TEST_F(InstLogTest, UpdateLogsAndTheirRecords) {
  WriteSystem("/opt/P/old.txt", "old");
  std::filesystem::create_directories(sOnDisk("/opt/P/dir"));
  // Both logs must be open before the first move, because a move aside leaves records in each: the
  // commit log removes the .tmprs copy, the rollback log brings it back.
  oOpenCommitLog();
  oOpenRollbackLog();
  EXPECT_TRUE(oAreUpdateLogsOpen());
  EXPECT_TRUE(BackupForUpdate("/opt/P/old.txt"));
  EXPECT_TRUE(BackupForUpdate("/opt/P/dir"));
  EXPECT_EQ(sReadAll(sOnDisk("/opt/P/old.txt.tmprs")), "old");
  // A rename that fails writes nothing: no undo can delete the only copy.
  EXPECT_FALSE(BackupForUpdate("/opt/P/missing.txt"));
  // The earlier backups reported nothing, so the missing file accounts for the single message.
  EXPECT_EQ(vReported(), std::vector<DWORD>{40121});
  LogMoveDirBack("/opt/New", "/opt/Old");
  // The name and the data arrive already in the notation of a registry file. The record keeps the
  // backslashes as they are and escapes the quotes, and it spans several lines inside a single Cmd
  // element.
  LogOldRegValue(" bit='32'", "HKEY_LOCAL_MACHINE", "SOFTWARE\\P", "\"Path\"", "\"C:\\\\x\"");
  CloseInstLogs();
  EXPECT_EQ(sReadAll(pcGetCommitLogPath()), sHeader() +
                                                "<Cmd>File \"/opt/P/old.txt.tmprs\"</Cmd>\r\n"
                                                "<Cmd>PathForce \"/opt/P/dir.tmprs\"</Cmd>\r\n"
                                                "</InstLog>\r\n");
  EXPECT_EQ(sReadAll(pcGetRollbackLogPath()),
            sHeader() +
                "<Cmd>RenameFile \"/opt/P/old.txt.tmprs\" \"/opt/P/old.txt\"</Cmd>\r\n"
                "<Cmd>File \"/opt/P/old.txt\"</Cmd>\r\n"
                "<Cmd>RenameFile \"/opt/P/dir.tmprs\" \"/opt/P/dir\"</Cmd>\r\n"
                "<Cmd>PathForce \"/opt/P/dir\"</Cmd>\r\n"
                "<Cmd>MoveDir \"/opt/New\" \"/opt/Old\"</Cmd>\r\n"
                "<Cmd bit='32'>AddReg\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\P]\r\n&quot;Path&quot;=&quot;C:\\\\x&quot;\r\n"
                "</Cmd>\r\n"
                "</InstLog>\r\n");
}

// The way back of a move aside is written before the rename. A move that
// never happens (a run killed before the rename; here a name one longer
// than the system allows) leaves records whose rollback and commit keep
// the file where it is, for a file and a folder alike.
TEST_F(InstLogTest, AMoveAsideThatDidNotHappenIsUndoneWithoutLoss) {
  // The suffix .tmprs has six characters, so the new name has 250 + 6 = 256, one above the usual
  // limit of 255, while the original names are still valid.
  const std::string file = "/opt/P/" + std::string(250, 'f'), folder = "/opt/P/" + std::string(250, 'd');
  WriteSystem(file, "old");
  // The inner file shows whether the folder keeps its contents, not just its name.
  WriteSystem(folder + "/inner.txt", "inner");
  oOpenCommitLog();
  oOpenRollbackLog();
  EXPECT_FALSE(BackupForUpdate(file));
  EXPECT_FALSE(BackupForUpdate(folder));
  EXPECT_EQ(vReported(), (std::vector<DWORD>{40121, 40121}));
  CloseInstLogs();
  // Proves that the record was written although the rename failed. Without it the replay below
  // would have nothing to undo and would prove nothing.
  EXPECT_NE(sReadAll(pcGetRollbackLogPath()).find("<Cmd>RenameFile"), std::string::npos);
  // Both logs are replayed in turn on the same system, and the originals have to survive the two
  // of them. The logs were closed first, so that complete files are read.
  EXPECT_TRUE(oReplayLog(pcGetRollbackLogPath()));
  EXPECT_TRUE(oReplayLog(pcGetCommitLogPath()));
  EXPECT_EQ(sReadAll(sOnDisk(file)), "old");
  EXPECT_EQ(sReadAll(sOnDisk(folder + "/inner.txt")), "inner");
}

TEST_F(InstLogTest, SlotsParkAndResume) {
  EXPECT_EQ(pSetInstLogActive(false), nullptr);  // nothing open: nothing moves
  oOpenTempInstLog();
  LogPathEntry("/a");
  // A non-null result means that a log has been moved out of the active slot. From here until the
  // resumption no log is active, so "/lost" must not appear in the final text.
  ASSERT_NE(pSetInstLogActive(false), nullptr);
  EXPECT_EQ(pSetInstLogActive(false), nullptr);  // nested suspension moves nothing
  LogPathEntry("/lost");
  EXPECT_TRUE(oLogAddTest("x='1'"));  // no open log: true, nothing written
  EXPECT_TRUE(oLogAddInclude("/s", "x='1'"));
  // The command is parsed before the log is looked at, so a wrong name is reported even when there
  // is nowhere to write it.
  EXPECT_FALSE(oLogAddCommand({"NoSuchCommand"}));  // unknown also without a log
  EXPECT_EQ(vReported(), std::vector<DWORD>{40009});
  ASSERT_NE(pSetInstLogActive(true), nullptr);             // the first resumption restores it
  EXPECT_FALSE(oLogAddCommand({"CopyFile", "only-one"}));  // does not parse: nothing written
  LogPathEntry("/b");
  // Nothing is parked any more, so there is no outer log to return to and the result is null. The
  // active log is closed all the same, as its closing line is in the text compared next.
  EXPECT_EQ(EndNestedInstLog(), nullptr);
  EXPECT_EQ(sTempLog(), sHeader() + "<Cmd>Path \"/a\"</Cmd>\r\n<Cmd>Path \"/b\"</Cmd>\r\n</InstLog>\r\n");
}

TEST_F(InstLogTest, RepairOfACutOffEnd) {
  // A sound beginning with one complete entry, from which the cut-off cases are made.
  const std::string start = sHeader() + "<Cmd>Path \"/a\"</Cmd>\r\n";
  // The content before and after the repair. Where the two are equal, the repair must leave a
  // sound file byte for byte alone. An entry that is cut off is kept and closed, not dropped:
  // <Cmd>File "/a/b gets </Cmd> and the root's end, with its quote still open.
  struct SCase {
    const char* pcCase;
    std::string sContent;
    std::string sRepaired;
  } cases[] = {
      {"ends properly", start + "</InstLog>\r\n", start + "</InstLog>\r\n"},
      {"ends after an entry", start, start + "</InstLog>\r\n"},
      {"ends inside an entry", start + "<Cmd>File \"/a/b", start + "<Cmd>File \"/a/b</Cmd>\r\n</InstLog>\r\n"},
      {"ends inside the four lines of AddReg", start + "<Cmd>AddReg\r\n[HKEY_LOCAL_MACHINE\\X]\r\n",
       start + "<Cmd>AddReg\r\n[HKEY_LOCAL_MACHINE\\X]\r\n</Cmd>\r\n</InstLog>\r\n"},
      // Sound forms of a proper or empty end that a byte-position test would break.
      {"line feeds only", start + "</InstLog>\n", start + "</InstLog>\n"},
      {"no last line end", start + "</InstLog>", start + "</InstLog>"},
      {"only the header", sHeader(), sHeader() + "</InstLog>\r\n"},
      {"an empty root", "<InstLog/>", "<InstLog/>"},
  };
  const std::string path = sOnDisk("/cut.xml");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pcCase);
    WriteSystem("/cut.xml", c.sContent);
    RepairInstLogEnd(path);
    EXPECT_EQ(sReadAll(path), c.sRepaired);
    CXmlDocument document;
    // Matching the expected text is not enough: the repaired file must also load as XML, which a
    // later reader of the log depends on.
    EXPECT_TRUE(oLoadXmlFile(document, path));
  }
  RepairInstLogEnd(sOnDisk("/missing.xml"));
  // A missing log is no error, and the repair must not create an empty one in its place.
  EXPECT_FALSE(std::filesystem::exists(sOnDisk("/missing.xml")));
}

TEST_F(InstLogTest, SetupParamsLeaveOutPasswords) {
  // The values repeat their names with "v-" in front, so one that slips into the text can be
  // traced to its variable.
  CSetupVarStore& store = CreateSetupVarStore();
  for (const char* name :
       {"InstPath", "Password", "Password1", "Password2", "DbPassword", "DbPassword2", "Key", "-x=y*", "Zu"})
    store.SetVar(name, std::string("v-") + name, false, false);
  // "Key" has a harmless name, so nothing but this mark keeps it out. The names with "Password"
  // are left out without a mark, with or without a digit at the end, and "-x=y*" could not be an
  // XML attribute name.
  store.MarkSecret("Key");
  std::string text;
  store.AppendAsXml(text);
  EXPECT_EQ(text, "<SetupParams InstPath='v-InstPath' Zu='v-Zu' />\r\n");
}
