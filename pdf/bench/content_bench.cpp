// Content operators, stream compression, text measuring against their plain
// references, and texts shown again against texts shown the first time.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "folivo/objects.h"

namespace {

// Counts single operators; a round writes three of them, so the loops make 333,333 rounds.
constexpr int kFolivoOps = 1000000;

// Text, font and move: each round changes the font size and moves, so every
// operator is written.
void BM_FolivoContentOps(benchmark::State& state) {
  CPDFObjFont font(0, CPDFObjFont::eHelvetica, 1);
  for (auto _ : state) {
    // A new content object per iteration makes the growth of its buffer part of the measurement,
    // as it is for the string in the snprintf version.
    CPDFObjContent content(2);
    for (int i = 0; i < kFolivoOps / 3; ++i) {
      // The size alternates between 10 and 11, so it never equals the one set in the round before.
      content.SetFont(10 + (i & 1), &font);
      content.AddTextMove(12.5, -14, eTextMoveOnly);
      content.AddText("Sample text", false);
    }
    benchmark::DoNotOptimize(content.rsGetStreamTxt().data());
  }
}
BENCHMARK(BM_FolivoContentOps)->Unit(benchmark::kMillisecond);

// The plain reference for the benchmark above: the same three operators are formatted with
// snprintf. The round i = 1 appends "/F1 11.00 Tf", "12.50 -14.00 Td" and "(Sample text) Tj".
void BM_FolivoSnprintfOps(benchmark::State& state) {
  for (auto _ : state) {
    std::string out;
    char buffer[64];
    for (int i = 0; i < kFolivoOps / 3; ++i) {
      int n = std::snprintf(buffer, sizeof buffer, "/F%d %.2f Tf\r\n", 1, 10.0 + (i & 1));
      out.append(buffer, static_cast<std::size_t>(n));
      n = std::snprintf(buffer, sizeof buffer, "%.2f %.2f Td\r\n", 12.5, -14.0);
      out.append(buffer, static_cast<std::size_t>(n));
      n = std::snprintf(buffer, sizeof buffer, "(%s) Tj\r\n", "Sample text");
      out.append(buffer, static_cast<std::size_t>(n));
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FolivoSnprintfOps)->Unit(benchmark::kMillisecond);

std::string sFolivoPageText() {
  std::string text;
  for (int i = 0; text.size() < 64 * 1024; ++i)
    text += "1 0 0 1 " + std::to_string(30 + i % 500) + ".00 " + std::to_string(i % 800) + ".00 Tm\r\n(Line " +
            std::to_string(i) + ") Tj\r\n";
  text.resize(64 * 1024);
  return text;
}

void BM_FolivoStreamCompress(benchmark::State& state) {
  const std::string text = sFolivoPageText();
  for (auto _ : state) {
    // Filling the content object is kept out of the time, so that only building the compressed
    // stream is measured, to compare with compress2 alone.
    state.PauseTiming();
    CPDFObjContent content(2);
    content.AddStreamTxt(text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(content.sGetStream(0, true));
  }
}
BENCHMARK(BM_FolivoStreamCompress);

void BM_FolivoCompress2(benchmark::State& state) {
  const std::string text = sFolivoPageText();
  // A buffer as large as the input is enough because this repetitive text shrinks well; compress2
  // would need more room for data that does not compress.
  std::string out(text.size(), '\0');
  for (auto _ : state) {
    // compress2 reads the capacity from length and overwrites it with the compressed size, so it
    // is set again in each iteration.
    uLongf length = out.size();
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
              text.size(), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_FolivoCompress2);

std::string sFolivoMeasureText() {
  std::string text(10 * 1024 * 1024, '\0');
  // The bytes run through 32 to 251 in turn, so the text has no control characters below 32 and
  // many codes above 127.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(32 + i % 220);
  return text;
}

void BM_FolivoCharWidth(benchmark::State& state) {
  const std::string text = sFolivoMeasureText();
  CPDFObjFont font(0, CPDFObjFont::eTimesRoman, 0);
  for (auto _ : state) {
    std::uint64_t sum = 0;
    // Without the cast, bytes above 127 would be negative where char is signed and would no longer
    // name the right character.
    for (char c : text) sum += font.uGetCharWidth(static_cast<unsigned char>(c));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FolivoCharWidth)->Unit(benchmark::kMillisecond);

// Short texts as a document's lines show them, in one font: each new to it
// (0: every text shaped) or ten texts shown again and again (1).
void BM_FolivoShowText(benchmark::State& state) {
  const char* const words[] = {"Warning", "Remove the brake pads", "Torque", "12.5 Nm", "Figure",
                               "Refer to", "Caution", "Clean the surfaces", "Step", "(Ref. 2)"};
  const bool repeated = state.range(0) == 1;
  CPDFObjFont font(0, CPDFObjFont::eHelvetica, 0);
  // Without a system face the texts would not be shaped and the numbers would mean something else,
  // so the run is reported as skipped.
  if (!font.oIsUnicode()) {
    state.SkipWithError("no system face for Helvetica");
    return;
  }
  std::vector<std::string> texts;
  // The counter runs on across the iterations: the first ends with number 999 and the second
  // starts with "Warning 1000", so in the "new" case no text comes twice to this font. In the
  // repeated case word and number both follow i % 10, which leaves ten texts.
  std::size_t next = 0;
  for (auto _ : state) {
    // Building the texts is not timed; only showing them is.
    state.PauseTiming();
    texts.clear();
    for (int i = 0; i < 1000; ++i)
      texts.push_back(std::string(words[i % 10]) + " " + std::to_string(repeated ? i % 10 : next++));
    state.ResumeTiming();
    std::size_t bytes = 0;
    for (const std::string& text : texts) bytes += font.sShowText(text, 0, 10).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_FolivoShowText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The repeated texts of BM_FolivoShowText/1 shown by several threads at once
// in one font, as the layout's workers show them.
void BM_FolivoShowTextThreads(benchmark::State& state) {
  const char* const words[] = {"Warning", "Remove the brake pads", "Torque", "12.5 Nm", "Figure",
                               "Refer to", "Caution", "Clean the surfaces", "Step", "(Ref. 2)"};
  // A local static is constructed once even when several threads arrive together, and all of them
  // then share this one font. Making it per thread would hide the contention this benchmark is
  // after.
  static const CPDFObjFont font(0, CPDFObjFont::eHelvetica, 0);
  if (!font.oIsUnicode()) {
    state.SkipWithError("no system face for Helvetica");
    return;
  }
  std::vector<std::string> texts;
  // Each thread has its own list of the same ten texts, so the font is the only object they share.
  for (int i = 0; i < 1000; ++i) texts.push_back(std::string(words[i % 10]) + " " + std::to_string(i % 10));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::string& text : texts) bytes += font.sShowText(text, 0, 10).size();
    benchmark::DoNotOptimize(bytes);
  }
}
// Wall time is used so that waiting between the threads shows in the result; CPU time would hide
// it.
BENCHMARK(BM_FolivoShowTextThreads)
    ->Threads(1)
    ->Threads(8)
    ->Threads(15)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The lower bound for BM_FolivoCharWidth: the 256 widths are fetched once before the timing
// starts, and the loop only adds up table entries over the same text.
void BM_FolivoTableLoop(benchmark::State& state) {
  const std::string text = sFolivoMeasureText();
  DWORD table[256];
  CPDFObjFont font(0, CPDFObjFont::eTimesRoman, 0);
  for (int c = 0; c < 256; ++c) table[c] = font.uGetCharWidth(static_cast<unsigned char>(c));
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (char c : text) sum += table[static_cast<unsigned char>(c)];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FolivoTableLoop)->Unit(benchmark::kMillisecond);

}  // namespace
