// Fault and reject statuses on the wire and the Windows statuses a caller
// sees: the client converts what it receives, the server sends the wire form
// of the statuses that have one.
#pragma once

#include "rpc/rpc.h"

#include <cstdint>

namespace rpcpdu {

inline constexpr std::uint32_t kNcaOpRangeError = 0x1c010002;
inline constexpr std::uint32_t kNcaUnknownInterface = 0x1c010003;
inline constexpr std::uint32_t kNcaProtocolError = 0x1c01000b;
inline constexpr std::uint32_t kNcaContextMismatch = 0x1c00001a;
inline constexpr std::uint32_t kNcaRemoteNoMemory = 0x1c00001b;
inline constexpr std::uint32_t kNcaFaultUnspecified = 0x1c000012;

// The Windows status of a received fault or reject status; statuses without
// a conversion pass through.
RPC_STATUS iStatusFromWire(std::uint32_t wireStatus);
// The status to send for a Windows status raised by a handler.
std::uint32_t uStatusToWire(RPC_STATUS status);

}  // namespace rpcpdu
