/*
 * Checks starting, stopping and querying services against a fake that holds service states, counts
 * requests and can be told to refuse or be unreachable. Each test sets up the fake, makes a call
 * through uThrownWide and compares the error number it yields, where 0 means nothing was thrown.
 * The counters run on within a test, so later steps compare differences.
 */
#include "system/services.h"

#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "thrown_id.h"
#include "services/services.h"

namespace {

// Failures of the wide-string overloads come back with guWideMark added, which lets the tests tell
// which kind of exception was thrown.
template <class F>
DWORD uThrownWide(F&& call) {
  return uThrownId(call, true);
}

class Services : public ::testing::Test {
 protected:
  void SetUp() override { SetFakeServices(&mFake); }
  // The fake is a member of the fixture, so it has to be detached before it is destroyed.
  void TearDown() override { SetFakeServices(nullptr); }
  SFakeServices mFake;
};

TEST_F(Services, StartWaitsForTheRunningState) {
  mFake.states = {{"db", SERVICE_STOPPED}, {"up", SERVICE_RUNNING}, {"slow", SERVICE_STOPPED}};
  EXPECT_EQ(uThrownWide([] { ServiceStart("db", 2000); }), 0u);
  EXPECT_TRUE(oIsServiceRunning("db"));
  // Running already: not an error, and no start is asked for.
  EXPECT_EQ(uThrownWide([] { ServiceStart(L"up", 2000); }), 0u);
  EXPECT_EQ(mFake.iStartRequests, 1);

  // From here on a started service stays in the pending state, so waiting for it runs into the
  // time limit.
  mFake.uStateAfterStart = SERVICE_START_PENDING;
  int queries = mFake.iQueries;
  EXPECT_EQ(uThrownWide([] { ServiceStart("slow", 200); }), 39075u);
  // A limit of 200 with 20 polls makes one poll for every 10 units of the limit.
  EXPECT_EQ(mFake.iQueries - queries, 21) << "one test before starting, then 20 polls";
  EXPECT_FALSE(oIsServiceRunning("slow")) << "start pending is not running";
  mFake.states["slow"] = SERVICE_STOPPED;
  queries = mFake.iQueries;
  // The largest value means not to wait at all: the single query is the test before the start, and
  // a service still pending is no error.
  EXPECT_EQ(uThrownWide([] { ServiceStart("slow", 0xFFFFFFFFu); }), 0u);
  EXPECT_EQ(mFake.iQueries - queries, 1) << "no waiting";
}

TEST_F(Services, StartFailures) {
  mFake.states = {{"db", SERVICE_STOPPED}};
  EXPECT_EQ(uThrownWide([] { ServiceStart("nope", 0); }), 39074u);
  EXPECT_EQ(uThrownWide([] { ServiceStart(L"nope", 0); }), guWideMark + 39074u);
  mFake.bRefuseStart = true;
  EXPECT_EQ(uThrownWide([] { ServiceStart("db", 0); }), 39075u);
  mFake.bReachable = false;
  try {
    ServiceStart("db", 0);
    ADD_FAILURE();
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39073u);
    // The exception carries the name of the operation that could not reach the services.
    EXPECT_EQ(e.rsGetParam1(), "StartService");
    EXPECT_EQ(e.eGetLogLevel(), eLogError);
  }
  EXPECT_FALSE(oIsServiceRunning("db"));
}

TEST_F(Services, Stop) {
  mFake.states = {{"db", SERVICE_RUNNING}, {"off", SERVICE_STOPPED}};
  EXPECT_EQ(uThrownWide([] { ServiceStop("off", true); }), 0u);
  EXPECT_EQ(mFake.iStopRequests, 0) << "a stopped service gets no control";
  EXPECT_EQ(uThrownWide([] { ServiceStop("db", true); }), 0u);
  EXPECT_EQ(mFake.states["db"], SERVICE_STOPPED);
  // The flag decides whether an unknown service or a refused stop is reported. With false both
  // pass silently, with true they throw 39074 and 39076.
  EXPECT_EQ(uThrownWide([] { ServiceStop("nope", false); }), 0u);
  EXPECT_EQ(uThrownWide([] { ServiceStop("nope", true); }), 39074u);
  mFake.states["db"] = SERVICE_RUNNING;
  mFake.bRefuseStop = true;
  EXPECT_EQ(uThrownWide([] { ServiceStop(L"db", false); }), 0u);
  EXPECT_EQ(uThrownWide([] { ServiceStop(L"db", true); }), guWideMark + 39076u);
  mFake.bReachable = false;
  EXPECT_EQ(uThrownWide([] { ServiceStop("db", false); }), 39073u) << "always, whatever the flag";
}

}  // namespace
