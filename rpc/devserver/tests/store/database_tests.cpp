// The database file: created with its schema in WAL mode, kept across
// openings, refused with another schema version; transactions roll back
// unless committed.
#include "dev_server_fixture.h"
#include "access/password_hash.h"
#include "store/database.h"

namespace devserver {
namespace {

// Opens the same file three times. The blocks close each connection before the next opening, so
// what is read later comes from the file and not from memory.
TEST(ServerDatabase, SchemaVersionWalAndTransactions) {
  devtest::CTempFolder folder;
  const std::string file = (folder.rPath() / "server.db").string();
  {
    CServerDatabase database(file);
    EXPECT_EQ(database.iSchemaVersion(), kSchemaVersion);
    {
      // The statement has its own block so that it is finished before the transactions begin.
      CStatement mode(database, "PRAGMA journal_mode");
      ASSERT_TRUE(mode.oStep());
      EXPECT_EQ(mode.sColumn(0), "wal");
    }
    {
      // The transaction needs a name: it rolls back when it is destroyed, and an unnamed one would
      // end before the setting is written.
      auto dropped = database.Begin();
      database.SetSetting("kept", "no");
    }  // not committed
    auto transaction = database.Begin();
    // The default comes back, so the "no" written above was rolled back.
    EXPECT_EQ(database.sSetting("kept", "absent"), "absent");
    database.SetSetting("kept", "yes");
    // Bound parameters: a quote in the value is data, not SQL.
    database.SetSetting("quoted", "x'); DROP TABLE users; --");
    transaction.Commit();
  }
  {
    CServerDatabase database(file);
    auto transaction = database.Begin();
    EXPECT_EQ(database.sSetting("kept", ""), "yes");
    EXPECT_EQ(database.sSetting("quoted", ""), "x'); DROP TABLE users; --");
    // Must be committed, or the closing would undo it and the last opening would succeed.
    database.Execute("UPDATE schema_version SET version = 99");
    transaction.Commit();
  }
  // Braces, not parentheses: CServerDatabase(file) as a statement would declare a new variable
  // called file.
  EXPECT_THROW(CServerDatabase{file}, CDatabaseError);
}

// Builds an old database by taking out of a new one what the later versions added, then opens it
// again. A schema change that adds to the tables needs its counterpart in this list, or the
// upgrade meets columns that already exist.
TEST(ServerDatabase, UpgradesVersionTwo) {
  devtest::CTempFolder folder;
  const std::string file = (folder.rPath() / "server.db").string();
  {
    CServerDatabase database(file);
    database.Execute("ALTER TABLE attachment_types DROP COLUMN project_id;"
                     "ALTER TABLE attachment_types DROP COLUMN description;"
                     "ALTER TABLE dtds DROP COLUMN catalog;"
                     "ALTER TABLE dtds DROP COLUMN extraction;"
                     "INSERT INTO attachment_types (name) VALUES ('Photo');"
                     "ALTER TABLE meta_fields DROP COLUMN rule; ALTER TABLE meta_fields DROP COLUMN neutral;"
                     "ALTER TABLE meta_fields DROP COLUMN names;"
                     "DROP TABLE master_slave_rules; DROP TABLE export_definitions;"
                     "ALTER TABLE files DROP COLUMN translation;"
                     "ALTER TABLE attachments DROP COLUMN description; ALTER TABLE attachments DROP COLUMN size;"
                     "DROP TABLE iprfs; DROP TABLE iprf_imports;"
                     "INSERT INTO users (login, password) VALUES ('old', 'D1GE57');"
                     "UPDATE schema_version SET version = 2");
  }
  // Opening is what upgrades; no further call is needed.
  CServerDatabase database(file);
  EXPECT_EQ(database.iSchemaVersion(), kSchemaVersion);
  // The row from before the upgrade must survive, with no project and an empty description in the
  // new columns.
  CStatement row(database, "SELECT name, project_id IS NULL, description FROM attachment_types");
  ASSERT_TRUE(row.oStep());
  EXPECT_EQ(row.sColumn(0), "Photo");
  EXPECT_EQ(row.iColumn(1), 1);
  EXPECT_EQ(row.sColumn(2), "");
  CStatement dtds(database, "SELECT count(*) FROM pragma_table_info('dtds') WHERE name IN ('catalog', 'extraction')");
  ASSERT_TRUE(dtds.oStep());
  EXPECT_EQ(dtds.iColumn(0), 2);
  // A count gives a row even for empty tables, so this checks that both tables exist, not that
  // they hold anything.
  EXPECT_TRUE(CStatement(database, "SELECT count(*) FROM master_slave_rules, export_definitions").oStep())
      << "and on to version 5";
  CStatement columns(database, "SELECT rule, neutral, names FROM meta_fields");
  // SQLite refuses to prepare a statement with an unknown column, so getting as far as "no row"
  // proves the three columns.
  EXPECT_FALSE(columns.oStep()) << "the new columns are there, no definitions yet";
  CStatement translation(database, "SELECT count(*) FROM files WHERE translation <> 0");
  ASSERT_TRUE(translation.oStep()) << "and on to version 6";
  EXPECT_EQ(translation.iColumn(0), 0);
  EXPECT_FALSE(CStatement(database, "SELECT description, size FROM attachments").oStep())
      << "version 7: attachments with description and size";
  EXPECT_TRUE(CStatement(database, "SELECT count(*) FROM iprfs, iprf_imports").oStep())
      << "and the review tables";
  CStatement password(database, "SELECT password FROM users WHERE login = 'old'");
  ASSERT_TRUE(password.oStep());
  EXPECT_TRUE(oDigestMatches(password.sColumn(0), "D1GE57")) << "version 8: the digest kept as its hash";
  // The old digest must not remain readable inside the stored value either.
  EXPECT_EQ(password.sColumn(0).find("D1GE57"), std::string::npos);
}

}  // namespace
}  // namespace devserver
