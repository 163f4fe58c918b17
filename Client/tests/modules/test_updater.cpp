// The updater of the self-update tests: writes its arguments, one per line,
// and the number of descriptors it inherited beyond the standard streams
// into "updater-arguments.txt" of its working folder and ends. Its version
// is above every module's, so the development server offers it.
#include <fcntl.h>

#include <cstdio>

#include "fundel/version_resource.h"

ZERAN_VERSION_RESOURCE("FileVersion=99.0.0.0\n");

int main(int argc, char** argv) {
  int inherited = 0;
  for (int fd = 3; fd < 256; ++fd)
    if (fcntl(fd, F_GETFD) != -1) ++inherited;
  std::FILE* out = std::fopen("updater-arguments.part", "w");
  if (out == nullptr) return 1;
  for (int i = 0; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fprintf(out, "inherited %d\n", inherited);
  std::fclose(out);
  return std::rename("updater-arguments.part", "updater-arguments.txt") == 0 ? 0 : 1;
}
