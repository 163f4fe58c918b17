// The compaction through a copy whose schema was written ahead gives the
// file, byte for byte, that the compaction without it gives.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sqlite_fixture.h"
#include "tabulo/compaction.h"
#include "temp_folder.h"

namespace {

struct SSchemaCase {
  const char* name;
  std::vector<std::wstring> schema;  // run before the rows are written
  bool writtenAhead;                 // whether this schema gets a copy ahead
};

// Rows of every kind over the tables T and W of each schema: long texts
// over several pages, NULLs, deleted rows (free pages), mixed case keys.
void WriteRows(CDBCoreW& c, int from, int count) {
  c.BeginTrans();
  for (int i = from; i < from + count; ++i) {
    const std::wstring n = std::to_wstring(i);
    c.Execute(L"INSERT INTO T (Id, S, K) VALUES (" + n + L", '" + std::wstring(i % 7 == 0 ? 5000 : 120, L'x') +
              L"', " + (i % 5 == 0 ? std::wstring(L"NULL") : L"'" + std::wstring(i % 2 ? L"Key" : L"kEY") + n + L"'") +
              L")");
    c.Execute(L"INSERT INTO W (K, V) VALUES ('w" + n + L"', " + n + L")");
  }
  c.Commit();
  c.Execute(L"DELETE FROM T WHERE Id % 3 = 0");
}

std::vector<SSchemaCase> Cases() {
  const std::wstring t = L"CREATE TABLE T (Id INTEGER PRIMARY KEY, S VARCHAR(200), K TEXT)";
  const std::wstring w = L"CREATE TABLE W (K TEXT PRIMARY KEY, V INT NOT NULL CHECK (V >= 0)) WITHOUT ROWID";
  return {
      {"plain tables and an index", {t, w, L"CREATE INDEX TK ON T (K)"}, true},
      {"unique, collated, partial and expression indexes, a foreign key",
       {L"CREATE TABLE T (Id INTEGER PRIMARY KEY, S VARCHAR(200), K TEXT UNIQUE COLLATE NOCASE)",
        w, L"CREATE TABLE R (Id INTEGER REFERENCES T (Id), Note TEXT DEFAULT 'n')",
        L"CREATE INDEX TKN ON T (K COLLATE NOCASE DESC) WHERE K IS NOT NULL",
        L"CREATE INDEX TKL ON T (length(S), K)", L"CREATE UNIQUE INDEX WV ON W (V, K)",
        L"INSERT INTO R (Id) VALUES (1)"},
       true},
      {"header values and pages of an auto-vacuumed file",
       {L"PRAGMA auto_vacuum = FULL", t, w, L"PRAGMA user_version = 7", L"PRAGMA application_id = 1234"}, true},
      {"keys by AUTOINCREMENT", {L"CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, S TEXT, K TEXT)", w}, false},
      {"a view", {t, w, L"CREATE VIEW V AS SELECT K FROM T"}, false},
      {"a trigger", {t, w, L"CREATE TRIGGER G AFTER DELETE ON W BEGIN DELETE FROM T WHERE Id = old.V; END"}, false},
  };
}

class CompactionAhead : public SqliteDb {
 protected:
  std::string sFile(const char* name) const { return msDir + "/" + name; }
  // The file made by the schema and its first rows.
  void Make(const std::string& name, const std::vector<std::wstring>& schema) {
    CDBCoreW c;
    c.Connect(sDirect(name).c_str(), "", "");
    for (const std::wstring& statement : schema) c.Execute(statement);
    WriteRows(c, 0, 300);
    c.Disconnect();
  }
  // The bytes the compaction without a copy ahead gives for the file as it is.
  std::string sCompactedCopy(const std::string& file) {
    const std::string reference = msDir + "/reference.db";
    std::filesystem::copy_file(file, reference, std::filesystem::copy_options::overwrite_existing);
    CompactDatabase(reference);
    return GetFile(reference);
  }
  // Compacts the file through a copy started before meanwhile ran on the
  // writer's connection, which is left open.
  void CompactAhead(const std::string& name, bool writtenAhead,
                    const std::function<void(CDBCoreW&, CCompactionAhead&)>& meanwhile, const std::string& label) {
    const std::string file = msDir + "/" + name;
    CDBCoreW writer;
    writer.Connect(sDirect(name).c_str(), "", "");
    CCompactionAhead ahead(file);
    meanwhile(writer, ahead);
    EXPECT_EQ(ahead.oWritten(), writtenAhead) << label;
    const std::string expected = sCompactedCopy(file);
    CompactDatabase(file, writer, ahead);
    EXPECT_FALSE(writer.oIsConnOpen()) << label;
    EXPECT_TRUE(GetFile(file) == expected) << label;
    EXPECT_FALSE(std::filesystem::exists(msDir + "/" + name.substr(0, name.size() - 4) + "_.mdb")) << label;
  }
};

// Rows written after the copy's schema are in the compacted file.
TEST_F(CompactionAhead, GivesTheFileOfTheCompactionWithoutIt) {
  int index = 0;
  for (const SSchemaCase& schemaCase : Cases()) {
    const std::string name = "c" + std::to_string(index++) + ".mdb";
    Make(name, schemaCase.schema);
    CompactAhead(name, schemaCase.writtenAhead,
                 [](CDBCoreW& writer, CCompactionAhead& ahead) {
                   ahead.oWritten();
                   WriteRows(writer, 1000, 200);
                 },
                 schemaCase.name);
    CDBCoreW again;
    again.Connect(sDirect(name).c_str(), "", "");
    EXPECT_EQ(again.uGetSingleRslt(L"SELECT count(*) FROM T"), 334u) << schemaCase.name;
    EXPECT_EQ(again.sGetSingleRslt(L"PRAGMA integrity_check"), L"ok") << schemaCase.name;
    again.Disconnect();
  }
}

// A schema changed after the start, or a file replaced, leaves the copy
// unused: the file is compacted as it is then.
TEST_F(CompactionAhead, ChangedSchemaOrReplacedFileIsCompactedWithoutTheCopy) {
  const std::vector<std::wstring> schema = Cases().front().schema;
  Make("s.mdb", schema);
  CompactAhead("s.mdb", true,
               [](CDBCoreW& writer, CCompactionAhead& ahead) {
                 ASSERT_TRUE(ahead.oWritten());
                 writer.Execute(L"CREATE INDEX TS ON T (S)");
               },
               "schema changed");
  Make("r.mdb", schema);
  Make("other.mdb", {schema[0], schema[1], L"CREATE TABLE X (A INT)"});
  CompactAhead("r.mdb", true,
               [this](CDBCoreW& writer, CCompactionAhead& ahead) {
                 ASSERT_TRUE(ahead.oWritten());
                 writer.Disconnect();
                 std::filesystem::rename(sFile("other.mdb"), sFile("r.mdb"));
                 writer.Connect(sDirect("r.mdb").c_str(), "", "");
               },
               "file replaced");
  CDBCoreW replaced;
  replaced.Connect(sDirect("r.mdb").c_str(), "", "");
  EXPECT_EQ(replaced.uGetSingleRslt(L"SELECT count(*) FROM sqlite_schema WHERE name = 'X'"), 1u);
  replaced.Disconnect();
}

// A file its writer holds locked while the copy starts gets no copy, and
// the copy does not wait for that writer's commit.
TEST_F(CompactionAhead, FileLockedByItsWriterGetsNoCopyAhead) {
  Make("l.mdb", Cases().front().schema);
  CompactAhead("l.mdb", false,
               [](CDBCoreW& writer, CCompactionAhead& ahead) {
                 writer.Execute(L"BEGIN EXCLUSIVE");
                 writer.Execute(L"INSERT INTO W (K, V) VALUES ('locked', 1)");
                 EXPECT_FALSE(ahead.oWritten());
                 writer.Execute(L"COMMIT");
               },
               "locked");
}

TEST_F(CompactionAhead, CopyNotUsedIsDeletedAndTakenNamesStayUntouched) {
  Make("u.mdb", Cases().front().schema);
  PutFile(sFile("u_.mdb"), "someone else's");
  const std::string bytes = GetFile(sFile("u.mdb"));
  {
    CCompactionAhead ahead(sFile("u.mdb"));
    ASSERT_TRUE(ahead.oWritten());
    EXPECT_TRUE(std::filesystem::exists(sFile("u__.mdb")));
  }
  EXPECT_FALSE(std::filesystem::exists(sFile("u__.mdb")));
  EXPECT_EQ(GetFile(sFile("u_.mdb")), "someone else's");
  EXPECT_TRUE(GetFile(sFile("u.mdb")) == bytes);
}

}  // namespace
