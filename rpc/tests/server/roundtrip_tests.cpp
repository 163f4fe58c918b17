// Every procedure once through its client stub and the server's half of its
// row: the server sees the sample in-values and the caller gets the sample
// out-values; the skeleton gives them to a handler's overrides, and a
// handler that answers nothing says "not built yet".
#include "rpcmain_fixture.h"
#include "row_samples.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

using namespace rpcsample;

int iSeed(std::uint16_t opnum, std::size_t index, bool out) {
  return opnum * 1000 + static_cast<int>(index) * 40 + (out ? 20 : 0);
}

// Compares a handler's argument with the sample the caller sent.
template <class Param>
bool oSameArgument(typename Param::Arg arg, typename Param::Slot& expected) {
  return oSame(arg, Param::Pass(expected));
}

// Stores the sample out-value through a handler's argument.
template <class Param>
void StoreSample(typename Param::Arg arg, int seed) {
  if constexpr (std::is_pointer_v<typename Param::Arg> && Param::kIn) {
    if (arg == nullptr) return;
    Release(*arg);
  }
  SShape shape;
  Fill(*arg, seed, shape);
}

std::array<std::atomic<bool>, kRpcMainProcedureCount> gaInputsSeen{};

// A row's sample answer: notes whether the in-values are the samples the
// caller sent and stores the sample out-values.
template <class Row>
struct TSampleAnswer;

template <std::uint16_t Opnum, TRpcName Name, class Result, class... P>
struct TSampleAnswer<TRpcProcedure<Opnum, Name, Result, P...>> {
  static typename Result::Type Answer(typename P::Arg... args) {
    bool same = true;
    std::size_t index = 0;
    [[maybe_unused]] auto handle = [&]<class Param>(typename Param::Arg arg) {
      const std::size_t i = index++;
      if constexpr (Param::kIn) {
        typename Param::Slot expected = SampleSlot<Param>(iSeed(Opnum, i, false));
        same = same && oSameArgument<Param>(arg, expected);
        Release(expected);
      }
      if constexpr (Param::kError) *arg = nullptr;
      else if constexpr (Param::kOut) StoreSample<Param>(arg, iSeed(Opnum, i, true));
    };
    (handle.template operator()<P>(args), ...);
    gaInputsSeen[Opnum] = same;
    if constexpr (!std::is_void_v<typename Result::Type>) return true;
  }
};

// Every row served with its sample answer by the row's own decoding and
// encoding, as the skeleton serves a handler's virtuals (a handler that
// overrides every procedure needs a class level for each, which GCC takes an
// hour to compile).
template <class Row>
RpcServerHandler SampleHandler() {
  return [](CRpcServerCall&, CNdrReader& in, CNdrWriter& out) { Row::Serve(in, out, TSampleAnswer<Row>::Answer); };
}
template <std::uint16_t... Opnum>
SRpcServerInterface SampleInterface(std::integer_sequence<std::uint16_t, Opnum...>) {
  return {RpcMainInterfaceId(), {SampleHandler<typename TRpcMainProcedureRow<Opnum>::Type>()...}};
}

// A handler that answers two procedures with their samples through the
// skeleton: one with in, out and error parameters, one without a result.
class CSampleOverrides : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  bool oHandle(rpcmain::rows::ZERAN_CheckClientVersion, std::int32_t version, const char* text,
               SStringListA** modules, char** answer, char** error) override {
    return TSampleAnswer<rpcmain::rows::ZERAN_CheckClientVersion>::Answer(version, text, modules, answer, error);
  }
  void oHandle(rpcmain::rows::ZERAN_ReleaseLoginContext, SContextHandle* context) override {
    TSampleAnswer<rpcmain::rows::ZERAN_ReleaseLoginContext>::Answer(context);
  }
};

// Calls a row with the sample in-values and checks the out-values. Returns
// the stub's result (true for the procedure without one).
template <class Row>
struct TCall;

template <std::uint16_t Opnum, TRpcName Name, class Result, class... P>
struct TCall<TRpcProcedure<Opnum, Name, Result, P...>> {
  using Row = TRpcProcedure<Opnum, Name, Result, P...>;
  static void Check(bool sampleServer) {
    // Each in-slot gets its own index's sample; out-only slots start empty.
    std::tuple<typename P::Slot...> slots{};
    std::size_t index = 0;
    rpcmain::ForEachIndexed(slots, [&](auto i, auto& slot) {
      using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
      if constexpr (Param::kIn) slot = SampleSlot<Param>(iSeed(Opnum, index, false));
      if constexpr (std::is_same_v<typename Param::Slot, rpcmain::TUniqueSlot<SCheckInParseState>>)
        slot.mbPresent = true;
      ++index;
    }, std::index_sequence_for<P...>{});
    gaInputsSeen[Opnum] = false;
    bool result = true;
    auto call = [&]<std::size_t... I>(std::index_sequence<I...>) {
      if constexpr (std::is_void_v<typename Result::Type>)
        Row{}(P::Pass(std::get<I>(slots))...);
      else
        result = Row{}(P::Pass(std::get<I>(slots))...);
    };
    call(std::index_sequence_for<P...>{});
    const std::string name = Row::kName;
    if (sampleServer) {
      EXPECT_TRUE(result) << name;
      EXPECT_TRUE(gaInputsSeen[Opnum]) << name << ": the handler saw other in-values";
    } else {
      EXPECT_EQ(result, std::is_void_v<typename Result::Type>) << name;
    }
    index = 0;
    rpcmain::ForEachIndexed(slots, [&](auto i, auto& slot) {
      using Param = std::tuple_element_t<decltype(i)::value, std::tuple<P...>>;
      const std::size_t at = index++;
      if constexpr (Param::kError) {
        using Char = std::remove_pointer_t<typename Param::Slot>;
        Char* expected = sampleServer ? nullptr : rpcmain::pCopyName<Char>(Row::kName);
        EXPECT_TRUE(oSame(slot, expected)) << name << ": the error text";
        std::free(expected);
      } else if constexpr (Param::kOut) {
        if (sampleServer) {
          typename Param::Slot expected = SampleSlot<Param>(iSeed(Opnum, at, true));
          EXPECT_TRUE(oSame(slot, expected)) << name << " out-parameter " << at;
          Release(expected);
        }
      }
      Release(slot);
    }, std::index_sequence_for<P...>{});
  }
};

// Opnums 12 and 141 are reserved slots: rows without parameters that nobody
// calls.
template <std::uint16_t Opnum>
constexpr bool oReserved() {
  using Row = typename TRpcMainProcedureRow<Opnum>::Type;
  return std::tuple_size_v<typename Row::Parameters> == 0 && std::is_same_v<typename Row::ResultKind, rpcmain::RBool>;
}
static_assert(oReserved<12>() && oReserved<141>());
static_assert(std::string_view(ZERAN_Reserved12.kName) == "ZERAN_Reserved12");
static_assert(std::is_same_v<TRpcMainProcedureRow<19>::Type::ResultKind, rpcmain::RNone>);

template <std::uint16_t... Opnum>
void CallEvery(bool sampleServer, std::integer_sequence<std::uint16_t, Opnum...>) {
  ((Opnum == 12 || Opnum == 141 ? void() : TCall<typename TRpcMainProcedureRow<Opnum>::Type>::Check(sampleServer)),
   ...);
}

TEST(RpcMainRoundTrip, EveryProcedureReturnsTheSampleOutValues) {
  CLoopbackServer server(SampleInterface(std::make_integer_sequence<std::uint16_t, kRpcMainProcedureCount>{}));
  CallEvery(true, std::make_integer_sequence<std::uint16_t, kRpcMainProcedureCount>{});
}

TEST(RpcMainRoundTrip, TheSkeletonGivesTheValuesToTheHandlersOverrides) {
  CSampleOverrides handler;
  CLoopbackServer server(handler);
  TCall<rpcmain::rows::ZERAN_CheckClientVersion>::Check(true);
  TCall<rpcmain::rows::ZERAN_ReleaseLoginContext>::Check(true);
  TCall<rpcmain::rows::ZERAN_Login>::Check(false);
}

TEST(RpcMainRoundTrip, DefaultHandlersAnswerNotBuiltYet) {
  CRpcMainHandler handler;
  CLoopbackServer server(handler);
  CallEvery(false, std::make_integer_sequence<std::uint16_t, kRpcMainProcedureCount>{});
}

}  // namespace
