// A module's working copy written into a nameless file of a folder and then
// named: through the file's path opened again (a save), against through its
// descriptor (oWriteTo). ZERAN_BENCH_FOLDER sets the folder (the temporary
// folder); its file system decides what the truncation of the reopen costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "xml/document.h"

namespace descriptor_write_bench {

// A document of about 150 KiB: paragraphs with attributes and inline elements.
CXmlDocument MakeDocument() {
  std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><dmodule><content>";
  for (int i = 0; i < 1500; ++i)
    text += L"<para id=\"p" + std::to_wstring(i) + L"\">Remove the <emphasis>bolt</emphasis> and the washer.</para>";
  text += L"</content></dmodule>";
  CXmlDocument doc = CXmlDocument::create();
  doc.loadXML(text);
  return doc;
}

std::string sFolder() {
  const char* folder = std::getenv("ZERAN_BENCH_FOLDER");
  return folder != nullptr ? folder : std::filesystem::temp_directory_path().string();
}

void Run(benchmark::State& state, bool throughDescriptor) {
  const CXmlDocument doc = MakeDocument();
  const std::string folder = sFolder() + "/zeran_fd_bench_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string target = folder + "/copy.xml";
  for (auto _ : state) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
      state.SkipWithError("no nameless files in this folder");
      break;
    }
    const std::string handle = "/proc/self/fd/" + std::to_string(fd);
    if (throughDescriptor)
      doc.oWriteTo(fd);
    else
      doc.save(std::wstring(handle.begin(), handle.end()));
    linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW);
    close(fd);
    unlink(target.c_str());
  }
  std::filesystem::remove_all(folder);
}

void BM_WorkingCopyByReopenedPath(benchmark::State& state) { Run(state, false); }
void BM_WorkingCopyThroughDescriptor(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_WorkingCopyByReopenedPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorkingCopyThroughDescriptor)->Unit(benchmark::kMicrosecond);
}  // namespace descriptor_write_bench
