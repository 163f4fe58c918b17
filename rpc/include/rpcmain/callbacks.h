// The five callbacks of the interface, numbered 0 to 4 among themselves
// (declared between opnums 16 and 17). Each row is also the server's stub of
// its callback: a handler calls it during a call to reach that call's
// client. The client fills its callback table at start-up with
// RpcMainSetCallback; a callback left unset answers the server with a fault.
#pragma once

#include "rpcmain/procedure.h"

#include <cstdint>

inline constexpr std::uint16_t kRpcMainCallbackCount = 5;

template <std::uint16_t Number>
struct TRpcMainCallbackRow;

#define RPCMAIN_CALLBACK(NUMBER, NAME, ...)       \
  namespace rpcmain::rows {                       \
  using NAME = TRpcCallback<NUMBER, #NAME, __VA_ARGS__>; \
  }                                               \
  inline constexpr rpcmain::rows::NAME NAME{};    \
  template <>                                     \
  struct TRpcMainCallbackRow<NUMBER> {            \
    using Type = rpcmain::rows::NAME;             \
  };

// clang-format off
RPCMAIN_CALLBACK(0, ZERAN_CbMessageBox, RInt32, PInText, PIn<std::int32_t>, PIn<std::int32_t>)
RPCMAIN_CALLBACK(1, ZERAN_CbAskProgress, RNone, PIn<std::int32_t>, POut<bool>)
RPCMAIN_CALLBACK(2, ZERAN_CbLogLine, RNone, PInText)
RPCMAIN_CALLBACK(3, ZERAN_CbProgressText, RNone, PInText)
RPCMAIN_CALLBACK(4, ZERAN_CbLogLevel, RNone, PInText, PIn<std::int32_t>)
// clang-format on

#undef RPCMAIN_CALLBACK
