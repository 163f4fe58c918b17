// The client side of our DCE/RPC run time over TCP ("ncacn_ip_tcp"): the
// Windows binding functions, the status values, and the one call that the
// client stubs of an interface go through.
#pragma once

#include "win/types.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <vector>

using RPC_STATUS = LONG;
using RPC_CSTR = unsigned char*;
using RPC_BINDING_HANDLE = void*;
using RPC_AUTH_IDENTITY_HANDLE = void*;

// Statuses this run time returns or raises.
inline constexpr RPC_STATUS RPC_S_OK = 0;
inline constexpr RPC_STATUS RPC_X_SS_CONTEXT_MISMATCH = 6;  // ERROR_INVALID_HANDLE
inline constexpr RPC_STATUS RPC_S_OUT_OF_MEMORY = 14;
inline constexpr RPC_STATUS RPC_S_INVALID_ARG = 87;
inline constexpr RPC_STATUS RPC_S_SERVER_OUT_OF_MEMORY = 1130;
inline constexpr RPC_STATUS RPC_S_INVALID_STRING_BINDING = 1700;
inline constexpr RPC_STATUS RPC_S_WRONG_KIND_OF_BINDING = 1701;
inline constexpr RPC_STATUS RPC_S_INVALID_BINDING = 1702;
inline constexpr RPC_STATUS RPC_S_INVALID_RPC_PROTSEQ = 1703;
inline constexpr RPC_STATUS RPC_S_INVALID_ENDPOINT_FORMAT = 1706;
inline constexpr RPC_STATUS RPC_S_SERVER_UNAVAILABLE = 1722;
inline constexpr RPC_STATUS RPC_S_SERVER_TOO_BUSY = 1723;
inline constexpr RPC_STATUS RPC_S_CALL_FAILED = 1726;
inline constexpr RPC_STATUS RPC_S_CALL_FAILED_DNE = 1727;
inline constexpr RPC_STATUS RPC_S_PROTOCOL_ERROR = 1728;
inline constexpr RPC_STATUS RPC_S_UNSUPPORTED_TRANS_SYN = 1730;
inline constexpr RPC_STATUS RPC_S_UNSUPPORTED_TYPE = 1732;
inline constexpr RPC_STATUS RPC_S_INVALID_TAG = 1733;
inline constexpr RPC_STATUS RPC_S_INVALID_BOUND = 1734;
inline constexpr RPC_STATUS RPC_S_UNKNOWN_IF = 1717;
inline constexpr RPC_STATUS RPC_S_PROCNUM_OUT_OF_RANGE = 1745;
inline constexpr RPC_STATUS RPC_S_UNKNOWN_AUTHN_LEVEL = 1748;
inline constexpr RPC_STATUS RPC_S_ZERO_DIVIDE = 1767;
inline constexpr RPC_STATUS RPC_S_ADDRESS_ERROR = 1768;
inline constexpr RPC_STATUS RPC_S_FP_DIV_ZERO = 1769;
inline constexpr RPC_STATUS RPC_S_FP_UNDERFLOW = 1770;
inline constexpr RPC_STATUS RPC_S_FP_OVERFLOW = 1771;
inline constexpr RPC_STATUS RPC_X_SS_IN_NULL_CONTEXT = 1775;
inline constexpr RPC_STATUS RPC_X_NULL_REF_POINTER = 1780;
inline constexpr RPC_STATUS RPC_X_BAD_STUB_DATA = 1783;
inline constexpr RPC_STATUS RPC_S_CALL_CANCELLED = 1818;
inline constexpr RPC_STATUS RPC_S_COMM_FAILURE = 1820;
inline constexpr RPC_STATUS RPC_S_UNSUPPORTED_AUTHN_LEVEL = 1821;

// The option of RpcBindingSetOption: milliseconds that the connect and each
// wait for the server's bytes may take (0: no limit but the connect's own).
inline constexpr DWORD RPC_C_OPT_CALL_TIMEOUT = 12;

inline constexpr DWORD RPC_C_AUTHN_LEVEL_DEFAULT = 0;
inline constexpr DWORD RPC_C_AUTHN_LEVEL_NONE = 1;
inline constexpr DWORD RPC_C_AUTHN_NONE = 0;
inline constexpr DWORD RPC_C_AUTHN_DEFAULT = 0xFFFFFFFF;
inline constexpr DWORD RPC_C_AUTHZ_NONE = 0;
inline constexpr DWORD RPC_C_AUTHZ_DEFAULT = 0xFFFFFFFF;

// What a failed call raises: the RPC status (a Windows error code).
class CRpcException : public std::exception {
 public:
  explicit CRpcException(RPC_STATUS status);
  RPC_STATUS iStatus() const { return miStatus; }
  const char* what() const noexcept override { return msText.c_str(); }

 private:
  RPC_STATUS miStatus;
  std::string msText;
};

// "ObjUuid@ProtSeq:NetworkAddr[Endpoint,Options]"; null or empty parts are
// left out. The result is freed with RpcStringFreeA.
RPC_STATUS RpcStringBindingComposeA(RPC_CSTR objUuid, RPC_CSTR protSeq, RPC_CSTR networkAddr, RPC_CSTR endpoint,
                                    RPC_CSTR options, RPC_CSTR* stringBinding);
// Parses a string binding into a handle; nothing is connected yet. Only
// "ncacn_ip_tcp" (else 1703) with a decimal port of 1 to 65535 (else 1706).
RPC_STATUS RpcBindingFromStringBindingA(RPC_CSTR stringBinding, RPC_BINDING_HANDLE* binding);
// Levels default (0) and none (1) are accepted and send no verifier; any
// other level gives RPC_S_UNKNOWN_AUTHN_LEVEL. The values are kept.
RPC_STATUS RpcBindingSetAuthInfoA(RPC_BINDING_HANDLE binding, RPC_CSTR serverPrincName, DWORD authnLevel,
                                  DWORD authnSvc, RPC_AUTH_IDENTITY_HANDLE authIdentity, DWORD authzSvc);
// RPC_C_OPT_CALL_TIMEOUT only (else RPC_S_INVALID_ARG); it holds for the
// connections opened afterwards. A call whose server is silent for longer
// fails with RPC_S_CALL_CANCELLED, a connect with RPC_S_SERVER_UNAVAILABLE.
RPC_STATUS RpcBindingSetOption(RPC_BINDING_HANDLE binding, DWORD option, std::uintptr_t value);
RPC_STATUS RpcStringFreeA(RPC_CSTR* string);
// Closes the binding's connections and frees it; *binding becomes null.
RPC_STATUS RpcBindingFree(RPC_BINDING_HANDLE* binding);

// What RpcBindingSetAuthInfoA was given (for tests).
struct SRpcAuthInfo {
  std::string sServerPrincipal;
  DWORD uAuthnLevel = RPC_C_AUTHN_LEVEL_DEFAULT;
  DWORD uAuthnSvc = RPC_C_AUTHN_DEFAULT;
  DWORD uAuthzSvc = RPC_C_AUTHZ_DEFAULT;
};
bool oRpcBindingGetAuthInfo(RPC_BINDING_HANDLE binding, SRpcAuthInfo& info);

// An interface or transfer syntax: UUID and version.
struct SRpcSyntaxId {
  std::array<std::uint8_t, 16> aUuid{};  // wire order (first three fields little-endian)
  std::uint16_t uMajor = 0;
  std::uint16_t uMinor = 0;
  // From "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"; throws CRpcException(RPC_S_INVALID_ARG).
  static SRpcSyntaxId FromString(const std::string& uuid, std::uint16_t major, std::uint16_t minor);
  bool operator==(const SRpcSyntaxId&) const = default;
};

class CNdrReader;
class CNdrWriter;

// A callback the server makes during a call: reads the in-parameters, writes
// the out-parameters. A CRpcException it throws answers the server with that
// status as fault; any other exception with an unspecified fault.
using RpcCallbackHandler = std::function<void(CNdrReader& in, CNdrWriter& out)>;

// The client's view of an interface: its id and its callback table, indexed
// by the callback's number (an empty entry is a number the client lacks).
struct SRpcClientInterface {
  SRpcSyntaxId id;
  std::vector<RpcCallbackHandler> vCallbacks;
};

// Sends opnum with the marshalled in-parameters and returns the stub data of
// the response. Many threads may call on one binding at once; each call uses
// a connection of the binding's pool to itself. Callbacks of the server run
// nested on the calling thread. Raises CRpcException with the status of a
// failure (fault and reject statuses converted to Windows codes; 1722 server
// unavailable, 1727 connection lost before the request went out, 1726 after).
std::vector<std::uint8_t> vRpcCall(RPC_BINDING_HANDLE binding, const SRpcClientInterface& iface, std::uint16_t opnum,
                                   std::span<const std::uint8_t> request);
