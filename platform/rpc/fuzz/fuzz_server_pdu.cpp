// Feeds arbitrary bytes to a server connection as if a client sent them:
// binds, requests in fragments, callbacks answered by the input, context
// handles. Whatever comes in, the connection must end cleanly.
#include "pdu/channel.h"
#include "server/server_connection.h"


namespace {

// Plays one fuzz input as the whole receive side of a connection and discards what the server
// writes. The server core and its three handlers are built once and shared by all inputs, while
// channel and connection are new for each. Run then pulls PDUs from the channel, and a callback's
// answer comes from the same remaining bytes.
class CMemoryChannel : public rpcpdu::IRpcChannel {
 public:
  CMemoryChannel(const std::uint8_t* data, std::size_t size) : mpData(data), muSize(size) {}
  bool oPeek(std::size_t n, std::span<const std::uint8_t>& view) override {
    // Comparing with the remainder avoids an overflow of muPos + n. It holds as long as Consume
    // takes no more than was peeked; false stands for the end of the stream.
    if (n > muSize - muPos) return false;
    view = std::span(mpData + muPos, n);
    return true;
  }
  void Consume(std::size_t n) override { muPos += n; }
  bool oWriteAll(std::span<const std::uint8_t>) override { return true; }

 private:
  const std::uint8_t* mpData;
  std::size_t muSize;
  std::size_t muPos = 0;
};

rpcserver::SServerCore& Core() {
  static rpcserver::SServerCore core;
  // The static initializer fills the core exactly once, on the first call.
  static const bool filled = [] {
    rpcserver::SServerCore& c = core;
    SRpcServerInterface iface{SRpcSyntaxId::FromString("3fa489aa-f3d6-411e-94f7-46045dbe00c8", 1, 0), {}};
    iface.vHandlers.push_back([](CRpcServerCall&, CNdrReader&, CNdrWriter& out) { out.WriteBoolean(true); });
    // Opnum 1 passes its bytes to client callback 0 and returns the answer, exercising nested
    // traffic.
    iface.vHandlers.push_back([](CRpcServerCall& call, CNdrReader& in, CNdrWriter& out) {
      const std::uint32_t count = in.uReadConformance(1);
      const std::vector<std::uint8_t> answer = call.vCallback(0, in.vReadBytes(count));
      out.WriteBytes(answer);
    });
    // Opnum 2 opens a context for a null handle and otherwise closes the given one; an unknown
    // handle raises a mismatch.
    iface.vHandlers.push_back([](CRpcServerCall& call, CNdrReader& in, CNdrWriter& out) {
      const SContextHandle handle = in.hReadContextHandle();
      if (handle.oIsNull())
        out.WriteContextHandle(call.hNewContext(nullptr));
      else
        call.CloseContext(handle);
    });
    c.vInterfaces.push_back(std::move(iface));
    return true;
  }();
  (void)filled;
  return core;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CMemoryChannel channel(data, size);
  rpcserver::CServerConnection connection(Core(), channel);
  connection.Run();
  return 0;
}
