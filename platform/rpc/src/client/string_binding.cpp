// The Windows binding functions over our binding objects.
#include "client/binding.h"
#include "rpc/rpc.h"

#include <charconv>
#include <cstring>

namespace {

std::string sText(RPC_CSTR text) { return text ? std::string(reinterpret_cast<const char*>(text)) : std::string(); }

RPC_CSTR pcCopy(const std::string& text) {
  auto* copy = new unsigned char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The parts of "[uuid@]protseq:address[endpoint[,options]]".
struct SStringBinding {
  std::string sProtSeq, sAddress, sEndpoint;
};

bool oParse(const std::string& text, SStringBinding& parts) {
  std::size_t pos = text.find('@');
  pos = pos == std::string::npos ? 0 : pos + 1;
  const std::size_t colon = text.find(':', pos);
  if (colon == std::string::npos) return false;
  parts.sProtSeq = text.substr(pos, colon - pos);
  const std::size_t open = text.find('[', colon);
  parts.sAddress = text.substr(colon + 1, open == std::string::npos ? std::string::npos : open - colon - 1);
  if (open != std::string::npos) {
    const std::size_t close = text.find(']', open);
    if (close == std::string::npos || close + 1 != text.size()) return false;
    std::string inside = text.substr(open + 1, close - open - 1);
    parts.sEndpoint = inside.substr(0, inside.find(','));
  }
  return true;
}

}  // namespace

RPC_STATUS RpcStringBindingComposeA(RPC_CSTR objUuid, RPC_CSTR protSeq, RPC_CSTR networkAddr, RPC_CSTR endpoint,
                                    RPC_CSTR options, RPC_CSTR* stringBinding) {
  if (!stringBinding) return RPC_S_INVALID_ARG;
  std::string text;
  if (!sText(objUuid).empty()) text += sText(objUuid) + "@";
  if (!sText(protSeq).empty()) text += sText(protSeq) + ":";
  text += sText(networkAddr);
  if (!sText(endpoint).empty() || !sText(options).empty()) {
    text += "[" + sText(endpoint);
    if (!sText(options).empty()) text += "," + sText(options);
    text += "]";
  }
  *stringBinding = pcCopy(text);
  return RPC_S_OK;
}

RPC_STATUS RpcBindingFromStringBindingA(RPC_CSTR stringBinding, RPC_BINDING_HANDLE* binding) {
  if (!binding) return RPC_S_INVALID_ARG;
  *binding = nullptr;
  SStringBinding parts;
  if (!oParse(sText(stringBinding), parts)) return RPC_S_INVALID_STRING_BINDING;
  if (parts.sProtSeq != "ncacn_ip_tcp") return RPC_S_INVALID_RPC_PROTSEQ;
  // We have no endpoint mapper: the port must be given.
  unsigned port = 0;
  const char* first = parts.sEndpoint.data();
  const char* last = first + parts.sEndpoint.size();
  const auto [end, error] = std::from_chars(first, last, port);
  if (parts.sEndpoint.empty() || error != std::errc() || end != last || port == 0 || port > 65535)
    return RPC_S_INVALID_ENDPOINT_FORMAT;
  *binding = new rpcclient::CRpcBinding(parts.sAddress, static_cast<std::uint16_t>(port));
  return RPC_S_OK;
}

RPC_STATUS RpcBindingSetAuthInfoA(RPC_BINDING_HANDLE binding, RPC_CSTR serverPrincName, DWORD authnLevel,
                                  DWORD authnSvc, RPC_AUTH_IDENTITY_HANDLE, DWORD authzSvc) {
  rpcclient::CRpcBinding* target = rpcclient::CRpcBinding::pFromHandle(binding);
  if (!target) return RPC_S_INVALID_BINDING;
  if (authnLevel != RPC_C_AUTHN_LEVEL_DEFAULT && authnLevel != RPC_C_AUTHN_LEVEL_NONE)
    return RPC_S_UNKNOWN_AUTHN_LEVEL;
  target->SetAuthInfo(SRpcAuthInfo{sText(serverPrincName), authnLevel, authnSvc, authzSvc});
  return RPC_S_OK;
}

RPC_STATUS RpcBindingSetOption(RPC_BINDING_HANDLE binding, DWORD option, std::uintptr_t value) {
  rpcclient::CRpcBinding* target = rpcclient::CRpcBinding::pFromHandle(binding);
  if (!target) return RPC_S_INVALID_BINDING;
  if (option != RPC_C_OPT_CALL_TIMEOUT || value > 0x7FFFFFFF) return RPC_S_INVALID_ARG;
  target->SetCallTimeout(static_cast<int>(value));
  return RPC_S_OK;
}

bool oRpcBindingGetAuthInfo(RPC_BINDING_HANDLE binding, SRpcAuthInfo& info) {
  rpcclient::CRpcBinding* target = rpcclient::CRpcBinding::pFromHandle(binding);
  if (!target) return false;
  info = target->AuthInfo();
  return true;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* string) {
  if (!string) return RPC_S_INVALID_ARG;
  delete[] *string;
  *string = nullptr;
  return RPC_S_OK;
}

RPC_STATUS RpcBindingFree(RPC_BINDING_HANDLE* binding) {
  if (!binding) return RPC_S_INVALID_ARG;
  rpcclient::CRpcBinding* target = rpcclient::CRpcBinding::pFromHandle(*binding);
  if (!target) return RPC_S_INVALID_BINDING;
  delete target;
  *binding = nullptr;
  return RPC_S_OK;
}

std::vector<std::uint8_t> vRpcCall(RPC_BINDING_HANDLE binding, const SRpcClientInterface& iface, std::uint16_t opnum,
                                   std::span<const std::uint8_t> request) {
  rpcclient::CRpcBinding* target = rpcclient::CRpcBinding::pFromHandle(binding);
  if (!target) throw CRpcException(RPC_S_INVALID_BINDING);
  return target->vCall(iface, opnum, request);
}
