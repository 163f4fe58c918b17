// The version comparison of the test conditions: built with the conditions.
#include "setup/conditions.h"
#include "setup/verbose_log.h"

int iCompareVersions(const std::string& /*a*/, const std::string& /*b*/) {
  LogNotBuiltYet("iCompareVersions");
  return 0;
}
