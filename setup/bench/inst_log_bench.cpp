// Writing 100,000 records through the install log's writer (escape, line
// end, slot) against the same lines written with bare fwrite.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "log/inst_log.h"

namespace {
constexpr int giRecords = 100000;

// Index 123 gives "/opt/Zeran/data/folder 23/file-123.xml"; the paths share 100 folder names.
std::string sPath(int i) {
  return "/opt/Zeran/data/folder " + std::to_string(i % 100) + "/file-" + std::to_string(i) + ".xml";
}

void BM_LogWriter(benchmark::State& state) {
  std::vector<std::string> paths;
  // The paths are built ahead, so the loop times opening the log, writing the records and closing
  // it, but not the string building.
  for (int i = 0; i < giRecords; ++i) paths.push_back(sPath(i));
  for (auto _ : state) {
    oOpenTempInstLog();
    for (const std::string& path : paths) LogFileEntry(path);
    CloseInstLogs();
  }
  RemoveTempLogs();
}
BENCHMARK(BM_LogWriter)->Unit(benchmark::kMillisecond);

void BM_BareFwrite(benchmark::State& state) {
  std::vector<std::string> lines;
  // Each line is finished here, markup and line end included, which leaves only the raw output for
  // the timed loop.
  for (int i = 0; i < giRecords; ++i) lines.push_back("<Cmd>File \"" + sPath(i) + "\"</Cmd>\r\n");
  // The suffix puts this file in the same folder as the temporary log, without touching the log
  // itself.
  const std::string file = std::string(pcGetTempLogPath()) + ".bare";
  for (auto _ : state) {
    std::remove(file.c_str());  // made anew, as the log is
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fputs("<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<InstLog>\r\n", out);
    for (const std::string& line : lines) std::fwrite(line.data(), 1, line.size(), out);
    std::fputs("</InstLog>\r\n", out);
    std::fclose(out);
  }
  std::remove(file.c_str());
}
BENCHMARK(BM_BareFwrite)->Unit(benchmark::kMillisecond);
}  // namespace
