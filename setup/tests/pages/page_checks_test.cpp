// The input pages' checks without widgets: the address, port and password
// rules with their messages in German and English, what each page stores,
// and ports taken by a listening socket of the test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "../install_fixture.h"
#include "pages/page_checks.h"
#include "probes/detect.h"
#include "text/system.h"
#include "text/text.h"

namespace {
class PageChecksTest : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    CreateSetupVarStore();
  }
  static void Set(const std::string& name, const std::string& value) { pGetSetupVars()->SetVar(name, value, false, false); }
  static std::string Get(const std::string& name) { return sGetSetupVar(name); }
};

// A loopback socket listening on the first free port from 8001 that is not
// reserved, so that the port pages would have offered it.
class CListeningPort {
 public:
  CListeningPort() {
    for (int port = 8001; port < 8100 && miPort == 0; ++port) {
      if (port == 8007 || port == 8009 || port == 8080 || !oIsPortFree(port)) continue;
      miSocket = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(port));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(miSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(miSocket, 1) == 0)
        miPort = port;
      else
        close(miSocket);
    }
  }
  ~CListeningPort() {
    if (miPort) close(miSocket);
  }
  int iPort() const { return miPort; }
  std::string sPort() const { return std::to_string(miPort); }

 private:
  int miSocket = -1;
  int miPort = 0;
};
}  // namespace

TEST(PageValidators, AddressNameAndPortRules) {
  struct SRow {
    const char* pcText;
    bool oLooksIPv4, oValidIPv4, oHostName, oPort, oNoBlanks;
  };
  for (const SRow& row : {
           SRow{"10.0.0.255", true, true, true, false, true},
           SRow{"10.0.0.256", true, false, true, false, true},
           SRow{"0.1.2.3", false, true, true, false, true},  // not meant as an address: a name
           SRow{"1.2.3", true, false, true, false, true},
           SRow{"db-host.example", false, false, true, false, true},
           SRow{"db_host", false, false, false, false, true},
           SRow{"a b", false, false, false, false, false},
           SRow{"", false, false, false, false, false},
           SRow{"0", false, false, true, false, true},
           SRow{"65535", false, false, true, true, true},
           SRow{"65536", false, false, true, false, true},
           SRow{"8a", false, false, true, false, true},
           SRow{"999999999999", false, false, true, false, true},
       }) {
    SCOPED_TRACE(row.pcText);
    EXPECT_EQ(oLooksLikeIPv4(row.pcText), row.oLooksIPv4);
    EXPECT_EQ(oIsValidIPv4(row.pcText), row.oValidIPv4);
    EXPECT_EQ(oIsValidHostName(row.pcText), row.oHostName);
    EXPECT_EQ(oIsValidPort(row.pcText), row.oPort);
    EXPECT_EQ(oHasNoBlanks(row.pcText), row.oNoBlanks);
  }
  EXPECT_FALSE(oHasNoBlanks("a\tb"));
}

TEST_F(PageChecksTest, DatabaseRefusalsInOrderWithTheirMessagesInBothLanguages) {
  struct SRow {
    SDatabaseInput input;
    const char* pcType;
    unsigned uId;
    const char* pcGerman;  // a part of the German text
    const char* pcEnglish;
  };
  const std::string pw(63, 'p');
  const SRow rows[] = {
      {{"10.0.0.300", "50000", "ZERAN", "u", "p", "p"}, "DB2", 40105, "IP-Adresse", "IP address is invalid"},
      {{"db_host", "50000", "ZERAN", "u", "p", "p"}, "DB2", 40106, "Servername", "server name is empty"},
      {{"", "50000", "ZERAN", "u", "p", "p"}, "DB2", 40106, "Servername", "server name is empty"},
      {{"db", "0", "ZERAN", "u", "p", "p"}, "DB2", 40107, "Port", "port is invalid"},
      {{"db", "65536", "ZERAN", "u", "p", "p"}, "DB2", 40107, "Port", "port is invalid"},
      {{"db", "8a", "ZERAN", "u", "p", "p"}, "DB2", 40107, "Port", "port is invalid"},
      {{"db", "", "ZERAN", "u", "p", "p"}, "DB2", 40107, "Port", "port is invalid"},
      {{"db", "50000", "my db", "u", "p", "p"}, "DB2", 40159, "Leerzeichen", "White spaces"},
      {{"db", "50000", "", "u", "p", "p"}, "DB2", 40108, "Felder", "fill out all fields"},
      {{"db", "50000", "ZERANDB01", "u", "p", "p"}, "DB2", 40160, "8", "max. permitted length: 8"},
      {{"db", "50000", "ZERAN", "", "p", "p"}, "DB2", 40108, "Felder", "fill out all fields"},
      {{"db", "50000", "ZERAN", "u", "p", ""}, "DB2", 40108, "Felder", "fill out all fields"},
      {{"db", "50000", "ZERAN", "u", "p", "P"}, "DB2", 40109, "Wiederholung", "not identical"},
      {{"db", "50000", "ZERAN", "u", "a|b", "a|b"}, "DB2", 40110, "|", "'|'"},
      {{"db", "0", "my db", "u", "p", "p", false, false}, "MSSQL", 0, "", ""},  // disabled fields unchecked
      {{"db", "1", "ZERANDB01", "u", pw, pw}, "MSSQL", 0, "", ""},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.input.sServer + " " + row.input.sPort + " " + row.input.sName + " " + row.input.sPassword);
    Set("SelectDBType", row.pcType);
    const SRefusal refusal = CheckDatabaseConf(row.input);
    EXPECT_EQ(refusal.uMsgId, row.uId);
    if (!row.uId) {
      EXPECT_FALSE(refusal.oRefused());
      continue;
    }
    EXPECT_NE(sGetMsgText(MsgId{row.uId}, refusal.sParam, "de").find(row.pcGerman), std::string::npos);
    EXPECT_NE(sGetMsgText(MsgId{row.uId}, refusal.sParam, "en").find(row.pcEnglish), std::string::npos);
  }
}

TEST_F(PageChecksTest, DatabaseStoresAsItPassesAndEnciphersBothPasswords) {
  Set("SelectDBType", "MSSQL");
  EXPECT_EQ(CheckDatabaseConf({"dbhost", "99999", "N", "u", "p", "p"}).uMsgId, 40107u);
  EXPECT_EQ(Get("DbServer"), "dbhost");  // stored before the port failed
  EXPECT_EQ(Get("DbPort"), "");
  EXPECT_FALSE(CheckDatabaseConf({"dbhost", "50000", "ZERAN", "admin", "s3cret", "s3cret"}).oRefused());
  EXPECT_EQ(Get("DbPort"), "50000");
  EXPECT_EQ(Get("DbName"), "ZERAN");
  EXPECT_EQ(Get("DbUser"), "admin");
  for (const char* name : {"DbPassword", "DbPassword2"}) {
    EXPECT_EQ(Get(name).find("s3cret"), std::string::npos);
    EXPECT_EQ(Get(name).find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(sReadPasswordVar(name), "s3cret");
  }
}

TEST_F(PageChecksTest, APasswordBeyondItsFieldIsRefusedNotCut) {
  Set("SelectDBType", "MSSQL");
  const std::string longer(64, 'p');
  const SRefusal refusal = CheckDatabaseConf({"db", "1", "N", "u", longer, longer});
  EXPECT_EQ(refusal.sTextKey, gpcPasswordTooLongKey);
  EXPECT_EQ(refusal.sParam, "63");
  EXPECT_EQ(Get("DbPassword"), "");
  EXPECT_EQ(CheckAccount("u", std::string(17, 'a'), std::string(17, 'a')).sParam, "16");
  EXPECT_FALSE(CheckAccount("u", std::string(16, 'a'), std::string(16, 'a')).oRefused());
  // The limit counts characters as the field does, not their UTF-8 bytes.
  std::string umlauts, ideographs;
  for (int i = 0; i < 16; ++i) umlauts += "\xC3\xA4", ideographs += "\xE8\xA3\xBD";
  for (const std::string& sixteen : {umlauts, ideographs}) {
    EXPECT_FALSE(CheckAccount("u", sixteen, sixteen).oRefused()) << sixteen;
    EXPECT_EQ(CheckAccount("u", sixteen + "a", sixteen + "a").sParam, "16") << sixteen;
  }
}

TEST_F(PageChecksTest, AForbiddenServerNameAsksWhateverItsCase) {
  Set("ForbiddenServerName", "DBSERVER");
  for (const SRefusal& refusal : {CheckServerName("dbServer"), CheckClientAddress("DbServer", "80", ""),
                                  CheckHttpConfig("dbserver", "80", "443", false)}) {
    EXPECT_EQ(refusal.uMsgId, 40140u);
    EXPECT_TRUE(refusal.oAsk);
  }
  EXPECT_EQ(Get("IpAddress"), "");
  EXPECT_FALSE(CheckServerName("dbserver2").oRefused());
}

TEST_F(PageChecksTest, ClientAddressStoresTheHostBeforeThePortFails) {
  struct SRow {
    const char* pcHost;
    const char* pcPort;
    unsigned uId;
    const char* pcStoredHost;
  };
  for (const SRow& row : {SRow{"10.0.0.256", "80", 40105, ""}, SRow{"0.1.2.3", "80", 0, "0.1.2.3"},
                          SRow{"", "80", 40106, ""}, SRow{"srv-1", "0", 40107, "srv-1"},
                          SRow{"srv-1", "65536", 40107, "srv-1"}, SRow{"srv-1", "80a", 40107, "srv-1"},
                          SRow{"10.0.0.255", "65535", 0, "10.0.0.255"}}) {
    SCOPED_TRACE(std::string(row.pcHost) + ":" + row.pcPort);
    Set("IpAddress2", "");
    Set("Port2", "");
    EXPECT_EQ(CheckClientAddress(row.pcHost, row.pcPort, "2").uMsgId, row.uId);
    EXPECT_EQ(Get("IpAddress2"), row.pcStoredHost);
    EXPECT_EQ(Get("Port2"), row.uId ? "" : row.pcPort);
    EXPECT_EQ(Get("IpAddress"), "");  // the other instance's variables stay
  }
}

TEST_F(PageChecksTest, TypedServerAddressMayBeEmptyOnlyWhenAllowed) {
  EXPECT_EQ(CheckIpClient("", false).uMsgId, 40106u);
  EXPECT_FALSE(CheckIpClient("", true).oRefused());
  EXPECT_EQ(CheckIpClient("10.0.0.256", true).uMsgId, 40105u);
  EXPECT_FALSE(CheckIpClient("build-server", false).oRefused());
  EXPECT_EQ(Get("IpAddress"), "build-server");
}

TEST_F(PageChecksTest, AccountAndFilePasswords) {
  EXPECT_EQ(CheckAccount("", "p", "p").uMsgId, 40108u);
  EXPECT_EQ(CheckAccount("u", "p", "q").uMsgId, 40109u);
  EXPECT_EQ(CheckAccount("u", "a|b", "a|b").uMsgId, 40110u);
  EXPECT_FALSE(CheckAccount("svc", "pw", "pw").oRefused());
  EXPECT_EQ(Get("UserName"), "svc");
  EXPECT_EQ(sReadPasswordVar("Password"), "pw");
  EXPECT_NE(Get("Password"), "pw");
  EXPECT_EQ(CheckFilePassword("/data/a.zip", "", "", "Filename1", "Password1").uMsgId, 40108u);
  EXPECT_EQ(CheckFilePassword("/data/a.zip", "x", "y", "Filename1", "Password1").uMsgId, 40109u);
  EXPECT_EQ(Get("Filename1"), "");
  EXPECT_FALSE(CheckFilePassword("/data/a.zip", "x|y", "x|y", "Filename1", "Password1").oRefused());
  EXPECT_EQ(Get("Filename1"), "/data/a.zip");
  EXPECT_EQ(sReadPasswordVar("Password1"), "x|y");
}

TEST_F(PageChecksTest, APortTakenByAListeningSocketIsNeitherOfferedNorAccepted) {
  CListeningPort taken;
  ASSERT_NE(taken.iPort(), 0);
  Set("Port", taken.sPort());
  const std::vector<std::string> choices = vServerPortChoices(0);
  ASSERT_FALSE(choices.empty());
  EXPECT_EQ(std::count(choices.begin(), choices.end(), taken.sPort()), 0) << "offered although it is in use";
  EXPECT_TRUE(std::is_sorted(choices.begin(), choices.end()));
  EXPECT_EQ(CheckServerPort(taken.sPort()).sTextKey, "DlgSelectPortSvrUsed");  // also as the current value
  for (const char* text : {"0", "65536", "8a", ""}) EXPECT_EQ(CheckServerPort(text).sTextKey, "DlgSelectPortSvrInvalid");
  const std::string freePort = choices.back();
  EXPECT_FALSE(CheckServerPort(freePort).oRefused());
  EXPECT_EQ(Get("Port"), freePort);

  const SRefusal http = CheckHttpConfig("LOCALHOST", taken.sPort(), "65535", true);
  EXPECT_EQ(http.uMsgId, 40056u);
  EXPECT_EQ(http.sParam, taken.sPort());
  EXPECT_EQ(Get("HttpPort"), taken.sPort());  // stored before the check refused
  EXPECT_EQ(CheckHttpConfig(sGetComputerName(), "65535", taken.sPort(), true).sParam, taken.sPort());
  EXPECT_FALSE(CheckHttpConfig("localhost", taken.sPort(), taken.sPort(), false).oRefused());
  EXPECT_FALSE(CheckHttpConfig("remote-host", taken.sPort(), taken.sPort(), true).oRefused());
  EXPECT_EQ(CheckHttpConfig("h", "0", "443", true).uMsgId, 40051u);
  EXPECT_EQ(CheckHttpConfig("h", "80", "65536", true).uMsgId, 40053u);
}

TEST_F(PageChecksTest, HostChoicesHoldThePresetLocalhostAndThisHost) {
  Set("IpAddress", "10.9.8.7");
  const std::vector<std::string> choices = vIpHostChoices();
  for (const std::string& wanted : {std::string("10.9.8.7"), std::string("localhost"), std::string("127.0.0.1")})
    EXPECT_EQ(std::count(choices.begin(), choices.end(), wanted), 1) << wanted;
  EXPECT_TRUE(std::is_sorted(choices.begin(), choices.end()));
}
