// One GET to a server on the loopback interface, made over the plain socket
// and through libcurl (an empty proxy: libcurl's direct connection). The
// first request of a fresh process (a child forked per request, which loads
// libcurl where libcurl makes it) against later requests of one process.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "http/http.h"

namespace {

// Answers every connection with a fixed short reply, as the viewer's ping does.
class CAnswerServer {
 public:
  CAnswerServer() {
    miListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(miListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(miListen, reinterpret_cast<sockaddr*>(&address), &size);
    miPort = ntohs(address.sin_port);
    listen(miListen, 64);
    mThread = std::thread([this] { Serve(); });
  }
  ~CAnswerServer() {
    mbStop = true;
    mThread.join();
    close(miListen);
  }
  std::string sUrl() const { return "http://127.0.0.1:" + std::to_string(miPort) + "/ivSetup?Action=Ping"; }

 private:
  void Serve() {
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 2\r\n\r\nOK";
    while (!mbStop) {
      pollfd entry{miListen, POLLIN, 0};
      if (poll(&entry, 1, 50) <= 0) continue;
      int fd = accept(miListen, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      (void)!send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(fd);
    }
  }
  int miListen = -1;
  int miPort = 0;
  std::atomic<bool> mbStop{false};
  std::thread mThread;
};

struct SDiscard : IHttpSink {
  bool oOnResponse(DWORD, const std::string&) override { return true; }
  bool oOnData(const char*, std::size_t) override { return true; }
};

bool oGet(const std::string& url, bool throughLibcurl) {
  SHttpRequest request;
  request.sVerb = "GET";
  if (!oHttpCrackUrl(url, request.url)) return false;
  request.sAgent = "HTTP-GET";
  request.vHeaders = {"Accept: */*", "Content-Type: text/plain; charset=utf-8"};
  request.bProxy = throughLibcurl;
  SDiscard sink;
  return HttpExecute(request, sink).eOutcome == eHttpComplete;
}

CAnswerServer& rServer() {
  static CAnswerServer server;
  return server;
}

// The child's time from its fork to its exit, as the parent waits for it.
void BM_FirstGetOfAProcess(benchmark::State& state) {
  const bool throughLibcurl = state.range(0) != 0;
  const std::string url = rServer().sUrl();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) _exit(oGet(url, throughLibcurl) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the request failed");
  }
  state.SetLabel(throughLibcurl ? "libcurl" : "plain");
}
// First: the forked children must find libcurl not yet loaded.
BENCHMARK(BM_FirstGetOfAProcess)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterGet(benchmark::State& state) {
  const bool throughLibcurl = state.range(0) != 0;
  const std::string url = rServer().sUrl();
  oGet(url, throughLibcurl);
  for (auto _ : state)
    if (!oGet(url, throughLibcurl)) state.SkipWithError("the request failed");
  state.SetLabel(throughLibcurl ? "libcurl" : "plain");
}
BENCHMARK(BM_LaterGet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
