// Plain-HTTP GETs are made without libcurl: over the kinds of answer a
// server gives, each must end as libcurl's own request of the same URL does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "http/http.h"
#include "loopback_server.h"

namespace {

struct SSeen : IHttpSink {
  DWORD uStatus = 0;
  std::string sHeaders, sBody;
  bool oOnResponse(DWORD status, const std::string& rawHeaders) override {
    uStatus = status;
    sHeaders = rawHeaders;
    return true;
  }
  bool oOnData(const char* data, std::size_t size) override {
    sBody.append(data, size);
    return true;
  }
};

struct SOutcome {
  SHttpResult result;
  SSeen seen;
};

SOutcome Get(const std::string& url, bool throughLibcurl) {
  SHttpRequest request;
  request.sVerb = "GET";
  EXPECT_TRUE(oHttpCrackUrl(url, request.url)) << url;
  request.sAgent = "HTTP-GET";
  request.vHeaders = {"Accept: */*", "Content-Type: text/plain; charset=utf-8"};
  request.uReceiveTimeoutMs = 400;
  request.bProxy = throughLibcurl;  // an empty proxy: a direct connection by libcurl
  SOutcome outcome;
  outcome.result = HttpExecute(request, outcome.seen);
  return outcome;
}

class HttpPlain : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      unsetenv(var);
  }
};

TEST_F(HttpPlain, EndsAsLibcurlDoesForEveryKindOfAnswer) {
  const std::string big(100000, 'x');
  struct SCase { const char* name; std::string raw; int delayMs, stallMs; } cases[] = {
      {"length", CLoopbackServer::sAnswer("200 OK", "hello"), 0, 0},
      {"large body", CLoopbackServer::sAnswer("200 OK", big), 0, 0},
      {"no length", "HTTP/1.0 200 OK\r\nServer: t\r\n\r\nread to the connection's end", 0, 0},
      {"no reason", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", 0, 0},
      {"blank-padded length", "HTTP/1.1 200 OK\r\nContent-Length:  2 \r\n\r\nok", 0, 0},
      {"lines end in LF", "HTTP/1.0 200 OK\nContent-Length: 2\n\nok", 0, 0},
      {"no content", "HTTP/1.1 204 No Content\r\n\r\n", 0, 0},
      {"not found", CLoopbackServer::sAnswer("404 Not Found", "nope"), 0, 0},
      {"body beyond its length", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", 0, 0},
      {"body short of its length", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc", 0, 0},
      {"redirect", CLoopbackServer::sAnswer("302 Found", "", "Location: /target\r\n"), 0, 0},
      {"redirect nowhere", CLoopbackServer::sAnswer("302 Found", "gone"), 0, 0},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 0, 0},
      {"interim answer", "HTTP/1.1 100 Continue\r\n\r\n" + CLoopbackServer::sAnswer("200 OK", "ok"), 0, 0},
      {"two lengths", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", 0, 0},
      {"nothing", "", 0, 0},
      {"not HTTP", "hello there\r\n\r\n", 0, 0},
      {"header block broken off", "HTTP/1.0 200 OK\r\nContent-Le", 0, 0},
      {"late answer", CLoopbackServer::sAnswer("200 OK", "late"), 1000, 0},
      {"stall in the body", CLoopbackServer::sAnswer("200 OK", std::string(64, 'b')), 0, 1000},
  };
  for (const auto& c : cases) {
    SOutcome answers[2];
    for (bool throughLibcurl : {false, true}) {
      // A server per request: one still held by an abandoned answer delays no other.
      CLoopbackServer server([&c](const std::string& request) {
        if (request.compare(0, 12, "GET /target ") == 0)
          return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", "target"), 0, 0};
        return SLoopbackReply{c.raw, c.delayMs, c.stallMs};
      });
      answers[throughLibcurl] = Get(server.sUrl("/page?x=1"), throughLibcurl);
    }
    const SOutcome &plain = answers[0], &curl = answers[1];
    EXPECT_EQ(plain.result.eOutcome, curl.result.eOutcome) << c.name;
    EXPECT_EQ(plain.result.uError, curl.result.uError) << c.name;
    EXPECT_EQ(plain.seen.uStatus, curl.seen.uStatus) << c.name;
    EXPECT_EQ(plain.seen.sHeaders, curl.seen.sHeaders) << c.name;
    EXPECT_EQ(plain.seen.sBody, curl.seen.sBody) << c.name;
  }
}

TEST_F(HttpPlain, ConnectionFailuresAsLibcurl) {
  std::string closed;
  {
    CLoopbackServer gone([](const std::string&) { return SLoopbackReply{}; });
    closed = gone.sUrl("/");
  }
  for (const std::string& url : {closed, std::string("http://name.invalid/")}) {
    SOutcome plain = Get(url, false), curl = Get(url, true);
    EXPECT_EQ(plain.result.eOutcome, curl.result.eOutcome) << url;
    EXPECT_EQ(plain.result.uError, curl.result.uError) << url;
  }
}

TEST_F(HttpPlain, LocalhostAsLibcurl) {
  // The server listens on 127.0.0.1 only: "localhost" tries ::1 first.
  CLoopbackServer server([](const std::string&) {
    return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", "here"), 0, 0};
  });
  std::string url = server.sUrl("/ping");
  url.replace(url.find("127.0.0.1"), 9, "localhost");
  SOutcome plain = Get(url, false), curl = Get(url, true);
  EXPECT_EQ(plain.result.eOutcome, eHttpComplete);
  EXPECT_EQ(plain.seen.sBody, "here");
  EXPECT_EQ(plain.seen.sBody, curl.seen.sBody);
  EXPECT_EQ(plain.result.uError, curl.result.uError);
}

TEST_F(HttpPlain, AProxyOfTheEnvironmentIsStillUsed) {
  CLoopbackServer proxy([](const std::string&) {
    return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", "via proxy"), 0, 0};
  });
  for (const char* var : {"http_proxy", "all_proxy"}) {
    setenv(var, proxy.sUrl("").c_str(), 1);
    SOutcome outcome = Get("http://example.invalid/page", false);
    unsetenv(var);
    EXPECT_EQ(outcome.result.eOutcome, eHttpComplete) << var;
    EXPECT_EQ(outcome.seen.sBody, "via proxy") << var;
  }
}

}  // namespace
