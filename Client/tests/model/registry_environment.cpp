// The registry folder of the client tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_dir.h"

namespace {

// Registry values of these tests live in a folder of their own.
class CRegistryFolder : public ::testing::Environment {
 public:
  void SetUp() override { setenv("ZERAN_REGISTRY_DIR", mFolder.sPath("").c_str(), 1); }

 private:
  CTempDir mFolder;
};
const auto* const gRegistry = ::testing::AddGlobalTestEnvironment(new CRegistryFolder);

}  // namespace
