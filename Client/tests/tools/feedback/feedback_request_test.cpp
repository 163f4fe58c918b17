// The feedback document, its hash and the POST against a loopback server of
// the test; the mail link.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "fundel/base64.h"
#include "fundel/digests.h"
#include "fundel/encodings.h"
#include "quillon/tools/feedback_request.h"

namespace {

// Answers one POST with the status and keeps what it received.
class CFeedbackServer {
 public:
  // The port stays zero in the address, so the system picks a free one and getsockname reads it
  // back. The socket listens before the constructor returns, so a client may connect even if the
  // thread has not reached accept yet.
  explicit CFeedbackServer(int status) : miListener(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(miListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(miListener, 1);
    socklen_t length = sizeof address;
    getsockname(miListener, reinterpret_cast<sockaddr*>(&address), &length);
    muPort = ntohs(address.sin_port);
    mThread = std::thread([this, status] {
      const int connection = accept(miListener, nullptr, nullptr);
      char buffer[8192];
      while (true) {
        // A request can arrive in several pieces, so the loop appends until the headers and the
        // full body are there.
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        msRequest.append(buffer, static_cast<std::size_t>(n));
        const std::size_t end = msRequest.find("\r\n\r\n");
        std::smatch length;
        const std::string head = end == std::string::npos ? "" : msRequest.substr(0, end);
        // The request is complete at the header end plus 4 bytes for the blank line plus the
        // announced length: headers of 200 bytes and a body of 50 need 254 bytes.
        if (end != std::string::npos && std::regex_search(head, length, std::regex("Content-Length: (\\d+)", std::regex::icase)) &&
            msRequest.size() >= end + 4 + std::stoul(length[1].str()))
          break;
      }
      const std::string reply = "HTTP/1.0 " + std::to_string(status) + " X\r\nContent-Length: 0\r\n\r\n";
      // MSG_NOSIGNAL turns a connection the client has already closed into an error return, where
      // a SIGPIPE would end the test process.
      send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(connection);
    });
  }
  ~CFeedbackServer() {
    // The thread must finish before the listener is closed. It waits in accept for a connection,
    // so each server object needs one client.
    if (mThread.joinable()) mThread.join();
    close(miListener);
  }
  std::string sUrl() const { return "http://127.0.0.1:" + std::to_string(muPort) + "/zeran/feedback"; }
  std::string sReceived() {
    // Joining first means that msRequest is read only after the thread has stopped writing it,
    // without a lock. It can be called once per server, since a second join would throw.
    mThread.join();
    return msRequest;
  }

 private:
  int miListener;
  std::uint16_t muPort = 0;
  std::thread mThread;
  std::string msRequest;
};

TEST(FeedbackRequest, DocumentBytesAndCommentEncoding) {
  // Time and nonce are passed in, which makes the document reproducible byte for byte. The numbers
  // are written as JSON strings.
  EXPECT_EQ(sFeedbackDocument("7.1", 4, L"", 1700000000, 123),
            "{\r\n\"appVersion\": \"7.1\",\r\n\"rating\": \"4\",\r\n\"commentB64\": \"\",\r\n"
            "\"timestamp\": \"1700000000\",\r\n\"nonce\": \"123\"\r\n}");
  eEncoding encoding = eEncodingUTF16LE;
  bool mark = false;
  // The comment is escaped for JSON first, then turned into UTF-16 and base64, so the decoded
  // bytes show the escaped text.
  const std::string decoded = sDecodeBase64(sFeedbackCommentB64(L"Gut \"so\"\r\nC:\\x \u00e4"));
  EXPECT_EQ(decoded.size() % 2, 0u);
  std::wstring text;
  // Puts each character together from two bytes, low byte first: E4 00 becomes U+00E4.
  for (std::size_t i = 0; i + 1 < decoded.size(); i += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(decoded[i]) | static_cast<unsigned char>(decoded[i + 1]) << 8);
  // Quotes and backslashes gain a backslash, and the line break CR LF becomes the two characters
  // \n.
  EXPECT_EQ(text, L"Gut \\\"so\\\"\\nC:\\\\x \u00e4");
  (void)encoding;
  (void)mark;
  // The nonce differs from call to call, so its range is sampled and not compared with a fixed
  // value.
  for (int i = 0; i < 50; ++i) {
    const int nonce = iFeedbackNonce();
    EXPECT_GE(nonce, 0);
    EXPECT_LE(nonce, 32767);
  }
}

TEST(FeedbackRequest, PostCarriesTheDocumentAndItsHashAndReportsTheStatus) {
  // The settings are shared by the whole process, so the endpoint is kept here and put back after
  // the loop.
  const std::string endpoint = rFeedbackSettings().msEndpoint;
  for (const int answer : {200, 403, 500}) {
    SCOPED_TRACE(answer);
    CFeedbackServer server(answer);
    rFeedbackSettings().msEndpoint = server.sUrl();
    DWORD status = 0;
    // Only status 200 counts as sent, but the caller learns the status in the refused cases too.
    EXPECT_EQ(oSendFeedback("7.1", 3, L"Line one\r\nLine two", status), answer == 200);
    EXPECT_EQ(status, static_cast<DWORD>(answer));
    const std::string request = server.sReceived();
    std::smatch parts;
    // The hash travels in the query as 64 upper-case hex digits, the 32 bytes of a SHA-256.
    ASSERT_TRUE(std::regex_search(request, parts, std::regex("^POST /zeran/feedback\\?X-Integrity-Hash=([0-9A-F]{64}) HTTP/1\\.0\r\n")));
    const std::string document = request.substr(request.find("\r\n\r\n") + 4);
    // Recomputed from the body as received: salt, blank line, document. A byte changed between
    // hashing and sending would show here.
    EXPECT_EQ(parts[1].str(), sCryptSHA256(rFeedbackSettings().msSalt + "\r\n\r\n" + document));
    EXPECT_NE(request.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos);
    EXPECT_TRUE(std::regex_match(document, std::regex("\\{\r\n\"appVersion\": \"7\\.1\",\r\n\"rating\": \"3\",\r\n"
                                                      "\"commentB64\": \"" + sFeedbackCommentB64(L"Line one\r\nLine two") +
                                                      "\",\r\n\"timestamp\": \"\\d+\",\r\n\"nonce\": \"\\d+\"\r\n\\}")));
  }
  rFeedbackSettings().msEndpoint = endpoint;
  EXPECT_EQ(rFeedbackSettings().msSalt.size(), 27u);
}

TEST(FeedbackRequest, VersionAndMailLink) {
  EXPECT_EQ(sTrimAppVersion(L"7.1.0.0"), L"7.1");
  EXPECT_EQ(sTrimAppVersion(L"10.0.0.0"), L"10");
  EXPECT_EQ(sTrimAppVersion(L"7.2.0.1"), L"7.2.0.1");
  const SFeedbackSettings& settings = rFeedbackSettings();
  const std::string head = "mailto:" + settings.msSupportName + "%20%3C" + settings.msSupportAddress + "%3E?subject=";
  // The rating 2 appears as two encoded star characters followed by (2/5), and an empty comment is
  // replaced by "---".
  EXPECT_EQ(sFeedbackMailLink(L"7.1", 2, L"", true),
            head + "Veltrona%C2%AE%20ZERAN%20-%20User%20Feedback&body=Dear%20ZERAN%20Dev%20Team%2C%0D%0A%0D%0A"
                   "I%20would%20like%20to%20give%20my%20feedback%20on%20the%20software%3A%0D%0A%0D%0A"
                   "%3D%3D%3D%20Version%20%3D%3D%3D%3D%3D%3D%3D%0D%0A7.1%0D%0A%0D%0A%3D%3D%3D%20Rating%20%3D%3D%3D%3D%3D%3D%3D%0D%0A"
                   "%E2%AD%90%E2%AD%90%20%282%2F5%29%0D%0A%0D%0A%3D%3D%3D%20Comment%20%3D%3D%3D%3D%3D%3D%3D%0D%0A---%0D%0A%0D%0A"
                   "Best%20regards%0D%0A%0D%0A");
  // The last argument selects the language, with false giving the German texts. The comment's own
  // line break is encoded as %0D%0A like those of the template.
  const std::string german = sFeedbackMailLink(L"7.1", 5, L"Zeile 1\r\nZeile 2", false);
  EXPECT_NE(german.find("Nutzerfeedback&body=Liebes%20ZERAN-Entwicklerteam%2C"), std::string::npos);
  EXPECT_NE(german.find("%3D%3D%3D%20Kommentar%20%3D%3D%3D%3D%3D%3D%3D%0D%0AZeile%201%0D%0AZeile%202%0D%0A%0D%0AHerzliche%20Gr%C3%BC%C3%9Fe%0D%0A%0D%0A"),
            std::string::npos);
}

}  // namespace
