// A stand-in editor for the open-document tests. It is started with the file
// and reads its orders, one a line, from the pipe "<file name>.pipe" in the
// folder named by QUILLON_TEST_EDITOR_DIR:
//   write TEXT       replaces the file's content (its time moves 5 s ahead)
//   write-other PATH TEXT  the same for another file this instance has open
//   exit             ends the editor
// A file with a "<file name>.handoff" marker in that folder is handed to an
// instance already running: the editor ends at once, as such editors do.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

std::string sBaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec += 5;
  times[1] = times[0];
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const char* folder = std::getenv("QUILLON_TEST_EDITOR_DIR");
  if (argc < 2 || folder == nullptr) return 2;
  const std::string file = argv[1];
  const std::string base = std::string(folder) + "/" + sBaseName(file);
  if (access((base + ".handoff").c_str(), F_OK) == 0) return 0;
  std::ifstream orders(base + ".pipe");
  std::string line;
  while (std::getline(orders, line)) {
    if (line.rfind("write ", 0) == 0) {
      Write(file, line.substr(6));
    } else if (line.rfind("write-other ", 0) == 0) {
      const std::size_t blank = line.find(' ', 12);
      Write(line.substr(12, blank - 12), blank == std::string::npos ? std::string() : line.substr(blank + 1));
    } else if (line == "exit") {
      break;
    }
  }
  return 0;
}
