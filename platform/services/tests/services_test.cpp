#include <gtest/gtest.h>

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

// Without a system bus the real manager reports that it is unreachable.
TEST(ServiceControl, SystemManagerWithoutBusIsNotConnected) {
  auto control = pOpenServiceControl();
  if (control->oConnected()) GTEST_SKIP() << "a system bus is present";
  DWORD state = 0;
  EXPECT_FALSE(control->oExists("anything"));
  EXPECT_FALSE(control->oQueryState("anything", state));
}

}  // namespace
