// A command file of any bytes, run in a folder with source, style and list
// files beside it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "fundel/exception.h"
#include "xml/error.h"

namespace {
// Runs each input as a command file through GoCmdFile. A per-process folder of small source, style
// and list files is built once and made the working directory before the inputs; each input then
// overwrites cmd.txt there, gets a fresh document, and has the collected temporary files removed
// afterwards.
std::filesystem::path FolivoFuzzCmdFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("folivo-fuzz-cmd-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    const std::pair<const char*, const char*> files[] = {
        {"s.xml", "<html><head><link rel='stylesheet' href='a.css'/><style>p{}</style></head><body/></html>"},
        {"nobody.xml", "<html/>"},
        {"a.css", "p{}"},
        {"sources.txt", "s.xml\nnobody.xml\n"},
        {"styles.txt", "a.css\n"},
    };
    for (const auto& file : files) std::ofstream(made / file.first, std::ios::binary) << file.second;
    return made;
  }();
  return folder;
}
}  // namespace

// Relative names in the inputs mean the files beside the command file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::current_path(FolivoFuzzCmdFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = FolivoFuzzCmdFolder();
  const std::string path = (folder / "cmd.txt").string();
  {
    // The inner block ends the stream's life, so the bytes are flushed and the file closed before
    // GoCmdFile opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return 0;
  }
  CPDFMain doc;
  // With 0 or 1 the run would stay on the calling thread.
  doc.SetUsedCores(2);
  // Declared outside the try block, so names collected before an exception are still there for the
  // removal loop.
  std::vector<std::string> temporary;
  try {
    doc.GoCmdFile(path, {}, &temporary, 1, false);
  } catch (const CVXExceptionA&) {
  } catch (const CVXExceptionW&) {
  } catch (const CVXAbort&) {
  } catch (const CXmlError&) {
  }
  for (const std::string& file : temporary) std::remove(file.c_str());
  return 0;
}
