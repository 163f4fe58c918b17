// What a document may read: files below its own folder, the catalogues'
// folders and the search directories given; nothing from the network.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "parsimo/sgml2xml.h"
#include "test_support.h"

namespace {

std::string sDocReferring(const std::string& systemId) {
  return "<!DOCTYPE d [\n<!ELEMENT d - - (#PCDATA)>\n<!ENTITY e SYSTEM \"" + systemId +
         "\">\n]>\n<d>&e;</d>\n";
}

// Parses the document with a search directory and a catalogue; "" when it
// parsed, else the error text.
std::string sParseResult(const std::string& doc, const std::string& searchDir, const std::string& catalog,
                         std::wstring* xml = nullptr) {
  CParserSGML2XML parser(true);
  parser.AddSearchDir(searchDir.c_str());
  parser.AddCatalog(catalog.c_str());
  try {
    parser.Parse(doc.c_str(), nullptr);
  } catch (const CVXExceptionA& e) {
    return e.rsGetParam1();
  }
  if (xml) *xml = parser.rsGetXML();
  return "";
}

}  // namespace

TEST(ParseSafety, FilesOnlyBelowTheAllowedFolders) {
  CTempDir root;
  root.sWrite("doc/sub/ok.ent", "below the document");
  root.sWrite("outside/secret.ent", "secret");
  root.sWrite("dirs/extra.ent", "from a search directory");
  root.sWrite("cat/pub.ent", "beside the catalogue");
  const std::string catalog = root.sWrite("cat/catalog", "PUBLIC \"-//T//ENTITIES Pub//EN\" \"pub.ent\"\n");
  const std::string dirs = root.sFile("dirs");
  struct SCase {
    std::string systemId;
    const char* expected;  // text of the entity, or null when it must be refused
  } cases[] = {
      {"sub/ok.ent", "below the document"},
      {"extra.ent", "from a search directory"},
      {root.sFile("dirs/extra.ent"), "from a search directory"},
      {root.sFile("cat/pub.ent"), "beside the catalogue"},
      {"../outside/secret.ent", nullptr},
      {"sub/../../outside/secret.ent", nullptr},
      {root.sFile("outside/secret.ent"), nullptr},
      {"/etc/passwd", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.systemId);
    const std::string doc = root.sWrite("doc/doc.sgm", sDocReferring(c.systemId));
    std::wstring xml;
    const std::string error = sParseResult(doc, dirs, catalog, &xml);
    if (c.expected) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(xml, L"<d>" + sUtf8ToUtf16(c.expected) + L"</d>\r\n");
    } else {
      EXPECT_NE(error.find("cannot find"), std::string::npos) << error;
    }
  }
  // An entity found through the catalogue by its public identifier.
  const std::string doc = root.sWrite(
      "doc/pub.sgm", "<!DOCTYPE d [\n<!ELEMENT d - - (#PCDATA)>\n<!ENTITY e PUBLIC \"-//T//ENTITIES Pub//EN\">\n]>\n"
                     "<d>&e;</d>\n");
  EXPECT_EQ(sParseResult(doc, dirs, catalog), "");
}

TEST(ParseSafety, NoNetworkAccess) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x.ent";
  // Counts and drops every connection, so a parser that connects fails fast.
  std::atomic<int> connections{0};
  std::thread acceptor([&] {
    for (;;) {
      const int peer = accept(listener, nullptr, nullptr);
      if (peer < 0) return;
      ++connections;
      close(peer);
    }
  });

  CTempDir root;
  for (const std::string& systemId : {url, "<URL>" + url}) {
    SCOPED_TRACE(systemId);
    const std::string doc = root.sWrite("doc.sgm", sDocReferring(systemId));
    EXPECT_NE(sParseResult(doc, root.rsPath(), sDataPath("catalog")), "");
  }
  shutdown(listener, SHUT_RDWR);
  acceptor.join();
  close(listener);
  EXPECT_EQ(connections.load(), 0) << "the parser connected to the loopback listener";
}
