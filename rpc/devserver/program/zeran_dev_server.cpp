// zeran-dev-server --data DIR [--port N] [--port-file FILE] [--sample | --sample-s1000d]
//                  [--max-connections N] [--idle-timeout SECONDS] [--call-memory MIB]
// Serves RpcMain on 127.0.0.1 until SIGTERM or SIGINT (exit 0 within a
// second). The port file receives the port once the server listens.
// --sample fills an empty data folder; its password comes from
// ZERAN_DEV_PASSWORD, else a random one is printed once. Whatever the
// umask, the files the server makes are its user's alone.
// zeran-dev-server --version
#include "devserver/dev_server.h"
#include "zeran_build_version.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace {

struct SOptions {
  std::string sData;
  std::uint16_t uPort = 0;
  std::string sPortFile;
  bool oSample = false;
  bool oS1000D = false;
  SRpcServerLimits limits;
};

const char kUsage[] =
    "usage: zeran-dev-server --data DIR [--port N] [--port-file FILE] [--sample | --sample-s1000d]\n"
    "                        [--max-connections N] [--idle-timeout SECONDS] [--call-memory MIB]\n";

// A whole number from min to max.
bool oNumber(const char* text, long min, long max, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text, &end, 10);
  return *text != 0 && *end == 0 && errno == 0 && value >= min && value <= max;
}

bool oParse(int argc, char** argv, SOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) {
      options.sData = argv[++i];
    } else if (arg == "--port" && hasValue) {
      long port = 0;
      if (!oNumber(argv[++i], 0, 65535, port)) return false;
      options.uPort = static_cast<std::uint16_t>(port);
    } else if (arg == "--max-connections" && hasValue) {
      long count = 0;
      if (!oNumber(argv[++i], 1, 100000, count)) return false;
      options.limits.uMaxConnections = static_cast<std::size_t>(count);
    } else if (arg == "--idle-timeout" && hasValue) {
      long seconds = 0;
      if (!oNumber(argv[++i], 0, 86400, seconds)) return false;
      options.limits.iIdleSeconds = static_cast<int>(seconds);
    } else if (arg == "--call-memory" && hasValue) {
      long mebibytes = 0;
      if (!oNumber(argv[++i], 1, 65536, mebibytes)) return false;
      options.limits.uCallMemory = static_cast<std::size_t>(mebibytes) << 20;
    } else if (arg == "--port-file" && hasValue) {
      options.sPortFile = argv[++i];
    } else if (arg == "--sample") {
      options.oSample = true;
    } else if (arg == "--sample-s1000d") {
      options.oSample = options.oS1000D = true;
    } else {
      return false;
    }
  }
  return !options.sData.empty();
}

std::string sRandomPassword() {
  static const char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
  std::string password;
  for (int i = 0; i < 16; ++i) password += kAlphabet[pick(device)];
  return password;
}

// Should a handler hold the stop up, the process ends anyway: the database
// keeps its state through its journal, partial uploads go at the next start.
void EndWithinASecond() {
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    std::cerr << "zeran-dev-server: a call held the stop up; ending without it" << std::endl;
    std::_Exit(0);
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "zeran-dev-server " << ZERAN_VERSION_TEXT << "\n";
    return 0;
  }
  SOptions options;
  if (!oParse(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  ::umask(077);
  // The signals are taken by sigwait below, on this thread only.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    CDevServer server(options.sData);
    if (options.oSample) {
      const char* given = std::getenv("ZERAN_DEV_PASSWORD");
      const std::string password = given && *given ? given : sRandomPassword();
      if (server.oFillSample(password, options.oS1000D) && !(given && *given))
        std::cout << "The sample users \"admin\" and \"author\" have the password " << password << "\n";
      else if (!(given && *given))
        std::cout << "The data folder holds users already; the sample was not added.\n";
    }
    server.SetLimits(options.limits);
    if (server.Listen(options.uPort) != RPC_S_OK) {
      std::cerr << "zeran-dev-server: cannot listen on 127.0.0.1:" << options.uPort << "\n";
      return 1;
    }
    if (!options.sPortFile.empty()) {
      const std::string partial = options.sPortFile + ".part";
      std::ofstream(partial) << server.uPort() << "\n";
      std::rename(partial.c_str(), options.sPortFile.c_str());  // readers never see half a number
    }
    std::cout << "zeran-dev-server listens on 127.0.0.1:" << server.uPort() << " (at most "
              << server.uMaxConnections() << " connections)" << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    EndWithinASecond();
    server.Stop();
  } catch (const std::exception& failure) {
    std::cerr << "zeran-dev-server: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
