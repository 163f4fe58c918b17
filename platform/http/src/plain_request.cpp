/*
 * Makes a simple GET over its own non-blocking socket and reports the answer to the sink. The
 * check for fitting requests must come first, since the sending code relies on it for the address,
 * the verb and well-formed header lines. One request then runs straight through: connect, send,
 * collect bytes up to the empty line, parse the head, pass on the body. An empty result is
 * possible only before the sink's first call, which lets the caller start again with libcurl
 * without the sink seeing an answer twice. The deadline covers connecting, sending and the first
 * bytes, and starts afresh whenever data arrives.
 */
#include "plain_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#include <strings.h>

namespace {

using Clock = std::chrono::steady_clock;

// libcurl's time-out for a connection (the receive time-out, when shorter, ends it first).
constexpr std::chrono::milliseconds kConnectTimeout{60000};

// The colon must follow the name at once, so "Accept-Language: de" does not count as "Accept": its
// character 6 is "-". The size test comes first because it makes that index valid.
bool oNameIs(std::string_view line, std::string_view name) {
  return line.size() > name.size() && line[name.size()] == ':' && strncasecmp(line.data(), name.data(), name.size()) == 0;
}

// Closes its socket.
class CSocket {
 public:
  // Takes over the descriptor. -1 is allowed and is not closed, so the result of a failed connect
  // can be passed in directly.
  explicit CSocket(int fd) : miFd(fd) {}
  ~CSocket() {
    if (miFd >= 0) close(miFd);
  }
  // A copy would close the same descriptor number twice, and by the second time the number may
  // belong to another file of the process.
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;
  int iFd() const { return miFd; }

 private:
  int miFd;
};

// Waits for the socket until the deadline: true when it is ready.
bool oWaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd, events, 0};
    // The milliseconds were rounded down, so one is added to avoid waking just before the
    // deadline: 250.7 ms left count as 250 and wait 251. The cap of 1000 keeps the value within an
    // int; the loop simply waits again.
    int ready = poll(&entry, 1, static_cast<int>(std::min<long long>(left + 1, 1000)));
    // Errors and hang-ups also make poll return a positive count. They pass as ready, and the
    // caller's next socket call shows what happened.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // the next call reports the error
  }
}

// The addresses libcurl connects to without asking the resolver: those of
// a host that is an IPv4 address, and the loopback addresses of "localhost"
// (IPv6 first). Other names go to libcurl, whose resolver keeps to the
// request's time-out.
std::vector<sockaddr_storage> vAddressesOf(const SHttpUrlParts& url) {
  std::vector<sockaddr_storage> addresses;
  const auto port = htons(static_cast<std::uint16_t>(url.uPort));
  auto add4 = [&](const char* text) {
    sockaddr_storage entry{};
    auto* address = reinterpret_cast<sockaddr_in*>(&entry);
    address->sin_family = AF_INET;
    address->sin_port = port;
    // inet_pton takes only the dotted form with four numbers. Any other host adds nothing, and the
    // empty list is how the applicability check recognises a name that needs the resolver.
    if (inet_pton(AF_INET, text, &address->sin_addr) == 1) addresses.push_back(entry);
  };
  if (url.sHost == "localhost") {
    sockaddr_storage entry{};
    auto* address = reinterpret_cast<sockaddr_in6*>(&entry);
    address->sin6_family = AF_INET6;
    address->sin6_port = port;
    address->sin6_addr = in6addr_loopback;
    addresses.push_back(entry);
    add4("127.0.0.1");
  } else {
    add4(url.sHost.c_str());
  }
  return addresses;
}

// Connects to one of the addresses: a socket, or -1 with the error number.
int iConnect(const std::vector<sockaddr_storage>& addresses, Clock::time_point deadline, DWORD& error) {
  // Set in advance for every way out except the time-out. It stays set after a successful connect
  // too, so the caller must go by the descriptor and not by this number.
  error = ERROR_INTERNET_CANNOT_CONNECT;
  for (const sockaddr_storage& address : addresses) {
    int fd = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    const socklen_t size = address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    int rc = connect(fd, reinterpret_cast<const sockaddr*>(&address), size);
    if (rc != 0 && errno == EINPROGRESS) {
      // The deadline is shared by all addresses. Once it has passed, the remaining ones are not
      // tried.
      if (!oWaitFor(fd, POLLOUT, deadline)) {
        close(fd);
        error = ERROR_INTERNET_TIMEOUT;
        return -1;
      }
      int status = 0;
      socklen_t length = sizeof status;
      rc = getsockopt(fd, SOL_SOCKET, SO_ERROR, &status, &length) == 0 && status == 0 ? 0 : -1;
    }
    if (rc == 0) return fd;
    close(fd);
  }
  return -1;
}

// Builds the whole request as one string. Header lines go in unchanged, which is correct only
// because the applicability check has refused lines with a CR or LF inside.
std::string sRequestText(const SHttpRequest& request) {
  const SHttpUrlParts& url = request.url;
  std::string host = url.sHost;  // an IPv4 address or "localhost"
  // The default port is left out of "Host": port 80 gives "localhost", port 8080 gives
  // "localhost:8080".
  if (url.uPort != 80) host += ":" + std::to_string(url.uPort);
  // A fragment is not sent to a server: "?a=1#top" is cut to "?a=1". Without a "#", find gives
  // npos and the whole of sExtra stays.
  std::string text = "GET " + (url.sPath.empty() ? std::string("/") : url.sPath) +
                     url.sExtra.substr(0, url.sExtra.find('#')) + " HTTP/1.0\r\nHost: " + host + "\r\n";
  if (!request.sAgent.empty()) text += "User-Agent: " + request.sAgent + "\r\n";
  bool accept = false;
  for (const std::string& line : request.vHeaders) accept = accept || oNameIs(line, "Accept");
  if (!accept) text += "Accept: */*\r\n";
  for (const std::string& line : request.vHeaders) text += line + "\r\n";
  return text + "\r\n";
}

// Outcomes of one read. The end of the stream is kept apart from an error because it completes a
// body that has no announced length.
enum eRead { eReadData, eReadEnd, eReadTimeOut, eReadError };

// Reads what comes before the deadline onto `into`.
eRead eReadSome(int fd, Clock::time_point deadline, std::string& into) {
  // Reads first and waits only when nothing is there, so data that has already arrived is
  // delivered even when the deadline has just passed. One call appends at most 16384 bytes.
  for (;;) {
    char buffer[16384];
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      return eReadData;
    }
    if (got == 0) return eReadEnd;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return eReadError;
    if (!oWaitFor(fd, POLLIN, deadline)) return eReadTimeOut;
  }
}

// uLength has a meaning only while oHasLength is set; otherwise the body runs until the server
// closes the connection.
struct SHead {
  DWORD uStatus = 0;
  bool oHasLength = false;
  unsigned long long uLength = 0;
};

// The header block's status and length; false when libcurl handles it otherwise.
bool oReadHead(std::string_view block, SHead& head) {
  if (block.size() < 12 || (block.substr(0, 9) != "HTTP/1.0 " && block.substr(0, 9) != "HTTP/1.1 ")) return false;
  for (std::size_t i = 9; i < 12; ++i)
    if (block[i] < '0' || block[i] > '9') return false;
  if (block[12] != ' ' && block[12] != '\r' && block[12] != '\n') return false;
  head.uStatus = static_cast<DWORD>(std::strtoul(std::string(block.substr(9, 3)).c_str(), nullptr, 10));
  // An interim answer such as 100 is followed by another header block, which this reader does not
  // handle.
  if (head.uStatus < 200) return false;
  bool redirect = head.uStatus == 301 || head.uStatus == 302 || head.uStatus == 303 || head.uStatus == 307 ||
                  head.uStatus == 308;
  // Starts at the first line break, which skips the status line. Each round looks at the line
  // after the break, without its CR.
  for (std::size_t pos = block.find('\n'); pos != std::string_view::npos && pos + 1 < block.size();
       pos = block.find('\n', pos + 1)) {
    std::string_view line = block.substr(pos + 1);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (redirect && oNameIs(line, "Location")) return false;
    if (oNameIs(line, "Transfer-Encoding")) return false;
    if (oNameIs(line, "Content-Length")) {
      std::string_view value = line.substr(15);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      // At most 18 digits keep the number below the limit of 64 bits, so strtoull cannot overflow.
      // A second Content-Length is refused too, even when both are equal.
      if (value.empty() || value.size() > 18 || head.oHasLength) return false;
      for (char c : value)
        if (c < '0' || c > '9') return false;
      head.oHasLength = true;
      head.uLength = std::strtoull(std::string(value).c_str(), nullptr, 10);
    }
  }
  // These answers have no body whatever their headers say. With the length forced to zero the
  // caller finishes at once instead of waiting for bytes that do not come.
  if (head.uStatus == 204 || head.uStatus == 304) {
    head.oHasLength = true;
    head.uLength = 0;
  }
  return true;
}

// libcurl's longest header block.
constexpr std::size_t kMostHeadBytes = 100 * 1024;

// The end of the header block (after its empty line), or npos.
std::size_t uHeadEnd(const std::string& received) {
  // Accepts an empty line ended by LF or CR LF and returns the offset of the first body byte. In
  // "HTTP/1.0 200 OK\r\n\r\n" the first LF is at 16, so the result is 19. The search covers the
  // whole text each time, so an empty line split over two reads is found.
  for (std::size_t pos = received.find('\n'); pos != std::string::npos; pos = received.find('\n', pos + 1)) {
    if (pos + 1 < received.size() && received[pos + 1] == '\n') return pos + 2;
    if (pos + 2 < received.size() && received[pos + 1] == '\r' && received[pos + 2] == '\n') return pos + 3;
  }
  return std::string::npos;
}

}  // namespace

// Has no side effects and opens no socket. Each refusal just means that the request goes to
// libcurl.
bool oPlainRequestApplies(const SHttpRequest& request) {
  if (request.url.sScheme != "http" || request.sVerb != "GET" || !request.sBody.empty() || request.bProxy) return false;
  if (vAddressesOf(request.url).empty()) return false;
  // A proxy variable that is set but empty does not count.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return false;
  }
  for (const std::string& line : request.vHeaders) {
    // libcurl gives a line such as "Accept:" with no value the meaning "leave this header out".
    // Such lines are left to it instead of being sent as they stand.
    std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || line.find_first_of("\r\n") != std::string::npos ||
        line.find_first_not_of(' ', colon + 1) == std::string::npos)
      return false;
    for (std::string_view name : {"Host", "User-Agent", "Content-Length", "Transfer-Encoding", "Connection", "Expect"})
      if (oNameIs(line, name)) return false;
  }
  return true;
}

std::optional<SHttpResult> oExecutePlainRequest(const SHttpRequest& request, IHttpSink& sink) {
  // Zero in the request stands for the program-wide default.
  const auto timeout = std::chrono::milliseconds(request.uReceiveTimeoutMs ? request.uReceiveTimeoutMs
                                                                           : uHttpGetDefaultReceiveTimeout());
  const Clock::time_point start = Clock::now();
  Clock::time_point deadline = start + timeout;
  DWORD error = 0;
  // The shorter limit wins: with a receive time-out of 30000 ms the connect gets 30 seconds, with
  // 90000 ms it gets 60.
  CSocket socket(iConnect(vAddressesOf(request.url), std::min(deadline, start + kConnectTimeout), error));
  if (socket.iFd() < 0) return SHttpResult{eHttpSendFailed, error};

  const std::string text = sRequestText(request);
  for (std::size_t sent = 0; sent < text.size();) {
    // send may take only part of the text, so the loop goes on from `sent`. MSG_NOSIGNAL turns a
    // connection closed by the peer into an error code; otherwise SIGPIPE would end the process by
    // default.
    ssize_t put = send(socket.iFd(), text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (put > 0) {
      sent += static_cast<std::size_t>(put);
    } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      // Sending does not renew the deadline, so connecting and sending share one time-out.
      if (!oWaitFor(socket.iFd(), POLLOUT, deadline)) return SHttpResult{eHttpSendFailed, ERROR_INTERNET_TIMEOUT};
    } else {
      return SHttpResult{eHttpSendFailed, ERROR_INTERNET_CONNECTION_ABORTED};
    }
  }

  std::string received;
  std::size_t headEnd = std::string::npos;
  while (headEnd == std::string::npos) {
    switch (eReadSome(socket.iFd(), deadline, received)) {
      case eReadData:
        deadline = Clock::now() + timeout;
        headEnd = uHeadEnd(received);
        break;
      case eReadEnd:
        // A close without a single byte is a final failure with the number of CURLE_GOT_NOTHING.
        // After a part of a header block the request is left to libcurl.
        if (received.empty()) return SHttpResult{eHttpSendFailed, ERROR_HTTP_INVALID_SERVER_RESPONSE};
        return std::nullopt;
      case eReadTimeOut:
        return SHttpResult{eHttpSendFailed, ERROR_INTERNET_TIMEOUT};
      case eReadError:
        return SHttpResult{eHttpSendFailed, ERROR_INTERNET_CONNECTION_RESET};
    }
    // Gives up early on an answer that cannot be HTTP, judged by its first two bytes, and on a
    // header block that grows past the limit, so `received` cannot grow without end.
    if (headEnd == std::string::npos &&
        ((received.size() >= 2 && received.compare(0, 2, "HT") != 0) || received.size() > kMostHeadBytes))
      return std::nullopt;
  }
  SHead head;
  if (!oReadHead(std::string_view(received).substr(0, headEnd), head)) return std::nullopt;
  // From here on the sink has seen the answer, so every later exit must return a result and never
  // nullopt.
  if (!sink.oOnResponse(head.uStatus, received.substr(0, headEnd))) return SHttpResult{eHttpStopped, 0};

  unsigned long long left = head.uLength;
  // The read that completed the header block may already hold the start of the body, or all of it.
  std::string body = received.substr(headEnd);
  for (;;) {
    // Bytes past the announced length are dropped: with 5 left and 8 received, the sink gets 5.
    if (head.oHasLength && body.size() > left) body.resize(static_cast<std::size_t>(left));
    if (!body.empty()) {
      if (!sink.oOnData(body.data(), body.size())) return SHttpResult{eHttpStopped, 0};
      // Without an announced length this wraps around, which has no effect because `left` is read
      // only together with oHasLength.
      left -= body.size();
      body.clear();
    }
    // Tested before reading, so an answer of length zero completes without waiting for the server
    // to close.
    if (head.oHasLength && left == 0) return SHttpResult{eHttpComplete, 0};
    switch (eReadSome(socket.iFd(), deadline, body)) {
      case eReadData:
        deadline = Clock::now() + timeout;
        break;
      case eReadEnd:
        // Closing early breaks an announced length, but is the normal end of an answer without
        // one.
        if (head.oHasLength) return SHttpResult{eHttpReadFailed, ERROR_INTERNET_CONNECTION_RESET};
        return SHttpResult{eHttpComplete, 0};
      case eReadTimeOut:
        return SHttpResult{eHttpReadFailed, ERROR_INTERNET_TIMEOUT};
      case eReadError:
        return SHttpResult{eHttpReadFailed, ERROR_INTERNET_CONNECTION_RESET};
    }
  }
}
