// What the link server tests share: a web root on a temporary folder, the
// parts of a reply, and a raw exchange with a started server.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dev_server_fixture.h"

namespace link_test {

// The port the request tests pretend to listen on.
inline constexpr std::uint16_t kPort = 8283;

// A web root ".../web/public" with a sibling ".../web/public2".
class CWebRoot {
 public:
  CWebRoot();
  std::string sRoot() const { return mRoot.string(); }
  // Writes a file below the root (folders made as needed).
  void Write(const std::string& relative, const std::string& bytes) const;
  const std::filesystem::path& rRoot() const { return mRoot; }

 private:
  devtest::CTempFolder mFolder;
  std::filesystem::path mRoot;
};

struct SReply {
  int iStatus = 0;
  std::vector<std::string> vHeaders;  // the lines after the status line, in order
  std::string sBody;
};
SReply ParseReply(const std::string& reply);
// The header lines a reply of that kind has, in order.
std::vector<std::string> XmlHeaders(std::size_t bodyLength, bool cacheControl);

// The XML error document of the (escaped) text.
std::string sErrorDocument(const std::string& escapedText);

// A listener on 127.0.0.1 at a free port, held while the object lives.
class CHeldPort {
 public:
  CHeldPort();
  ~CHeldPort();
  CHeldPort(const CHeldPort&) = delete;
  CHeldPort& operator=(const CHeldPort&) = delete;
  std::uint16_t uPort() const { return muPort; }

 private:
  int miSocket;
  std::uint16_t muPort = 0;
};

// A free loopback port (bound and released).
std::uint16_t uFreePort();
// Connects to 127.0.0.1:port, sends the bytes and reads until the server
// closes the connection.
std::string sExchange(std::uint16_t port, const std::string& request);
// The number of threads of this process.
std::size_t uThreadCount();
// Waits up to five seconds for the thread count to fall to the value.
bool oWaitForThreads(std::size_t count);

}  // namespace link_test
