/*
 * Exercises the service control through a fake, and through the real manager when no system bus is
 * reachable. The fake tests install a local object before they open a control, and clear the
 * global pointer before that object goes out of scope.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "services/services.h"

namespace {

TEST(ServiceControl, FakeIsUsedWhileInstalled) {
  SFakeServices fake;
  fake.states["db"] = SERVICE_STOPPED;
  SetFakeServices(&fake);
  auto control = pOpenServiceControl();
  DWORD state = 0;
  EXPECT_TRUE(control->oExists("db"));
  EXPECT_TRUE(control->oStart("db"));
  EXPECT_TRUE(control->oQueryState("db", state));
  EXPECT_EQ(state, SERVICE_RUNNING);
  EXPECT_FALSE(control->oStart("other"));
  SetFakeServices(nullptr);
}

TEST(ServiceControl, FakeReloadFollowsTheUnitFolderAndEnables) {
  // The process id keeps test runs in parallel processes out of each other's folder.
  const std::string folder = std::filesystem::temp_directory_path().string() + "/services-test-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/web.service") << "[Unit]\n";
  SFakeServices fake;
  fake.sUnitFolder = folder;
  // Has no unit file in the folder, so the reload must drop it: the list below holds web.service
  // alone.
  fake.states["gone"] = SERVICE_RUNNING;
  SetFakeServices(&fake);
  auto control = pOpenServiceControl();
  EXPECT_FALSE(control->oEnable("web"));  // not known before the reload
  EXPECT_TRUE(control->oReload());
  std::vector<std::string> units;
  EXPECT_TRUE(control->oListUnits(units));
  EXPECT_EQ(units, std::vector<std::string>{"web.service"});
  EXPECT_TRUE(control->oEnable("web"));
  EXPECT_EQ(fake.enabled.count("web"), 1u);
  EXPECT_TRUE(control->oDisable("web"));
  EXPECT_TRUE(fake.enabled.empty());
  std::filesystem::remove(folder + "/web.service");
  EXPECT_TRUE(control->oReload());
  EXPECT_FALSE(control->oExists("web"));
  // Reload and listing must now fail although the folder is still there.
  fake.bReachable = false;
  EXPECT_FALSE(control->oReload());
  EXPECT_FALSE(control->oListUnits(units));
  SetFakeServices(nullptr);
  std::filesystem::remove_all(folder);
}

// Without a system bus the real manager reports that it is unreachable.
TEST(ServiceControl, SystemManagerWithoutBusIsNotConnected) {
  auto control = pOpenServiceControl();
  // With a bus, the answers would depend on the machine's own services.
  if (control->oConnected()) GTEST_SKIP() << "a system bus is present";
  DWORD state = 0;
  EXPECT_FALSE(control->oExists("anything"));
  EXPECT_FALSE(control->oQueryState("anything", state));
  std::vector<std::string> units;
  EXPECT_FALSE(control->oReload());
  EXPECT_FALSE(control->oListUnits(units));
}

}  // namespace
