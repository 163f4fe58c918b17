// A small HTTP(S) server on 127.0.0.1 for the tests: a free port, one
// connection at a time, the answer made by a handler from the request.
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SLoopbackReply {
  std::string sRaw;     // the whole answer: status line, headers, body
  int iDelayMs = 0;     // wait before answering
  int iStallMs = 0;     // after the first half of sRaw, wait this long
};

class CLoopbackServer {
 public:
  using Handler = std::function<SLoopbackReply(const std::string& request)>;
  // With TLS the server presents a self-signed certificate for 127.0.0.1.
  CLoopbackServer(Handler handler, bool tls = false);
  ~CLoopbackServer();
  CLoopbackServer(const CLoopbackServer&) = delete;
  CLoopbackServer& operator=(const CLoopbackServer&) = delete;

  std::string sUrl(const std::string& path) const;
  // The certificate as a PEM file (TLS only).
  const std::string& rsCertificateFile() const { return msCertFile; }
  std::vector<std::string> vRequests();

  // "HTTP/1.0 <status>" with a Content-Length and the body.
  static std::string sAnswer(const std::string& statusLine, const std::string& body,
                             const std::string& extraHeaders = "");

 private:
  void Run();
  void Serve(int fd);
  bool oWait(int ms);

  Handler mHandler;
  int miListen = -1;
  int miPort = 0;
  SSL_CTX* mpTls = nullptr;
  std::string msCertFile;
  std::string msDir;
  std::atomic<bool> mbStop{false};
  std::mutex mMutex;
  std::condition_variable mStopped;
  std::vector<std::string> mvRequests;
  std::thread mThread;
};
