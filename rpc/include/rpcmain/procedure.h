// A row of the interface: a procedure (opnum, name, result, parameters in
// wire order) or a callback (number, name, result, parameters). The two
// halves of a call are made from the row: the caller encodes the
// in-parameters, sends them and decodes the answer into temporaries that
// reach the caller's arguments only when the whole answer was read; the
// callee decodes the in-parameters, calls its function and encodes the
// out-parameters and the result. Whatever a failed decode allocated is freed.
#pragma once

#include "rpcmain/parameters.h"

#include <cstddef>
#include <functional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

// A row's name as a template argument.
template <std::size_t N>
struct TRpcName {
  char macText[N];
  constexpr TRpcName(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) macText[i] = text[i];
  }
};

namespace rpcmain {

using SendFunction = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

template <class Tuple, class F, std::size_t... I>
void ForEachIndexed(Tuple& t, F&& f, std::index_sequence<I...>) {
  (f(std::integral_constant<std::size_t, I>{}, std::get<I>(t)), ...);
}

template <class... P>
void ReleaseAll(std::tuple<typename P::Slot...>& parameterSlots) {
  ForEachIndexed(parameterSlots, [](auto i, auto& slot) {
    using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
    Param::Release(slot);
  }, std::index_sequence_for<P...>{});
}

// The caller's half.
template <class Result, class... P>
typename Result::Type Invoke(const SendFunction& send, typename P::Arg... args) {
  (P::Check(args), ...);
  CNdrWriter w;
  [[maybe_unused]] auto sendIn = [&w]<class Param>(const typename Param::Arg& arg) {
    if constexpr (Param::kIn) Param::Send(w, arg);
  };
  (sendIn.template operator()<P>(args), ...);
  const std::vector<std::uint8_t> answer = send(w.vData());
  CNdrReader r(answer);
  std::tuple<typename P::Slot...> parameterSlots{};
  std::tuple<typename P::Arg...> argTuple{args...};
  using Stored = std::conditional_t<std::is_void_v<typename Result::Type>, bool, typename Result::Type>;
  Stored result{};
  try {
    ForEachIndexed(parameterSlots, [&](auto i, auto& slot) {
      using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
      if constexpr (Param::kOut) Param::Receive(r, slot, std::get<decltype(i)::value>(argTuple));
    }, std::index_sequence_for<P...>{});
    if constexpr (!std::is_void_v<typename Result::Type>) result = Result::Receive(r);
  } catch (...) {
    ReleaseAll<P...>(parameterSlots);
    throw;
  }
  ForEachIndexed(parameterSlots, [&](auto i, auto& slot) {
    using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
    if constexpr (Param::kOut) Param::Commit(std::get<decltype(i)::value>(argTuple), slot);
  }, std::index_sequence_for<P...>{});
  if constexpr (!std::is_void_v<typename Result::Type>) return result;
}

// The callee's half: function(args...) is the procedure's implementation.
template <class Result, class... P, class F>
void Serve(CNdrReader& r, CNdrWriter& w, F&& function) {
  std::tuple<typename P::Slot...> parameterSlots{};
  struct SRelease {
    std::tuple<typename P::Slot...>& rSlots;
    ~SRelease() { ReleaseAll<P...>(rSlots); }
  } release{parameterSlots};
  ForEachIndexed(parameterSlots, [&r](auto i, auto& slot) {
    using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
    if constexpr (Param::kIn) Param::Accept(r, slot);
  }, std::index_sequence_for<P...>{});
  auto call = [&]<std::size_t... I>(std::index_sequence<I...>) {
    return function(std::tuple_element_t<I, std::tuple<P...>>::Pass(std::get<I>(parameterSlots))...);
  };
  if constexpr (std::is_void_v<typename Result::Type>) {
    call(std::index_sequence_for<P...>{});
  } else {
    const typename Result::Type result = call(std::index_sequence_for<P...>{});
    ForEachIndexed(parameterSlots, [&w](auto i, auto& slot) {
      using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
      if constexpr (Param::kOut) Param::Reply(w, slot);
    }, std::index_sequence_for<P...>{});
    Result::Reply(w, result);
    return;
  }
  ForEachIndexed(parameterSlots, [&w](auto i, auto& slot) {
    using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
    if constexpr (Param::kOut) Param::Reply(w, slot);
  }, std::index_sequence_for<P...>{});
}

// The implicit binding's call of a procedure, and the current server call's
// callback to the client (rpc/src/client, rpc/src/server).
std::vector<std::uint8_t> vCallProcedure(std::uint16_t opnum, std::span<const std::uint8_t> in);
std::vector<std::uint8_t> vCallBackClient(std::uint16_t number, std::span<const std::uint8_t> in);

}  // namespace rpcmain

template <std::uint16_t Opnum, TRpcName Name, class Result, class... Params>
struct TRpcProcedure {
  static constexpr std::uint16_t kOpnum = Opnum;
  static constexpr const char* kName = Name.macText;
  using ResultKind = Result;
  using Parameters = std::tuple<Params...>;
  using Function = typename Result::Type(typename Params::Arg...);
  static constexpr bool kHasError = (Params::kError || ...);

  // The client stub over the implicit binding ghBinding.
  typename Result::Type operator()(typename Params::Arg... args) const {
    return rpcmain::Invoke<Result, Params...>(
        [](std::span<const std::uint8_t> in) { return rpcmain::vCallProcedure(Opnum, in); }, args...);
  }
  template <class F>
  static void Serve(CNdrReader& in, CNdrWriter& out, F&& function) {
    rpcmain::Serve<Result, Params...>(in, out, function);
  }
};

template <std::uint16_t Number, TRpcName Name, class Result, class... Params>
struct TRpcCallback {
  static constexpr std::uint16_t kNumber = Number;
  static constexpr const char* kName = Name.macText;
  using ResultKind = Result;
  using Function = typename Result::Type(typename Params::Arg...);

  // The server's stub: calls the client of the call being handled.
  typename Result::Type operator()(typename Params::Arg... args) const {
    return rpcmain::Invoke<Result, Params...>(
        [](std::span<const std::uint8_t> in) { return rpcmain::vCallBackClient(Number, in); }, args...);
  }
  template <class F>
  static void Serve(CNdrReader& in, CNdrWriter& out, F&& function) {
    rpcmain::Serve<Result, Params...>(in, out, function);
  }
};
