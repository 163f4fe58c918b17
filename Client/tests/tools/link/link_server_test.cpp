// The link server over its socket: replies in pieces, the port-in-use
// report, a quiet connection, and start and stop.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "../../server/server_test_support.h"
#include "fenestra/messages.h"
#include "link_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/tools/link_server.h"

using namespace link_test;

namespace {

// Starts a server on the web root at a free port; stops it at the end and
// waits until its thread has gone.
class CStartedServer {
 public:
  // The members are set in declaration order, so the thread count is read before the server
  // starts. That count is the level the destructor waits to get back to.
  explicit CStartedServer(const CWebRoot& root, int readWaitMs = 5000)
      : muPort(uFreePort()), muThreads(uThreadCount()) {
    auto server = std::make_unique<CThreadZeranLink>(root.sRoot(), muPort);
    // The read wait has to be set before the next line moves the server away, as the pointer is
    // null from then on.
    server->SetReadWait(readWaitMs);
    StartZeranLink(std::move(server));
  }
  // Stopping comes before the wait, since the count can fall only once the server's thread is told
  // to end. A thread that stays is reported with EXPECT_TRUE, which does not leave the function
  // and so suits a destructor.
  ~CStartedServer() {
    StopZeranLink();
    EXPECT_TRUE(oWaitForThreads(muThreads));
  }
  std::uint16_t uPort() const { return muPort; }

 private:
  std::uint16_t muPort;
  std::size_t muThreads;
};

// Returns what curl writes to standard output; -s keeps its progress display quiet. If the pipe
// can't be opened the result is empty, which fails the comparison in the test.
std::string sCurl(const std::string& arguments) {
  std::string output;
  if (FILE* pipe = popen(("curl -s " + arguments).c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

TEST(LinkServer, ServesALargeFileCompleteAndAQuietConnectionGetsNothing) {
  CWebRoot root;
  std::string large(20 * 1024, 'x');
  // Every 97th byte differs from the filler, so a lost, doubled or swapped piece shows in the
  // comparison: i = 0 gives 'a', i = 97 gives 't' (97 % 26 = 19). The 20480 bytes also exceed the
  // 8192-byte buffer of sExchange, which needs several reads for them.
  for (std::size_t i = 0; i < large.size(); i += 97) large[i] = static_cast<char>('a' + i % 26);
  root.Write("large.js", large);
  // 200 ms in place of the default 5000 keeps the quiet connection below short.
  CStartedServer server(root, 200);
  const auto reply = ParseReply(sExchange(server.uPort(), "GET /large.js HTTP/1.1\r\n\r\n"));
  EXPECT_EQ(reply.iStatus, 200);
  EXPECT_EQ(reply.sBody, large);
  // With an empty request sExchange sends nothing and just reads until the server closes, so an
  // empty result means the server hung up without an error document.
  EXPECT_EQ(sExchange(server.uPort(), ""), "");
  // curl, as a browser would, with its Host line.
  EXPECT_EQ(sCurl("http://127.0.0.1:" + std::to_string(server.uPort()) + "/large.js"), large);
}

TEST(LinkServer, PortInUseIsReportedInTheSessionLanguageWithWhereToChangeItAndEndsTheThread) {
  const std::wstring off = L"\n\nThe ZERAN link stays off in this session. Another port is set by the value "
                          L"\"ZeranLinkPort\" in the section \"Settings\" of the client's settings; it takes effect at "
                          L"the next start.";
  const std::wstring aus = L"\n\nDer ZERAN-Link bleibt in dieser Sitzung aus. Einen anderen Port stellt der Wert "
                          L"\u201eZeranLinkPort\u201c im Abschnitt \u201eSettings\u201c der Client-Einstellungen ein; er "
                          L"gilt ab dem n\u00e4chsten Start.";
  // Developer mode adds the remark in parentheses and turns the style from 16 to 64; the language
  // changes header and text but not the style.
  const struct {
    bool oDeveloper;
    eLanguage eSession;
    std::wstring sHeader, sText;
    UINT uStyle;
  } cases[] = {
      {false, eLangEnglish, L"--- ZERAN-Link Error ---", L" is already in use" + off, 16},
      {true, eLangEnglish, L"--- ZERAN-Link Error ---", L" is already in use (mostly due to multi-instance use)" + off, 64},
      {false, eLangGerman, L"--- ZERAN-Link-Fehler ---", L" wird bereits verwendet" + aus, 16},
      {true, eLangGerman, L"--- ZERAN-Link-Fehler ---",
       L" wird bereits verwendet (meist weil der Client mehrfach l\u00e4uft)" + aus, 64},
  };
  CWebRoot root;
  const eLanguage before = eGetUserLanguage();
  for (const auto& c : cases) {
    server_test::CShownBoxes shown;
    gbDeveloperMode = c.oDeveloper;
    SetUserLanguage(c.eSession, false);
    std::uint16_t port = 0;
    {
      // The holder has to outlive the join below: with the port released earlier, the server could
      // listen on it and its run would not end by itself.
      const CHeldPort holder;
      port = holder.uPort();
      // The server's run on a thread of its own, joined: it ends by itself.
      auto* server = new CThreadZeranLink(root.sRoot(), port);
      std::thread([server] { server->uRun(); }).join();
    }
    // Mode and language go back before the assertion, because a failing ASSERT_EQ leaves the test
    // at once and would pass them on to later tests.
    gbDeveloperMode = false;
    SetUserLanguage(before, false);
    ASSERT_EQ(shown.rvShown().size(), 1u);
    EXPECT_EQ(shown.rvShown()[0].sText, c.sHeader + L"\nPort " + std::to_wstring(port) + c.sText);
    // The mask keeps bits 4 to 7, where 16 (0x10) and 64 (0x40) lie, so other style bits of the
    // box don't matter here.
    EXPECT_EQ(shown.rvShown()[0].uStyle & 0xF0u, c.uStyle);
  }
}

TEST(LinkServer, StopAndStartInALoopLeavesNoThread) {
  CWebRoot root;
  root.Write("a.txt", "a");
  const std::size_t threads = uThreadCount();
  // One port serves all twenty rounds, so a later start depends on the earlier server having let
  // go of it.
  const std::uint16_t port = uFreePort();
  for (int round = 0; round < 20; ++round) {
    StartZeranLink(std::make_unique<CThreadZeranLink>(root.sRoot(), port));
    // Rounds 0, 5, 10 and 15 wait for an answer. The others stop the server right after its start,
    // perhaps before it listens, which is the harder moment for a clean end.
    if (round % 5 == 0) {
      EXPECT_EQ(ParseReply(sExchange(port, "GET /a.txt HTTP/1.1\r\n\r\n")).sBody, "a");
    }
    StopZeranLink();
  }
  EXPECT_TRUE(oWaitForThreads(threads));
  StopZeranLink();  // nothing runs: no effect
}

}  // namespace
