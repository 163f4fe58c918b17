/*
 * Runs the development RPC server on a data folder, with the database, the call handler and the
 * network server held together behind one pointer. Construction makes the folder private, opens
 * the database and registers the handler; calls are served only after Listen. Stop ends both
 * handler waits and server, and the destructor repeats it.
 */
#include "devserver/dev_server.h"

#include "paths/private_files.h"
#include "publish/viewer_environment.h"
#include "rpc/server.h"
#include "sample/sample_data.h"
#include "server/handler.h"

#include <iostream>

namespace {

// The data folder and its database, private before SQLite opens it (its
// journals take the database file's mode).
std::string sPrivateDatabase(const std::filesystem::path& dataDir) {
  devserver::CreatePrivateFolder(dataDir);
  // Replaces the whole mode, so a folder that already existed loses its group and other bits too.
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  for (const char* name : {"server.db", "server.db-wal", "server.db-shm", "server.db-journal"}) {
    const std::filesystem::path file = dataDir / name;
    // The main file is handled even when absent; a side file such as server.db-wal only if it
    // exists.
    if (name == std::string("server.db") || std::filesystem::exists(file)) devserver::MakePrivateFile(file);
  }
  return (dataDir / "server.db").string();
}

void LogLine(const std::string& line) { std::cerr << "zeran-dev-server: " << line << std::endl; }

}  // namespace

struct CDevServer::SImpl {
  explicit SImpl(const std::filesystem::path& dataDir)
      : mDataDir(dataDir), mDatabase(sPrivateDatabase(dataDir)), mHandler(mDatabase, dataDir, LogLine) {
    mServer.AddInterface(RpcMainServerInterface(mHandler));
    mServer.SetGroupEndHook([this](std::uint64_t association) { mHandler.GroupEnded(association); });
  }
  // Declaration order matters: the handler keeps a reference to the database, so it must be built
  // after it and destroyed before it.
  std::filesystem::path mDataDir;
  devserver::CServerDatabase mDatabase;
  devserver::CDevServerHandler mHandler;
  CRpcServer mServer;  // last: stopped before the handler goes
};

CDevServer::CDevServer(const std::filesystem::path& dataDir) : mpImpl(std::make_unique<SImpl>(dataDir)) {}
CDevServer::~CDevServer() { Stop(); }

bool CDevServer::oFillSample(const std::string& password, bool s1000d) {
  if (!devserver::oFillSample(mpImpl->mDatabase, mpImpl->mDataDir, password, s1000d)) return false;
  devserver::oWriteViewerEnvironment(mpImpl->mDataDir);
  return true;
}

void CDevServer::SetLimits(const SRpcServerLimits& limits) { mpImpl->mServer.SetLimits(limits); }
// Bound to loopback, so other machines cannot connect.
RPC_STATUS CDevServer::Listen(std::uint16_t port) { return mpImpl->mServer.Listen("127.0.0.1", port); }
std::uint16_t CDevServer::uPort() const { return mpImpl->mServer.uPort(); }
std::size_t CDevServer::uMaxConnections() const { return mpImpl->mServer.uMaxConnections(); }

void CDevServer::Stop() {
  // Wakes calls waiting in a log-on delay before the server is stopped.
  mpImpl->mHandler.Stopping();
  mpImpl->mServer.Stop();
}
