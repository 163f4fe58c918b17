// The development server: the RpcMain interface over a SQLite database and a
// file store in one data folder, listening on 127.0.0.1 only.
#pragma once

#include "rpc/rpc.h"
#include "rpc/server.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class CDevServer {
 public:
  // Opens or creates DIR/server.db and the folders, private to the user
  // (0700 folders, 0600 database); raises std::exception when the database
  // cannot be opened. The log (wrong passwords) goes to standard error.
  explicit CDevServer(const std::filesystem::path& dataDir);
  ~CDevServer();  // stops
  CDevServer(const CDevServer&) = delete;
  CDevServer& operator=(const CDevServer&) = delete;

  // Fills an empty data folder with the sample users, groups and project
  // (with s1000d also the S1000D project); false (nothing changed) when it
  // holds users already.
  bool oFillSample(const std::string& password, bool s1000d = false);
  // The limits of the connections, before Listen.
  void SetLimits(const SRpcServerLimits& limits);
  // Listens on 127.0.0.1 (port 0: a free one).
  RPC_STATUS Listen(std::uint16_t port = 0);
  std::uint16_t uPort() const;
  std::size_t uMaxConnections() const;
  // Ends the calls that wait, then every connection.
  void Stop();

 private:
  struct SImpl;
  std::unique_ptr<SImpl> mpImpl;
};
