// Points the implicit binding ghBinding at a server on a loopback port.
#pragma once

#include "rpcmain/client.h"

#include <cstdint>
#include <string>

namespace devtest {

inline RPC_STATUS BindLoopback(std::uint16_t port) {
  const std::string endpoint = std::to_string(port);
  RPC_CSTR text = nullptr;
  RpcStringBindingComposeA(nullptr, reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncacn_ip_tcp")),
                           reinterpret_cast<RPC_CSTR>(const_cast<char*>("127.0.0.1")),
                           reinterpret_cast<RPC_CSTR>(const_cast<char*>(endpoint.c_str())), nullptr, &text);
  const RPC_STATUS status = RpcBindingFromStringBindingA(text, &ghBinding);
  RpcStringFreeA(&text);
  return status;
}

}  // namespace devtest
