// The log-on context is process-wide: each test starts without the one an
// earlier test's server made, as a client starts without one.
#include <gtest/gtest.h>

#include "quillon/server/call_context.h"

namespace {

class CFreshLogOnContext : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { ghLoginContext = SContextHandle{}; }
};

const bool kFreshLogOnContextListened = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new CFreshLogOnContext);
  return true;
}();

}  // namespace
