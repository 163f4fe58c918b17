/*
 * Checks that compacting shrinks a database file in place, keeps its rows and leaves no copy
 * beside it, whether called with the path alone or with a caller's connection. The cases first
 * build a file of mostly free pages, then compare sizes and read the rows back through a new
 * connection. Others cover files that cannot be compacted, the removal of leftover copies, and the
 * number format guard, which switches the decimal sign for its lifetime.
 */
#include <cstdio>

#include "german_locale.h"
#include "sqlite_fixture.h"
#include "tabulo/compaction.h"
#include "temp_folder.h"

namespace {

class Compaction : public SqliteDb {
 protected:
  // 2000 rows of which 10 are left: most of the file is free pages.
  static void FillAndDelete(CDBCoreW& c) {
    // Creates the table itself, so it can run only once on each database file.
    c.Execute(L"CREATE TABLE T (Id INT, S VARCHAR(200))");
    c.BeginTrans();
    for (int i = 0; i < 2000; ++i)
      c.Execute(L"INSERT INTO T VALUES (" + std::to_wstring(i) + L", '" + std::wstring(150, L'x') + L"')");
    c.Commit();
    c.Execute(L"DELETE FROM T WHERE Id >= 10");
  }
};

TEST_F(Compaction, FileWithDeletedRowsShrinksInPlace) {
  FillAndDelete(db);
  // Closed first, so that no connection of the fixture is open on the file while it is compacted
  // by path.
  db.Disconnect();
  const std::string file = msDir + "/t.db";
  PutFile(msDir + "/t_.mdb", "someone else's");  // a taken temporary name stays untouched
  const auto before = std::filesystem::file_size(file);
  CompactDatabase(file);
  // Only 10 of 2000 rows are left, so a quarter of the old size is a generous limit.
  EXPECT_LT(std::filesystem::file_size(file), before / 4);
  EXPECT_EQ(GetFile(msDir + "/t_.mdb"), "someone else's");
  EXPECT_FALSE(std::filesystem::exists(msDir + "/t__.mdb"));
  CDBCoreW again;
  again.Connect(sDirect("t.db").c_str(), "", "");
  EXPECT_EQ(again.uGetSingleRslt(L"SELECT count(*) FROM T"), 10u);
  again.Disconnect();
}

// Through a connection of the caller's: the file shrinks whether that
// connection is open on it, on another file or closed, and the connection
// is disconnected in every case.
TEST_F(Compaction, ThroughTheCallersConnection) {
  // Disconnects before returning, so the sizes taken afterwards are those of finished files.
  auto fill = [this](const std::string& name) {
    CDBCoreW f;
    f.Connect(sDirect(name).c_str(), "", "");
    FillAndDelete(f);
    f.Disconnect();
    return msDir + "/" + name;
  };
  for (const char* open : {"same", "other", "closed"}) {
    const std::string mode(open), file = fill(mode + ".db"), other = fill(mode + "-other.db");
    const auto before = std::filesystem::file_size(file), otherBefore = std::filesystem::file_size(other);
    CDBCoreW caller;
    if (mode != "closed") {
      caller.Connect(sDirect(mode == "same" ? mode + ".db" : mode + "-other.db").c_str(), "", "");
      // Reads through the connection first, so it has really used its file before the compaction
      // starts.
      EXPECT_EQ(caller.uGetSingleRslt(L"SELECT count(*) FROM T"), 10u);
    }
    CompactDatabase(file, caller);
    EXPECT_FALSE(caller.oIsConnOpen()) << mode;
    EXPECT_LT(std::filesystem::file_size(file), before / 4) << mode;
    // The other file is just as full of free pages, so it would shrink if the compaction followed
    // the connection instead of the path.
    EXPECT_EQ(std::filesystem::file_size(other), otherBefore) << mode;
    CDBCoreW again;
    again.Connect(sDirect(mode + ".db").c_str(), "", "");
    EXPECT_EQ(again.uGetSingleRslt(L"SELECT count(*) FROM T"), 10u) << mode;
    again.Disconnect();
  }
}

TEST_F(Compaction, FailureKeepsTheOriginalAndLeavesNoCopy) {
  const std::string file = msDir + "/broken.db";
  // A file of 4096 letters is no database, so the compaction has to fail and leave each byte as it
  // was.
  PutFile(file, std::string(4096, 'z'));
  EXPECT_THROW(CompactDatabase(file), _com_error);
  EXPECT_EQ(GetFile(file), std::string(4096, 'z'));
  // The copy's name is the file's without its last four characters, plus "_.mdb": "broken.db"
  // gives "broke_.mdb".
  EXPECT_FALSE(std::filesystem::exists(msDir + "/broke_.mdb"));
  EXPECT_THROW(CompactDatabase(msDir + "/missing.db"), _com_error);
  // A failed compaction must not create the file it was asked for either.
  EXPECT_FALSE(std::filesystem::exists(msDir + "/missing.db"));
}

// snprintf takes the decimal sign from the current locale, which makes the effect of the guard
// visible.
std::string sFormatted(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

// Copies that compactions cut short left beside the file go; what only
// looks like one stays.
TEST_F(Compaction, CopiesLeftByCompactionsCutShortAreRemoved) {
  db.Disconnect();
  const std::string file = msDir + "/pub.sqlite";
  PutFile(file, "database");
  // "pub.sqlite" without its last four characters is "pub.sq"; one or more underscores and ".mdb"
  // make it a copy's name.
  for (const char* name : {"pub.sq_.mdb", "pub.sq__.mdb", "pub.sq___.mdb"}) PutFile(msDir + "/" + name, "");
  for (const char* name : {"pub.sq_x.mdb", "pub.sq.mdb", "other_.mdb", "pub.sq_.mdb.txt"}) PutFile(msDir + "/" + name, "kept");
  // This directory and the link below bear names of the right form, so only their kind can spare
  // them.
  std::filesystem::create_directory(msDir + "/pub.sq____.mdb");
  std::filesystem::create_symlink(file, msDir + "/pub.sq_____.mdb");
  RemoveLeftCompactionCopies(file);
  for (const char* name : {"pub.sq_.mdb", "pub.sq__.mdb", "pub.sq___.mdb"})
    EXPECT_FALSE(std::filesystem::exists(msDir + "/" + name)) << name;
  for (const char* name : {"pub.sqlite", "pub.sq_x.mdb", "pub.sq.mdb", "other_.mdb", "pub.sq_.mdb.txt", "pub.sq____.mdb"})
    EXPECT_TRUE(std::filesystem::exists(msDir + "/" + name)) << name;
  EXPECT_TRUE(std::filesystem::is_symlink(msDir + "/pub.sq_____.mdb")) << "a link is nobody's copy";
  EXPECT_EQ(GetFile(file), "database");
}

TEST(NumberFormat, GuardsNestAndRestore) {
  ASSERT_EQ(sFormatted(2.5), "2,5");  // the tests' German locale
  {
    CDBNumberFormat outer;
    EXPECT_EQ(sFormatted(2.5), "2.5");
    {
      CDBNumberFormat inner;
      EXPECT_EQ(sFormatted(2.5), "2.5");
    }
    // The end of the inner guard must bring back the outer one's point, not the comma from before
    // both.
    EXPECT_EQ(sFormatted(2.5), "2.5");
    // Reading follows the same locale as writing: with a decimal comma, strtod would stop at the
    // point and give 1.
    EXPECT_EQ(std::strtod("1.25", nullptr), 1.25);
  }
  EXPECT_EQ(sFormatted(2.5), "2,5");
}

}  // namespace
