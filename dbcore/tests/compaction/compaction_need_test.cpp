// The page counts that decide whether a file is worth compacting.
#include <filesystem>

#include "sqlite_fixture.h"
#include "tabulo/compaction_need.h"
#include "temp_folder.h"

namespace {

class CompactionNeed : public SqliteDb {};

}  // namespace

TEST_F(CompactionNeed, FreePagesOfAFileAndOfWhatIsNone) {
  // About 150 characters a row make the table span many pages, so the percentages below are not
  // distorted by a few pages more or less.
  db.Execute(L"CREATE TABLE T (Id INT, S VARCHAR(200))");
  db.BeginTrans();
  for (int i = 0; i < 1000; ++i)
    db.Execute(L"INSERT INTO T VALUES (" + std::to_wstring(i) + L", '" + std::wstring(150, L'x') + L"')");
  db.Commit();
  const std::string file = msDir + "/t.db";
  SDatabasePages full;
  ASSERT_TRUE(oReadDatabasePages(file, full));
  EXPECT_EQ(full.llFree, 0);
  // Holds for pages of 4096 bytes: the total counts every page of the file, free ones included.
  EXPECT_EQ(static_cast<std::uintmax_t>(full.llTotal) * 4096u, std::filesystem::file_size(file));

  // Read while the writer's connection stays open, after its commit.
  db.Execute(L"DELETE FROM T WHERE Id >= 500");
  SDatabasePages half;
  ASSERT_TRUE(oReadDatabasePages(file, half));
  // Deleting rows frees pages inside the file but does not shorten it, so only the free count
  // moves.
  EXPECT_EQ(half.llTotal, full.llTotal);
  // Half of the rows are gone, so about half of the pages must be free; 40 to 60 percent leaves
  // room for partly filled pages.
  EXPECT_GT(half.llFree * 100, half.llTotal * 40);
  EXPECT_LT(half.llFree * 100, half.llTotal * 60);

  // Through the writer's connection, and through one open on another file
  // or closed, which the file's own connection stands in for.
  SDatabasePages open;
  ASSERT_TRUE(oReadDatabasePages(db, file, open));
  EXPECT_EQ(open.llFree, half.llFree);
  EXPECT_EQ(open.llTotal, half.llTotal);
  CDBCoreW other;
  other.Connect(sDirect("other.db").c_str(), "", "");
  ASSERT_TRUE(oReadDatabasePages(other, file, open));
  EXPECT_EQ(open.llFree, half.llFree);
  other.Disconnect();
  ASSERT_TRUE(oReadDatabasePages(other, file, open));
  EXPECT_EQ(open.llFree, half.llFree);
  db.BeginTrans();
  db.Execute(L"DELETE FROM T WHERE Id >= 100");
  ASSERT_TRUE(oReadDatabasePages(db, file, open)) << "in a transaction: read beside it";
  // The open transaction has freed more pages by now, but the count stays at the committed state
  // until the Commit below.
  EXPECT_EQ(open.llFree, half.llFree) << "what is committed";
  db.Commit();
  ASSERT_TRUE(oReadDatabasePages(db, file, open));
  EXPECT_GT(open.llFree, half.llFree);

  // Starts with values other than zero, so the check of llTotal shows that a failed read clears
  // the result.
  SDatabasePages none{3, 1};
  EXPECT_FALSE(oReadDatabasePages(msDir + "/missing.db", none)) << "never created";
  EXPECT_FALSE(std::filesystem::exists(msDir + "/missing.db"));
  EXPECT_EQ(none.llTotal, 0);
  // As long as two pages of 4096 bytes, so it is the content and not the size that gets it
  // refused.
  PutFile(msDir + "/text.db", std::string(8192, 'x'));
  EXPECT_FALSE(oReadDatabasePages(msDir + "/text.db", none)) << "no SQLite file";
}

// The share counts from the exact percentage on, without rounding: 1 of 7 is 14.28 percent, enough
// for 14 but not for 15, and 99 of 1000 misses 10. An empty file is not worth it at 10 percent.
TEST(CompactionNeedShare, FromThePercentOn) {
  const struct {
    long long total, free;
    unsigned percent;
    bool worth;
  } cases[] = {
      {100, 0, 0, true},     // 0: every run compacts
      {100, 9, 10, false},   {100, 10, 10, true}, {1000, 99, 10, false},
      {100, 100, 100, true}, {100, 100, 101, false},  // above 100: never
      {0, 0, 10, false},     {7, 1, 15, false},  {7, 1, 14, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(oWorthCompacting(SDatabasePages{c.total, c.free}, c.percent), c.worth)
        << c.free << " of " << c.total << " at " << c.percent << " %";
  }
}
