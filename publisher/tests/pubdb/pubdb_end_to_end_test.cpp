// Two versions of a list publication on SQLite end to end: the users' rows
// of version 1 move to the new acts, nothing of version 1 is left; a killed
// fill of version 2 leaves the database as it was and a second run completes.
#include <gtest/gtest.h>

#include "pubdb/pubdb_end_to_end.h"
#include "temp_dir.h"

namespace pubdb_end_to_end_tests {
using namespace pubdb_end_to_end;

TEST(PubDbEndToEnd, SecondVersionKeepsUserDataAndLeavesNothingOfTheFirst) {
  for (const bool rePub : {false, true}) {
    CHubReset reset;
    CTempDir dir;
    SEndToEndScenario scenario(SSqliteEndToEndDb(dir.sPath("")));
    CheckSecondRelease(scenario, rePub);
  }
}

TEST(PubDbEndToEnd, KilledFillLeavesTheDatabaseAsItWasAndARerunCompletes) {
  CHubReset reset;
  CTempDir dir;
  SEndToEndScenario scenario(SSqliteEndToEndDb(dir.sPath("")));
  CheckKilledFill(scenario);
}

}  // namespace pubdb_end_to_end_tests
