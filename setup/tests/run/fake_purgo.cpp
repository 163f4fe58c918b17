// A stand-in of the uninstall helper for the run tests: does what the
// helper's commands ask, in their order (-c enters a folder, -f deletes a
// file in it, -d removes a folder and, for a relative one, its levels below
// the current folder while they are empty; an absolute one with its empty
// parents up to the system root), deletes itself, and then writes its
// arguments, one a line, into the file that FAKE_PURGO_RECORD names.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::string folder;
  const char* root = std::getenv("ZERAN_SETUP_ROOT");
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "-c") folder = value;
    if (option == "-f") unlink((folder + "/" + value).c_str());
    if (option == "-d" && !value.empty() && value[0] != '/') {
      for (std::string level = value; !level.empty() && rmdir((folder + "/" + level).c_str()) == 0;)
        level = level.find('/') == std::string::npos ? std::string() : level.substr(0, level.rfind('/'));
    } else if (option == "-d") {
      for (std::string path = value; !path.empty() && (!root || path != root) && rmdir(path.c_str()) == 0;)
        path = path.substr(0, path.rfind('/'));
    }
  }
  unlink(argv[0]);
  const char* record = std::getenv("FAKE_PURGO_RECORD");
  if (!record) return 0;
  const std::string partial = std::string(record) + ".part";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (!out) return 1;
  for (int i = 0; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  return std::rename(partial.c_str(), record) == 0 ? 0 : 1;
}
