// The child of the process tests: `zeran-test-child <ms> [<file to map> [<exit
// code> [<file for the arguments>]]]` sleeps, keeps the file mapped meanwhile,
// writes its arguments (one per line) and ends with the code.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc > 4 && *argv[4]) {
    if (std::FILE* out = std::fopen(argv[4], "w")) {
      for (int index = 1; index < argc; ++index) std::fprintf(out, "%s\n", argv[index]);
      std::fclose(out);
    }
  }
  void* map = nullptr;
  if (argc > 2 && *argv[2]) {
    const int fd = open(argv[2], O_RDONLY);
    if (fd >= 0) map = mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0);
  }
  usleep(static_cast<useconds_t>(argc > 1 ? std::atoi(argv[1]) : 0) * 1000);
  (void)map;
  return argc > 3 ? std::atoi(argv[3]) : 0;
}
