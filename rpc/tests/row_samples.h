// Sample parameter lists of a row: the slots of its parameters filled with
// sample values, the request a caller sends with them and the answer a
// callee gives.
#pragma once

#include "samples.h"

#include <tuple>
#include <utility>
#include <vector>

namespace rpcsample {

template <class Param>
typename Param::Slot SampleSlot(int seed) {
  typename Param::Slot slot{};
  Fill(slot, seed, SShape{});
  return slot;
}

template <class Row>
struct TRowSamples;

template <class Call, class Result, class... P>
struct TRowSamplesOf {
  using Slots = std::tuple<typename P::Slot...>;

  // In-parameters with samples, the rest empty.
  static Slots InSlots() {
    Slots slots{};
    rpcmain::ForEachIndexed(slots, [](auto i, auto& slot) {
      using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
      if constexpr (Param::kIn) slot = SampleSlot<Param>(100 + static_cast<int>(decltype(i)::value));
      if constexpr (TIsUniqueSlot<typename Param::Slot>::value) slot.mbPresent = true;
    }, std::index_sequence_for<P...>{});
    return slots;
  }

  static void ReleaseSlots(Slots& slots) {
    rpcmain::ForEachIndexed(slots, [](auto, auto& slot) { Release(slot); }, std::index_sequence_for<P...>{});
  }

  static std::vector<std::uint8_t> vRequest() {
    Slots slots = InSlots();
    CNdrWriter w;
    rpcmain::ForEachIndexed(slots, [&w](auto i, auto& slot) {
      using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
      if constexpr (Param::kIn) Param::Send(w, Param::Pass(slot));
    }, std::index_sequence_for<P...>{});
    ReleaseSlots(slots);
    return w.vTake();
  }

  // Out-parameters with samples and a true result.
  static std::vector<std::uint8_t> vAnswer() {
    Slots slots{};
    CNdrWriter w;
    rpcmain::ForEachIndexed(slots, [&w](auto i, auto& slot) {
      using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
      if constexpr (Param::kOut) {
        slot = SampleSlot<Param>(200 + static_cast<int>(decltype(i)::value));
        Param::Reply(w, slot);
      }
    }, std::index_sequence_for<P...>{});
    if constexpr (!std::is_void_v<typename Result::Type>) w.WriteBoolean(true);
    ReleaseSlots(slots);
    return w.vTake();
  }

  // Calls the row's caller half with the sample in-values, answered by
  // `answer`; the slots keep what reached the caller. True for the
  // procedure without a result.
  static bool oCall(Slots& slots, std::span<const std::uint8_t> answer) {
    auto send = [answer](std::span<const std::uint8_t>) { return std::vector<std::uint8_t>(answer.begin(), answer.end()); };
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      if constexpr (std::is_void_v<typename Result::Type>) {
        rpcmain::Invoke<Result, P...>(send, P::Pass(std::get<I>(slots))...);
        return true;
      } else {
        return rpcmain::Invoke<Result, P...>(send, P::Pass(std::get<I>(slots))...);
      }
    }(std::index_sequence_for<P...>{});
  }

  // The callee's half with the default handler (which decodes everything
  // and answers "not built yet").
  static std::vector<std::uint8_t> vServeDefault(std::span<const std::uint8_t> request) {
    CRpcMainHandler handler;
    rpcmain::THandlerSlot<Call>& slot = handler;
    CNdrReader r(request);
    CNdrWriter w;
    Call::Serve(r, w, [&slot](auto... args) { return slot.oHandle(Call{}, args...); });
    return w.vTake();
  }
};

template <std::uint16_t Opnum, TRpcName Name, class Result, class... P>
struct TRowSamples<TRpcProcedure<Opnum, Name, Result, P...>>
    : TRowSamplesOf<TRpcProcedure<Opnum, Name, Result, P...>, Result, P...> {};

// Runs f.template operator()<Row>() for the row of `opnum`.
template <class F, std::uint16_t... Opnum>
void ForRow(std::uint16_t opnum, F&& f, std::integer_sequence<std::uint16_t, Opnum...>) {
  ((opnum == Opnum ? (f.template operator()<typename TRpcMainProcedureRow<Opnum>::Type>(), 0) : 0), ...);
}
template <class F>
void ForRow(std::uint16_t opnum, F&& f) {
  ForRow(opnum, f, std::make_integer_sequence<std::uint16_t, kRpcMainProcedureCount>{});
}

}  // namespace rpcsample
