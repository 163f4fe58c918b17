// The TOC procedures through the stubs: the edit lock between two users,
// the checks of a save's structure and ids, and the sub-TOC cycle check.
#include "toc_sample_server.h"

#include "rpcmain/codec.h"
#include "rpcmain/free.h"

#include <vector>

namespace devtest {
namespace {

constexpr std::int32_t kProject = kTocProject, kPublication = kTocPublication, kCommon = kTocCommon,
                       kManual = kTocManual;

// Gives each test its own filled server with both users logged on, since the procedures refuse a
// user without a log-on.
class TocProceduresTest : public ::testing::Test {
 protected:
  CTocSampleServer mServer;
  void SetUp() override {
    ASSERT_EQ(iLogOn(mAdminLogon, L"admin", kSamplePassword), kAdmin);
    ASSERT_EQ(iLogOn(mAuthorLogon, L"author", kSamplePassword), kAuthor);
  }
  // Reads the TOC's current time stamp, which an edit has to present when it begins. The admin
  // reads it whoever edits. The header's texts and the items are released here, so the stamp is
  // copied out first.
  double dStamp(std::int32_t tocId) {
    const SSessionContext session = Session(kAdmin, kProject);
    STocHeader header{};
    STocTreeItemList* items = nullptr;
    wchar_t* error = nullptr;
    EXPECT_TRUE(ZERAN_GetTocTree(&session, 0, 2, tocId, &header, &items, &error));
    const double stamp = header.mdTimeStamp;
    FreeRpcTocHeader(header);
    FreeRpcTocTree(items);
    sTake(error);
    return stamp;
  }
  // Begins an edit as the user; the reason of a refusal.
  bool oBegin(SContextHandle& edit, std::int32_t userId, std::int32_t tocId, std::int32_t& reason,
              double stamp = -1) {
    const SSessionContext session = Session(userId, kProject);
    wchar_t* error = nullptr;
    // A negative stamp means "fetch the current one". Tests pass their own to present an outdated
    // stamp, or to avoid reading a TOC that does not exist.
    const bool ok = ZERAN_TocEditBegin(&edit, &session, tocId, L"host", stamp < 0 ? dStamp(tocId) : stamp, &reason,
                                       &error);
    sTake(error);
    return ok;
  }
  SContextHandle mAdminLogon{}, mAuthorLogon{};
};

TEST_F(TocProceduresTest, OneUserHoldsTheLockUntilTheEditEnds) {
  SContextHandle admin{}, author{};
  std::int32_t reason = 0;
  ASSERT_TRUE(oBegin(admin, kAdmin, kPublication, reason));
  EXPECT_FALSE(oBegin(author, kAuthor, kPublication, reason));
  EXPECT_EQ(reason, 0) << "held by another user";
  // The admin still holds the lock, yet the reason is 37060 and not 0: the outdated stamp is
  // noticed before the lock.
  EXPECT_FALSE(oBegin(author, kAuthor, kPublication, reason, 0.25));
  EXPECT_EQ(reason, 37060);
  // There is no TOC 99, which has its own reason.
  EXPECT_FALSE(oBegin(author, kAuthor, 99, reason, 1.0));
  EXPECT_EQ(reason, 37059);
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_TocEditEnd(&admin, &error));
  EXPECT_TRUE(oBegin(author, kAuthor, kPublication, reason));
  EXPECT_TRUE(ZERAN_TocEditEnd(&author, &error));
}

TEST_F(TocProceduresTest, ASaveWithABadStructureOrAForeignIdIsRefusedWithAReload) {
  struct SCase {
    const char* name;
    std::vector<std::int32_t> structure;
    std::vector<std::int32_t> newIds;
    bool ok;
  };
  // The structure is a flat list of pairs, level then item id: {1, 17, 3, 18} puts 17 on level 1
  // and 18 on level 3 with no level 2 between. The accepted case drops item 18 from the manual, so
  // it stays last; cases after it would no longer find that item.
  const SCase cases[] = {
      {"a jump of two levels", {1, 17, 3, 18}, {}, false},
      {"a level 0", {0, 17}, {}, false},
      {"an id twice", {1, 17, 1, 17}, {}, false},
      {"an id of another TOC", {1, 15}, {}, false},
      {"a new id of another TOC", {}, {15}, false},
      {"not pairs", {17}, {}, false},
      {"one entry left", {1, 17}, {}, true},
  };
  for (const SCase& c : cases) {
    SContextHandle edit{};
    std::int32_t reason = 0;
    ASSERT_TRUE(oBegin(edit, kAdmin, kManual, reason)) << c.name;
    // Returns null for no values, otherwise one zeroed block with the count and the items. It
    // comes from the RPC allocator because RpcFreeValue releases the lists together with the
    // request.
    auto makeList = [](const std::vector<std::int32_t>& values) -> SIntList* {
      if (values.empty()) return nullptr;
      auto* list = static_cast<SIntList*>(rpcmain::pAllocateZeroed(RpcListBytes<std::int32_t>(values.size())));
      list->miCount = static_cast<std::int32_t>(values.size());
      for (std::size_t i = 0; i < values.size(); ++i) list->pItems()[i] = values[i];
      return list;
    };
    // The manual's items are 17 and 18; 15 belongs to "Common procedures".
    SIntList* structure = makeList(c.structure);
    SIntList* ids = makeList(c.newIds);
    STocSaveRequest request{nullptr, ids, structure, nullptr};
    double stamp = 0;
    bool reload = false;
    wchar_t* error = nullptr;
    EXPECT_EQ(ZERAN_TocSave(&edit, 2, &request, &stamp, &reload, &error), c.ok) << c.name;
    // Every refusal asks the client to reload, and a successful save never does.
    EXPECT_EQ(reload, !c.ok) << c.name;
    sTake(error);
    RpcFreeValue(request);
    // A refused save does not end the edit, so each pass ends its own before the next begins.
    ASSERT_TRUE(ZERAN_TocEditEnd(&edit, &error)) << c.name;
  }
}

TEST_F(TocProceduresTest, ASubTocMayNotCloseACycle) {
  const SSessionContext session = Session(kAdmin, kProject);
  struct SCase {
    std::int32_t edited, chosen;
    bool ok;
  };
  // A TOC cannot contain itself, and the common procedures cannot take in the publication because
  // it already contains them. The manual is not part of that chain, so it and the publication may
  // be chosen either way round.
  const SCase cases[] = {{kPublication, kPublication, false},
                         {kCommon, kPublication, false},
                         {kPublication, kManual, true},
                         {kManual, kPublication, true}};
  for (const SCase& c : cases) {
    wchar_t* error = nullptr;
    EXPECT_EQ(ZERAN_CheckSubToc(&session, c.edited, c.chosen, &error), c.ok) << c.edited << " " << c.chosen;
    EXPECT_EQ(sTake(error).empty(), c.ok);
  }
}

}  // namespace
}  // namespace devtest
