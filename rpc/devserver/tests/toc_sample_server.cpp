/*
 * Writes the sample data and its TOCs into a temporary folder's database, then runs the server on
 * that folder.
 */
#include "toc_sample_server.h"

#include "fundel/dates.h"
#include "sample/sample_data.h"
#include "store/database.h"
#include "toc/toc_sample.h"

namespace devtest {

// Members initialise in declaration order, so the header must declare mFolder, mbFilled and
// mServer in this order.
CTocSampleServer::CTocSampleServer() : mbFilled(oFill(mFolder.rPath())), mServer(mFolder.rPath()) {}

bool CTocSampleServer::oFill(const std::filesystem::path& folder) {
  devserver::CServerDatabase database((folder / "server.db").string());
  EXPECT_TRUE(devserver::oFillSample(database, folder, kSamplePassword));
  auto transaction = database.Begin();
  devserver::FillSampleTocs(database, folder, 1, devtest::kAdmin, dGetNowUTC());
  transaction.Commit();
  return true;
}

}  // namespace devtest
