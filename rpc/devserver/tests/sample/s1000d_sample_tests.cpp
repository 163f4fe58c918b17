// The S1000D sample's DTD folders hold the schemas and business rules of
// the publisher's catalogue, which the data module view copies into the
// client's cache: every file, byte for byte, beside the sample's own rules.
#include "dev_server_fixture.h"

#include "fundel/files.h"

#include <filesystem>

namespace devtest {
namespace {

TEST(S1000DSample, TheSchemaFoldersHoldTheCataloguesSchemas) {
  CTempFolder folder;
  CDevServerProcess server(folder.rPath(), true, true);
  const std::filesystem::path catalogue = ZERAN_PUBLISHER_DTDS;
  const std::filesystem::path dtds = folder.rPath() / "DTDs";
  std::size_t files = 0;
  for (const char* name : {"S1000D-Schema", "BREX"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(catalogue / name)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      const std::filesystem::path copy = dtds / std::filesystem::relative(entry.path(), catalogue);
      EXPECT_TRUE(oFilesAreEqual(entry.path().string().c_str(), copy.string().c_str())) << copy;
    }
  EXPECT_GT(files, 100u);
  EXPECT_TRUE(std::filesystem::is_regular_file(dtds / "S1000D-Schema" / "S1000D_4-1" / "brex.xsd"));
  EXPECT_EQ(server.iStop(), 0);
}

}  // namespace
}  // namespace devtest
