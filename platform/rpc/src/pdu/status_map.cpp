// The conversion table of fault and reject statuses.
#include "pdu/status_map.h"


namespace rpcpdu {
namespace {

struct SStatusRow {
  std::uint32_t uWire;
  RPC_STATUS iWindows;
};

// Received status -> Windows status. The first row of a Windows status is
// also what the server sends for it.
constexpr SStatusRow kRows[] = {
    {kNcaOpRangeError, RPC_S_PROCNUM_OUT_OF_RANGE},
    {kNcaUnknownInterface, RPC_S_UNKNOWN_IF},
    {kNcaProtocolError, RPC_S_PROTOCOL_ERROR},
    {kNcaContextMismatch, RPC_X_SS_CONTEXT_MISMATCH},
    {kNcaRemoteNoMemory, RPC_S_SERVER_OUT_OF_MEMORY},
    {kNcaFaultUnspecified, RPC_S_CALL_FAILED},
    {0x1c010001, RPC_S_COMM_FAILURE},         // comm_failure
    {0x1c010009, RPC_S_CALL_FAILED},          // you_crashed
    {0x1c010013, RPC_S_SERVER_OUT_OF_MEMORY}, // out_args_too_big
    {0x1c010014, RPC_S_SERVER_TOO_BUSY},      // server_too_busy
    {0x1c010017, RPC_S_UNSUPPORTED_TYPE},     // unsupported_type
    {0x1c000001, RPC_S_ZERO_DIVIDE},          // int_div_by_zero
    {0x1c000002, RPC_S_ADDRESS_ERROR},        // addr_error
    {0x1c000003, RPC_S_FP_DIV_ZERO},          // fp_div_zero
    {0x1c000004, RPC_S_FP_UNDERFLOW},         // fp_underflow
    {0x1c000005, RPC_S_FP_OVERFLOW},          // fp_overflow
    {0x1c00000f, RPC_S_FP_OVERFLOW},          // fp_error
    {0x1c000006, RPC_S_INVALID_TAG},          // invalid_tag
    {0x1c000007, RPC_S_INVALID_BOUND},        // invalid_bound
    {0x1c000008, RPC_S_PROTOCOL_ERROR},       // rpc_version_mismatch
    {0x1c000009, RPC_S_CALL_FAILED},          // unspec_reject
    {0x1c00000a, RPC_S_CALL_FAILED_DNE},      // bad_actid
    {0x1c00000b, RPC_S_CALL_FAILED},          // who_are_you_failed
    {0x1c00000c, RPC_S_CALL_FAILED_DNE},      // manager_not_entered
    {0x1c00000d, RPC_S_CALL_CANCELLED},       // fault_cancel
    {0x1c00001d, RPC_S_UNSUPPORTED_AUTHN_LEVEL},
};

}  // namespace

RPC_STATUS iStatusFromWire(std::uint32_t wireStatus) {
  for (const SStatusRow& row : kRows)
    if (row.uWire == wireStatus) return row.iWindows;
  return static_cast<RPC_STATUS>(wireStatus);
}

std::uint32_t uStatusToWire(RPC_STATUS status) {
  for (const SStatusRow& row : kRows)
    if (row.iWindows == status) return row.uWire;
  return static_cast<std::uint32_t>(status);
}

}  // namespace rpcpdu
