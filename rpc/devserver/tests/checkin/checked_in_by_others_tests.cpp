// Check-ins by others through our client stubs against the running server
// with its sample.
#include "dev_server_fixture.h"

#include "rpcmain/free.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace devtest {
namespace {

using CheckedInByOthersTest = CDevServerTest;

// An id list as the client sends it (freed with free).
SIntList* pNewIntList(const std::vector<int>& ids) {
  auto* list = static_cast<SIntList*>(std::calloc(1, RpcListBytes<std::int32_t>(ids.size())));
  list->miCount = static_cast<std::int32_t>(ids.size());
  std::copy(ids.begin(), ids.end(), list->pItems());
  return list;
}

std::vector<std::int32_t> Ids(const SIntList* list) {
  return list ? std::vector<std::int32_t>(list->pItems(), list->pItems() + list->miCount) : std::vector<std::int32_t>{};
}

TEST_F(CheckedInByOthersTest, CheckedInByOthersAreTheFilesNoOtherUserHasOut) {
  SContextHandle admin{}, author{};
  ASSERT_EQ(iLogOn(admin, L"admin", kSamplePassword), kAdmin);
  ASSERT_EQ(iLogOn(author, L"author", kSamplePassword), kAuthor);
  // 1001 is checked out by the author; 9999 does not exist.
  const std::vector<int> watched{1001, 1002, 9999, 2001};
  for (const auto& [user, expected] : {std::pair{kAdmin, std::vector<std::int32_t>{1002, 2001}},
                                       std::pair{kAuthor, std::vector<std::int32_t>{1001, 1002, 2001}}}) {
    const SSessionContext session = Session(user);
    SIntList* list = pNewIntList(watched);
    SIntList* checkedIn = nullptr;
    wchar_t* error = nullptr;
    EXPECT_TRUE(ZERAN_GetCheckedInByOthers(&session, list, &checkedIn, &error));
    std::free(list);
    EXPECT_EQ(Ids(checkedIn), expected) << user;
    FreeRpcPlainList(checkedIn);
  }
}

}  // namespace
}  // namespace devtest
