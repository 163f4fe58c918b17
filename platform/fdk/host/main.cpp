// fdk-host: loads a plug-in, starts it and runs commands and an import
// over the in-memory host. The console goes to standard output byte for
// byte, each alert to standard error as "alert <kind>: <text>".
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "fdk/host_api.h"
#include "fdk/host_control.h"
#include "fdk/structure_api.h"

namespace {

struct SOptions {
  std::string sPlugin, sRules, sDtd, sImport, sDumpBook;
  int iInitCode = 1;
  std::vector<int> vCommands;
};

constexpr const char* gpcUsage =
    "usage: fdk-host <plug-in> [--rules <file>] [--dtd <file>] [--init <code>] [--command <n>]... "
    "[--import <file>] [--dump-book <file>]\n";

int iUsage() {
  std::cerr << gpcUsage;
  return 2;
}

// A whole decimal number that an int holds.
bool oReadNumber(const std::string& text, int& value) {
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

bool oParse(int argc, char** argv, SOptions& options) {
  if (argc < 2 || argv[1][0] == '-') return false;  // the plug-in comes first, never an option
  options.sPlugin = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string option = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    int number = 0;
    if (option == "--rules") {
      options.sRules = value;
    } else if (option == "--dtd") {
      options.sDtd = value;
    } else if (option == "--import") {
      options.sImport = value;
    } else if (option == "--dump-book") {
      options.sDumpBook = value;
    } else if (option == "--init" && oReadNumber(value, number)) {
      options.iInitCode = number;
    } else if (option == "--command" && oReadNumber(value, number)) {
      options.vCommands.push_back(number);
    } else {
      return false;
    }
  }
  return true;
}

// Why the import failed, in a few words.
std::string sFaultText(const SFdkImportFault& fault) {
  const std::string file = "'" + fault.sFile + "' ";
  switch (fault.eKind) {
    case eFdkImportFault::Missing: return file + "cannot be opened: " + fault.sDetail;
    case eFdkImportFault::Empty: return file + "is empty";
    case eFdkImportFault::Malformed:
      return file + "is cut off or malformed at line " + std::to_string(fault.iLine) + ": " + fault.sDetail;
    case eFdkImportFault::Refused: return file + "refers to '" + fault.sDetail + "', which is not allowed";
    default: return "the plug-in's conversion failed";
  }
}

// A file named on the command line must be a readable regular file: the
// plug-in would only alert and go on without its rules, and a FIFO or a
// device would block the host for ever. Opened without blocking and looked
// at before anything reads it. (The DTD is a name the plug-in passes on;
// the host reads no DTD.)
bool oInputReadable(const char* what, const std::string& path) {
  if (path.empty()) return true;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  const bool opened = fd >= 0;
  const bool stated = opened && fstat(fd, &info) == 0;
  int error = opened ? 0 : errno;
  if (opened) close(fd);
  if (opened && stated && S_ISREG(info.st_mode)) return true;
  if (stated && S_ISDIR(info.st_mode)) error = EISDIR;
  const std::string reason = stated && !S_ISDIR(info.st_mode) ? "not a regular file" : std::strerror(error);
  std::cerr << "fdk-host: the " << what << " " << path << " cannot be read: " << reason << "\n";
  return false;
}

// The dump's folder must take the file before the run writes anything.
bool oDumpPlaceWritable(const std::string& path) {
  if (path.empty()) return true;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
  } else if (access(folder.c_str(), W_OK | X_OK) == 0) {
    return true;
  }
  std::cerr << "fdk-host: the dump " << path << " cannot be written: " << std::strerror(errno) << "\n";
  return false;
}

bool oDumpFailed(const std::string& path) {
  std::cerr << "fdk-host: the dump " << path << " cannot be written: " << std::strerror(errno) << "\n";
  return false;
}

// Writes the active book's dump; false after the reason is named.
bool oWriteDump(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return oDumpFailed(path);
  for (const std::string& line : vFdkDumpBook(uFdkGetId(0, kFdkPropActiveBook))) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
  }
  const bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0 || failed) return oDumpFailed(path);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << gpcUsage;
    return 0;
  }
  SOptions options;
  if (!oParse(argc, argv, options)) return iUsage();
  // A plug-in named without a folder and not in the current one is left to
  // the loader's search. Every file is looked at before the plug-in starts: nothing runs on a
  // command line that would fail.
  const bool searched = options.sPlugin.find('/') == std::string::npos && access(options.sPlugin.c_str(), F_OK) != 0;
  if ((!searched && !oInputReadable("plug-in", options.sPlugin)) || !oInputReadable("rules file", options.sRules) ||
      !oDumpPlaceWritable(options.sDumpBook))
    return 1;
  FdkSetConsoleSink([](const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  });
  FdkSetAlertSink([](int kind, const std::string& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "alert %d: ", kind);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  });
  FdkSetApplication(options.sRules, options.sDtd);

  void* plugin = dlopen(options.sPlugin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (plugin == nullptr) {
    std::cerr << "fdk-host: " << dlerror() << "\n";
    return 1;
  }
  auto init = reinterpret_cast<void (*)()>(dlsym(plugin, "F_ApiClientInit"));
  if (init == nullptr) {
    std::cerr << "fdk-host: the plug-in has no F_ApiClientInit\n";
    return 1;
  }
  init();
  const SFdkClientEntries& client = rFdkClient();
  if (client.pInitialize == nullptr) {
    std::cerr << "fdk-host: the plug-in registered no entries\n";
    return 1;
  }
  client.pInitialize(options.iInitCode);
  for (int command : options.vCommands) client.pCommand(command);
  int code = 0;
  if (!options.sImport.empty() && !oFdkImport(options.sImport)) {
    std::fflush(stdout);
    std::cerr << "fdk-host: the import of " << options.sImport << " failed: " << sFaultText(FdkImportFault())
              << "; no file was written\n";
    code = 1;
  }
  std::fflush(stdout);
  // A failed import leaves no dump of a half-read book.
  if (!options.sDumpBook.empty() && code == 0 && !oWriteDump(options.sDumpBook)) code = 1;
  // The plug-in stays loaded to the end, as in the host.
  return code;
}
