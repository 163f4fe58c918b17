// Certificates read back with the openssl program, the trust store, the port
// file, and requests against a loopback HTTP server of the test.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "entry/command_line.h"
#include "run_fixture.h"
#include "text/system.h"
#include "text/text.h"
#include "tls/tls.h"
#include "vars/vars.h"

namespace {

// The output of a shell line of the test (fixed texts and the test's paths).
std::string sOutputOf(const std::string& line) {
  std::string out;
  if (std::FILE* pipe = popen((line + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Answers every request with status 200 and the body, until destroyed.
class CLoopbackServer {
 public:
  explicit CLoopbackServer(std::string body) : msBody(std::move(body)) {
    miSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(miSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(miSocket, reinterpret_cast<sockaddr*>(&address), &length);
    miPort = ntohs(address.sin_port);
    listen(miSocket, 8);
    mThread = std::thread([this] { Serve(); });
  }
  ~CLoopbackServer() {
    moStop = true;
    shutdown(miSocket, SHUT_RDWR);
    close(miSocket);
    mThread.join();
  }
  std::string sUrl() const { return "http://127.0.0.1:" + std::to_string(miPort) + "/status"; }

 private:
  void Serve() {
    while (!moStop) {
      const int client = accept(miSocket, nullptr, nullptr);
      if (client < 0) return;
      char request[4096];
      (void)recv(client, request, sizeof request, 0);
      const std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(msBody.size()) +
                                 "\r\nContent-Type: text/plain\r\n\r\n" + msBody;
      (void)send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(client);
    }
  }
  std::string msBody;
  int miSocket = -1;
  int miPort = 0;
  std::atomic<bool> moStop{false};
  std::thread mThread;
};

// A port on which nothing listens.
std::string sClosedUrl() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

class TlsCommands : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    SetSilent(true);
    oOpenTempInstLog();
  }
  void TearDown() override {
    CloseInstLogs();
    SetSilent(false);
    RunFixture::TearDown();
  }
  static std::string sLog() {
    CloseInstLogs();
    return sReadAll(pcGetTempLogPath());
  }
};

TEST_F(TlsCommands, CertificateKeyAndKeyStoreReadBackWithOpenssl) {
  ASSERT_TRUE(oCreateSelfSignedCert("/etc/zeran/server.pem", "/etc/zeran/server.p12", ""));
  const std::string cert = sOnDisk("/etc/zeran/server.pem"), key = cert + ".key";
  const std::string store = sOnDisk("/etc/zeran/server.p12"), password = store + ".password";
  const std::string text = sOutputOf("openssl x509 -in '" + cert + "' -noout -text");
  EXPECT_NE(text.find("Subject: CN = " + sToLowerCopy(sGetComputerNameDns())), std::string::npos) << text;
  EXPECT_NE(text.find("DNS:localhost, DNS:loopback, DNS:" + sToLowerCopy(sGetComputerName())), std::string::npos);
  EXPECT_NE(text.find("IP Address:127.0.0.1"), std::string::npos);
  EXPECT_NE(text.find("CA:FALSE"), std::string::npos);
  EXPECT_NE(text.find("Digital Signature, Key Encipherment"), std::string::npos);
  EXPECT_NE(text.find("TLS Web Server Authentication"), std::string::npos);
  EXPECT_NE(text.find("Public-Key: (2048 bit)"), std::string::npos);
  EXPECT_NE(text.find("sha256WithRSAEncryption"), std::string::npos);
  EXPECT_EQ(sOutputOf("openssl x509 -in '" + cert + "' -noout -pubkey"),
            sOutputOf("openssl pkey -in '" + key + "' -pubout"));
  EXPECT_EQ(uModeOf(key), 0600u);
  EXPECT_EQ(uModeOf(password), 0600u);
  EXPECT_EQ(sReadAll(password).size(), 64u);
  EXPECT_NE(sReadAll(password), "plumvore");
  const std::string bundle =
      sOutputOf("openssl pkcs12 -in '" + store + "' -passin 'file:" + password + "' -nodes -info");
  EXPECT_NE(bundle.find("BEGIN PRIVATE KEY"), std::string::npos) << bundle;
  EXPECT_NE(bundle.find("BEGIN CERTIFICATE"), std::string::npos);
  const std::string log = sLog();
  for (const char* file : {"/etc/zeran/server.pem", "/etc/zeran/server.pem.key", "/etc/zeran/server.p12",
                           "/etc/zeran/server.p12.password"})
    EXPECT_NE(log.find(std::string("<Cmd>File \"") + file + "\"</Cmd>"), std::string::npos) << file;
}

TEST_F(TlsCommands, TwoCertificatesInOneSecondHaveTheirOwnSerials) {
  ASSERT_TRUE(oCreateSelfSignedCert("/c/a.pem", "", ""));
  ASSERT_TRUE(oCreateSelfSignedCert("/c/b.pem", "", ""));
  ASSERT_TRUE(oCreateSelfSignedCert("/c/b.pem", "", ""));  // an existing file is written anew
  const auto serial = [&](const char* file) { return sOutputOf("openssl x509 -noout -serial -in " + sOnDisk(file)); };
  EXPECT_NE(serial("/c/a.pem"), serial("/c/b.pem"));
  EXPECT_EQ(serial("/c/a.pem").size(), std::string("serial=\n").size() + 32);
  EXPECT_FALSE(std::filesystem::exists(sOnDisk("/c/b.pem.p12")));
  EXPECT_FALSE(oCreateSelfSignedCert("", "", ""));
  EXPECT_EQ(vReported(), std::vector<DWORD>{40001});
}

TEST_F(TlsCommands, TrustStoreImportAndRemovalByExactSubject) {
  ASSERT_TRUE(oCreateSelfSignedCert("/c/a.pem", "", ""));
  const std::string subject = sCertificateSubject(sOnDisk("/c/a.pem"));
  ASSERT_EQ(subject, "CN=" + sToLowerCopy(sGetComputerNameDns()));
  ASSERT_TRUE(oWinCertStoreImport("/c/a.pem"));
  const std::string thumb = sOutputOf("openssl x509 -noout -fingerprint -sha1 -in " + sOnDisk("/c/a.pem"));
  std::string hex;
  for (char c : thumb.substr(thumb.find('=') + 1))
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += static_cast<char>(std::tolower(c));
  const std::string stored = sTrustStoreFolder() + "/zeran-" + hex + ".crt";
  EXPECT_TRUE(std::filesystem::exists(stored));
  EXPECT_NE(sLog().find("<Cmd>WinCertStoreRemove \"" + subject + "\"</Cmd>"), std::string::npos);
  EXPECT_TRUE(oWinCertStoreRemove(subject.substr(0, subject.size() - 1)));  // a prefix is no match
  EXPECT_TRUE(std::filesystem::exists(stored));
  EXPECT_TRUE(oWinCertStoreRemove(subject));
  EXPECT_FALSE(std::filesystem::exists(stored));
  EXPECT_TRUE(oWinCertStoreRemove(subject));  // gone already
  EXPECT_FALSE(oWinCertStoreImport("/c/missing.pem"));
  EXPECT_EQ(vReported(), std::vector<DWORD>{40151});
}

TEST_F(TlsCommands, PortFileHasNoLineEnd) {
  CreateSetupVarStore().SetVar("Port", "8443", false, false);
  EXPECT_FALSE(oWritePortFile("/etc/zeran/port.txt"));  // no folder: fails without a message
  EXPECT_TRUE(vReported().empty());
  std::filesystem::create_directories(sOnDisk("/etc/zeran"));
  ASSERT_TRUE(oWritePortFile("/etc/zeran/port.txt"));
  EXPECT_EQ(sReadAll(sOnDisk("/etc/zeran/port.txt")), "Port: 8443");
}

TEST_F(TlsCommands, RequestsCheckTheExpectedAnswer) {
  CLoopbackServer server("status: running");
  struct SCase {
    const char* pcExpected;
    bool oResult;
    DWORD uReport;  // 0: none
  };
  const SCase cases[] = {{"", true, 0},         {"OK: running", true, 0}, {"OK: ", true, 0},
                         {"OK: stopped", false, 40113}, {"Err: stopped", true, 0}, {"Err: ", false, 40113},
                         {"OK:", false, 40010}, {"Pass", true, 0}};
  for (const SCase& c : cases) {
    mFrame.mvMessages.clear();
    EXPECT_EQ(oSendRequest(server.sUrl(), c.pcExpected, "2000"), c.oResult) << c.pcExpected;
    EXPECT_EQ(vReported(), c.uReport ? std::vector<DWORD>{c.uReport} : std::vector<DWORD>{}) << c.pcExpected;
  }
  EXPECT_TRUE(oPing(server.sUrl(), "1000"));
}

TEST_F(TlsCommands, NoServerFailsUnlessPassIsExpected) {
  const std::string url = sClosedUrl();
  EXPECT_TRUE(oSendRequest(url, "Pass", "500"));
  EXPECT_FALSE(oSendRequest(url, "", "500"));
  EXPECT_FALSE(oPing(url, "0"));
  const std::vector<DWORD> reported = vReported();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_TRUE(reported[0] == 40118 || reported[0] == 40111) << reported[0];
  EXPECT_EQ(reported[1], 40119u);
}

TEST_F(TlsCommands, WebServerKeyInThe32BitView) {
  const std::string key = "SOFTWARE\\WOW6432Node\\Veltrona\\TomcatVX";
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, (key + "\\ZERAN").c_str()));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "Path", "/opt/tomcat"));
  std::string folder;
  EXPECT_TRUE(oGetTomcatVXPath("Veltrona", folder));
  EXPECT_EQ(folder, "/opt/tomcat");
  EXPECT_FALSE(oIsTomcatVXUsed("Veltrona"));
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, (key + "\\Other").c_str()));
  EXPECT_TRUE(oIsTomcatVXUsed("Veltrona"));
  rGetSetupInfo().sProduct = "ZERAN Server";
  EXPECT_TRUE(oIsTomcatVXSameProduct("Veltrona"));
  rGetSetupInfo().sProduct = "Quill";
  EXPECT_FALSE(oIsTomcatVXSameProduct("Veltrona"));
  EXPECT_FALSE(oGetTomcatVXPath("Nobody", folder));
}

TEST_F(TlsCommands, FreePortsFromTheInstalledWebServer) {
  CSetupVarStore& store = CreateSetupVarStore();
  store.SetVar("TomcatVX", "Yes", false, false);
  WriteSystem("/opt/TomcatVX/Tomcat/conf/server.xml",
              "<Server><Service><Connector port='8080'/><Connector port='8443'/></Service></Server>");
  EXPECT_TRUE(oFindFreePorts("2"));
  EXPECT_EQ(store.sGetVar("FreePort1"), "8080");
  EXPECT_EQ(store.sGetVar("FreePort2"), "8443");
  EXPECT_FALSE(oFindFreePorts("3"));
  EXPECT_EQ(vReported(), std::vector<DWORD>{40006});
}

}  // namespace
