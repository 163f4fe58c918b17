// The server skeleton of RpcMain: a handler class with one virtual per
// procedure, and the interface that decodes each call, calls the handler and
// encodes its answer. A handler overrides the procedures it answers:
//
//   bool oHandle(rpcmain::rows::ZERAN_GetUserRights, const SSessionContext* session,
//                SUserRights* rights, wchar_t** error) override;
//
// Its out-blocks and texts are malloc blocks, which the skeleton frees after
// encoding them (an in/out list it replaces it frees itself); the decoded
// in-parameters are freed after the call. A procedure left alone answers
// false with the error text "<procedure name>: not built yet".
#pragma once

#include "rpc/server.h"
#include "rpcmain/callbacks.h"
#include "rpcmain/procedures.h"

#include <cwchar>
#include <utility>

namespace rpcmain {

template <class C>
C* pCopyName(const char* name) {
  const std::string text = std::string(name) + ": not built yet";
  C* copy = static_cast<C*>(pAllocate((text.size() + 1) * sizeof(C)));
  for (std::size_t i = 0; i <= text.size(); ++i) copy[i] = static_cast<C>(text[i]);
  return copy;
}

template <class Row>
class THandlerSlot;

template <std::uint16_t Opnum, TRpcName Name, class Result, class... P>
class THandlerSlot<TRpcProcedure<Opnum, Name, Result, P...>> {
 public:
  using Row = TRpcProcedure<Opnum, Name, Result, P...>;
  virtual ~THandlerSlot() = default;
  virtual typename Result::Type oHandle(Row, typename P::Arg... args) {
    [[maybe_unused]] auto setError = [](auto arg, auto param) {
      using Param = decltype(param);
      if constexpr (Param::kError) *arg = pCopyName<std::remove_pointer_t<typename Param::Slot>>(Row::kName);
    };
    (setError(args, P{}), ...);
    if constexpr (!std::is_void_v<typename Result::Type>) return {};
  }
};

template <class Sequence>
class THandlerSlots;

template <std::uint16_t... Opnum>
class THandlerSlots<std::integer_sequence<std::uint16_t, Opnum...>>
    : public THandlerSlot<typename TRpcMainProcedureRow<Opnum>::Type>... {
 public:
  using THandlerSlot<typename TRpcMainProcedureRow<Opnum>::Type>::oHandle...;
};

}  // namespace rpcmain

class CRpcMainHandler
    : public rpcmain::THandlerSlots<std::make_integer_sequence<std::uint16_t, kRpcMainProcedureCount>> {
 public:
  ~CRpcMainHandler() override = default;

 protected:
  // The call being handled on this thread (its context handles); raises
  // RPC_S_CALL_FAILED outside a call.
  static CRpcServerCall& Call();
};

// The interface for CRpcServer::AddInterface; the handler must outlive the
// server.
SRpcServerInterface RpcMainServerInterface(CRpcMainHandler& handler);
