#include "quillon/server/diagnosis.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fundel/registry.h"
#include "server_test_support.h"

extern char** environ;

namespace server_test {
namespace {

namespace fs = std::filesystem;

TEST(Diagnosis, TheLookedUpNameIsTheFirstNameLineWithoutTheDomain) {
  struct SCase {
    std::string sOutput;
    std::string sDomain;
    std::string sName;
  };
  const SCase cases[] = {
      {"Server: dns\nAddress: 10.0.0.1\n\nName:   srv01.corp.example\nAddress: 10.1.1.1\n", "CORP.EXAMPLE", "srv01"},
      {"Name:\tsrv01.corp.example  \r\nName: other\n", "", "srv01.corp.example"},
      {"Server: dns\n*** no answer\n", "corp.example", "host-a"},
      {"name: lower case is no name line\n", "", "host-a"},
      {"Name:", "", ""},
      {"Name: corp.example\n", "corp.example", "corp.example"},
  };
  for (const SCase& c : cases) EXPECT_EQ(sLookedUpName(c.sOutput, "host-a", c.sDomain), c.sName) << c.sOutput;
}

// A folder of fake programs put first on PATH while it lives.
class CFakePrograms {
 public:
  CFakePrograms() : msOldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (mFolder.rPath().string() + ":" + msOldPath).c_str(), 1);
  }
  ~CFakePrograms() { setenv("PATH", msOldPath.c_str(), 1); }
  void Add(const std::string& name, const std::string& script) {
    const fs::path path = mFolder.rPath() / name;
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    chmod(path.c_str(), 0700);
  }
  fs::path Output() const { return mFolder.rPath() / "out.txt"; }

 private:
  devtest::CTempFolder mFolder;
  std::string msOldPath;
};

std::size_t uDiagnosisFolders() {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    if (entry.path().filename().string().rfind("zeran-diag-", 0) == 0) ++count;
  return count;
}

TEST(Diagnosis, RunHiddenStartsWaitsAndKills) {
  CFakePrograms fake;
  fake.Add("say", "echo \"$1\" \"$2\"");
  fake.Add("linger", "sleep 5");
  EXPECT_TRUE(oRunHidden("say", {"a b;", "$(x)"}, 5000, fake.Output().string()));
  std::string line;
  std::getline(std::ifstream(fake.Output()), line);
  EXPECT_EQ(line, "a b; $(x)");
  EXPECT_FALSE(oRunHidden("no-such-program-here", {}, 5000, fake.Output().string()));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(oRunHidden("linger", {}, 100, fake.Output().string()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_TRUE(oRunHidden("linger", {}, kWaitForever, fake.Output().string()));
  EXPECT_FALSE(oKillProcess(0));
}

TEST(Diagnosis, TheDirectoryUnitIsFoundThroughTheLookupAndTheQuery) {
  CFakePrograms fake;
  setenv("USERDNSDOMAIN", "corp.example", 1);
  fake.Add("nslookup", "echo 'Server: dns'; echo \"Name:    $1.CORP.example\"");
  fake.Add("dsquery", "[ \"$1 $2 $3\" = 'computer -name srv01' ] && echo '\"CN=SRV01,OU=Servers,OU=Zone,DC=corp\"'");
  const std::size_t before = uDiagnosisFolders();
  struct SCase {
    const char* pcHost;
    const char* pcUnit;
    bool oFound;
  };
  const SCase cases[] = {
      {"srv01", "ou=servers,ou=zone,dc=corp", true},
      {"srv01", "OU=SERVERS,OU=Other,DC=corp", false},
      {"srv02", "OU=SERVERS,OU=Zone,DC=corp", false},
      {"srv01 x", "OU=SERVERS", false},
      {"srv01;rm", "OU=SERVERS", false},
  };
  for (const SCase& c : cases) EXPECT_EQ(oIsServerInDirectoryUnit(c.pcHost, c.pcUnit), c.oFound) << c.pcHost;
  EXPECT_EQ(uDiagnosisFolders(), before);
  unsetenv("USERDNSDOMAIN");
}

TEST(Diagnosis, WithoutTheTunnelOrTheSettingNothingIsShown) {
  CShownBoxes shown;
  SetDiagnosisSettings("a.example,b.example", "");
  EXPECT_FALSE(DiagnoseCallFailed(1727, "srv01"));
  SetDiagnosisSettings("a.example,b.example", "OU=SERVERS,DC=corp");
  EXPECT_FALSE(DiagnoseCallFailed(1722, "srv01"));
  EXPECT_FALSE(DiagnoseCallFailed(1727, "srv01"));  // no tunnel process runs here
  EXPECT_TRUE(shown.rvShown().empty());
  SetDiagnosisSettings("", "");
}

// A process with the tunnel's caption while it lives.
class CTunnelProcess {
 public:
  CTunnelProcess() {
    const fs::path program = mFolder.rPath() / "ZSATunnel.exe";
    fs::copy_file("/bin/sleep", program);
    std::string path = program.string(), seconds = "30";
    char* argv[] = {path.data(), seconds.data(), nullptr};
    EXPECT_EQ(posix_spawn(&miPid, path.c_str(), nullptr, nullptr, argv, environ), 0);
  }
  ~CTunnelProcess() {
    kill(miPid, SIGKILL);
    waitpid(miPid, nullptr, 0);
  }

 private:
  devtest::CTempFolder mFolder;
  pid_t miPid = -1;
};

constexpr const char* kTcpipKey = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";

TEST(Diagnosis, TheTunnelIsActiveWithAnotherSearchListAndItsProcess) {
  SetDiagnosisSettings("a.example,b.example", "OU=SERVERS,DC=corp");
  oDelRegValue(HKEY_LOCAL_MACHINE, kTcpipKey, "SearchList");
  EXPECT_FALSE(oIsRemoteTunnelActive()) << "no tunnel process";
  {
    CTunnelProcess tunnel;
    ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, kTcpipKey));
    EXPECT_TRUE(oIsRemoteTunnelActive()) << "a missing list counts as different";
    ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, kTcpipKey, "SearchList", std::string("a.example,b.example")));
    EXPECT_FALSE(oIsRemoteTunnelActive()) << "the internal list";
    ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, kTcpipKey, "SearchList", std::string("home.example")));
    EXPECT_TRUE(oIsRemoteTunnelActive());

    CFakePrograms fake;
    fake.Add("nslookup", "echo \"Name: $1\"");
    fake.Add("dsquery", "echo 'CN=SRV01,OU=SERVERS,DC=corp'");
    CShownBoxes shown;
    EXPECT_TRUE(DiagnoseCallFailed(1727, "srv01"));
    ASSERT_EQ(shown.rvShown().size(), 1u);
    EXPECT_EQ(shown.rvShown()[0].sText,
              L"+++ Hinweis +++\nDer Zielserver \"srv01\" befindet sich in der Vardex Zone, w\u00e4hrend auf Ihrem "
              L"Rechner die VPN-L\u00f6sung ZScaler (ZPA) aktiviert ist.\n\nGem\u00e4\u00df Sicherheits-Policy von "
              L"Veltrona ist kein Zugriff zum Zielserver m\u00f6glich.");
    EXPECT_EQ(shown.rvShown()[0].uStyle & 0xF0, MB_ICONWARNING);
  }
  oDelRegValue(HKEY_LOCAL_MACHINE, kTcpipKey, "SearchList");
  SetDiagnosisSettings("", "");
}

}  // namespace
}  // namespace server_test
