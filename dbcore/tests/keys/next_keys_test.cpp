#include <thread>

#include "german_locale.h"
#include "sqlite_fixture.h"
#include "tabulo/text_tables.h"

namespace {

class NextKeys : public SqliteDb {
 protected:
  void TearDown() override {
    CDBCoreBase::ClearMap();
    SqliteDb::TearDown();
  }
  void Table(const std::wstring& name, std::initializer_list<int> keys) {
    db.Execute(L"CREATE TABLE " + name + L" (ID_" + name + L" INTEGER, Other INTEGER)");
    for (int k : keys) db.Execute(L"INSERT INTO " + name + L" VALUES (" + std::to_wstring(k) + L", 0)");
  }
};

TEST_F(NextKeys, FirstKeyFromTheTableThenCounted) {
  Table(L"E", {});
  Table(L"F", {41, 7});
  Table(L"G", {5});
  Table(L"H", {});
  struct {
    const char* table;
    DWORD minimum;
    std::vector<DWORD> keys;
  } cases[] = {{"E", 1, {1, 2, 3}}, {"F", 1, {42, 43}}, {"G", 1000, {1000, 1001}}, {"H", 0, {1, 2}}};
  for (const auto& c : cases) {
    std::vector<DWORD> got;
    for (std::size_t i = 0; i < c.keys.size(); ++i) got.push_back(db.uGetNextPrimKey(c.table, c.minimum));
    EXPECT_EQ(got, c.keys) << c.table;
  }
  // Another column continues the counter without a query (there is no such column).
  EXPECT_EQ(db.uGetNextPrimKey("F", "NoSuchColumn", 1), 44u);
  // A failed query stores nothing: the next request asks again.
  EXPECT_THROW(db.uGetNextPrimKey("Later", 1), _com_error);
  Table(L"Later", {9});
  EXPECT_EQ(db.uGetNextPrimKey("Later", 1), 10u);
  // A text-table database hands out the minimum.
  CDBFileISAMW files(L"unused");
  EXPECT_EQ(files.uGetNextPrimKey("E", "ID_E", 17), 17u);
}

TEST_F(NextKeys, SharedPerExactConnectionString) {
  Table(L"T", {10});
  CDBCoreW same, otherCase;
  same.Connect(sDirect("t.db").c_str(), "", "");
  std::string upper = sDirect("t.db");
  upper.replace(0, 6, "Driver");
  otherCase.Connect(upper.c_str(), "", "");
  EXPECT_EQ(db.uGetNextPrimKey("T", 1), 11u);
  EXPECT_EQ(same.uGetNextPrimKey("T", 1), 12u);
  EXPECT_EQ(otherCase.uGetNextPrimKey("T", 1), 11u);  // counters of its own
  db.Execute(L"INSERT INTO T VALUES (50, 0)");
  CDBCoreBase::ResetPrimKey(sDirect("t.db"));
  EXPECT_EQ(same.uGetNextPrimKey("T", 1), 51u);
  EXPECT_EQ(otherCase.uGetNextPrimKey("T", 1), 12u);
  db.Execute(L"INSERT INTO T VALUES (80, 0)");
  CDBCoreBase::ClearMap();
  EXPECT_EQ(db.uGetNextPrimKey("T", 1), 81u);
  EXPECT_EQ(otherCase.uGetNextPrimKey("T", 1), 81u);  // read anew as well
  same.Disconnect();
  otherCase.Disconnect();
}

TEST_F(NextKeys, SingleDatabaseModeUsesTheFirstConnection) {
  Table(L"T", {3});
  // The switch cannot be cleared: the check runs in a child process.
  auto check = [this] {
    CDBCoreW first, second;
    first.Connect(sDirect("t.db").c_str(), "", "");
    bool ok = first.uGetNextPrimKey("T", 1) == 4;
    CDBCoreBase::SetSingleDB();
    second.Connect((sDirect("t.db") + "Timeout=1000;").c_str(), "", "");
    ok = ok && second.uGetNextPrimKey("T", 1) == 5 && first.uGetNextPrimKey("T", 1) == 6;
    std::exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

TEST_F(NextKeys, ThreadsOfOneConnectionStringGetDistinctKeys) {
  Table(L"T", {100});
  constexpr int kThreads = 8, kKeys = 1000;
  std::vector<std::vector<DWORD>> keys(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      CDBCoreW own;
      own.Connect(sDirect("t.db").c_str(), "", "");
      for (int i = 0; i < kKeys; ++i) keys[t].push_back(own.uGetNextPrimKey("T", 1));
      own.Disconnect();
    });
  for (auto& th : threads) th.join();
  std::set<DWORD> all;
  for (const auto& k : keys) all.insert(k.begin(), k.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kKeys));
  EXPECT_EQ(*all.begin(), 101u);
  EXPECT_EQ(*all.rbegin(), 100u + kThreads * kKeys);
}

}  // namespace
