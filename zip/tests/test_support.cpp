/*
 * Gives the tests scratch folders, file access, repeatable sample data and a way to run outside
 * programs. iPython builds a command line for iRun, which collects the program's output in a
 * temporary file and reads it back with sReadFile. Preparing steps, CTempDir and WriteFile, throw
 * when they fail, so that a test does not go on without its input. The reading functions report
 * failure through their result instead: an empty string or list, false, or -1 from iRun.
 */
#include "test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Programs declare this POSIX variable themselves; iRun passes it on, so children get the
// environment of the test.
extern char** environ;

namespace packrat_test {

CTempDir::CTempDir() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as not set; otherwise the folder would be made directly under the root.
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/packrat-test-XXXXXX";
  // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real path only
  // after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  msPath = pattern;
}

CTempDir::~CTempDir() {
  // The overload with an error code does not throw on file errors, which a destructor must not let
  // out.
  std::error_code ignored;
  std::filesystem::remove_all(msPath, ignored);
}

void WriteFile(const std::string& path, const std::string& data) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // This also catches a file that could not be opened, as the stream then stays in its failed
  // state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string sReadFile(const std::string& path) {
  // A file that cannot be opened reads as empty, so an empty file needs oExists to tell the two
  // apart.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool oExists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is missing still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

// The output goes to a file and not a pipe, so the child cannot block on a full pipe while the
// parent waits for it. argv must hold at least the program's name, which is looked up in PATH.
int iRun(const std::vector<std::string>& argv, std::string* output) {
  char outName[] = "/tmp/packrat-run-XXXXXX";
  int outFd = mkstemp(outName);
  if (outFd < 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The value stays -1 when the program cannot be started. That does not count as a normal exit,
  // so the result is -1, as it is for a program ended by a signal.
  int status = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  if (output != nullptr) *output = sReadFile(outName);
  unlink(outName);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int iPython(const std::string& script, const std::vector<std::string>& args, std::string* output) {
  std::vector<std::string> argv = {"python3", "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  return iRun(argv, output);
}

std::string sSampleData(std::size_t size, unsigned seed) {
  std::string data;
  data.reserve(size);
  // Unsigned arithmetic wraps by definition, so the same seed and size give the same bytes in each
  // run.
  unsigned state = seed * 2654435761u + 1;
  static const char* words[] = {"alpha ", "bravo ", "charlie ", "delta\n", "echo ", "foxtrot "};
  while (data.size() < size) {
    state = state * 1103515245u + 12345u;
    // About a quarter of the steps add one arbitrary byte, the others a word from the list, which
    // keeps the data compressible but not trivially so.
    if ((state >> 16) % 4 == 0) {
      data += static_cast<char>(state >> 24);
    } else {
      data += words[(state >> 16) % 6];
    }
  }
  // The last word can run past the size, by up to 7 bytes for the longest words, and is cut here.
  data.resize(size);
  return data;
}

}  // namespace packrat_test

#include "packrat/unzipper.h"

namespace packrat_test {
std::vector<std::string> vEntryNames(const std::string& zip) {
  std::vector<std::string> names;
  CUnzipper reader(zip.c_str());
  // Entries that cannot be made current are left out, so the list can be shorter than the file
  // count.
  for (int i = 0; i < reader.GetFileCount(); ++i) {
    if (reader.GotoFile(i)) names.push_back(reader.sGetCurrentFileName());
  }
  return names;
}

std::vector<std::string> vFolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A missing folder or a failed step ends the loop through the error code, and a folder that does
  // not exist gives an empty list.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  // Directory iteration has no fixed order; sorting lets tests compare with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace packrat_test
