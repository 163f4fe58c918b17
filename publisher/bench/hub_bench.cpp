// 100,000 messages through the hub into Log.xml against the same lines
// written through the bare XML log writer.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fundel/logging.h"
#include "pressel/listeners.h"
#include "pressel/messages.h"
#include "pressel/run.h"

namespace {
constexpr int kMessages = 100000;

std::string sBenchFolder() {
  static std::string folder = [] {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/pressel-bench-XXXXXX";
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

void BM_HubIntoLogXml(benchmark::State& state) {
  CMessage& hub = rCGetMsgInst();
  SetPubDllLanguage(eLangEnglish);
  hub.SetMsgLang(eLangEnglish);
  for (auto _ : state) {
    CMessageListenerXML log(sBenchFolder() + "/Log.xml", sBenchFolder());
    log.SetLogTime(false);
    for (int i = 0; i < kMessages; ++i) hub.Write(MSG_INFO, 36280, std::to_wstring(i));
    log.FinishListener();
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_HubIntoLogXml)->Unit(benchmark::kMillisecond);

void BM_BareLoggingXml(benchmark::State& state) {
  for (auto _ : state) {
    CLoggingXML log;
    log.Init(sBenchFolder() + "/Bare.xml", true);
    log.SetKeepOpen();
    log.WriteHead(eEncodingUTF8, "log", sBenchFolder() + "/Log.xsl");
    for (int i = 0; i < kMessages; ++i)
      log.WriteLine("<entry type='Info' id='36280'>Processed data modules: " + std::to_string(i) + "</entry>");
    log.Finish();
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_BareLoggingXml)->Unit(benchmark::kMillisecond);
}  // namespace
