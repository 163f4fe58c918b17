// The recent projects: fields in place, new entries first, the defaults,
// the limit of ten, the names (also from the sample server), and the list
// kept across destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev_server_fixture.h"
#include "quillon/base/globals.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "quillon/tools/mru_projects.h"
#include "server/server_test_support.h"

namespace {

// A key of the tests' own keeps their entries apart from other lists in the registry store.
const std::wstring kKey = L"Software\\ZeranTests\\Project2Toc";

// The list outlives its object, so it is emptied before each test as well as after it; entries
// left by an aborted run would otherwise shift the expected order.
class CMruProjectsTest : public ::testing::Test {
 protected:
  CMruProjectsTest() { Clear(); }
  ~CMruProjectsTest() override { Clear(); }
  static void Clear() {
    CMruProjects list(kKey, CMruProjects::kMaxEntries);
    std::vector<std::wstring> entries;
    // The entries are copied out first, so that deleting them doesn't disturb the walk over the
    // list.
    list.GetAllValues(entries);
    for (const auto& entry : entries) list.DeleteElem(entry);
  }
  // Reads the entries, most recent first, until an empty string marks the end of the list.
  static std::vector<std::wstring> Order(const CMruProjects& list) {
    std::vector<std::wstring> order;
    for (DWORD i = 0; !list.sGetLatest(i).empty(); ++i) order.push_back(list.sGetLatest(i));
    return order;
  }
};

TEST_F(CMruProjectsTest, SetValueWritesFieldsInPlaceAndNewEntriesFirst) {
  struct SCase {
    std::uint32_t project;
    int value, field;
    std::vector<std::wstring> order;  // afterwards, most recent first
  };
  // The cases build on each other and have to stay in this order. An entry is the project followed
  // by its fields, with gaps filled by 0: value 7 in field 3 of project 12 gives "12,0,0,7", and
  // field 4 on "5,40" gives "5,40,0,0,2".
  const SCase cases[] = {
      {12, 7, 3, {L"12,0,0,7"}},
      {5, 40, 1, {L"5,40", L"12,0,0,7"}},
      {12, 3, 1, {L"5,40", L"12,3,0,7"}},            // an update keeps the order
      {5, 2, 4, {L"5,40,0,0,2", L"12,3,0,7"}},       // field 4 on a two-field entry
      {0, 9, 1, {L"5,40,0,0,2", L"12,3,0,7"}},       // project 0: nothing
      {0, 0, 2, {L"5,40,0,0,2", L"12,3,0,7"}},
  };
  CMruProjects list(kKey, CMruProjects::kMaxEntries);
  for (const SCase& c : cases) {
    list.SetValue(c.project, c.value, c.field);
    EXPECT_EQ(Order(list), c.order) << c.project << " field " << c.field;
  }
}

TEST_F(CMruProjectsTest, ReadingGivesTheFieldsOrTheDefaults) {
  CMruProjects list(kKey, CMruProjects::kMaxEntries);
  list.SetValue(3, 11, 1);
  list.SetValue(3, 21, 2);
  list.SetValue(3, 31, 3);
  // Project 4 gets an entry without further fields and moves to the front, which is why its field
  // 1 reads as 0 below.
  list.SetLatest(4);
  EXPECT_EQ(list.uGetLastToc(3), 11u);
  // Field 1 is read by uGetLastToc, field 2 by iGetFolderID with true and field 3 with false. A
  // missing field 4 gives -1 for the language, while a missing entry gives 0 for the toc.
  EXPECT_EQ(list.iGetFolderID(3, true), 21);
  EXPECT_EQ(list.iGetFolderID(3, false), 31);
  EXPECT_EQ(list.iGetDocLanguage(3), -1) << "no field 4 yet";
  EXPECT_EQ(list.uGetLastToc(99), 0u) << "no entry";
  EXPECT_EQ(list.uGetLastToc(0), 0u);
  EXPECT_EQ(list.uGetLatestProject(), 4u);
  EXPECT_EQ(list.iGetLatestValue(1), 0);
  // Project 3 moves to the front with its fields kept, so field 1 is still 11.
  list.SetLatest(3);
  EXPECT_EQ(list.uGetLatestProject(), 3u);
  EXPECT_EQ(list.iGetLatestValue(1), 11);
  list.DeleteProject(3);
  EXPECT_EQ(Order(list), std::vector<std::wstring>{L"4"});
}

TEST_F(CMruProjectsTest, AnEleventhProjectDropsTheOldestAndTheListIsKept) {
  {
    CMruProjects list(kKey, CMruProjects::kMaxEntries);
    for (std::uint32_t project = 1; project <= 11; ++project) list.SetLatest(project);
    // The last argument is the value returned when the project has no entry.
    EXPECT_EQ(list.iGetValue(1, 0, -1), -1) << "project 1 was pushed out";
  }
  // The first list is destroyed at the end of the block above, so this one can know the entries
  // just from what was stored.
  CMruProjects again(kKey, CMruProjects::kMaxEntries);
  const auto order = Order(again);
  ASSERT_EQ(order.size(), 10u);
  // Projects 1 to 11 went in one after the other: 11 is in front, 1 fell out and 2 is now the
  // oldest.
  EXPECT_EQ(order.front(), L"11");
  EXPECT_EQ(order.back(), L"2");
}

TEST_F(CMruProjectsTest, OnlyProjectsWithANameHaveAMenuEntry) {
  CMruProjects list(kKey, CMruProjects::kMaxEntries);
  list.SetLatest(8);
  // Project 9 came last and has index 0; project 8, the one with a name, has index 1.
  list.SetLatest(9);
  list.SetName(8, L"Manual");
  std::wstring name;
  std::uint32_t id = 0;
  EXPECT_FALSE(list.oGetProject(0, name, id));
  // The id is filled in even when the call returns false for want of a name.
  EXPECT_EQ(id, 9u);
  EXPECT_TRUE(list.oGetProject(1, name, id));
  EXPECT_EQ(name, L"Manual");
  EXPECT_EQ(list.sGetName(0), L"");
  EXPECT_EQ(list.sGetName(1), L"Manual");
  // An index past the two entries gives an empty name.
  EXPECT_EQ(list.sGetName(5), L"");
}

}  // namespace


namespace {

// The names from the sample server's project list.
class CMruProjectNamesTest : public devtest::CDevServerTest {
 protected:
  // UpdateNames works with the global session, so the login has to come first and its result be
  // stored in gSession. The old login context is reset before that, so nothing carries over from
  // an earlier test.
  CMruProjectNamesTest() {
    ghLoginContext = SContextHandle{};
    SSessionContext session{0, devtest::kSample, eLangEnglish, 0};
    EXPECT_TRUE(oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
    gSession = session;
  }
  ~CMruProjectNamesTest() override { gSession = {}; }
  server_test::CShownBoxes mShown;
};

TEST_F(CMruProjectNamesTest, UpdateNamesFillsTheMapFromTheServer) {
  CMruProjects list(L"Software\\ZeranTests\\Project2TocNames", CMruProjects::kMaxEntries);
  list.SetLatest(static_cast<std::uint32_t>(devtest::kSample));
  // Project 99 gets a name that the server's list doesn't have, to show that UpdateNames replaces
  // the map and doesn't merge into it.
  list.SetName(99, L"Old");
  list.UpdateNames();
  EXPECT_EQ(list.sGetName(0), L"Sample");
  std::wstring name;
  std::uint32_t id = 0;
  list.SetLatest(99);
  EXPECT_FALSE(list.oGetProject(0, name, id)) << "the map was refilled";
  // This fixture has no Clear, so the test takes its two entries out of the stored list itself.
  list.DeleteProject(99);
  list.DeleteProject(static_cast<std::uint32_t>(devtest::kSample));
}

}  // namespace
