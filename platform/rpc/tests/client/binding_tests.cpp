// String bindings, binding handles and the authentication they keep.
#include "rpc_fixture.h"

namespace {

// The text is copied into a std::string before RpcStringFreeA, because the buffer belongs to the
// RPC library until it is given back. Freeing also has to reset the caller's pointer to null,
// which is checked here for each composed string.
std::string sCompose(const char* uuid, const char* protSeq, const char* host, const char* endpoint,
                     const char* options) {
  RPC_CSTR text = nullptr;
  EXPECT_EQ(RpcStringBindingComposeA((RPC_CSTR)uuid, (RPC_CSTR)protSeq, (RPC_CSTR)host, (RPC_CSTR)endpoint,
                                     (RPC_CSTR)options, &text),
            RPC_S_OK);
  std::string result(reinterpret_cast<char*>(text));
  EXPECT_EQ(RpcStringFreeA(&text), RPC_S_OK);
  EXPECT_EQ(text, nullptr);
  return result;
}

TEST(StringBinding, ComposesThePartsGiven) {
  EXPECT_EQ(sCompose(nullptr, "ncacn_ip_tcp", "srv", "8282", nullptr), "ncacn_ip_tcp:srv[8282]");
  // An empty part counts as absent, just as a null one does: with "" for the uuid, endpoint and
  // options, neither the "@" nor the brackets appear.
  EXPECT_EQ(sCompose("", "ncacn_ip_tcp", "srv", "", ""), "ncacn_ip_tcp:srv");
  // The object part goes in as it stands, since "0a-1" is no complete UUID and is still composed.
  EXPECT_EQ(sCompose("0a-1", "ncacn_ip_tcp", "srv", "1", "x=y"), "0a-1@ncacn_ip_tcp:srv[1,x=y]");
}

TEST(StringBinding, HandlesFromStringBindings) {
  // The ports probe both ends of the range: 65535 is taken, 0 and 65536 are not. A missing
  // endpoint counts as a bad endpoint, while an unclosed bracket spoils the whole string binding.
  const struct {
    const char* text;
    RPC_STATUS status;
  } cases[] = {
      {"ncacn_ip_tcp:127.0.0.1[8282]", RPC_S_OK},
      {"uuid@ncacn_ip_tcp:host[1,opt]", RPC_S_OK},
      {"ncacn_ip_tcp:host[65535]", RPC_S_OK},
      {"ncacn_np:host[\\pipe\\x]", RPC_S_INVALID_RPC_PROTSEQ},
      {"ncalrpc:[x]", RPC_S_INVALID_RPC_PROTSEQ},
      {"ncacn_ip_tcp:host[x]", RPC_S_INVALID_ENDPOINT_FORMAT},
      {"ncacn_ip_tcp:host[0]", RPC_S_INVALID_ENDPOINT_FORMAT},
      {"ncacn_ip_tcp:host[65536]", RPC_S_INVALID_ENDPOINT_FORMAT},
      {"ncacn_ip_tcp:host", RPC_S_INVALID_ENDPOINT_FORMAT},
      {"ncacn_ip_tcp:host[1", RPC_S_INVALID_STRING_BINDING},
      {"no colon", RPC_S_INVALID_STRING_BINDING},
  };
  for (const auto& c : cases) {
    RPC_BINDING_HANDLE handle = nullptr;
    EXPECT_EQ(RpcBindingFromStringBindingA((RPC_CSTR)c.text, &handle), c.status) << c.text;
    // A failed conversion has to leave the handle null, so callers can tell from the handle alone
    // whether there is something to free.
    EXPECT_EQ(handle != nullptr, c.status == RPC_S_OK) << c.text;
    if (handle) {
      EXPECT_EQ(RpcBindingFree(&handle), RPC_S_OK);
    }
  }
}

TEST(StringBinding, KeepsAuthenticationAndRefusesLevelsWithAVerifier) {
  // One binding serves all rows, so their order matters: the accepted settings come first, and the
  // refused ones then must not replace them.
  rpctest::CBinding binding("srv", "8282");
  const struct {
    DWORD level, service, authz;
    RPC_STATUS status;
  } cases[] = {
      {RPC_C_AUTHN_LEVEL_NONE, RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, RPC_S_OK},
      {RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_DEFAULT, RPC_S_OK},
      {2, 10, 0, RPC_S_UNKNOWN_AUTHN_LEVEL},  // connect
      {6, 10, 0, RPC_S_UNKNOWN_AUTHN_LEVEL},  // privacy
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RpcBindingSetAuthInfoA(binding.h(), (RPC_CSTR) "srv", c.level, c.service, nullptr, c.authz), c.status)
        << c.level;
    SRpcAuthInfo info;
    ASSERT_TRUE(oRpcBindingGetAuthInfo(binding.h(), info));
    if (c.status == RPC_S_OK) {
      EXPECT_EQ(info.sServerPrincipal, "srv");
      EXPECT_EQ(info.uAuthnLevel, c.level);
      EXPECT_EQ(info.uAuthnSvc, c.service);
      EXPECT_EQ(info.uAuthzSvc, c.authz);
    } else {
      // The default level is 0 and none is 1. After the second row the binding holds 0, so a kept
      // 2 or 6 would exceed the bound.
      EXPECT_LE(info.uAuthnLevel, RPC_C_AUTHN_LEVEL_NONE) << "a refused level is not kept";
    }
  }
  // A pointer to a plain int has to be told apart from a real binding and answered with a status,
  // the same one as for null.
  int notABinding = 0;
  EXPECT_EQ(RpcBindingSetAuthInfoA(&notABinding, nullptr, 1, 0, nullptr, 0), RPC_S_INVALID_BINDING);
  EXPECT_EQ(RpcBindingSetAuthInfoA(nullptr, nullptr, 1, 0, nullptr, 0), RPC_S_INVALID_BINDING);
}

TEST(SyntaxId, UuidTextInWireOrder) {
  const SRpcSyntaxId id = SRpcSyntaxId::FromString("8a885d04-1ceb-11c9-9fe8-08002b104860", 2, 0);
  // The first three groups are numbers and go out little-endian, so 8a885d04 becomes 04 5d 88 8a
  // and 1ceb becomes eb 1c. The last two groups are bytes and keep the order of the text.
  const std::array<std::uint8_t, 16> wire = {0x04, 0x5d, 0x88, 0x8a, 0xeb, 0x1c, 0xc9, 0x11,
                                             0x9f, 0xe8, 0x08, 0x00, 0x2b, 0x10, 0x48, 0x60};
  EXPECT_EQ(id.aUuid, wire);
  // In turn: no text, one digit too few, a wrong separator, a character that is no hex digit, and
  // one digit too many.
  for (const char* bad : {"", "8a885d04-1ceb-11c9-9fe8-08002b10486", "8a885d04x1ceb-11c9-9fe8-08002b104860",
                          "8a885d04-1ceb-11c9-9fe8-08002b10486g", "8a885d04-1ceb-11c9-9fe8-08002b1048600"})
    EXPECT_EQ(rpctest::iStatusOf([&] { SRpcSyntaxId::FromString(bad, 1, 0); }), RPC_S_INVALID_ARG) << bad;
}

}  // namespace
