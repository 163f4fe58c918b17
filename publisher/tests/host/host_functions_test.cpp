/*
 * Tests the functions a host program calls around a publishing job: reading publish.xml, checking
 * a job folder and naming the publisher. The fixture makes a temporary folder the current one, and
 * the tests write their settings or job files there before each call. Failures to find or parse
 * the settings are expected on the console, while settings without a usable database are expected
 * as an event, so the tests capture both channels.
 */
#include "host/host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fundel/convert.h"
#include "fundel/text_tests.h"
#include "pressel_test_helpers.h"

namespace {
// A configuration folder that is the current folder during the test.
class HostFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zeran-pressel-host-XXXXXX";
    // mkdtemp writes the final name into the buffer, which is why tmpl is an array and not a
    // pointer to a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    msDir = tmpl;
    // The old folder has to be noted before the switch, as TearDown returns to it.
    msOld = std::filesystem::current_path().string();
    std::filesystem::current_path(msDir);
  }
  void TearDown() override {
    // Leave the temporary folder before deleting it, so that the process does not stay in a folder
    // that is gone.
    std::filesystem::current_path(msOld);
    std::filesystem::remove_all(msDir);
  }
  // Creates the parent folders, so nested names such as "job/__Work/XML/a.xml" work. The stream is
  // a temporary that closes at the end of the statement, so the text is written out before the
  // tested function reads it. An existing file is replaced.
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(msDir + "/" + name).parent_path());
    std::ofstream(msDir + "/" + name) << text;
  }
  // Both arguments are inserted as raw XML, not escaped, so callers can pass whole elements.
  void WriteSettings(const std::string& database, const std::string& output) {
    Write("publish.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE Quirevo [<!ELEMENT Quirevo ANY>]>\n"
                         "<Quirevo version=\"6.0\"><Main><DTDCatalogue>/opt/dtd</DTDCatalogue></Main><Database>" +
                             database + "</Database><Output>" + output + "</Output></Quirevo>");
  }
  std::string msDir, msOld;
  CHubReset mReset;
};

TEST_F(HostFunctions, DatabaseSettingsOfPublishXml) {
  struct SCase {
    const char* database;
    const char* output;
    std::wstring mdb, db2, sql, web;
  } cases[] = {
      {"<DB2Connection>db2|u|p</DB2Connection><SQLConnection>sql|u|p</SQLConnection><MDBConnection>a.db</MDBConnection>",
       "<WebServer>localhost</WebServer><WebPort>8080</WebPort>", L"", L"db2|u|p", L"", L"localhost:8080"},
      {"<SQLConnection>sql|u|p</SQLConnection><MDBConnection>a.db</MDBConnection>",
       "<WebServer>viewer.example</WebServer><WebPort>81</WebPort>", L"", L"", L"sql|u|p", L"viewer.example:81"},
      {"<MDBConnection>db/pub.db</MDBConnection>", "<WebServer>127.0.0.1</WebServer><WebPort>9</WebPort>", L"", L"",
       L"", L"localhost:9"},
      {"<MDBConnection>/abs/pub.db</MDBConnection>", "", L"/abs/pub.db", L"", L"", L":"},
  };
  // A relative database path is expected as a full path below the configuration folder, whose name
  // is known only at run time.
  cases[2].mdb = sToWString(msDir) + L"/db/pub.db";
  for (const SCase& c : cases) {
    WriteSettings(c.database, c.output);
    // The "x" shows that the function clears the connections it does not choose.
    std::wstring mdb = L"x", db2 = L"x", sql = L"x", dtd, web;
    EXPECT_TRUE(oGetDBMainConn(mdb, db2, sql, &dtd, &web)) << c.database;
    EXPECT_EQ(mdb, c.mdb) << c.database;
    EXPECT_EQ(db2, c.db2) << c.database;
    EXPECT_EQ(sql, c.sql) << c.database;
    EXPECT_EQ(web, c.web) << c.database;
    EXPECT_EQ(dtd, L"/opt/dtd");
  }
  // The computer's own name is the local machine too.
  WriteSettings("<MDBConnection>a.db</MDBConnection>",
                "<WebServer>%ZERAN_TEST_HOST%</WebServer><WebPort>7</WebPort>");
  // The file holds only the placeholder, so the variable must be set by the time of the call. Its
  // upper case value comes back as lower case localhost.
  setenv("ZERAN_TEST_HOST", "LOCALHOST", 1);
  std::wstring mdb, db2, sql, web;
  EXPECT_TRUE(oGetDBMainConn(mdb, db2, sql, nullptr, &web));
  unsetenv("ZERAN_TEST_HOST");
  EXPECT_EQ(web, L"localhost:7");
}

TEST_F(HostFunctions, DatabaseSettingsFailures) {
  CRecordingListener recorder;
  std::wstring mdb, db2, sql;
  // No publish.xml exists yet. The message goes to the console and names the lookup paths, and the
  // listener must stay empty.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(oGetDBMainConn(mdb, db2, sql));
  std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("ERROR: Configuration Error\nCould not find Publish.xml\nLookup Path 1: " + msDir +
                         "/publish.xml\nLookup Path 2: "),
            std::string::npos)
      << console;
  EXPECT_TRUE(recorder.mvEvents.empty());

  // The elements are not closed, so parsing fails. Both functions run within one capture, and each
  // is recognised by its own wording.
  Write("publish.xml", "<Quirevo><Database>");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(oGetDBMainConn(mdb, db2, sql));
  EXPECT_FALSE(uGetWebServerPort());
  console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("ERROR: Could not parse '" + msDir + "/publish.xml'\n"), std::string::npos) << console;
  EXPECT_NE(console.find("ERROR: parsing " + msDir + "/publish.xml\n"), std::string::npos) << console;

  // This file parses but names no database. The single event also confirms that the parse failures
  // above sent none to the listener.
  WriteSettings("<MDBConnection></MDBConnection>", "");
  EXPECT_FALSE(oGetDBMainConn(mdb, db2, sql));
  ASSERT_EQ(recorder.mvEvents.size(), 1u);
  EXPECT_EQ(recorder.mvEvents[0].eType, MSG_ERROR);
  EXPECT_EQ(recorder.mvEvents[0].sText,
            L"DLLPubInterface::oGetDBMainConn: Configuration error: Could not determine database type (e.g. Access, "
            L"DB2, SQL Server, etc.).");
}

TEST_F(HostFunctions, WebPortAndGuiDefines) {
  // The port is read from the leading digits: "8080x" gives 8080, while "x1" and an empty element
  // give 0. A share that cannot be found leaves the folder empty.
  struct SCase {
    const char* output;
    DWORD port;
    std::wstring folder;
  } cases[] = {
      {"<WebPort>8080x</WebPort><OutPath>/srv/out</OutPath>", 8080, L"/srv/out"},
      {"<WebPort></WebPort>", 0, L""},
      {"<WebPort>x1</WebPort><NetShare>no-such-share</NetShare>", 0, L""},
  };
  for (const SCase& c : cases) {
    WriteSettings("", c.output);
    EXPECT_EQ(uGetWebServerPort(), c.port) << c.output;
    // Old content must be replaced, not extended: with "old" still in the list there would be 14
    // entries.
    std::vector<std::wstring> profiles = {L"old"};
    std::wstring folder = L"old";
    GetDefinesForGUI(profiles, folder);
    EXPECT_EQ(profiles.size(), 13u);
    EXPECT_EQ(folder, c.folder) << c.output;
  }
  // Without settings the profile list is still complete and the folder is emptied.
  std::filesystem::remove(msDir + "/publish.xml");
  std::vector<std::wstring> profiles;
  std::wstring folder = L"old";
  testing::internal::CaptureStdout();
  GetDefinesForGUI(profiles, folder);
  testing::internal::GetCapturedStdout();
  // Must stop the test on a wrong size, since the lines below index up to 12.
  ASSERT_EQ(profiles.size(), 13u);
  EXPECT_EQ(profiles[0], L"AUTO");
  EXPECT_EQ(profiles[1], L"NONE");
  EXPECT_EQ(profiles[12], L"QOR_MUROK");
  EXPECT_EQ(folder, L"");
}

TEST_F(HostFunctions, JobCheck) {
  const char* parts = "<publishParts><Part/><Part/><Part/></publishParts>";
  // The count starts at 5 and changes only if a part job has a readable parts file, where the
  // three Part elements give 3. A release job is usable without that file; a part job is not.
  struct SCase {
    const char* pubInfo;  // null: none
    const char* partsFile;
    bool usable;
    DWORD parts;
  } cases[] = {
      {nullptr, nullptr, false, 5},
      {"<publish type=\"release\"/>", nullptr, true, 5},
      {"<publish type=\"part\"/>", parts, true, 3},
      {"<publish type=\"part\"/>", nullptr, false, 5},
      {"<publish type=\"part\"/>", "<publishParts>", false, 5},
      {"<publish type=", nullptr, false, 5},
  };
  for (const SCase& c : cases) {
    const std::string job = msDir + "/job";
    // Each case needs a fresh folder, or the fourth would find the parts file that the third one
    // wrote.
    std::filesystem::remove_all(job);
    Write("job/__Work/XML/a.xml", "<a/>");
    Write("job/Log_1.xml", "<log/>");
    Write("job/Log.xml", "<log/>");
    if (c.pubInfo) Write("job/PubInfo.xml", c.pubInfo);
    if (c.partsFile) Write("job/PubInfo_Parts.xml", c.partsFile);
    DWORD count = 5;
    EXPECT_EQ(oCheckPubInfo(sToWString(job), count), c.usable) << (c.pubInfo ? c.pubInfo : "none");
    EXPECT_EQ(count, c.parts) << (c.pubInfo ? c.pubInfo : "none");
    // Clearing is expected in unusable jobs too: __Work itself stays but is emptied, and Log_1.xml
    // goes while Log.xml is kept.
    EXPECT_TRUE(std::filesystem::is_directory(job + "/__Work"));
    EXPECT_TRUE(std::filesystem::is_empty(job + "/__Work"));
    EXPECT_FALSE(std::filesystem::exists(job + "/Log_1.xml"));
    EXPECT_TRUE(std::filesystem::exists(job + "/Log.xml"));
  }
}

TEST_F(HostFunctions, PublisherName) {
  // The checker name needs both the KORLA environment and the check type; a check under PUBENV_GUI
  // keeps the general name.
  struct SCase {
    ePubEnviron env;
    eCreation kind;
    const wchar_t* name;
  } cases[] = {
      {PUBENV_ZERAN, CREA_NEW, L"Veltrona\u00AE Quirevo"},
      {PUBENV_KORLA, CREA_NEW, L"KORLA Quirevo"},
      {PUBENV_KORLA, CREA_CHECK, L"KORLAPubChecker"},
      {PUBENV_GUI, CREA_CHECK, L"Veltrona\u00AE Quirevo"},
  };
  for (const SCase& c : cases) {
    SPublish job;
    job.eEnviron = c.env;
    job.eType = c.kind;
    EXPECT_EQ(sGetPublisherName(job), c.name);
  }
}
}  // namespace
