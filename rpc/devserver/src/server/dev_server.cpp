#include "devserver/dev_server.h"

#include "rpc/server.h"
#include "publish/viewer_environment.h"
#include "sample/sample_data.h"
#include "server/handler.h"

struct CDevServer::SImpl {
  explicit SImpl(const std::filesystem::path& dataDir)
      : mDataDir(dataDir),
        mDatabase((std::filesystem::create_directories(dataDir), (dataDir / "server.db").string())),
        mHandler(mDatabase, dataDir) {
    mServer.AddInterface(RpcMainServerInterface(mHandler));
  }
  std::filesystem::path mDataDir;
  devserver::CServerDatabase mDatabase;
  devserver::CDevServerHandler mHandler;
  CRpcServer mServer;  // last: stopped before the handler goes
};

CDevServer::CDevServer(const std::filesystem::path& dataDir) : mpImpl(std::make_unique<SImpl>(dataDir)) {}
CDevServer::~CDevServer() { Stop(); }

bool CDevServer::oFillSample(const std::string& password) {
  if (!devserver::oFillSample(mpImpl->mDatabase, mpImpl->mDataDir, password)) return false;
  devserver::oWriteViewerEnvironment(mpImpl->mDataDir);
  return true;
}

RPC_STATUS CDevServer::Listen(std::uint16_t port) { return mpImpl->mServer.Listen("127.0.0.1", port); }
std::uint16_t CDevServer::uPort() const { return mpImpl->mServer.uPort(); }
void CDevServer::Stop() { mpImpl->mServer.Stop(); }
