// UTF-8 <-> UTF-16 against glibc's iconv on the same data, and natural-order
// sorting against plain std::wstring sorting.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "fundel/natural_order.h"
#include "win/utf8.h"

namespace {

// Measures text conversion between UTF-8 and wide strings against iconv, and natural-order sorting
// against plain wide-string sorting. The inputs are function-local statics, built on first use and
// then shared: the wide text is derived from the UTF-8 text, and the 16-bit text from the wide
// one. Benchmarks fetch their input before the timed loop, so building it is not measured. The
// generators use fixed seeds, so repeated runs of one build see the same data.
constexpr std::size_t kTextBytes = 64u << 20;

// Mixed text: mostly Latin script with umlauts, some Greek, Cyrillic, CJK and
// characters beyond the BMP, as UTF-8.
const std::string& mixedUtf8() {
  static const std::string text = [] {
    const char* words[] = {"Wartung ", "Prüfung ", "Ölstand ", "Größe ", "data module ", "ICN-0001 ",
                           "Ελεγχος ", "Проверка ", "点检 ", "整備 ", "\xF0\x9F\x94\xA7 ", "step 12, ",
                           "Schraube M8 ", "Drehmoment 25 Nm. ", "\n"};
    std::mt19937 rng(42);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::string out;
    // The last word appended may pass the target size; the extra 64 bytes hold it without a
    // reallocation.
    out.reserve(kTextBytes + 64);
    while (out.size() < kTextBytes) out += words[pick(rng)];
    // End on a whole character.
    while (out.size() > kTextBytes && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    // This cut can still fall inside a multi-byte character. The loop after it drops every
    // trailing byte of 0x80 or above, so the text ends on an ASCII character and stays valid
    // UTF-8, if need be a few bytes short of 64 MiB.
    out.resize(std::min(out.size(), kTextBytes));
    while (!out.empty() && static_cast<unsigned char>(out.back()) >= 0x80) out.pop_back();
    return out;
  }();
  return text;
}

const std::wstring& mixedWide() {
  static const std::wstring text = sUtf8ToUtf16(mixedUtf8());
  return text;
}

const std::u16string& mixedUtf16() {
  static const std::u16string text = [] {
    // Narrows each wide unit to 16 bits. That loses nothing only while the wide string holds
    // UTF-16 code units, with a character beyond the BMP stored as a surrogate pair.
    const std::wstring& w = mixedWide();
    return std::u16string(w.begin(), w.end());
  }();
  return text;
}

// One iconv conversion of the whole input into a fresh output buffer.
std::size_t iconvAll(iconv_t cd, const char* in, std::size_t inBytes, std::size_t outCapacity) {
  // new char[] leaves the buffer uninitialised, so no time goes into zeroing it; make_unique would
  // clear it first.
  std::unique_ptr<char[]> out(new char[outCapacity]);
  char* src = const_cast<char*>(in);
  char* dst = out.get();
  std::size_t left = inBytes, room = outCapacity;
  // A call without buffers puts the descriptor back into its initial state, as it is reused for
  // every iteration.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // iconv returns -1 for invalid or incomplete input and for a full output buffer, so a 0 from
  // here means a failed conversion.
  if (iconv(cd, &src, &left, &dst, &room) == static_cast<std::size_t>(-1)) return 0;
  benchmark::DoNotOptimize(out.get());
  return outCapacity - room;
}

void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_Utf8ToWide_Codec(benchmark::State& state) {
  const std::string& in = mixedUtf8();
  for (auto _ : state) benchmark::DoNotOptimize(sUtf8ToUtf16(in));
  setBytes(state, in.size());
}

void BM_Utf8ToWide_MultiByteToWString(benchmark::State& state) {
  const std::string& in = mixedUtf8();
  for (auto _ : state) benchmark::DoNotOptimize(sMultiByteToWString(in));
  setBytes(state, in.size());
}

void BM_Utf8ToWide_Iconv(benchmark::State& state) {
  const std::string& in = mixedUtf8();
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  // Two output bytes per input byte are always enough: ASCII grows from 1 byte to 2, while a
  // 4-byte character becomes a surrogate pair of 4 bytes. Naming the byte order in UTF-16LE also
  // keeps iconv from writing a byte order mark.
  for (auto _ : state) benchmark::DoNotOptimize(iconvAll(cd, in.data(), in.size(), in.size() * 2));
  iconv_close(cd);
  setBytes(state, in.size());
}

// The same conversion into 4-byte units, the width of our wide strings.
void BM_Utf8ToWide_IconvWcharT(benchmark::State& state) {
  const std::string& in = mixedUtf8();
  iconv_t cd = iconv_open("WCHAR_T", "UTF-8");
  // ASCII is the worst case here, with 1 byte growing to a 4-byte unit.
  for (auto _ : state) benchmark::DoNotOptimize(iconvAll(cd, in.data(), in.size(), in.size() * 4));
  iconv_close(cd);
  setBytes(state, in.size());
}

void BM_WideToUtf8_Codec(benchmark::State& state) {
  const std::wstring& in = mixedWide();
  for (auto _ : state) benchmark::DoNotOptimize(sUtf16ToUtf8(in));
  // The rate counts UTF-8 bytes in this direction too, so its figures compare with those of the
  // opposite conversion.
  setBytes(state, mixedUtf8().size());
}

void BM_WideToUtf8_EncodeUTF8(benchmark::State& state) {
  const std::wstring& in = mixedWide();
  for (auto _ : state) benchmark::DoNotOptimize(sEncodeUTF8(in));
  setBytes(state, mixedUtf8().size());
}

void BM_WideToUtf8_Iconv(benchmark::State& state) {
  const std::u16string& in = mixedUtf16();
  iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
  for (auto _ : state)
    benchmark::DoNotOptimize(iconvAll(cd, reinterpret_cast<const char*>(in.data()), in.size() * 2, in.size() * 3));
  iconv_close(cd);
  setBytes(state, mixedUtf8().size());
}

// File-name-like keys: module codes, numbered items and pictures.
const std::vector<std::wstring>& fileNames() {
  static const std::vector<std::wstring> names = [] {
    std::mt19937 rng(7);
    // Draws from 0 to max inclusive and adds no leading zeros, so the numbers differ in length:
    // the case where natural order and plain text order part.
    auto num = [&](unsigned max) { return std::to_wstring(std::uniform_int_distribution<unsigned>(0, max)(rng)); };
    std::vector<std::wstring> out;
    out.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) {
      switch (i % 4) {
        case 0: out.push_back(L"DMC-ZRN-A-" + num(99) + L"-" + num(99) + L"-" + num(9999) + L"-A-040A-A_" + num(20) + L".xml"); break;
        case 1: out.push_back(L"Item " + num(5000) + L" part " + num(300) + L".sgm"); break;
        case 2: out.push_back(L"ICN-ZRN-" + num(999999) + L"-" + num(99) + L".cgm"); break;
        default: out.push_back(L"chapter" + num(40) + L"_figure" + num(120) + L"_v" + num(9) + L".png"); break;
      }
    }
    return out;
  }();
  return names;
}

void BM_Sort_CStringNumMix(benchmark::State& state) {
  std::vector<CStringNumMix> keys;
  // The keys are built once, outside the timing; the sort alone is measured, not the making of a
  // key from a name.
  for (const auto& name : fileNames()) keys.emplace_back(name);
  std::vector<CStringNumMix> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = keys;  // copies and frees outside the timing
    state.ResumeTiming();
    std::sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
}

void BM_Sort_WString(benchmark::State& state) {
  std::vector<std::wstring> work;
  for (auto _ : state) {
    state.PauseTiming();
    // Brings back the unsorted order; without it, later iterations would sort data that is already
    // in order.
    work = fileNames();
    state.ResumeTiming();
    std::sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
}

}  // namespace

BENCHMARK(BM_Utf8ToWide_Codec)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Utf8ToWide_MultiByteToWString)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Utf8ToWide_Iconv)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Utf8ToWide_IconvWcharT)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WideToUtf8_Codec)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WideToUtf8_EncodeUTF8)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WideToUtf8_Iconv)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Sort_CStringNumMix)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_WString)->Unit(benchmark::kMillisecond)->Iterations(3);
