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

template <class Call, class... P>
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
    w.WriteBoolean(true);
    ReleaseSlots(slots);
    return w.vTake();
  }

  // Calls the row's caller half with the sample in-values, answered by
  // `answer`; the slots keep what reached the caller.
  static bool oCall(Slots& slots, const std::vector<std::uint8_t>& answer) {
    auto send = [&answer](std::span<const std::uint8_t>) { return answer; };
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return rpcmain::Invoke<rpcmain::RBool, P...>(send, P::Pass(std::get<I>(slots))...);
    }(std::index_sequence_for<P...>{});
  }
};

template <std::uint16_t Opnum, TRpcName Name, class... P>
struct TRowSamples<TRpcProcedure<Opnum, Name, rpcmain::RBool, P...>>
    : TRowSamplesOf<TRpcProcedure<Opnum, Name, rpcmain::RBool, P...>, P...> {
  using Row = TRpcProcedure<Opnum, Name, rpcmain::RBool, P...>;
};

}  // namespace rpcsample
