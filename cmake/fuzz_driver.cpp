// Runs a fuzz target once on each file named on the command line (the files of
// a folder named), for compilers without libFuzzer. Options (arguments
// starting with '-') are not understood: they are named on standard error, and
// the inputs still run, so the command lines of both kinds of build are the
// same for replaying.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool oRunFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string options;
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') {
      options += options.empty() ? argv[i] : std::string(" ") + argv[i];
      continue;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(argv[i], error)) {
      inputs.emplace_back(argv[i]);
      continue;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i], error))
      if (entry.is_regular_file(error)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  if (!options.empty())
    std::fprintf(stderr,
                 "%s: a replay driver (this compiler has no libFuzzer): each input runs once, the options "
                 "\"%s\" are ignored. Fuzzing needs the clang build (-DZERAN_FUZZERS=ON, scripts/fuzz.sh).\n",
                 argv[0], options.c_str());
  if (!options.empty() && inputs.empty()) return 2;  // nothing to replay: no success
  int runs = 0;
  for (const auto& input : inputs) {
    if (!oRunFile(input)) return 1;
    ++runs;
  }
  std::printf("executed %d inputs\n", runs);
  return 0;
}
