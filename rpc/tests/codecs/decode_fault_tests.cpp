// Decoding is for outside input on both sides: an answer or a request cut
// short anywhere, or with counts that do not fit, raises 1783, frees what
// was decoded so far (the sanitizer's leak check watches) and leaves the
// caller's out-values as they were.
#include "row_samples.h"

#include <gtest/gtest.h>

namespace {

using namespace rpcsample;

// Feeds damaged bytes to the decoders of both sides and expects RPC_X_BAD_STUB_DATA. Two templates
// cut a valid sample answer or request at every length below its full size, and a further test
// uses hand-written bytes whose counts or string headers contradict each other. The last test
// stays with the caller and checks that null arguments end a call before the send function runs.
// TRowSamples supplies the sample bytes and slots for the cuts.
template <class Row>
void CheckCutAnswers() {
  using Samples = TRowSamples<Row>;
  const std::vector<std::uint8_t> answer = Samples::vAnswer();
  {
    // The whole answer must decode first; otherwise the failures below could come from a bad
    // sample and not from the cut.
    auto slots = Samples::InSlots();
    EXPECT_TRUE(Samples::oCall(slots, answer)) << Row::kName;
    Samples::ReleaseSlots(slots);
  }
  // Starts with an empty answer and ends one byte short: an answer of 12 bytes is tried at lengths
  // 0 to 11.
  for (std::size_t length = 0; length < answer.size(); ++length) {
    auto slots = Samples::InSlots();
    // A second set built the same way, which the call never sees, serves as the reference for the
    // comparison.
    const auto before = Samples::InSlots();
    try {
      Samples::oCall(slots, std::vector<std::uint8_t>(answer.begin(), answer.begin() + length));
      ADD_FAILURE() << Row::kName << " cut at " << length << ": no exception";
    } catch (const CRpcException& e) {
      EXPECT_EQ(e.iStatus(), RPC_X_BAD_STUB_DATA) << Row::kName << " cut at " << length;
    }
    bool untouched = true;
    // The index type i picks the slot at the same position in before. Once one slot differs,
    // untouched stays false.
    rpcmain::ForEachIndexed(slots, [&](auto i, auto& slot) { untouched = untouched && oSame(slot, std::get<decltype(i)::value>(before)); },
                            std::make_index_sequence<std::tuple_size_v<decltype(slots)>>{});
    EXPECT_TRUE(untouched) << Row::kName << " cut at " << length << ": an out-value reached the caller";
    // before is const, so its slots are released through a copy; it must not be read after this.
    auto copy = before;
    Samples::ReleaseSlots(copy);
    Samples::ReleaseSlots(slots);
  }
}

// Suits only rows that need the last byte of their request: if decoding stopped earlier, the
// longest cut would pass without an exception and fail the test.
template <class Row>
void CheckCutRequests() {
  const std::vector<std::uint8_t> request = TRowSamples<Row>::vRequest();
  auto serve = [](const std::vector<std::uint8_t>& in) { return TRowSamples<Row>::vServeDefault(in); };
  EXPECT_FALSE(serve(request).empty()) << Row::kName;
  for (std::size_t length = 0; length < request.size(); ++length) {
    try {
      serve(std::vector<std::uint8_t>(request.begin(), request.begin() + length));
      ADD_FAILURE() << Row::kName << " cut at " << length << ": no exception";
    } catch (const CRpcException& e) {
      EXPECT_EQ(e.iStatus(), RPC_X_BAD_STUB_DATA) << Row::kName << " cut at " << length;
    }
  }
}

TEST(RpcMainDecoding, AnswersCutShortAreRefusedWithoutPartialOutValues) {
  CheckCutAnswers<rpcmain::rows::ZERAN_GetDocList>();
  CheckCutAnswers<rpcmain::rows::ZERAN_CollectTocFiles>();
  CheckCutAnswers<rpcmain::rows::ZERAN_GetGroup>();
  CheckCutAnswers<rpcmain::rows::ZERAN_GetTocTree>();
  CheckCutAnswers<rpcmain::rows::ZERAN_DocumentAction>();
  CheckCutAnswers<rpcmain::rows::ZERAN_CheckInParse>();
  CheckCutAnswers<rpcmain::rows::ZERAN_CheckClientVersion>();
}

TEST(RpcMainDecoding, RequestsCutShortAreRefused) {
  CheckCutRequests<rpcmain::rows::ZERAN_CheckInBegin>();
  CheckCutRequests<rpcmain::rows::ZERAN_TocSave>();
  CheckCutRequests<rpcmain::rows::ZERAN_DocumentAction>();
  CheckCutRequests<rpcmain::rows::ZERAN_CreateLanguageVersions>();
  CheckCutRequests<rpcmain::rows::ZERAN_GroupList>();
  CheckCutRequests<rpcmain::rows::ZERAN_CollectTocFiles>();
}

// The in-parameters of opnum 121 (S; in: SIntList) and 38 (S; boolean;
// text; SIntList) with counts and string headers that do not fit.
TEST(RpcMainDecoding, CountsThatDoNotFitAreRefused) {
  using Bytes = std::vector<std::uint8_t>;
  // As long as SSessionContext, 16 bytes, so the tail starts right behind the record.
  const Bytes session(16, 1);
  auto withSession = [&session](Bytes tail) {
    Bytes all = session;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  struct SCase {
    const char* name;
    Bytes list;  // after the session record
    bool ok;
  };
  // A list is its conformance, its count and then the items, each a little-endian 32-bit number.
  // The good case reads 2, 2, 5, 6. Eight bytes of 0xFF give -1 twice, and the last case announces
  // 0x40000000 items with only four bytes behind them, so the size has to be checked against the
  // data left.
  const SCase intLists[] = {
      {"two ids", {2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}, true},
      {"count above the conformance", {1, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}, false},
      {"count below the conformance", {2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}, false},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false},
      {"a conformance beyond the data", {0, 0, 0, 0x40, 0, 0, 0, 0x40, 5, 0, 0, 0}, false},
  };
  for (const SCase& c : intLists) {
    CRpcMainHandler handler;
    rpcmain::THandlerSlot<rpcmain::rows::ZERAN_GetMissingRefs>& slot = handler;
    const Bytes in = withSession(c.list);
    CNdrReader r(in);
    CNdrWriter w;
    try {
      rpcmain::rows::ZERAN_GetMissingRefs::Serve(r, w, [&slot](auto... args) {
        return slot.oHandle(rpcmain::rows::ZERAN_GetMissingRefs{}, args...);
      });
      // Reached only when Serve did not throw, so a bad case that was accepted fails here.
      EXPECT_TRUE(c.ok) << c.name;
    } catch (const CRpcException& e) {
      EXPECT_FALSE(c.ok) << c.name;
      EXPECT_EQ(e.iStatus(), RPC_X_BAD_STUB_DATA) << c.name;
    }
  }
  // One id, 9, in the same form: conformance 1, count 1, item. It follows the text in each
  // request.
  const Bytes ids = {1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0};
  // A text is a pointer id, the maximum count, the offset, the actual count and then 16-bit units.
  // "ab" counts 3 with its terminator; its 6 bytes are padded to 8, which aligns the id list
  // behind it. In the case "offset 1" the units 1 and 2 would fit the maximum of 3, yet a string
  // has to start at 0.
  const SCase texts[] = {
      {"\"ab\"", {0, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0}, true},
      {"offset 1", {0, 0, 2, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'b', 0, 0, 0}, false},
      {"actual above max", {0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0}, false},
      {"no terminator", {0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b', 0}, false},
      {"actual beyond the data", {0, 0, 2, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x10, 'a', 0}, false},
  };
  for (const SCase& c : texts) {
    CRpcMainHandler handler;
    rpcmain::THandlerSlot<rpcmain::rows::ZERAN_GetPropertyValues>& slot = handler;
    Bytes tail = {1, 0, 0, 0};  // the boolean and its padding before the text's pointer
    tail.insert(tail.end(), c.list.begin(), c.list.end());
    tail.insert(tail.end(), ids.begin(), ids.end());
    const Bytes in = withSession(tail);
    CNdrReader r(in);
    CNdrWriter w;
    try {
      rpcmain::rows::ZERAN_GetPropertyValues::Serve(r, w, [&slot](auto... args) {
        return slot.oHandle(rpcmain::rows::ZERAN_GetPropertyValues{}, args...);
      });
      EXPECT_TRUE(c.ok) << c.name;
    } catch (const CRpcException& e) {
      EXPECT_FALSE(c.ok) << c.name;
      EXPECT_EQ(e.iStatus(), RPC_X_BAD_STUB_DATA) << c.name;
    }
  }
}

// A caller's null reference is refused before anything is sent; a null
// [in] context handle too.
TEST(RpcMainDecoding, NullReferencesAreRefusedBeforeSending) {
  bool sent = false;
  // Stands in for the transport: it records that it was reached and answers with a single byte.
  auto send = [&sent](std::span<const std::uint8_t>) {
    sent = true;
    return std::vector<std::uint8_t>{1};
  };
  SUserRights rights{};
  wchar_t* error = nullptr;
  SSessionContext session{};
  struct SCase {
    const char* name;
    std::function<void()> call;
    RPC_STATUS status;
  };
  // Each case has exactly one null argument, so the status can be traced to it. The zero context
  // handle is passed by value and has a status of its own.
  const SCase cases[] = {
      {"null session", [&] { rpcmain::Invoke<rpcmain::RBool, rpcmain::PSession, rpcmain::POutRecord<SUserRights>, rpcmain::PError>(send, nullptr, &rights, &error); }, RPC_X_NULL_REF_POINTER},
      {"null out-record", [&] { rpcmain::Invoke<rpcmain::RBool, rpcmain::PSession, rpcmain::POutRecord<SUserRights>, rpcmain::PError>(send, &session, nullptr, &error); }, RPC_X_NULL_REF_POINTER},
      {"null error text reference", [&] { rpcmain::Invoke<rpcmain::RBool, rpcmain::PSession, rpcmain::POutRecord<SUserRights>, rpcmain::PError>(send, &session, &rights, nullptr); }, RPC_X_NULL_REF_POINTER},
      {"null context handle", [&] { rpcmain::Invoke<rpcmain::RBool, rpcmain::PContext, rpcmain::PInText, rpcmain::POutText, rpcmain::PError>(send, SContextHandle{}, L"a", &error, &error); }, RPC_X_SS_IN_NULL_CONTEXT},
  };
  for (const SCase& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const CRpcException& e) {
      EXPECT_EQ(e.iStatus(), c.status) << c.name;
    }
  }
  // The flag is shared by the cases and never reset, so one send in any of them is noticed here.
  EXPECT_FALSE(sent);
}

}  // namespace
