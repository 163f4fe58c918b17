// zeran-dev-server --data DIR [--port N] [--port-file FILE] [--sample]
// zeran-dev-server --version
// Serves RpcMain on 127.0.0.1 until SIGTERM or SIGINT (exit 0). The port
// file receives the port once the server listens. --sample fills an empty
// data folder; its password comes from ZERAN_DEV_PASSWORD, else a random one
// is printed once.
#include "devserver/dev_server.h"
#include "zeran_build_version.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>

namespace {

struct SOptions {
  std::string sData;
  std::uint16_t uPort = 0;
  std::string sPortFile;
  bool oSample = false;
};

bool oParse(int argc, char** argv, SOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) {
      options.sData = argv[++i];
    } else if (arg == "--port" && hasValue) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (*end != 0 || port < 0 || port > 65535) return false;
      options.uPort = static_cast<std::uint16_t>(port);
    } else if (arg == "--port-file" && hasValue) {
      options.sPortFile = argv[++i];
    } else if (arg == "--sample") {
      options.oSample = true;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "zeran-dev-server " << ZERAN_VERSION_TEXT << "\n";
    return 0;
  }
  SOptions options;
  if (!oParse(argc, argv, options)) {
    std::cerr << "usage: zeran-dev-server --data DIR [--port N] [--port-file FILE] [--sample]\n";
    return 2;
  }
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
      if (server.oFillSample(password) && !(given && *given))
        std::cout << "The sample users \"admin\" and \"author\" have the password " << password << "\n";
      else if (!(given && *given))
        std::cout << "The data folder holds users already; the sample was not added.\n";
    }
    if (server.Listen(options.uPort) != RPC_S_OK) {
      std::cerr << "zeran-dev-server: cannot listen on 127.0.0.1:" << options.uPort << "\n";
      return 1;
    }
    if (!options.sPortFile.empty()) {
      const std::string partial = options.sPortFile + ".part";
      std::ofstream(partial) << server.uPort() << "\n";
      std::rename(partial.c_str(), options.sPortFile.c_str());  // readers never see half a number
    }
    std::cout << "zeran-dev-server listens on 127.0.0.1:" << server.uPort() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  } catch (const std::exception& failure) {
    std::cerr << "zeran-dev-server: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
