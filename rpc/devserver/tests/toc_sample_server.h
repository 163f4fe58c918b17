// The development server on a fresh folder with the sample and the TOC
// editor's project "Publications" (src/toc/toc_sample.cpp), filled before
// the server starts so that the sample itself stays as other tests know it.
#pragma once

#include "dev_server_fixture.h"

namespace devtest {

// The project and its TOCs (their ids are their object ids too).
inline constexpr std::int32_t kTocProject = 3;  // after the sample's two projects
inline constexpr std::int32_t kTocPublication = 2;
inline constexpr std::int32_t kTocCommon = 3;
inline constexpr std::int32_t kTocManual = 4;

class CTocSampleServer {
 public:
  CTocSampleServer();
  std::uint16_t uPort() const { return mServer.uPort(); }
  // The server's data folder (its database is "server.db").
  const std::filesystem::path& rDataPath() const { return mFolder.rPath(); }

 private:
  static bool oFill(const std::filesystem::path& folder);
  CTempFolder mFolder;
  bool mbFilled;
  CDevServerProcess mServer;
};

}  // namespace devtest
