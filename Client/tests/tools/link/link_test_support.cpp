/*
 * Builds the surroundings of the link server tests: files in and around a web root, loopback ports
 * that are free or taken, and expected replies to compare with. A test gets a port from uFreePort,
 * starts a server there and passes the port to sExchange, which retries until the server listens
 * and returns the raw bytes for ParseReply to split. Thread counts are compared before and after,
 * so uThreadCount has to be read before the server starts and oWaitForThreads called after it is
 * stopped.
 */
#include "link_test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "quillon/tools/link_replies.h"
#include "quillon/tools/link_server.h"

namespace link_test {

// mFolder is declared before mRoot, so the temporary folder exists when the root path is formed
// from it.
CWebRoot::CWebRoot() : mRoot(mFolder.rPath() / "web" / "public") {
  std::filesystem::create_directories(mRoot);
  std::filesystem::create_directories(mFolder.rPath() / "web" / "public2");
  // Both files lie outside the root. "public2" begins with the root's own name, so a check that
  // compares paths as plain text prefixes would take it for a part of "public".
  std::ofstream(mFolder.rPath() / "web" / "public2" / "secret.txt") << "secret";
  std::ofstream(mFolder.rPath() / "web" / "outside.txt") << "outside";
}

void CWebRoot::Write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path file = mRoot / relative;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream is closed at the end of the statement, so the bytes are in the file when
  // Write returns.
  std::ofstream(file, std::ios::binary) << bytes;
}

// A reply without the blank line or with another protocol start gives the default result, status 0
// with no headers and no body.
SReply ParseReply(const std::string& reply) {
  SReply parsed;
  const std::size_t end = reply.find("\r\n\r\n");
  if (end == std::string::npos || !reply.starts_with("HTTP/1.1 ")) return parsed;
  std::size_t start = reply.find("\r\n");
  // The status starts at 9, the length of "HTTP/1.1 ", and stoi stops at the first non-digit: "200
  // OK" gives 200.
  parsed.iStatus = std::stoi(reply.substr(9, start - 9));
  // start stands on the line break before the next header. For "HTTP/1.1 200 OK\r\nA: b\r\n\r\nx"
  // it is 15 and end is 21: the pass takes 4 characters from 17, "A: b", and moves start to 21,
  // which ends the loop. The body follows from 25.
  while (start < end) {
    const std::size_t next = reply.find("\r\n", start + 2);
    parsed.vHeaders.push_back(reply.substr(start + 2, next - start - 2));
    start = next;
  }
  parsed.sBody = reply.substr(end + 4);
  return parsed;
}

std::vector<std::string> XmlHeaders(std::size_t bodyLength, bool cacheControl) {
  std::vector<std::string> headers = {"Content-Type: text/xml", "Content-Length: " + std::to_string(bodyLength),
                                      "Access-Control-Allow-Origin: *"};
  // max-age counts seconds; 2592000 are 30 days.
  if (cacheControl) headers.push_back("Cache-Control: max-age=2592000");
  return headers;
}

// The text goes in unchanged, so the caller has to escape it. The script element comes from the
// server's own function, so this document follows it.
std::string sErrorDocument(const std::string& escapedText) {
  return std::string(gpcLinkXmlProlog) + "<ZeranLink>\r\n" + sScriptElement() + "<Error>" + escapedText +
         "</Error>\r\n</ZeranLink>";
}

// The port in the address stays 0, which lets the system choose a free one; getsockname then reads
// back which it was. Listening on it keeps the port taken for a server that wants the same one.
CHeldPort::CHeldPort() : miSocket(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(bind(miSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(listen(miSocket, 1), 0);
  socklen_t length = sizeof address;
  getsockname(miSocket, reinterpret_cast<sockaddr*>(&address), &length);
  muPort = ntohs(address.sin_port);
}

CHeldPort::~CHeldPort() { close(miSocket); }

std::uint16_t uFreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

std::string sExchange(std::uint16_t port, const std::string& request) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  // The server thread may still be on its way to listen: up to thirty
  // seconds, as a loaded machine may not run it sooner.
  for (int attempt = 0; attempt < 1500; ++attempt) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(connection);
      // The next attempt makes a new socket, as one whose connect failed can't be relied on for
      // another try.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // would end the test process.
    if (!request.empty()) send(connection, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[8192];
    // Reading ends when the server closes (0) or on an error (-1). An empty reply therefore also
    // results if no connection came about.
    for (ssize_t n; (n = recv(connection, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, n);
    close(connection);
    break;
  }
  return reply;
}

std::size_t uThreadCount() {
  // A sanitizer's runtime starts a helper thread with the process's first
  // thread; one started and joined here first keeps that helper out of the
  // differences the tests count.
  static const bool started = [] {
    std::thread([] {}).join();
    return true;
  }();
  (void)started;
  std::size_t count = 0;
  // On Linux this folder has one entry for each thread of the process.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// Checks up to 1500 times, 20 ms apart, so about thirty seconds before it gives up. Fewer threads
// than the given count also pass, since an unrelated thread may have ended in the meantime.
bool oWaitForThreads(std::size_t count) {
  for (int attempt = 0; attempt < 1500; ++attempt) {
    if (uThreadCount() <= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace link_test
