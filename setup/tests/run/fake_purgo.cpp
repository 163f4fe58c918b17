// A stand-in of the uninstall helper for the run tests: does what the
// helper's commands ask (delete the -f files in the -c folder, remove the -d
// folder and its parents that become empty, up to the system root), deletes
// itself, and then writes its arguments, one a line, into the file that
// FAKE_PURGO_RECORD names.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::string folder, removeFolder;
  std::vector<std::string> files;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "-c") folder = argv[i + 1];
    if (option == "-f") files.push_back(argv[i + 1]);
    if (option == "-d") removeFolder = argv[i + 1];
  }
  for (const std::string& file : files) unlink((folder + "/" + file).c_str());
  unlink(argv[0]);
  const char* root = std::getenv("ZERAN_SETUP_ROOT");
  for (std::string path = removeFolder; !path.empty() && (!root || path != root) && rmdir(path.c_str()) == 0;)
    path = path.substr(0, path.rfind('/'));
  const char* record = std::getenv("FAKE_PURGO_RECORD");
  if (!record) return 1;
  const std::string partial = std::string(record) + ".part";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (!out) return 1;
  for (int i = 0; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  return std::rename(partial.c_str(), record) == 0 ? 0 : 1;
}
