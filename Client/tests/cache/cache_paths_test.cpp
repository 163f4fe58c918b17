// Where the cache puts its copies and how it names them.
#include <gtest/gtest.h>

#include "quillon/cache/local_cache.h"

namespace {
CLocalCache MakeCache() {
  CLocalCache cache;
  cache.SetRootPath(L"/r");
  cache.SetProjectName(L"P");
  return cache;
}
}  // namespace
