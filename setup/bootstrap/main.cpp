// zeran-setup: loads libSetup.so from its own folder, calls its entry iGo
// once and ends with the exit code (the code itself when it lies in 0-255,
// else 1; the full code is in the -logFile file). Its own codes: 1004 the
// library cannot be loaded, 1005 it has no iGo, 1006 iGo ended with an
// exception.
#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

namespace {
std::string sOwnFolder() {
  char path[4096] = {};
  ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string exe = size > 0 ? std::string(path, static_cast<std::size_t>(size)) : std::string();
  std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

// The bootstrap's own failures reach the -logFile file too.
void WriteOwnCode(int argc, char** argv, int code) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (strcasecmp(argv[i], "-logFile") != 0 || argv[i + 1][0] == '-') continue;
    if (std::FILE* file = std::fopen(argv[i + 1], "wb")) {
      std::fprintf(file, "%d", code);
      std::fclose(file);
    }
  }
}

int iProcessStatus(int code) { return code >= 0 && code <= 255 ? code : 1; }

int iFail(int argc, char** argv, int code, const std::string& reason) {
  std::fprintf(stderr, "zeran-setup: %s (exit code %d)\n", reason.c_str(), code);
  WriteOwnCode(argc, argv, code);
  return iProcessStatus(code);
}
}  // namespace

int main(int argc, char** argv) {
  std::string library = sOwnFolder() + "/libSetup.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return iFail(argc, argv, 1004, std::string("cannot load ") + library + ": " + dlerror());
  auto go = reinterpret_cast<int (*)()>(dlsym(handle, "iGo"));
  if (!go) return iFail(argc, argv, 1005, library + " has no entry iGo");
  int code = 0;
  try {
    code = go();
  } catch (const std::exception& e) {
    return iFail(argc, argv, 1006, std::string("unexpected exception: ") + e.what());
  } catch (...) {
    return iFail(argc, argv, 1006, "unexpected exception");
  }
  return iProcessStatus(code);
}
