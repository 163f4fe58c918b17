// The link server's thread: the listening socket on 127.0.0.1, one
// connection at a time, start and stop.
#include "quillon/tools/link_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "fundel/convert.h"
#include "fundel/messages.h"
#include "fenestra/messages.h"
#include "fundel/paths.h"
#include "quillon/base/globals.h"
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/ui_thread.h"
#include "quillon/base/worker_questions.h"
#include "quillon/tools/link_port.h"
#include "quillon/tools/link_resolution.h"

// The listening socket, the connection being served, the stop flag and the
// end of one server instance, so that a stop and a quick new start never act
// on each other's socket, and a stop can wait for its own thread.
struct CThreadZeranLink::SInstance {
  std::mutex mLock;
  std::condition_variable mEndChanged;
  int miSocket = -1;
  int miConnection = -1;
  bool mbEnded = false;
  std::atomic<bool> mbStop{false};
  // What the thread does, named in the log when a stop waits for it in vain.
  std::atomic<const char*> mpcDoing{"starting"};

  // Wakes a blocked accept (a plain close does not on Linux) and the
  // connection being served.
  void Stop() {
    mbStop = true;
    std::lock_guard lock(mLock);
    if (miSocket >= 0) shutdown(miSocket, SHUT_RDWR);
    if (miConnection >= 0) shutdown(miConnection, SHUT_RDWR);
  }
  // The connection to serve; false (and closed) when the instance was
  // stopped meanwhile.
  bool oServe(int connection) {
    std::lock_guard lock(mLock);
    if (mbStop) {
      close(connection);
      return false;
    }
    miConnection = connection;
    return true;
  }
  void CloseConnection() {
    std::lock_guard lock(mLock);
    close(miConnection);
    miConnection = -1;
  }
  // The thread's last step, after it freed the server object.
  void MarkEnded() {
    std::lock_guard lock(mLock);
    mbEnded = true;
    mEndChanged.notify_all();
  }
  // Waits up to the limit for the thread to end (running the queued calls
  // on the user-interface thread, see oWaitDelivering).
  bool oWaitForEnd(std::chrono::milliseconds limit) {
    std::unique_lock lock(mLock);
    return oWaitDelivering(lock, mEndChanged, std::chrono::steady_clock::now() + limit, [this] { return mbEnded; });
  }
  // Keeps the socket unless the instance was stopped (then it is closed).
  bool oTake(int socket) {
    std::lock_guard lock(mLock);
    if (mbStop) {
      close(socket);
      miSocket = -1;
      return false;
    }
    miSocket = socket;
    return true;
  }
  void Close() {
    std::lock_guard lock(mLock);
    if (miSocket >= 0) close(miSocket);
    miSocket = -1;
  }
};

namespace {

constexpr std::size_t kTransferSize = 4096;
constexpr std::uint16_t kDefaultPort = 8283;
// How long a stop waits for the thread: a request may wait five seconds for
// the main window to come to the front, and send its reply after that.
constexpr std::chrono::milliseconds kStopWait{10000};

// Tells the instance that its thread ended when the thread's run is left,
// after everything else of the run (the server object too) is gone.
class CEndMark {
 public:
  explicit CEndMark(std::shared_ptr<CThreadZeranLink::SInstance> instance) : mpInstance(std::move(instance)) {}
  ~CEndMark() { mpInstance->MarkEnded(); }
  CEndMark(const CEndMark&) = delete;
  CEndMark& operator=(const CEndMark&) = delete;

 private:
  std::shared_ptr<CThreadZeranLink::SInstance> mpInstance;
};

// The instance that StopZeranLink stops.
std::mutex gServerLock;
std::shared_ptr<CThreadZeranLink::SInstance> gpCurrentServer;

// A box of the style (16 error, 64 information) in front of the main window;
// waits for it to close.
void ShowLinkBox(const std::wstring& text, int style) {
  rGetZeranLinkFrame().BringToForeground(5000);
  iAskFromWorker(style, fundel_msg::kFreeText, text, L"", L"", L"");
}

std::string sFailure(const char* call) { return std::to_string(errno) + " calling " + call; }

}  // namespace

CThreadZeranLink::CThreadZeranLink(std::string webRoot, std::uint16_t port)
    : msWebRoot(std::move(webRoot)), muPort(port), mpInstance(std::make_shared<SInstance>()) {}

DWORD CThreadZeranLink::uRun() {
  const CEndMark endMark(mpInstance);
  const std::unique_ptr<CThreadZeranLink> self(this);
  SInstance& instance = *mpInstance;
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (listener < 0) {
    ReportLinkError(sFailure("socket"), 16);
    return 1;
  }
  if (!instance.oTake(listener)) return 0;  // stopped before it began
  // A server socket takes its port again at once after a stop; a second
  // listener on the port is still refused.
  if (!oBindLoopback(listener, muPort)) {
    const int error = errno;
    instance.Close();
    if (error != EADDRINUSE)
      ReportLinkError(std::to_string(error) + " calling bind", 16);
    else
      ReportLinkError(sGetErrorTextW(nullptr, eGetUserLanguage(), gbDeveloperMode ? quillon_msg::kPortAlreadyUseMostlyDue : quillon_msg::kPortAlreadyUse,
                                     std::to_wstring(muPort)) +
                          L"\n\n" + sGetErrorTextW(nullptr, eGetUserLanguage(), quillon_msg::kZeranLinkStaysOffSession),
                      gbDeveloperMode ? 64 : 16);
    return 1;
  }
  if (listen(listener, 1) != 0) {
    const std::string text = sFailure("listen");
    instance.Close();
    ReportLinkError(text, 16);
    return 1;
  }
  // A stop before the socket listened could not wake it: look once more.
  if (!instance.oTake(listener)) return 0;
  if (muLeftPort != 0)
    ShowLinkBox(sGetErrorTextW(nullptr, eGetUserLanguage(), quillon_msg::kPortAlreadyUsedProgramAnother, std::to_wstring(muLeftPort),
                               std::to_wstring(muPort)),
                64);
  while (!instance.mbStop) {
    instance.mpcDoing = "waiting for a connection";
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (!instance.mbStop) ReportLinkError(sFailure("accept"), 16);
      break;
    }
    if (!instance.oServe(connection)) break;
    instance.mpcDoing = "serving a request";
    Serve(connection);
    instance.CloseConnection();
  }
  instance.mpcDoing = "ending";
  instance.Close();
  return 0;
}

void CThreadZeranLink::Serve(int connection) const {
  fcntl(connection, F_SETFL, fcntl(connection, F_GETFL) | O_NONBLOCK);
  pollfd wait{connection, POLLIN, 0};
  if (poll(&wait, 1, miReadWaitMs) <= 0 || (wait.revents & POLLIN) == 0) return;
  char buffer[kTransferSize];
  const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
  // A stop shuts the connection down: that failure is no error.
  if (received < 0) {
    if (!mpInstance->mbStop) ReportLinkError(sFailure("recv"), 16);
    return;
  }
  if (received == 0) return;  // closed without a request
  if (!oSendReply(connection, sHandleRequest(std::string(buffer, static_cast<std::size_t>(received)))) &&
      !mpInstance->mbStop)
    ReportLinkError(sFailure("send"), 16);
}

bool CThreadZeranLink::oSendReply(int connection, const std::string& reply) const {
  std::size_t sent = 0;
  bool waited = false;
  while (sent < reply.size()) {
    const std::size_t piece = std::min(kTransferSize, reply.size() - sent);
    // Every piece but the last says more follows, so that the kernel sends
    // full segments instead of one per piece.
    const int more = sent + piece < reply.size() ? MSG_MORE : 0;
    const ssize_t written = send(connection, reply.data() + sent, piece, MSG_NOSIGNAL | more);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
      waited = false;
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !waited) {
      pollfd wait{connection, POLLOUT, 0};
      if (poll(&wait, 1, 1000) < 0) return false;
      waited = true;
      continue;
    }
    if (written == 0 || errno == EAGAIN || errno == EWOULDBLOCK) errno = EAGAIN;
    return false;
  }
  return true;
}

std::uint16_t uZeranLinkPort() {
  return rOptions().muZeranLinkPort > 0 && rOptions().muZeranLinkPort < 65536
             ? static_cast<std::uint16_t>(rOptions().muZeranLinkPort)
             : kDefaultPort;
}

void StartZeranLink() {
  std::string folder;
  const char* tree = std::getenv("ZERAN_DEV_TREE");
  if (gbDeveloperMode && tree != nullptr && *tree != 0)
    folder = tree;
  else
    folder = std::filesystem::path(sGetExeFilenameA()).parent_path().string();
  const SLinkPortChoice port = TakeUserLinkPort(uZeranLinkPort());
  auto server = std::make_unique<CThreadZeranLink>(folder + "/web/public", port.muPort);
  server->SetLeftPort(port.muTaken);
  StartZeranLink(std::move(server));
}

void StartZeranLink(std::unique_ptr<CThreadZeranLink> server) {
  {
    std::lock_guard lock(gServerLock);
    gpCurrentServer = server->mpInstance;
  }
  CThread thread(server.release());
  thread.Run(0, true);
}

void StopZeranLink() {
  std::shared_ptr<CThreadZeranLink::SInstance> current;
  {
    std::lock_guard lock(gServerLock);
    current = std::move(gpCurrentServer);
  }
  if (!current) return;
  current->Stop();
  if (!current->oWaitForEnd(kStopWait))
    std::fprintf(stderr, "warning: the link server's thread did not end within %lld ms of its stop (%s)\n",
                 static_cast<long long>(kStopWait.count()), current->mpcDoing.load());
}

void ReportLinkError(const std::string& text, int style) { ReportLinkError(sToWString(text), style); }

void ReportLinkError(const std::wstring& text, int style) {
  ShowLinkBox(sGetErrorTextW(nullptr, eGetUserLanguage(), quillon_msg::kZeranLinkError) + L"\n" + text, style);
}
