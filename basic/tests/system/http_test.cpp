#include "fundel/http.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fundel/messages.h"
#include "http/http.h"
#include "system/http_parts.h"
#include "loopback_server.h"

namespace {

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      unsetenv(var);
    char tmpl[] = "/tmp/zeran-http-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    msDir = tmpl;
  }
  void TearDown() override {
    HttpSetDefaultReceiveTimeout(30000);
    HttpSetExtraTrustedCertificates("");
    std::filesystem::remove_all(msDir);
  }
  static std::string sRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::string msDir;
};

SLoopbackReply Reply(const std::string& raw) { return SLoopbackReply{raw, 0, 0}; }

TEST_F(Http, GetSendsTheFixedRequestFormAndAppendsTheBody) {
  CLoopbackServer server([](const std::string&) { return Reply(CLoopbackServer::sAnswer("200 OK", "hello")); });
  std::string url = server.sUrl("/a/b?x=1");
  url.insert(7, "user:secret@");
  DWORD status = 0;
  std::string response = "so far:";
  EXPECT_EQ(eTearGet(url.c_str(), status, response, nullptr, 0, nullptr, false, nullptr), TearOk);
  EXPECT_EQ(status, 200u);
  EXPECT_EQ(response, "so far:hello");
  auto requests = server.vRequests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& r = requests[0];
  EXPECT_EQ(r.substr(0, r.find("\r\n")), "GET /a/b?x=1 HTTP/1.0");
  EXPECT_NE(r.find("\r\nUser-Agent: HTTP-GET\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\r\nAccept: */*\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\r\nContent-Type: text/plain; charset=utf-8\r\n"), std::string::npos) << r;
  EXPECT_EQ(r.find("Authorization"), std::string::npos) << "credentials in the URL are not sent";
}

TEST_F(Http, ContentTypeFromTheBody) {
  struct SCase { std::string body; const char* type; } cases[] = {
      {"<?xml version='1.0'?><a/>", "text/xml"}, {" <?xml version='1.0'?>", "text/plain"},
      {"x <html>", "text/html"},                 {"<HTML>", "text/plain"},
      {"<?xm", "text/plain"},                    {"", "text/plain"},
  };
  for (const auto& c : cases) {
    int length = 0;
    std::string line = pcGetContentType(c.body, length);
    EXPECT_EQ(line, std::string("Content-Type: ") + c.type + "; charset=utf-8\r\n") << c.body;
    EXPECT_EQ(length, static_cast<int>(line.size()));
  }
}

TEST_F(Http, PostSendsItsBodyWholeAndNulSafeBothWays) {
  const std::string answer("a\0b\0c", 5);
  CLoopbackServer server([&](const std::string&) { return Reply(CLoopbackServer::sAnswer("200 OK", answer)); });
  std::string body("<?xml version=\"1.0\"?><x>\0</x>", 29);
  DWORD status = 0;
  std::string response;
  std::string file = msDir + "/out.bin";
  EXPECT_EQ(eTearPost(server.sUrl("/post").c_str(), status, body, &response, file.c_str(), 0, nullptr, false, nullptr),
            TearOk);
  EXPECT_EQ(response, answer);
  EXPECT_EQ(sRead(file), answer);
  auto r = server.vRequests().at(0);
  EXPECT_EQ(r.substr(0, 21), "POST /post HTTP/1.0\r\n");
  EXPECT_NE(r.find("Content-Type: text/xml; charset=utf-8"), std::string::npos);
  EXPECT_EQ(r.substr(r.size() - body.size()), body);
}

TEST_F(Http, StatusHandling) {
  CLoopbackServer server([](const std::string& request) {
    if (request.find("GET /missing ") == 0) return Reply(CLoopbackServer::sAnswer("404 Not Found", "nope"));
    if (request.find("GET /moved ") == 0) return Reply(CLoopbackServer::sAnswer("302 Found", "", "Location: /target\r\n"));
    if (request.find("GET /stuck ") == 0) return Reply(CLoopbackServer::sAnswer("302 Found", ""));
    if (request.find("GET /created ") == 0) return Reply(CLoopbackServer::sAnswer("201 Created", "made"));
    return Reply(CLoopbackServer::sAnswer("200 OK", "target"));
  });
  SetBasicLanguage(eLangEnglish, false);
  struct SCase { const char* path; eTearStat result; DWORD status; const char* body; const char* text; } cases[] = {
      {"/missing", TearHttpStatus, 404, "", "404 Not found"},
      {"/stuck", TearHttpStatus, 302, "", "5/302"},
      {"/moved", TearOk, 200, "target", nullptr},
      {"/created", TearOk, 201, "made", nullptr},
  };
  for (const auto& c : cases) {
    std::string file = msDir + "/file" + std::string(c.path).substr(1);
    DWORD status = 0;
    std::string response;
    EXPECT_EQ(eTearGet(server.sUrl(c.path).c_str(), status, response, file.c_str(), 0, nullptr, false, nullptr), c.result)
        << c.path;
    EXPECT_EQ(status, c.status) << c.path;
    EXPECT_EQ(response, c.body) << c.path;
    EXPECT_EQ(std::filesystem::exists(file), c.result == TearOk) << c.path << ": the file only after success";
    if (c.text) {
      EXPECT_EQ(sFormatTearMsgA(c.result, status), c.text) << c.path;
    }
  }
  SetBasicLanguage(eLangGerman, false);
}

TEST_F(Http, OutputFileFailures) {
  CLoopbackServer server([](const std::string&) { return Reply(CLoopbackServer::sAnswer("200 OK", "body")); });
  struct SCase { std::string file; } cases[] = {{msDir + "/no/such/folder/out"}, {"/dev/full"}};
  for (const auto& c : cases) {
    DWORD status = 0;
    std::string response;
    EXPECT_EQ(eTearGet(server.sUrl("/").c_str(), status, response, c.file.c_str(), 0, nullptr, false, nullptr),
              TearFileError)
        << c.file;
    EXPECT_EQ(status, 200u) << c.file;
  }
}

TEST_F(Http, HeadersAreParsedIntoTheMap) {
  CLoopbackServer server([](const std::string&) {
    return Reply(CLoopbackServer::sAnswer("200 OK", "x", "X-Twice: first\r\nX-Twice: second\r\nX-Empty:\r\nX-Tight:v\r\n"));
  });
  std::map<std::string, std::string> headers{{"Kept", "1"}};
  DWORD status = 0;
  std::string response;
  ASSERT_EQ(eTearGet(server.sUrl("/").c_str(), status, response, nullptr, 0, &headers, false, nullptr), TearOk);
  EXPECT_EQ(headers["X-Twice"], "second");
  EXPECT_EQ(headers["X-Empty"], "");
  EXPECT_EQ(headers["X-Tight"], "v");
  EXPECT_EQ(headers["Content-Length"], "1");
  EXPECT_EQ(headers.count(""), 1u) << "the closing empty line";
  EXPECT_EQ(headers["Kept"], "1");

  // Neither a string nor a file: the body is not read and the map not filled.
  std::map<std::string, std::string> untouched;
  EXPECT_EQ(eTearBase("GET", server.sUrl("/").c_str(), status, "", nullptr, nullptr, 0, &untouched, false, nullptr),
            TearOk);
  EXPECT_TRUE(untouched.empty());
}

TEST_F(Http, FailuresBeforeAnAnswer) {
  SetBasicLanguage(eLangEnglish, false);
  DWORD status = 0;
  std::string response;
  EXPECT_EQ(eTearGet("no url", status, response, nullptr, 0, nullptr, false, nullptr), TearBadUrl);
  EXPECT_EQ(status, guTearNoAnswer);
  EXPECT_EQ(sFormatTearMsgA(TearBadUrl, status), "10/-2");
  std::string longPath = "http://127.0.0.1/" + std::string(300, 'p');
  EXPECT_EQ(eTearGet(longPath.c_str(), status, response, nullptr, 0, nullptr, false, nullptr), TearBadUrl);

  std::string closed;
  {
    CLoopbackServer gone([](const std::string&) { return Reply(""); });
    closed = gone.sUrl("/");
  }
  EXPECT_EQ(eTearGet(closed.c_str(), status, response, nullptr, 0, nullptr, false, nullptr), TearSendFailed);
  EXPECT_EQ(status, 12029u);
  EXPECT_EQ(sFormatTearMsgA(TearSendFailed, status), "A connection with the server could not be established.");
  EXPECT_FALSE(oTearGet(closed, 0));
  SetBasicLanguage(eLangGerman, false);
}

TEST_F(Http, ReceiveTimeOut) {
  HttpSetDefaultReceiveTimeout(500);
  // One server per case: a server still waiting on an abandoned answer delays no other case.
  auto answer = [](int delayMs, int stallMs) {
    return [=](const std::string&) {
      SLoopbackReply reply = Reply(CLoopbackServer::sAnswer("200 OK", std::string(64, 'b')));
      reply.iDelayMs = delayMs;
      reply.iStallMs = stallMs;
      return reply;
    };
  };
  CLoopbackServer late(answer(1000, 0)), lateAgain(answer(1000, 0)), stalling(answer(0, 1000));
  DWORD status = 0;
  std::string response;
  // 30000 or less leaves the default (here 500 ms) in force; 30001 sets it.
  EXPECT_EQ(eTearGet(late.sUrl("/").c_str(), status, response, nullptr, 30000, nullptr, false, nullptr), TearSendFailed);
  EXPECT_EQ(status, 12002u);
  EXPECT_EQ(eTearGet(lateAgain.sUrl("/").c_str(), status, response, nullptr, 30001, nullptr, false, nullptr), TearOk);
  response.clear();
  EXPECT_EQ(eTearGet(stalling.sUrl("/").c_str(), status, response, nullptr, 0, nullptr, false, nullptr),
            TearReadFailed);
  EXPECT_EQ(status, 200u);
  EXPECT_EQ(response, std::string(12, 'b')) << "what came before the stall stays";
}

TEST_F(Http, ProxyAndBypassList) {
  CLoopbackServer proxy([](const std::string&) { return Reply(CLoopbackServer::sAnswer("200 OK", "via proxy")); });
  std::string address = proxy.sUrl("").substr(7);  // "127.0.0.1:port"
  DWORD status = 0;
  std::string response;
  SProxyInfo info{"http=" + address + " https=127.0.0.1:1", ""};
  ASSERT_EQ(eTearGet("http://example.invalid/page", status, response, nullptr, 0, nullptr, false, &info), TearOk);
  EXPECT_EQ(response, "via proxy");
  EXPECT_EQ(proxy.vRequests().at(0).substr(0, 44), "GET http://example.invalid/page HTTP/1.0\r\nHo");

  CLoopbackServer direct([](const std::string&) { return Reply(CLoopbackServer::sAnswer("200 OK", "direct")); });
  SProxyInfo bypass{"127.0.0.1:1", "localhost;127.0.0.1"};
  response.clear();
  ASSERT_EQ(eTearGet(direct.sUrl("/").c_str(), status, response, nullptr, 0, nullptr, false, &bypass), TearOk);
  EXPECT_EQ(response, "direct");
}

TEST_F(Http, HttpsVerifiesTheCertificate) {
  CLoopbackServer server([](const std::string&) { return Reply(CLoopbackServer::sAnswer("200 OK", "secure")); }, true);
  DWORD status = 0;
  std::string response;
  EXPECT_EQ(eTearGet(server.sUrl("/").c_str(), status, response, nullptr, 0, nullptr, false, nullptr), TearCertError);
  EXPECT_EQ(status, 12045u);
  HttpSetExtraTrustedCertificates(server.rsCertificateFile());
  EXPECT_EQ(eTearGet(server.sUrl("/").c_str(), status, response, nullptr, 0, nullptr, false, nullptr), TearOk);
  EXPECT_EQ(response, "secure");
}

}  // namespace
