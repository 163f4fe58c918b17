// Reader fuzz target: open the input as an archive, list it, look names up
// and extract everything (with a password) into a fresh temporary folder.
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "packrat/unzipper.h"

namespace {
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char folder[] = "/tmp/packrat-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 0;
  std::string zip = std::string(folder) + "/in.zip";
  int fd = open(zip.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  if (fd >= 0) {
    ssize_t written = write(fd, data, size);
    close(fd);
    if (written == static_cast<ssize_t>(size)) {
      CUnzipper reader(zip.c_str());
      int count = reader.GetFileCount();
      for (int i = 0; i < count && i < 64; ++i) {
        UZ_FileInfo info;
        if (reader.GotoFile(i)) reader.GetFileInfo(info);
      }
      reader.GotoFile("manifest.xml", true);
      reader.GotoFirstFile("xml");
      std::string out = std::string(folder) + "/out";
      reader.UnzipTo(out.c_str(), false, "secret");
      reader.UnzipTo(out.c_str(), true, nullptr);
    }
  }
  nftw(folder, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  return 0;
}
