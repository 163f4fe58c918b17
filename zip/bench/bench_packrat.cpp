// Throughput of the zip classes against the command-line tools and zlib.
//
// PACKRAT_BENCH_MB sets the size of the generated folder (default 1024);
// PACKRAT_BENCH_DIR the folder it and the 16 MB PDF-like file of ZipLargePdf
// are generated in (default the temp folder); PACKRAT_BENCH_FOLDER a folder
// of files ZipGivenFolder and ZipGivenFiles zip as a package (Packrat_bench
// --benchmark_filter=ZipGiven).
// Only the large file: Packrat_bench --benchmark_filter=ZipLargePdf
// Run: Packrat_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "packrat/append_copy.h"
#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "zlib_buffer.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

std::size_t uBenchBytes() {
  const char* mb = std::getenv("PACKRAT_BENCH_MB");
  return static_cast<std::size_t>(mb != nullptr ? std::atol(mb) : 1024) << 20;
}

// Text-like data that deflates to about a third, or random bytes.
std::string sData(std::size_t size, std::mt19937& random, bool compressible) {
  static const char* words[] = {"data module ", "applicability ", "figure ", "<para>", "</para>\n",
                                "maintenance ", "procedure ", "warning ", "0815 ", "step "};
  std::string data;
  data.reserve(size + 32);
  while (data.size() < size) {
    if (compressible) {
      data += words[random() % 10];
      if (random() % 8 == 0) data += std::to_string(random() % 100000);
    } else {
      std::uint32_t value = random();
      data.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
  }
  data.resize(size);
  return data;
}

// The generated folder: many small text files, some large text files and
// incompressible binaries, about one third each by size.
struct SCorpus {
  fs::path base;
  fs::path folder;
  fs::path cliZip;
  std::size_t bytes = 0;

  SCorpus() {
    const char* dir = std::getenv("PACKRAT_BENCH_DIR");
    base = fs::path(dir != nullptr ? dir : fs::temp_directory_path().string()) / "packrat-bench";
    folder = base / "corpus";
    cliZip = base / "cli.zip";
    fs::remove_all(base);
    std::mt19937 random(42);
    std::size_t target = uBenchBytes();
    int index = 0;
    for (int round = 0; bytes < target; ++round) {
      int kind = round % 3;
      std::size_t size = kind == 0 ? 20000 + random() % 60000 : (kind == 1 ? 4 << 20 : 2 << 20);
      fs::path file = folder / ("dir" + std::to_string(index % 17)) / ("file" + std::to_string(index) + (kind == 2 ? ".bin" : ".xml"));
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << sData(size, random, kind != 2);
      bytes += size;
      ++index;
      // Small files: a third of the bytes means many more of them.
      if (kind == 0) {
        for (int extra = 0; extra < 50 && bytes < target; ++extra, ++index) {
          std::size_t small = 20000 + random() % 60000;
          fs::path more = folder / ("dir" + std::to_string(index % 17)) / ("small" + std::to_string(index) + ".txt");
          std::ofstream(more, std::ios::binary) << sData(small, random, true);
          bytes += small;
        }
      }
    }
  }
  ~SCorpus() { fs::remove_all(base); }
};

SCorpus& Corpus() {
  static SCorpus corpus;
  return corpus;
}

int iRun(std::vector<std::string> argv, const fs::path& cwd) {
  std::vector<std::string> full = {"sh", "-c", "cd \"$0\" && exec \"$@\"", cwd.string()};
  full.insert(full.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (std::string& arg : full) args.push_back(arg.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0) waitpid(pid, &status, 0);
  return status;
}

void ZipPackrat(benchmark::State& state) {
  SCorpus& corpus = Corpus();
  fs::path zip = corpus.base / "packrat.zip";
  for (auto _ : state) {
    CZipper zipper(zip.c_str(), corpus.base.c_str(), false);
    if (!zipper.AddFolderToZip(corpus.folder.c_str(), false, nullptr)) state.SkipWithError("zipping failed");
    zipper.CloseZip();
  }
  state.counters["ratio_of_input"] = static_cast<double>(fs::file_size(zip)) / static_cast<double>(corpus.bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.bytes));
}

void ZipCli(benchmark::State& state) {
  SCorpus& corpus = Corpus();
  for (auto _ : state) {
    fs::remove(corpus.cliZip);
    if (iRun({"zip", "-r", "-6", "-q", corpus.cliZip.string(), "corpus"}, corpus.base) != 0)
      state.SkipWithError("zip failed");
  }
  state.counters["ratio_of_input"] = static_cast<double>(fs::file_size(corpus.cliZip)) / static_cast<double>(corpus.bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.bytes));
}

// Both extractors read the archive written by zip.
void UnzipPackrat(benchmark::State& state) {
  SCorpus& corpus = Corpus();
  fs::path out = corpus.base / "out-packrat";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    CUnzipper reader(corpus.cliZip.c_str());
    if (!reader.UnzipTo(out.c_str(), false, nullptr)) state.SkipWithError("extracting failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.bytes));
}

void UnzipCli(benchmark::State& state) {
  SCorpus& corpus = Corpus();
  fs::path out = corpus.base / "out-cli";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (iRun({"unzip", "-q", "-o", corpus.cliZip.string(), "-d", out.string()}, corpus.base) != 0)
      state.SkipWithError("unzip failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.bytes));
}

// 256 MiB of mixed data: two parts text, one part random.
const std::string& Buffer() {
  static const std::string buffer = [] {
    std::mt19937 random(7);
    std::string data;
    while (data.size() < (256u << 20)) data += sData(3 << 20, random, data.size() % (9 << 20) != 6 << 20);
    data.resize(256u << 20);
    return data;
  }();
  return buffer;
}

void BufferPackrat(benchmark::State& state) {
  const std::string& source = Buffer();
  std::vector<BYTE> dest(compressBound(source.size()));
  for (auto _ : state) {
    DWORD length = static_cast<DWORD>(dest.size());
    if (ZLibCompress(dest.data(), &length, reinterpret_cast<const BYTE*>(source.data()),
                     static_cast<DWORD>(source.size())) != Z_OK)
      state.SkipWithError("compress failed");
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void BufferCompress2(benchmark::State& state) {
  const std::string& source = Buffer();
  std::vector<Bytef> dest(compressBound(source.size()));
  for (auto _ : state) {
    uLongf length = dest.size();
    if (compress2(dest.data(), &length, reinterpret_cast<const Bytef*>(source.data()), source.size(),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
      state.SkipWithError("compress2 failed");
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

// PDF-like content of about size bytes: page objects with their dictionaries
// in text, their content streams deflated (as a PDF writer does, so mostly
// incompressible), now and then an image stream, an xref table at the end.
std::string sPdfLike(std::size_t size) {
  std::mt19937 random(1234);
  std::string pdf = "%PDF-1.4\r\n";
  std::vector<std::size_t> offsets;
  std::vector<unsigned char> packed;
  while (pdf.size() < size) {
    std::string content;
    const bool image = random() % 10 == 0;
    if (image) {
      content = sData(20000 + random() % 60000, random, false);
    } else {
      for (int line = 0, lines = 200 + static_cast<int>(random() % 400); line < lines; ++line) {
        content += "BT /F" + std::to_string(random() % 4 + 1) + " " + std::to_string(8 + random() % 4) + " Tf " +
                   std::to_string(random() % 500 + 50) + " " + std::to_string(random() % 700 + 50) + " Td (";
        content += sData(20 + random() % 60, random, true);
        content += ") Tj ET\n";
        if (random() % 5 == 0)
          content += "q 0.5 w " + std::to_string(random() % 600) + " " + std::to_string(random() % 800) + " m " +
                     std::to_string(random() % 600) + " " + std::to_string(random() % 800) + " l S Q\n";
      }
    }
    uLongf length = compressBound(content.size());
    packed.resize(length);
    compress2(packed.data(), &length, reinterpret_cast<const Bytef*>(content.data()), content.size(), 4);
    offsets.push_back(pdf.size());
    const std::size_t object = offsets.size();
    pdf += std::to_string(object) + " 0 obj\r\n<< /Length " + std::to_string(length) + " /Filter/FlateDecode" +
           (image ? " /Type/XObject /Subtype/Image /Width 640 /Height 480 /BitsPerComponent 8" : "") +
           " >>\r\nstream\r\n";
    pdf.append(reinterpret_cast<const char*>(packed.data()), length);
    pdf += "endstream\r\nendobj\r\n";
    if (!image)
      pdf += std::to_string(object) + " 1 obj\r\n<</Type/Page /Parent 1 0 R /Contents [ " + std::to_string(object) +
             " 0 R ] /Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> /MediaBox [0 0 595 842]>>\r\nendobj\r\n";
  }
  char entry[32];
  pdf += "xref\r\n0 " + std::to_string(offsets.size() + 1) + "\r\n0000000000 65535 f\r\n";
  for (std::size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
    pdf += entry;
  }
  pdf += "trailer\r\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 2 0 R >>\r\n%%EOF\r\n";
  return pdf;
}

// One 16 MB PDF-like file in a folder of its own, removed at the end.
struct SPdfFile {
  fs::path folder;
  fs::path pdf;
  SPdfFile() {
    const char* dir = std::getenv("PACKRAT_BENCH_DIR");
    folder = fs::path(dir != nullptr ? dir : fs::temp_directory_path().string()) / "packrat-bench-pdf";
    pdf = folder / "Pub_en.pdf";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(pdf, std::ios::binary) << sPdfLike(16u << 20);
  }
  ~SPdfFile() { fs::remove_all(folder); }
};

// The PDF-like file added alone, as a publication package holds it, on
// range(0) threads; range(1) = 1: with a password, as the packages are.
void ZipLargePdf(benchmark::State& state) {
  static SPdfFile file;
  const fs::path& pdf = file.pdf;
  const fs::path& folder = file.folder;
  const fs::path zip = folder / ("pdf-" + std::to_string(state.range(0)) + ".zip");
  const char* password = state.range(1) != 0 ? "tivrelanu" : nullptr;
  for (auto _ : state) {
    CZipper zipper;
    zipper.SetCompressionThreads(static_cast<unsigned>(state.range(0)));
    if (!zipper.OpenZip(zip.c_str(), folder.c_str(), false) || !zipper.AddFileToZip(pdf.c_str(), false, password) ||
        !zipper.CloseZip())
      state.SkipWithError("zipping failed");
  }
  const auto bytes = static_cast<double>(fs::file_size(pdf));
  state.counters["ratio_of_input"] = static_cast<double>(fs::file_size(zip)) / bytes;
  state.counters["zip_bytes"] = static_cast<double>(fs::file_size(zip));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(pdf)));
}

// The folder PACKRAT_BENCH_FOLDER names, absolute; empty (the bench
// skipped) when it names none.
fs::path GivenBenchFolder(benchmark::State& state) {
  const char* given = std::getenv("PACKRAT_BENCH_FOLDER");
  if (given == nullptr || !fs::is_directory(given)) {
    state.SkipWithError("PACKRAT_BENCH_FOLDER names no folder");
    return {};
  }
  return fs::absolute(given);
}

// The folder named by PACKRAT_BENCH_FOLDER (a publication's package tree)
// zipped with a password, as the packages are, on range(0) threads.
void ZipGivenFolder(benchmark::State& state) {
  const fs::path folder = GivenBenchFolder(state);
  if (folder.empty()) return;
  const fs::path zip = fs::temp_directory_path() / ("packrat-given-" + std::to_string(state.range(0)) + ".zip");
  std::uint64_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += entry.file_size();
  for (auto _ : state) {
    CZipper zipper;
    zipper.SetCompressionThreads(static_cast<unsigned>(state.range(0)));
    if (!zipper.OpenZip(zip.c_str(), folder.c_str(), false) ||
        !zipper.AddFolderToZip(folder.c_str(), false, "tivrelanu") || !zipper.CloseZip())
      state.SkipWithError("zipping failed");
  }
  state.counters["ratio_of_input"] = static_cast<double>(fs::file_size(zip)) / static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  fs::remove(zip);
}

// The files of PACKRAT_BENCH_FOLDER added one by one with a password, as the
// publication packages add them: in path order, the largest file compressed
// early and added last, on range(0) threads.
void ZipGivenFiles(benchmark::State& state) {
  const fs::path folder = GivenBenchFolder(state);
  if (folder.empty()) return;
  const fs::path zip = fs::temp_directory_path() / ("packrat-files-" + std::to_string(state.range(0)) + ".zip");
  std::vector<fs::path> files;
  std::uint64_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  auto largest = std::max_element(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return fs::file_size(a) < fs::file_size(b);
  });
  if (largest != files.end()) std::rotate(largest, largest + 1, files.end());
  for (const fs::path& file : files) bytes += fs::file_size(file);
  for (auto _ : state) {
    CZipper zipper;
    zipper.SetCompressionThreads(static_cast<unsigned>(state.range(0)));
    bool written = zipper.OpenZip(zip.c_str(), folder.c_str(), false);
    if (!files.empty()) zipper.CompressEarly(files.back().c_str(), "tivrelanu");
    for (const fs::path& file : files) written = written && zipper.AddFileToZip(file.c_str(), false, "tivrelanu");
    if (!written || !zipper.CloseZip()) state.SkipWithError("zipping failed");
  }
  state.counters["ratio_of_input"] = static_cast<double>(fs::file_size(zip)) / static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  fs::remove(zip);
}

// The appending thread's part of a log's append to a package of 170 entries
// (Manifest.xml among them): the check that the archive is readable and holds
// Manifest.xml, the append of a 150 kB log with a password from a copy made
// ahead, and the rename. range(0) 1: the check ran on the copy's thread.
void AppendLogToPackage(benchmark::State& state) {
  const fs::path base = fs::temp_directory_path() / ("packrat-append-" + std::to_string(state.range(0)));
  fs::remove_all(base);
  fs::create_directories(base / "files");
  std::mt19937 random(7);
  std::vector<fs::path> files;
  for (int i = 0; i < 170; ++i) {
    files.push_back(base / "files" / (i == 100 ? std::string("Manifest.xml") : "file" + std::to_string(i) + ".xml"));
    std::ofstream(files.back(), std::ios::binary) << sData(20000 + random() % 40000, random, true);
  }
  const fs::path log = base / "Log.xml", package = base / "package.zip", fresh = base / "fresh.zip";
  std::ofstream(log, std::ios::binary) << sData(150000, random, true);
  {
    CZipper zipper;
    bool written = zipper.OpenZip(fresh.c_str(), (base / "files").c_str(), false);
    for (const fs::path& file : files) written = written && zipper.AddFileToZip(file.c_str(), true, "tivrelanu");
    if (!written || !zipper.CloseZip()) state.SkipWithError("zipping failed");
  }
  const auto check = [](const std::string& zip) {
    CUnzipper reader;
    return reader.OpenZip(zip.c_str()) && reader.GotoFile("Manifest.xml", false) ? 1 : 0;
  };
  const bool ahead = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(fresh, package, fs::copy_options::overwrite_existing);
    packrat::CAppendCopy copy(package.string(),
                              ahead ? packrat::CAppendCopy::Check(check) : packrat::CAppendCopy::Check());
    int checked = 0;
    if (ahead) copy.oCheckedAhead(checked);  // waits for the copy and its check
    state.ResumeTiming();
    if (!ahead) checked = check(package.string());
    CZipper zipper;
    if (checked != 1 || !zipper.OpenZipToAppend(package.c_str(), nullptr, copy) ||
        !zipper.AddFileToZip(log.c_str(), true, "tivrelanu") || !zipper.CloseZip())
      state.SkipWithError("append failed");
  }
  fs::remove_all(base);
}

}  // namespace

// zip runs first: its archive feeds both extractors.
BENCHMARK(ZipCli)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(2);
BENCHMARK(ZipPackrat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(2);
BENCHMARK(UnzipCli)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(UnzipPackrat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BufferCompress2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BufferPackrat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(ZipLargePdf)
    ->ArgsProduct({{1, 8}, {0, 1}})
    ->ArgNames({"threads", "password"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(ZipGivenFolder)->Arg(1)->Arg(8)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AppendLogToPackage)->Arg(0)->Arg(1)->ArgName("checked_ahead")->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ZipGivenFiles)->Arg(1)->Arg(8)->Arg(15)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();
