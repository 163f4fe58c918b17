// The system probes through Test elements, with fakes for the rights, the
// screen, the network, processes and services, and real sockets for ports.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "conditions/conditions.h"
#include "description/description.h"
#include "entry/command_line.h"
#include "probes/detect.h"
#include "registry/registry_fixture.h"
#include "vars/vars.h"
#include "xml/document.h"

namespace {
class ProbesTest : public RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    // The table is filled for each test and emptied in TearDown, so no suite depends on what
    // another one left in it.
    RegisterSystemProbes();
    CreateSetupVarStore();
    SSystemFacts& facts = rSystemFacts();
    // The functions read the members when they are called, so a test can change a fact between two
    // probes. They hold a pointer to this fixture, which is why TearDown resets them before the
    // fixture goes.
    facts.isAdmin = [this] { return moAdmin; };
    facts.screenDpiX = [this] { return miDpi; };
    facts.networkUp = [this] { return moNetwork; };
    // A pattern that no test has set gets a new entry with 0, meaning no such process.
    facts.countProcesses = [this](const std::string& pattern) { return mProcesses[pattern]; };
    facts.serviceExists = [this](const std::string& unit) { return mServices.count(unit) > 0; };
    facts.serviceRunning = [this](const std::string& unit) { return mServices.count(unit) && mServices[unit]; };
    // An unknown unit fails and is not added, thanks to the count before the assignment. For a
    // known one moStartable becomes both its running state and the answer: with false the service
    // stays stopped and the start has failed.
    facts.startService = [this](const std::string& unit) { return mServices.count(unit) && (mServices[unit] = moStartable); };
  }
  void TearDown() override {
    ResetSystemFacts();
    SystemProbeTable().clear();
    RegistryFixture::TearDown();
  }
  // The probe of a Test element with one attribute; the ids it reported.
  bool oProbe(const std::string& name, const std::string& text, std::vector<DWORD>* reported = nullptr) {
    // Ids from an earlier probe would otherwise be counted as this one's.
    mFrame.mvMessages.clear();
    CXmlDocument document = CXmlDocument::create();
    // The text goes into the attribute as it is, so it must not hold an apostrophe, an ampersand
    // or a less-than sign.
    EXPECT_TRUE(document.loadXMLUtf8("<Test " + name + "='" + text + "'/>"));
    const bool holds = oCheckTestElement(document.documentElement());
    if (reported) *reported = vReported();
    return holds;
  }
  static std::string sVar(const std::string& name) { return sGetSetupVar(name); }

 public:  // the fakes, which the rows of a table arrange
  bool moAdmin = false, moNetwork = false, moStartable = true;
  int miDpi = 96;
  std::map<std::string, unsigned> mProcesses;
  // The key is the unit and the value says whether it runs; a unit without an entry does not
  // exist.
  std::map<std::string, bool> mServices;
};

// A listening loopback socket on a port of the system's choice.
class CListeningSocket {
 public:
  // The zeroed address asks for port 0, for which the system picks a free one; getsockname then
  // tells which. The port stays taken as long as the object lives.
  CListeningSocket() : miSocket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(miSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(miSocket, 1);
    getsockname(miSocket, reinterpret_cast<sockaddr*>(&address), &length);
    miPort = ntohs(address.sin_port);
  }
  ~CListeningSocket() { close(miSocket); }
  int miSocket, miPort;
};
}  // namespace

TEST_F(ProbesTest, TableHoldsEveryProbe) {
  const char* names[] = {"AccessODBC", "AcroRead",  "Admin",   "Apache",  "DB2",         "DB2Service",
                         "DotNet",     "FileContentExpr", "FilesInUse", "FindFreePorts", "IndexServer",
                         "IsOtherSetupRunning", "MSSQLServer", "Platform", "SQLServer", "SQLServerAuthMode",
                         "Setup", "SetupType", "SmallFont", "SpaceUpdate", "TCPIP", "TomcatVX", "TomcatVXUsed",
                         "WinSearch"};
  for (const char* name : names) EXPECT_TRUE(SystemProbeTable().count(name)) << name;
  // The names above find a missing probe, the size finds one that was added without being listed
  // here.
  EXPECT_EQ(SystemProbeTable().size(), std::size(names));
}

TEST_F(ProbesTest, FactsOfTheComputer) {
  struct SRow {
    const char* pcName;
    const char* pcText;
    std::function<void(ProbesTest&)> arrange;
    bool oHolds;
    std::vector<DWORD> vReported;
  };
  // A fact's plain row comes before the row that changes it, as Admin without rights, reporting
  // 40044, before Admin with them. Names are compared by case: Platform holds for NT but not for
  // nt. A failing probe need not report, as the empty FileContentExpr shows.
  const SRow rows[] = {
      {"Admin", "", [](ProbesTest&) {}, false, {40044}},
      {"Admin", "", [](ProbesTest& t) { t.moAdmin = true; }, true, {}},
      {"SmallFont", "", [](ProbesTest&) {}, true, {}},
      {"SmallFont", "", [](ProbesTest& t) { t.miDpi = 120; }, false, {40088}},
      {"TCPIP", "", [](ProbesTest&) {}, false, {40054}},
      {"TCPIP", "", [](ProbesTest& t) { t.moNetwork = true; }, true, {}},
      {"Platform", "NT", [](ProbesTest&) {}, true, {}},
      {"Platform", "NT50", [](ProbesTest&) {}, true, {}},
      {"Platform", "NotWin95", [](ProbesTest&) {}, true, {}},
      {"Platform", "9x", [](ProbesTest&) {}, false, {40060}},
      {"Platform", "nt", [](ProbesTest&) {}, false, {40060}},
      {"Setup", "", [](ProbesTest&) {}, true, {}},
      {"IsOtherSetupRunning", "", [](ProbesTest& t) { t.mProcesses["purgo"] = 1; }, false, {40086}},
      {"Apache", "", [](ProbesTest&) {}, true, {}},
      {"Apache", "", [](ProbesTest& t) { t.mProcesses["apache2"] = 2; }, false, {40007}},
      {"AcroRead", "9.0", [](ProbesTest&) {}, false, {40099}},
      {"DotNet", "4.8", [](ProbesTest&) {}, false, {40117}},
      {"IndexServer", "", [](ProbesTest&) {}, false, {40047}},
      {"DB2", "11.1", [](ProbesTest&) {}, false, {40046}},
      {"DB2Service", "", [](ProbesTest&) {}, false, {40114}},
      {"DB2Service", "", [](ProbesTest& t) { t.mServices["db2fmcd"] = false; }, true, {}},
      {"MSSQLServer", "", [](ProbesTest&) {}, false, {40040}},
      {"SQLServerAuthMode", "SQL", [](ProbesTest&) {}, false, {40000}},
      {"AccessODBC", "", [](ProbesTest&) {}, false, {40049}},
      {"WinSearch", "", [](ProbesTest&) {}, true, {}},
      {"TomcatVX", "", [](ProbesTest&) {}, true, {}},
      {"TomcatVXUsed", "", [](ProbesTest&) {}, true, {}},
      {"FilesInUse", "", [](ProbesTest&) {}, true, {}},
      {"SpaceUpdate", "", [](ProbesTest&) {}, true, {}},
      // The value of a missing file is " -> " and its path: not empty.
      {"FileContentExpr", "", [](ProbesTest&) {}, false, {}},
      {"FileContentExpr", "/none?trim", [](ProbesTest&) {}, true, {}},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(std::string(row.pcName) + "=" + row.pcText);
    // Gives the row a new variable store, registry and probe table. The fakes' members are not
    // reset by this: once a row has set moAdmin or added a process, the later rows see it too, so
    // a new row has to go in the right place.
    TearDown();
    SetUp();
    // In a silent run a failure is reported as an id, which the table can compare, instead of
    // opening a box.
    SetSilent(true);
    row.arrange(*this);
    std::vector<DWORD> reported;
    EXPECT_EQ(oProbe(row.pcName, row.pcText, &reported), row.oHolds);
    EXPECT_EQ(reported, row.vReported);
  }
  // These probes hold in either case and put their finding into a variable. They run again here
  // because each row of the table began with an empty store.
  for (const char* probe : {"TomcatVX", "FilesInUse", "WinSearch"}) EXPECT_TRUE(oProbe(probe, ""));
  EXPECT_EQ(sVar("TomcatVX"), "No");
  EXPECT_EQ(sVar("TomcatPath"), "");
  EXPECT_EQ(sVar("FilesInUse"), "No");
  EXPECT_EQ(sVar("WinSearch"), "No");
}

TEST_F(ProbesTest, AnotherSetupAsksToRetry) {
  // This test is not silent, so the same finding that gives 40086 in the table above opens a box
  // and reports no id.
  mProcesses["zeran-setup"] = 1;
  CBoxRecorder boxes;  // answers OK: neither Retry
  std::vector<DWORD> reported;
  EXPECT_FALSE(oProbe("Setup", "", &reported));
  EXPECT_TRUE(reported.empty());
  EXPECT_NE(CBoxRecorder::gsText.find(L"already running"), std::wstring::npos);
  EXPECT_EQ(CBoxRecorder::guStyle, 0x45u);  // information, Retry and Cancel
  mProcesses.clear();
  EXPECT_TRUE(oProbe("IsOtherSetupRunning", ""));
}

TEST_F(ProbesTest, VersionsFromTheStoreAndTheSystem) {
  const std::string ndp = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full";
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, ndp.c_str()));
  // The number in Release decides, for example 528209 for 4.8. The last entry, 461808, stays in
  // the registry and makes the following probe fail, since 4.7.2 is below the wanted 4.8.
  for (const auto& [release, version] : {std::pair{528209u, "4.8"}, {533510u, "4.8.1"}, {461808u, "4.7.2"}}) {
    ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, ndp.c_str(), "Release", DWORD{release}));
    EXPECT_EQ(sGetDotNetVersion(), version);
  }
  EXPECT_FALSE(oProbe("DotNet", "4.8"));
  // 500000 is not turned into a version of its own; the answer then comes from Version, cut to its
  // first two parts, 4.0 from 4.0.30319.
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, ndp.c_str(), "Release", DWORD{500000}));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, ndp.c_str(), "Version", std::string("4.0.30319")));
  EXPECT_EQ(sGetDotNetVersion(), "4.0");
  for (const char* key : {"SOFTWARE\\Adobe\\Acrobat Reader\\11.0", "SOFTWARE\\Adobe\\Acrobat Reader\\DC"})
    ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, key));
  // The key DC has no number and counts as 15.0, so it wins over 11.0 and also meets the wanted
  // 11.
  EXPECT_EQ(sGetAcrobatVersion(), "15.0");
  EXPECT_TRUE(oProbe("AcroRead", "11"));
  // The version comes from the folder's name, the file itself is empty. 11.5 meets a wanted 11.1
  // but not 12.
  WriteSystem("/opt/ibm/db2/V11.5/bin/db2", "");
  EXPECT_TRUE(oProbe("DB2", "11.1"));
  EXPECT_EQ(sVar("DB2Version"), "11.5");
  std::vector<DWORD> reported;
  EXPECT_FALSE(oProbe("DB2", "12", &reported));
  // An installed DB2 that is too old has its own id; a missing one gives 40046 in the table of
  // facts.
  EXPECT_EQ(reported, std::vector<DWORD>{40048});
}

TEST_F(ProbesTest, SqlServerOnThisSystem) {
  WriteSystem("/opt/mssql/bin/sqlservr", "");
  // The server is installed but stopped, so the probe tries to start it. The steps that follow
  // remove one obstacle at a time: first the start fails, then it works but sqlcmd is missing,
  // then all is there.
  mServices["mssql-server"] = false;
  moStartable = false;
  std::vector<DWORD> reported;
  EXPECT_FALSE(oProbe("SQLServer", "", &reported));
  EXPECT_EQ(reported, std::vector<DWORD>{40003});
  moStartable = true;
  EXPECT_FALSE(oProbe("SQLServer", "", &reported));
  EXPECT_EQ(reported, std::vector<DWORD>{40041});
  WriteSystem("/opt/mssql-tools18/bin/sqlcmd", "");
  // The sample file needs the right to be executed before it can pass as a program.
  std::filesystem::permissions(sRoot() + "/opt/mssql-tools18/bin/sqlcmd", std::filesystem::perms::owner_all);
  EXPECT_TRUE(oProbe("MSSQLServer", ""));
  EXPECT_EQ(sVar("MSSQLPath"), "/opt/mssql-tools18/bin");
  EXPECT_EQ(sVar("MSSQLInstance"), "LOCALHOST");
  EXPECT_EQ(sVar("MSSQLService"), "mssql-server");
  // Without a login mode to read, the probe warns and holds.
  EXPECT_TRUE(oProbe("SQLServerAuthMode", "WINDOWS", &reported));
  EXPECT_EQ(reported, std::vector<DWORD>{40158});
  // The default instance is read under its own key.
  const std::string base = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\";
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, (base + "Instance Names\\SQL").c_str()));
  // The login mode is found in two steps: Instance Names gives the key of the instance, here
  // MSSQL16.MSSQLSERVER for MSSQLSERVER, and LoginMode is read below that key. LOCALHOST stands
  // for this default instance.
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, (base + "Instance Names\\SQL").c_str(), "MSSQLSERVER", std::string("MSSQL16.MSSQLSERVER")));
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, (base + "MSSQL16.MSSQLSERVER\\MSSQLServer").c_str()));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, (base + "MSSQL16.MSSQLSERVER\\MSSQLServer").c_str(), "LoginMode", DWORD{2}));
  EXPECT_EQ(iGetSqlLoginMode("LOCALHOST"), 2);
  // An instance that the registry does not name gives 0, the answer for an unknown mode.
  EXPECT_EQ(iGetSqlLoginMode("server2\\SQLEXPRESS"), 0);
  // Mode 2 allows both kinds of login, so Mixed holds and Windows fails with 40157.
  EXPECT_TRUE(oProbe("SQLServerAuthMode", "Mixed"));
  EXPECT_FALSE(oProbe("SQLServerAuthMode", "Windows", &reported));
  EXPECT_EQ(reported, std::vector<DWORD>{40157});
}

TEST_F(ProbesTest, SetupTypeByInstallationState) {
  struct SRow {
    eInstState eState;
    bool oHolds;
    const char* pcType;
    std::vector<DWORD> vReported;
  };
  // A missing log is treated like a new installation. The refused update and the newer version
  // each report an id, while the state None fails without one.
  const SRow rows[] = {{eInstState::Install, true, "Inst", {}},          {eInstState::Installed, true, "UnInst", {}},
                       {eInstState::Update, true, "Update", {}},         {eInstState::Patch, true, "Patch", {}},
                       {eInstState::UpdateRefused, false, "", {40097}},  {eInstState::NewerInstalled, false, "", {40016}},
                       {eInstState::LogMissing, true, "Inst", {}},       {eInstState::None, false, "", {}}};
  SetSilent(true);
  for (const SRow& row : rows) {
    // Without this a failing row, which must leave the variable empty, would show the type of the
    // row before.
    pGetSetupVars()->SetVar("SetupType", "", false, false);
    SetInstState(row.eState);
    std::vector<DWORD> reported;
    EXPECT_EQ(oProbe("SetupType", "", &reported), row.oHolds) << static_cast<int>(row.eState);
    EXPECT_EQ(sVar("SetupType"), row.pcType) << static_cast<int>(row.eState);
    EXPECT_EQ(reported, row.vReported) << static_cast<int>(row.eState);
  }
}

TEST_F(ProbesTest, PortsInUseAndFreePorts) {
  CListeningSocket taken;
  // The ports are read from the system, so the listening socket above must turn up among them.
  std::set<int> used;
  ASSERT_TRUE(oGetUsedTcpPorts(used));
  EXPECT_TRUE(used.count(taken.miPort));
  EXPECT_FALSE(oIsPortFree(taken.miPort));
  std::set<int> picked;
  ASSERT_TRUE(oPickFreePorts(picked, 40, false));
  EXPECT_EQ(picked.size(), 40u);
  // A picked port must be unused, outside the list of reserved ones and not below 8001.
  for (int port : picked) {
    EXPECT_FALSE(used.count(port)) << port;
    for (int reserved : {8007, 8009, 8080, 8181, 8282, 8290, 8443, 8484, 8585, 8686, 8787, 8888, 8989})
      EXPECT_NE(port, reserved);
    EXPECT_GE(port, 8001);
  }
  // 8080 is on the reserved list above, but a port that is already in the set on entry is kept.
  std::set<int> kept = {8080};
  ASSERT_TRUE(oPickFreePorts(kept, 2, false));
  EXPECT_TRUE(kept.count(8080));
  // The probe's number is the count of ports it stores, as FreePort1, FreePort2 and so on.
  EXPECT_TRUE(oProbe("FindFreePorts", "2"));
  EXPECT_FALSE(sVar("FreePort2").empty());
  EXPECT_NE(sVar("FreePort1"), std::to_string(taken.miPort));
  // An address needs exactly four numbers with nothing around them. A leading zero is accepted, as
  // in 010, but not a value above 255, an empty part or a sign.
  const std::pair<const char*, bool> addresses[] = {
      {"192.168.0.1", true}, {"010.0.0.255", true}, {"256.1.1.1", false}, {"1.2.3", false}, {"1.2.3.4.5", false},
      {"1.2.3.4.", false},   {"1..2.3", false},     {"255.255.255.2555", false}, {"+1.2.3.4", false}, {"", false}};
  for (const auto& [text, valid] : addresses) EXPECT_EQ(oIsValidIPv4(text), valid) << text;
}

TEST_F(ProbesTest, FoldersAndDisks) {
  std::string folder;
  // Without a registry value the answer is /opt; the 32-bit folder below comes from the value
  // written under WOW6432Node.
  EXPECT_TRUE(oGetProgramFilesDir(folder));
  EXPECT_EQ(folder, "/opt");
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion"));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion",
                           "ProgramFilesDir", std::string("/opt/x86")));
  EXPECT_TRUE(oGetProgramFilesDir32(folder));
  EXPECT_EQ(folder, "/opt/x86");
  // These two have no counterpart here: one returns false, the other a length of 0.
  EXPECT_FALSE(oGetCommonFilesDir(folder));
  EXPECT_EQ(uGetWindowsDir(folder), 0u);
  WriteSystem("/srv/existing/keep.txt", "k");
  const auto before = mTree();
  // The answer comes from really creating the folders and removing them again. New and Sub must
  // vanish, while the existing folder and its file stay.
  EXPECT_TRUE(oCanCreateFolder("/srv/existing/New/Sub"));
  EXPECT_TRUE(oCanCreateFolder("/var/New"));
  EXPECT_EQ(mTree(), before);  // only what it created is gone
  WriteSystem("/srv/file", "f");
  // A file stands where a folder would be needed, and it must survive the attempt.
  EXPECT_FALSE(oCanCreateFolder("/srv/file/Sub"));
  EXPECT_FALSE(oCanCreateFolder("relative/path"));
  EXPECT_TRUE(std::filesystem::exists(sRoot() + "/srv/file"));
  const auto free = GetDiskFreeMB({{"/", 0}, {sRoot() + "/no-such-mount", 0}});
  EXPECT_GT(free.at("/"), 0);
  // -1 tells a path that cannot be queried from a full disk, which would give 0.
  EXPECT_EQ(free.at(sRoot() + "/no-such-mount"), -1);
}

TEST_F(ProbesTest, AppPathFromThePathAndDesktopEntries) {
  WriteSystem("/usr/bin/viewer", "");
  std::filesystem::permissions(sRoot() + "/usr/bin/viewer", std::filesystem::perms::owner_all);
  WriteSystem("/usr/share/applications/browse.desktop", "[Desktop Entry]\nExec=/opt/b/browse %u\n");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  // With a single folder in PATH the programs of the real computer cannot change the result. The
  // files lie below the temporary root, yet the expected paths come without it.
  setenv("PATH", "/usr/bin", 1);
  // The ending .exe is dropped before the search.
  EXPECT_EQ(sGetAppPath("viewer.exe"), "/usr/bin/viewer");
  // Not in PATH, so the answer comes from the Exec line of the desktop entry, without its %u.
  EXPECT_EQ(sGetAppPath("browse"), "/opt/b/browse");
  EXPECT_EQ(sGetAppPath("none"), "");
  setenv("PATH", path.c_str(), 1);
}
