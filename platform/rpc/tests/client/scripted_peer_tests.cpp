// Our client against a scripted server that answers the bind and the request
// with given bytes: how each answer turns into the status of the call.
#include "loopback_listener.h"
#include "pdu/pdu.h"
#include "pdu/status_map.h"
#include "rpc_fixture.h"

#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace rpcpdu;
using Answer = std::optional<std::vector<std::uint8_t>>;  // nullopt: close the connection

// Accepts one connection; reads one PDU per answer and sends the answer.
class CScriptedPeer {
 public:
  explicit CScriptedPeer(std::vector<Answer> script) {
    // The socket listens before the thread starts, so sPort() is valid once the constructor
    // returns, and a client that connects before accept() runs waits in the backlog.
    miListen = rpctest::iLoopbackListener(muPort);
    mThread = std::thread([this, script = std::move(script)] {
      const int fd = ::accept(miListen, nullptr, nullptr);
      for (const Answer& answer : script) {
        // An empty answer stops the script before another PDU is read, so the client's connection
        // closes without a reply. A PDU that cannot be read whole stops it too.
        if (!answer || !oReadPdu(fd)) break;
        ::send(fd, answer->data(), answer->size(), MSG_NOSIGNAL);
      }
      ::close(fd);
    });
  }
  ~CScriptedPeer() {
    // The join comes before the close because the thread still uses the listening socket. The
    // thread waits in accept() first, so each peer needs a client that connects, or this blocks.
    mThread.join();
    ::close(miListen);
  }
  std::string sPort() const { return std::to_string(muPort); }

 private:
  static bool oReadPdu(int fd) {
    std::uint8_t header[16];
    if (::recv(fd, header, sizeof header, MSG_WAITALL) != 16) return false;
    // Bytes 8 and 9 hold the fragment length, low byte first, and it counts the 16 header bytes
    // already read. A length of 24 leaves 8 bytes to fetch.
    std::vector<std::uint8_t> rest(static_cast<std::size_t>(header[8] | (header[9] << 8)) - 16);
    return rest.empty() || ::recv(fd, rest.data(), rest.size(), MSG_WAITALL) == static_cast<ssize_t>(rest.size());
  }
  int miListen = -1;
  std::uint16_t muPort = 0;
  std::thread mThread;
};

// The ack carries call id 1, the id of the client's bind on a fresh connection. The request that
// follows has id 2, which the faults and responses in the script must match.
std::vector<std::uint8_t> vAck(std::uint16_t result, std::uint16_t reason) {
  SBindAck ack;
  // Just an accepted context names a transfer syntax; a rejected one carries zeros in its place.
  ack.vResults.push_back({result, reason, result == kResultAccept ? NdrSyntax() : SRpcSyntaxId{}});
  return vEncodeBindAck(ePduBindAck, 1, ack);
}

TEST(ScriptedPeer, StatusOfEachAnswer) {
  const std::uint8_t yes = 1;
  const std::vector<std::uint8_t> accepted = vAck(kResultAccept, 0);
  // A complete 16-byte header with valid version, data representation and length, so that type 42
  // in the third byte is what the client has to refuse.
  const std::vector<std::uint8_t> unknownType = {5, 0, 42, 3, 0x10, 0, 0, 0, 16, 0, 0, 0, 1, 0, 0, 0};
  // What matters is how far the call got. A close before the bind is answered means the call did
  // not execute, while a close after the request may have been sent leaves that open and gives the
  // plain failure. The response with id 9 is well formed but belongs to no call of this client.
  const struct {
    const char* name;
    std::vector<Answer> script;
    RPC_STATUS status;
  } cases[] = {
      {"closed before the bind is answered", {std::nullopt}, RPC_S_CALL_FAILED_DNE},
      {"bind_nak: protocol version", {vEncodeBindNak(1, kNakProtocolVersion)}, RPC_S_PROTOCOL_ERROR},
      {"bind_nak: local limit", {vEncodeBindNak(1, kNakLocalLimit)}, RPC_S_SERVER_TOO_BUSY},
      {"bind_nak: no reason", {vEncodeBindNak(1, kNakNotSpecified)}, RPC_S_CALL_FAILED_DNE},
      {"abstract syntax rejected", {vAck(kResultProviderReject, kReasonAbstractSyntax)}, RPC_S_UNKNOWN_IF},
      {"transfer syntax rejected", {vAck(kResultProviderReject, kReasonTransferSyntax)}, RPC_S_UNSUPPORTED_TRANS_SYN},
      {"unknown PDU for the bind", {unknownType}, RPC_S_PROTOCOL_ERROR},
      {"closed after the request went out", {accepted, std::nullopt}, RPC_S_CALL_FAILED},
      {"context mismatch fault", {accepted, vEncodeFault(2, 0, kNcaContextMismatch, false)}, RPC_X_SS_CONTEXT_MISMATCH},
      {"fault status passed through", {accepted, vEncodeFault(2, 0, 1234, false)}, 1234},
      {"response of another call", {accepted, vEncodeFragments(ePduResponse, 9, 0, 0, std::span(&yes, 1), 5840)},
       RPC_S_PROTOCOL_ERROR},
      {"shutdown in the call", {accepted, vEncodeShutdown(0)}, RPC_S_CALL_FAILED},
      {"unknown PDU in the call", {accepted, unknownType}, RPC_S_PROTOCOL_ERROR},
      {"response", {accepted, vEncodeFragments(ePduResponse, 2, 0, 0, std::span(&yes, 1), 5840)}, RPC_S_OK},
  };
  for (const auto& c : cases) {
    CScriptedPeer peer(c.script);
    // Declared after the peer and so destroyed before it: the client's side is closed by the time
    // the peer's destructor waits for its thread.
    rpctest::CBinding binding("127.0.0.1", peer.sPort());
    const SRpcClientInterface iface{rpctest::PingInterfaceId(), {}};
    EXPECT_EQ(rpctest::iStatusOf([&] { vRpcCall(binding.h(), iface, 0, {}); }), c.status) << c.name;
  }
}

}  // namespace
