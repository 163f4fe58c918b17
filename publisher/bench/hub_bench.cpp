// 100,000 messages through the hub into Log.xml against the same lines
// written through the bare XML log writer.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/message_ids.h"
#include "fundel/logging.h"
#include "pressel/listeners.h"
#include "pressel/messages.h"
#include "pressel/run.h"

namespace {
// Compares the cost of sending messages through the hub with that of writing finished lines. Both
// sides write this many entries in each iteration, into files of one temporary folder, and take
// their texts from lists filled once before the timed loop. The hub side gets a message id and a
// number for each entry, the bare side the complete XML line.
constexpr int kMessages = 100000;

std::string sBenchFolder() {
  static std::string folder = [] {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/pressel-bench-XXXXXX";
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

// The message parameters, made once so both sides time only the writing.
const std::vector<std::wstring>& rvsNumbers() {
  static std::vector<std::wstring> numbers = [] {
    std::vector<std::wstring> v;
    for (int i = 0; i < kMessages; ++i) v.push_back(std::to_wstring(i));
    return v;
  }();
  return numbers;
}

const std::vector<std::string>& rvsBareLines() {
  static std::vector<std::string> lines = [] {
    std::vector<std::string> v;
    for (int i = 0; i < kMessages; ++i)
      v.push_back("<entry type='Info' id='36280'>Processed data modules: " + std::to_string(i) + "</entry>");
    return v;
  }();
  return lines;
}

void BM_HubIntoLogXml(benchmark::State& state) {
  CMessage& hub = rCGetMsgInst();
  const std::vector<std::wstring>& numbers = rvsNumbers();
  // The language is set both for the library and for the hub, ahead of the loop, so that it is not
  // part of the measured time.
  SetPubDllLanguage(eLangEnglish);
  hub.SetMsgLang(eLangEnglish);
  for (auto _ : state) {
    // A new log for each iteration, so opening and finishing the file are measured along with the
    // messages.
    CMessageListenerXML log(sBenchFolder() + "/Log.xml", sBenchFolder());
    log.SetLogTime(false);
    for (const std::wstring& number : numbers) hub.Write(MSG_INFO, pressel_msg::kProcessedDataModules, number);
    log.FinishListener();
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_HubIntoLogXml)->Unit(benchmark::kMillisecond);

void BM_BareLoggingXml(benchmark::State& state) {
  const std::vector<std::string>& lines = rvsBareLines();
  for (auto _ : state) {
    CLoggingXML log;
    log.Init(sBenchFolder() + "/Bare.xml", true);
    // Init, head, lines and Finish follow in this order in each pass, inside the timing as on the
    // hub side.
    log.SetKeepOpen();
    log.WriteHead(eEncodingUTF8, "log", sBenchFolder() + "/Log.xsl");
    for (const std::string& line : lines) log.WriteLine(line);
    log.Finish();
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_BareLoggingXml)->Unit(benchmark::kMillisecond);
}  // namespace
