#include "quillon/server/callbacks.h"

#include "server_test_support.h"

namespace server_test {
namespace {

TEST(ServerCallbacks, TheBoxIconFollowsTheStatusClassThenTheIconBits) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0x00000034, 999}, {0x02000014, 365}, {0x01000000, 363}, {0x03000040, 366}, {0x00000010, 997},
      {0x00000040, 998}, {0x00000020, 996}, {0x00000000, 996}, {0x04000010, 997},
  };
  for (const auto& [style, icon] : cases) EXPECT_EQ(uCallbackBoxIcon(style), icon) << std::hex << style;
}

TEST(ServerCallbacks, EachCallbackReachesTheUserAsItsKindSays) {
  struct SCase {
    const char* pcWhat;
    void (*pCall)();
    std::vector<std::pair<std::wstring, UINT>> vShown;  // text and the style's low byte
  };
  const SCase cases[] = {
      {"yes/no with the warning icon", [] { EXPECT_EQ(CbMessageBox(L"Go on?", 0x34, 0), 1); }, {{L"Go on?", 4}}},
      {"status class and error bits", [] { CbMessageBox(L"Status", 0x02000014, 0); }, {{L"Status", 4}}},
      {"abort/retry/ignore has no box and answers Cancel",
       [] { EXPECT_EQ(CbMessageBox(L"Retry?", 0x02, 0), 2); }, {}},
      {"a null question is empty", [] { CbMessageBox(nullptr, 0, 0); }, {{L"", 0}}},
      {"level 7 shows nothing", [] { CbLogLevel(L"hidden", 7); }, {}},
      {"level -1 shows nothing", [] { CbLogLevel(L"hidden", -1); }, {}},
      {"level 2 is an error line", [] { CbLogLevel(L"broken", 2); }, {{L"broken", MB_ICONERROR}}},
      {"the progress text", [] { CbProgressText(L"Step 2"); }, {{L"Step 2", MB_ICONERROR}}},
      {"no progress window answers false", [] {
         bool answer = true;
         CbAskProgress(5, &answer);
         EXPECT_FALSE(answer);
       }, {}},
  };
  for (const SCase& c : cases) {
    CShownBoxes shown;
    c.pCall();
    ASSERT_EQ(shown.rvShown().size(), c.vShown.size()) << c.pcWhat;
    for (std::size_t i = 0; i < c.vShown.size(); ++i) {
      EXPECT_EQ(shown.rvShown()[i].sText, c.vShown[i].first) << c.pcWhat;
      EXPECT_EQ(shown.rvShown()[i].uStyle & 0xFF, c.vShown[i].second) << c.pcWhat;
    }
  }
}

}  // namespace
}  // namespace server_test
