// Parsing and converting a generated 20 MiB instance, against the parser
// package's own tools on the same file; 8 conversions in parallel against
// one after another.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "parsimo/sgml2xml.h"
#include "test_support.h"
#include "win/utf8.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the tools run
// with the benchmark's own environment.
extern char** environ;

namespace {

const std::string gsData = ZERAN_TEST_DATA;
const std::string gsIsoCatalog = gpcIsoCatalog;

// The directory is made on first use and shared by all benchmarks in the process, which is what
// lets them reuse each other's instances.
const std::string& rsBenchDir() {
  static const CTempDir dir;
  return dir.rsPath();
}

// A description module of about `bytes` bytes.
std::string sMakeInstance(const std::string& name, std::size_t bytes) {
  const std::string path = rsBenchDir() + "/" + name;
  // Only the name is checked, so a second call with the same name and another size returns the
  // file as first written.
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  // Many end tags are left out, such as those of modelic and sdc, so the parser has to infer them.
  // The entity declared here is the one that each figure's boardno names.
  out << "<!DOCTYPE dmodule PUBLIC \"-//S1000D//DTD S1000D Description 20030531//EN\" [\n"
         "<!ENTITY ICN-A-001 SYSTEM \"ICN-A-001.cgm\" NDATA cgm>\n]>\n"
         "<dmodule><idstatus><dmaddres><dmc><avee><modelic>AE<sdc>A<chapnum>00<section>0<subsect>0"
         "<subject>00<discode>00<discodev>A<incode>040<incodev>A<itemloc>A</avee></dmc>\n"
         "<dmtitle><techname>Aircraft<infoname>Description</dmtitle><issno issno=\"001\" type=\"NEW\">"
         "<issdate year=\"2004\" month=\"03\" day=\"15\"></dmaddres><status><security class=\"01\">"
         "</status></idstatus>\n<content><descript>\n";
  // Counts the repeated blocks only. The loop ends after the block that reaches the limit, so the
  // file is slightly larger than asked.
  std::size_t written = 0;
  for (int i = 0; written < bytes; ++i) {
    // The running number keeps the identifiers apart: p0 and f0, then p1 and f1.
    std::string block = "<para0 id=\"p" + std::to_string(i) + "\" change=\"MODIFY\"><title>Section " +
                        std::to_string(i) +
                        " &ndash; general\n<para>The wall is <thi uom=\"MM\">2</thi> thick and holds "
                        "<qty uom=\"MM\">4</qty> bolts; caf&eacute; &amp; R&amp;D text runs on for a while "
                        "so that character data dominates the instance as in real modules.\n"
                        "<para caveat=\"CAUTION\">Second paragraph with <emphasis>stress</emphasis> and "
                        "more words in it.\n<randlist prefix=\"PF01\"><item><para>One<item><para>Two"
                        "</randlist>\n<figure id=\"f" +
                        std::to_string(i) + "\"><title>Layout<graphic boardno=\"ICN-A-001\"></figure>\n";
    out << block;
    written += block.size();
  }
  out << "</descript></dmodule>\n";
  return path;
}

// Callers fetch the path before their timed loop, so writing the 20,971,520 bytes is not measured.
const std::string& rsBigInstance() {
  static const std::string path = sMakeInstance("big.sgm", 20u << 20);
  return path;
}

// A template, so that the plain parser and the converter get the same catalogues; it has to run
// before Parse.
template <class P>
void Configure(P& parser) {
  parser.AddCatalog((gsData + "/catalog").c_str());
  parser.AddCatalog(gsIsoCatalog.c_str());
}

// Each call builds its own converter, so threads share no converter object. Options and catalogues
// come first, then the parse, then the output. Exceptions are not caught here; in a thread one
// would end the process.
void Convert(const std::string& file, const std::string& out) {
  CParserSGML2XML converter(true);
  converter.EvalEntities();
  Configure(converter);
  converter.Parse(sUtf8ToUtf16(file).c_str(), nullptr);
  converter.SaveAsXML(sUtf8ToUtf16(out));
}

// Runs a program with its output to a file; true when it exits with 0.
bool oRun(const std::vector<std::string>& args, const std::string& output) {
  // The array points into the strings of args, which outlive the spawn call. The null pointer at
  // the end is required by the exec convention.
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output replaces the old file on every run. Error output is thrown away, so the exit
  // status is the only sign of failure.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Searches PATH for the program and returns the error number itself instead of setting errno.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The order matters: waitpid runs only if the child was started, and the exit code is read only
  // if the child was not ended by a signal.
  return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Building the parser and adding the catalogues are part of the measured time, as the external
// tools also start afresh on each run.
void BM_ParseBase(benchmark::State& state) {
  const std::string& file = rsBigInstance();
  for (auto _ : state) {
    CParserBase parser(true);
    Configure(parser);
    parser.Parse(file.c_str(), nullptr);
  }
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(file));
}

// With -s the tool parses and reports errors but writes no parse output, which makes it the
// counterpart of the plain parse. Its process start is included in the time.
void BM_OnsgmlsValidate(benchmark::State& state) {
  const std::string& file = rsBigInstance();
  for (auto _ : state)
    if (!oRun({"onsgmls", "-s", "-c", gsData + "/catalog", "-c", gsIsoCatalog, file}, "/dev/null"))
      state.SkipWithError("onsgmls failed");
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(file));
}

void BM_Convert(benchmark::State& state) {
  const std::string& file = rsBigInstance();
  for (auto _ : state) Convert(file, rsBenchDir() + "/big.xml");
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(file));
}

// osx writes its XML to standard output, which oRun sends to the file, so both conversions include
// writing their result.
void BM_OsxConvert(benchmark::State& state) {
  const std::string& file = rsBigInstance();
  for (auto _ : state)
    if (!oRun({"osx", "-c", gsData + "/catalog", "-c", gsIsoCatalog, file}, rsBenchDir() + "/big-osx.xml"))
      state.SkipWithError("osx failed");
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(file));
}

// Eight files of 5 MiB under different names, so that parallel conversions never write to the same
// output.
std::vector<std::string> vsEightInstances() {
  std::vector<std::string> files;
  for (int i = 0; i < 8; ++i) files.push_back(sMakeInstance("part" + std::to_string(i) + ".sgm", 5u << 20));
  return files;
}

void BM_EightOneAfterAnother(benchmark::State& state) {
  const auto files = vsEightInstances();
  for (auto _ : state)
    for (std::size_t i = 0; i < files.size(); ++i) Convert(files[i], files[i] + ".xml");
  // The eight files come from the same generator with the same limit and differ only in name, so
  // the size of the first stands for each.
  state.SetBytesProcessed(state.iterations() * 8 * std::filesystem::file_size(files[0]));
}

// The library lets only one parse run at a time, so a gain over the sequential version can come
// only from work outside the parse.
void BM_EightInParallel(benchmark::State& state) {
  const auto files = vsEightInstances();
  for (auto _ : state) {
    std::vector<std::thread> threads;
    // Each thread holds a reference to an element of files; this is valid because the vector is
    // not changed and outlives the joins.
    for (const auto& file : files) threads.emplace_back([&file] { Convert(file, file + ".xml"); });
    for (auto& thread : threads) thread.join();
  }
  state.SetBytesProcessed(state.iterations() * 8 * std::filesystem::file_size(files[0]));
}

}  // namespace

// Wall time is used because the work runs in helper threads or child processes, which the main
// thread's CPU time would miss. The fixed iteration count keeps the library from choosing its own
// number of repeats.
BENCHMARK(BM_ParseBase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OnsgmlsValidate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OsxConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_EightOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_EightInParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
