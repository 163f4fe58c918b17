// Encoding and decoding an SDocListResult of 5,000 SFileStatus rows through
// the codecs made from the member tables, against a hand-written NDR loop
// that writes and reads the same bytes.
#include "rpcmain/rpcmain.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Times four things over the same list of rows: encoding and decoding by the table-made codecs,
// and both again by hand-written loops. MakeResult builds the value, and the encode benchmarks
// compare the two writers' bytes before they start timing. Both decode benchmarks read bytes made
// by the table encoder. In the stream the fixed parts of all rows come first, with a flag for each
// pointer, and the texts follow in the same order, so the hand loops go over the rows twice.
constexpr int kRows = 5000;

// The list head and its rows lie in one zeroed block, so the members not set here stay null or
// zero; HandWrite relies on that for mpChoices, mpColumns and mpTexts. The caller releases the
// result with FreeRpcDocListResult.
SDocListResult MakeResult() {
  SDocListResult result{};
  result.mpFiles = static_cast<SFileStatusList*>(rpcmain::pAllocateZeroed(RpcListBytes<SFileStatus>(kRows)));
  result.mpFiles->miCount = kRows;
  for (int i = 0; i < kRows; ++i) {
    SFileStatus& row = result.mpFiles->pItems()[i];
    row.miFileId = 1000 + i;
    row.miNumber5 = i % 7;
    row.mdDate1 = 45000.25 + i;
    row.mdDate2 = 45001.5;
    // The running number has one to four digits, so the text lengths differ and the alignment
    // after a text varies between rows.
    row.mpwFileName = rpcmain::pCopyText(L"DMC-ZERAN-A-00-00-" + std::to_wstring(i) + L"-00A-040A-A_001-00_EN-US.XML");
    row.mpwText1 = rpcmain::pCopyText(L"Beschreibung der Arbeitsschritte");
    row.mpwText5 = rpcmain::pCopyText(L"in Arbeit");
    row.miKind = 1 + i % 4;
    row.miProjectId = 3;
    row.mbFlag2 = i % 2 == 0;
  }
  return result;
}

// A null text adds nothing, because the pointer flag written with its row already tells the reader
// that it is absent.
void WriteText(CNdrWriter& w, const wchar_t* text) {
  if (text != nullptr) w.WriteStringW(text);
}

// The same bytes as the generated codec, written member by member.
void HandWrite(CNdrWriter& w, const SDocListResult& result) {
  // Just the flags of these two lists are written, with no contents after them, so the loop fits
  // results in which both are null.
  w.oWriteUniquePointer(result.mpChoices != nullptr);
  w.oWriteUniquePointer(result.mpColumns != nullptr);
  if (!w.oWriteUniquePointer(result.mpFiles != nullptr)) return;
  const SFileStatusList& files = *result.mpFiles;
  // NDR puts the size of a trailing array in front of the structure that holds it. The row count
  // therefore goes out twice, once as the conformance and once as the member miCount.
  w.WriteConformance(files.miCount);
  w.Align(8);
  w.WriteInt32(files.miCount);
  for (int i = 0; i < files.miCount; ++i) {
    const SFileStatus& r = files.pItems()[i];
    // A row holds doubles, so it starts on a multiple of 8. The ten 32-bit numbers then take 40
    // bytes, and the first double needs no padding.
    w.Align(8);
    for (std::int32_t v : {r.miFileId, r.miNumber2, r.miNumber3, r.miNumber4, r.miNumber5, r.miNumber6,
                           r.miNumber7, r.miNumber8, r.miNumber9, r.miNumber10})
      w.WriteInt32(v);
    w.WriteDouble(r.mdDate1);
    w.WriteDouble(r.mdDate2);
    w.oWriteUniquePointer(r.mpwFileName != nullptr);
    w.WriteInt32(r.miValue1);
    for (const wchar_t* t : {r.mpwText1, r.mpwText2, r.mpwText3}) w.oWriteUniquePointer(t != nullptr);
    w.WriteInt32(r.miKind);
    for (const wchar_t* t : {r.mpwText4, r.mpwText5, r.mpwText6, r.mpwText7}) w.oWriteUniquePointer(t != nullptr);
    w.WriteInt32(r.miProjectId);
    for (bool b : {r.mbFlag1, r.mbFlag2, r.mbFlag3, r.mbFlag4}) w.WriteBoolean(b);
    w.WriteInt32(r.miValue2);
    w.oWriteUniquePointer(r.mpTexts != nullptr);
  }
  // What the pointers inside array elements refer to follows the whole array, row by row and in
  // the order of the members. Writing a text next to its flag would give a different stream.
  for (int i = 0; i < files.miCount; ++i) {
    const SFileStatus& r = files.pItems()[i];
    for (const wchar_t* t : {r.mpwFileName, r.mpwText1, r.mpwText2, r.mpwText3, r.mpwText4, r.mpwText5,
                             r.mpwText6, r.mpwText7})
      WriteText(w, t);
    if (r.mpTexts != nullptr) throw std::logic_error("the benchmark's rows have no text lists");
  }
}

// Must not touch the stream for an absent text, or it would consume the next one. The copy belongs
// to the result and is released with it.
wchar_t* pReadText(CNdrReader& r, bool present) { return present ? rpcmain::pCopyText(r.sReadStringW()) : nullptr; }

void HandRead(CNdrReader& r, SDocListResult& result) {
  result = SDocListResult{};
  // If the first pointer is set, the second is not read, but then the function throws anyway; on
  // the normal path both are consumed.
  if (r.oReadUniquePointer() || r.oReadUniquePointer()) throw std::logic_error("no choices or columns expected");
  if (!r.oReadUniquePointer()) return;
  const std::uint32_t max = r.uReadConformance(109);
  r.Align(8);
  const std::int32_t count = r.iReadInt32();
  // The block is sized by max while the loops run to count, so the two must agree. The sign is
  // tested before the cast, which would turn -1 into 4294967295.
  if (count < 0 || static_cast<std::uint32_t>(count) != max) throw CRpcException(RPC_X_BAD_STUB_DATA);
  result.mpFiles = static_cast<SFileStatusList*>(rpcmain::pAllocateZeroed(RpcListBytes<SFileStatus>(max)));
  result.mpFiles->miCount = count;
  // Keeps the pointer flags of the first pass for the second. Slot 0 is the file name and slots 1
  // to 7 are the texts, the same order as in the array texts below.
  std::vector<std::array<bool, 8>> present(count);
  for (int i = 0; i < count; ++i) {
    SFileStatus& row = result.mpFiles->pItems()[i];
    r.Align(8);
    for (std::int32_t* v : {&row.miFileId, &row.miNumber2, &row.miNumber3, &row.miNumber4, &row.miNumber5,
                            &row.miNumber6, &row.miNumber7, &row.miNumber8, &row.miNumber9, &row.miNumber10})
      *v = r.iReadInt32();
    row.mdDate1 = r.dReadDouble();
    row.mdDate2 = r.dReadDouble();
    present[i][0] = r.oReadUniquePointer();
    row.miValue1 = r.iReadInt32();
    for (int t = 1; t <= 3; ++t) present[i][t] = r.oReadUniquePointer();
    row.miKind = r.iReadInt32();
    for (int t = 4; t <= 7; ++t) present[i][t] = r.oReadUniquePointer();
    row.miProjectId = r.iReadInt32();
    for (bool* b : {&row.mbFlag1, &row.mbFlag2, &row.mbFlag3, &row.mbFlag4}) *b = r.oReadBoolean();
    row.miValue2 = r.iReadInt32();
    if (r.oReadUniquePointer()) throw std::logic_error("the benchmark's rows have no text lists");
  }
  for (int i = 0; i < count; ++i) {
    SFileStatus& row = result.mpFiles->pItems()[i];
    wchar_t** texts[] = {&row.mpwFileName, &row.mpwText1, &row.mpwText2, &row.mpwText3,
                         &row.mpwText4,    &row.mpwText5, &row.mpwText6, &row.mpwText7};
    for (int t = 0; t < 8; ++t) *texts[t] = pReadText(r, present[i][t]);
  }
}

std::vector<std::uint8_t> vEncodeTable(const SDocListResult& result) {
  CNdrWriter w;
  rpcmain::EncodeTop(w, result);
  return w.vTake();
}

// After SkipWithError the benchmark's loop runs no iteration, so no time is reported for writers
// that disagree, and the caller still gets to its release of the result.
void CheckSameBytes(benchmark::State& state, const SDocListResult& result) {
  CNdrWriter hand;
  HandWrite(hand, result);
  if (hand.vData() != vEncodeTable(result)) state.SkipWithError("the hand-written loop writes other bytes");
}

void BM_EncodeTable(benchmark::State& state) {
  SDocListResult result = MakeResult();
  CheckSameBytes(state, result);
  for (auto _ : state) benchmark::DoNotOptimize(vEncodeTable(result));
  FreeRpcDocListResult(result);
}

void BM_EncodeHand(benchmark::State& state) {
  SDocListResult result = MakeResult();
  CheckSameBytes(state, result);
  for (auto _ : state) {
    // A new writer for each iteration, as in vEncodeTable, so that growing the buffer counts in
    // both timings.
    CNdrWriter w;
    HandWrite(w, result);
    benchmark::DoNotOptimize(w.vTake());
  }
  FreeRpcDocListResult(result);
}

void BM_DecodeTable(benchmark::State& state) {
  SDocListResult source = MakeResult();
  const std::vector<std::uint8_t> bytes = vEncodeTable(source);
  // The encoded bytes hold all that the loop needs, so the source can go before timing starts.
  FreeRpcDocListResult(source);
  for (auto _ : state) {
    CNdrReader r(bytes);
    SDocListResult result{};
    rpcmain::DecodeTop(r, result);
    // Releasing the decoded rows is part of the measured time, here and in the hand-written
    // variant alike.
    FreeRpcDocListResult(result);
  }
}

void BM_DecodeHand(benchmark::State& state) {
  SDocListResult source = MakeResult();
  const std::vector<std::uint8_t> bytes = vEncodeTable(source);
  FreeRpcDocListResult(source);
  for (auto _ : state) {
    CNdrReader r(bytes);
    SDocListResult result{};
    HandRead(r, result);
    FreeRpcDocListResult(result);
  }
}

BENCHMARK(BM_EncodeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeHand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeHand)->Unit(benchmark::kMillisecond);

}  // namespace
