// The diagnostic collector's indent transform over 25 event texts of
// 200 kB, beside a single-pass rewrite of the same rules written here.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "quillon/admin/diagnostic_collector.h"

namespace {

const std::vector<std::string>& rvEvents() {
  static const std::vector<std::string> events = [] {
    std::string event = "<Event xmlns='http://schemas.microsoft.com/win/2004/08/events/event'><System>"
                        "<TimeCreated SystemTime='2024-05-06T13:45:12.1Z'/></System><EventData>";
    while (event.size() < 200000) event += "<Data Name='Module'>quillon.so</Data><Binary>00FF</Binary>";
    event += "</EventData></Event>";
    return std::vector<std::string>(25, event);
  }();
  return events;
}

// The same rules in one pass: a line break and two tabs before every "<"
// not followed by "/", one tab for System and EventData, and their closing
// tags and the Event's on lines of their own.
std::string sSinglePass(const std::string& xml) {
  std::string out = "<?xml version='1.0'?>\r\n";
  out.reserve(xml.size() + xml.size() / 4);
  auto starts = [&](std::size_t i, const char* word) { return xml.compare(i, std::char_traits<char>::length(word), word) == 0; };
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '<' && !starts(i, "</")) {
      if (i > 0) out += starts(i, "<System>") || starts(i, "<EventData>") ? "\r\n\t" : "\r\n\t\t";
    } else if (i > 0 && xml[i - 1] == '>' && (starts(i, "</System>") || starts(i, "</EventData>"))) {
      out += "\r\n\t";
    } else if (i > 0 && xml[i - 1] == '>' && starts(i, "</Event>")) {
      out += "\r\n";
    }
    out += xml[i];
  }
  return out;
}

void BM_DiagnosticIndent(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& event : rvEvents()) benchmark::DoNotOptimize(sIndentDiagnosticXml(event));
}
BENCHMARK(BM_DiagnosticIndent)->Unit(benchmark::kMillisecond);

void BM_DiagnosticIndentSinglePass(benchmark::State& state) {
  if (sSinglePass(rvEvents()[0]) != sIndentDiagnosticXml(rvEvents()[0])) state.SkipWithError("the rewrites differ");
  for (auto _ : state)
    for (const std::string& event : rvEvents()) benchmark::DoNotOptimize(sSinglePass(event));
}
BENCHMARK(BM_DiagnosticIndentSinglePass)->Unit(benchmark::kMillisecond);

}  // namespace
