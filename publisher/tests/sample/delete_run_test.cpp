// A release run, then DELETEALL runs over the same database: with a viewer
// that does not answer the database stays as it was; with the loopback
// viewer the publication's rows are gone and the viewer was asked with the
// publication's id.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "fundel/registry.h"
#include "pressel_test_helpers.h"
#include "release_installation.h"
#include "settings/secrets.h"
#include "tabulo/db_core_aw.h"

namespace delete_run_test {
using namespace sample_test;

// A loopback port that nothing listens on.
int iClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// The rows the publication has in the tables a release run fills.
std::string sRowCounts(const CReleaseInstallation& temp, const std::string& id) {
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (temp / "PubDB.sqlite") + ";").c_str(), "", "");
  std::string counts;
  for (const char* table : {"Pub", "PubVersion", "PubFile", "StatusInfo", "Act", "Cont"}) {
    std::string column = std::string(table) == "Pub" ? "ID_Pub" : "PubID";
    // The fixed content rows 1 and 2 stay with every deletion.
    if (std::string(table) == "Cont") column = "ID_Cont > 2 AND PubID";
    counts += std::string(table) + "=" +
              std::to_string(db.uGetSingleRslt(sToWString("SELECT count(*) FROM " + std::string(table) + " WHERE " +
                                                           column + " = " + id))) +
              " ";
  }
  db.Disconnect();
  return counts;
}

TEST(DeleteRun, DeleteAllAfterARelease) {
  CReleaseInstallation temp;
  ASSERT_EQ(temp.iPublish("job"), 0) << temp.sOutput() << temp.sErrors();
  std::string id;
  {
    CDBCoreW db;
    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (temp / "PubDB.sqlite") + ";").c_str(), "", "");
    id = std::to_string(db.uGetSingleRslt(L"SELECT ID_Pub FROM Pub WHERE PubInstPath = 'SAMPLE-00000-00001-00_en-US'"));
    db.Disconnect();
  }
  const std::string released = sRowCounts(temp, id);
  ASSERT_EQ(released.find("=0 "), std::string::npos) << released;

  // The request proof: a public key file named by the settings and the
  // marker in the installation's registry.
  const std::string scratch = temp / "scratch.txt";
  ASSERT_EQ(iRunProgram({"openssl", "genrsa", "-out", temp / "key.pem", "1024"}, scratch), 0) << GetFile(scratch);
  ASSERT_EQ(iRunProgram({"openssl", "rsa", "-in", temp / "key.pem", "-RSAPublicKey_out", "-outform", "DER", "-out",
                         temp / "key.der"},
                        scratch),
            0)
      << GetFile(scratch);
  const char* before = std::getenv("ZERAN_REGISTRY_DIR");
  const std::string kept = before != nullptr ? before : "";
  setenv("ZERAN_REGISTRY_DIR", (temp / "registry").c_str(), 1);
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, pressel::kSecretsKey));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"ViewerDeleteMarker", std::wstring(L"MARK-0123456789")));
  if (before != nullptr)
    setenv("ZERAN_REGISTRY_DIR", kept.c_str(), 1);
  else
    unsetenv("ZERAN_REGISTRY_DIR");
  const std::string answering = GetFile(temp / "publish.xml");
  const std::string settings =
      std::regex_replace(answering, std::regex("</Main>"), "  <RSAPublicKey>key.der</RSAPublicKey>\n  </Main>");
  std::filesystem::create_directories(temp / "deleteall");
  // The release job's parameters with the deletion of all as its kind.
  PutFile(temp / "deleteall/PubInfo.xml",
          std::regex_replace(GetFile(temp / "job/PubInfo.xml"), std::regex("type=\"[a-z]+\""), "type=\"deleteall\""));

  // A viewer that does not answer: the run ends with the servlet client's
  // message and the database keeps every row.
  PutFile(temp / "publish.xml", std::regex_replace(settings, std::regex("<WebPort>[^<]*</WebPort>"),
                                                   "<WebPort>" + std::to_string(iClosedPort()) + "</WebPort>"));
  const std::size_t asked = temp.vViewerRequests().size();
  EXPECT_EQ(temp.iPublish("deleteall"), 1) << temp.sOutput() << temp.sErrors();
  const std::string silent = GetFile(temp / "deleteall/Log.xml");
  EXPECT_NE(silent.find("<entry type='Critical' id='36157'>"), std::string::npos) << silent;
  EXPECT_EQ(sRowCounts(temp, id), released);
  EXPECT_EQ(temp.vViewerRequests().size(), asked);

  // The loopback viewer takes the request: the rows are gone.
  PutFile(temp / "publish.xml", settings);
  EXPECT_EQ(temp.iPublish("deleteall"), 0) << temp.sOutput() << temp.sErrors();
  const std::string log = GetFile(temp / "deleteall/Log.xml");
  EXPECT_NE(log.find("name='Delete publication... (SAMPLE-00000-00001-00_en-US)'>"), std::string::npos) << log;
  EXPECT_EQ(sRowCounts(temp, id), "Pub=0 PubVersion=0 PubFile=0 StatusInfo=0 Act=0 Cont=0 ");
  std::vector<std::string> deletes;
  for (const std::string& request : temp.vViewerRequests())
    if (request.find("ivChangePub?Action=Del") != std::string::npos) deletes.push_back(request);
  ASSERT_EQ(deletes.size(), 2u);
  EXPECT_TRUE(std::regex_search(deletes[0], std::regex("/ivChangePub\\?Action=Del&UserID=-1&Hash=[0-9A-Fa-f]{256}&PubID=" +
                                                       id + " HTTP")))
      << deletes[0];
  EXPECT_NE(deletes[1].find("/ivChangePub?Action=DelProgress"), std::string::npos) << deletes[1];
}
}  // namespace delete_run_test
