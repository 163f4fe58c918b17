/*
 * Checks the writer that keeps each table in a text file of its own and the column definitions in
 * Table-Defs.txt. Two tests send a sample document model through the ORM listener, once wide and
 * once narrow, and compare the files with stored ones byte for byte. The others call OpenTable,
 * Execute and Close themselves, in that order, since a table takes rows only between opening and
 * closing. Files are compared after Close, when buffered text has reached them.
 */
#include <unistd.h>

#include <map>
#include <random>

#include "fundel/exception.h"
#include "german_locale.h"
#include "orm/orm_model.h"
#include "tabulo/text_tables.h"
#include "temp_folder.h"

namespace {

const std::string kGolden = std::string(ZERAN_TEST_DATA) + "/text_tables/";

template <class Char, class Database>
void WriteModel(const std::string& folder) {
  using Text = std::basic_string<Char>;
  Database db(Text(folder.begin(), folder.end()));
  CDBOrmListenerISAMT<Char> listener;
  listener.SetDB(&db);
  std::vector<CDBOrmListenerT<Char>*> listeners{&listener};
  // The name is spelled as single characters because a string literal would fix the character
  // type, and this template serves both char and wchar_t.
  CDBOrmTableT<Char> empty(listeners, Text{'E', 'm', 'p', 't', 'y'}, Text(), 0);
  empty.PersistStart();  // header only: its file goes with Close
  SDocumentTables<Char> model(listeners);
  model.Write();
  empty.PersistFinish();
  db.Close();
}

void ExpectGolden(const std::string& folder, const std::string& golden) {
  for (const char* name : {"Doc.txt", "Page.txt", "Table-Defs.txt"})
    EXPECT_EQ(GetFile(folder + "/" + name), GetFile(golden + name)) << name;
  EXPECT_FALSE(std::filesystem::exists(folder + "/Empty.txt"));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  // The count catches files the list of names above does not know about.
  EXPECT_EQ(files, 3u);
}

TEST(TextTables, WideModelMatchesTheGoldenFiles) {
  CTempFolder tmp;
  // The folder and its parents are made by the first table.
  WriteModel<wchar_t, CDBFileISAMW>(tmp / "out/ISAM");
  ExpectGolden(tmp / "out/ISAM", kGolden + "wide/");
}

TEST(TextTables, NarrowModelMatchesTheGoldenFiles) {
  CTempFolder tmp;
  WriteModel<char, CDBFileISAMA>(tmp / "ISAM");
  ExpectGolden(tmp / "ISAM", kGolden + "narrow/");
}

TEST(TextTables, ReopeningKeepsTheFileAndItsDefinition) {
  CTempFolder tmp;
  CDBFileISAMW db(tmp.Wide("t"));
  EXPECT_EQ(db.eGetDBType(), eDBTypeTextTables);
  EXPECT_EQ(db.uGetNextPrimKey("T", "ID_T", 7), 7u);
  db.OpenTable(std::wstring(L"T"), std::wstring(L"A INT"));
  db.Execute(std::wstring(L"T"), std::wstring(L"A\n"));
  // Opening a table that is already open must neither empty its file nor replace its definition:
  // both rows and the first definition, A INT, are expected below.
  db.OpenTable(std::wstring(L"T"), std::wstring(L"B INT"));
  db.Execute(std::wstring(L"T"), std::wstring(L"1\n"));
  db.Close();
  db.Close();
  // Two bytes of byte order mark and four UTF-16 units of two bytes make 10. The length is given
  // because the text contains zero bytes, and the literal is split before the 1 because \0
  // followed by 1 would be read as a single octal escape.
  EXPECT_EQ(GetFile(tmp / "t/T.txt"), std::string("\xFF\xFE" "A\0\n\0" "1\0\n\0", 10));
  EXPECT_EQ(GetFile(tmp / "t/Table-Defs.txt"), "T\tA INT\r\n");
}

// Rows of seeded random lengths, many times a stream buffer in all, reach
// each table's file whole and in order; a folder removed between two tables
// is made again for the second.
TEST(TextTables, LongTablesAndAFolderRemovedMeanwhile) {
  CTempFolder tmp;
  // A fixed seed gives the same rows on each run, so a failure can be repeated.
  std::mt19937 random(20261220);
  std::map<std::string, std::string> expected;
  {
    CDBFileISAMA db(tmp / "t");
    for (const char* table : {"A", "B", "C"}) db.OpenTable(std::string(table), std::string("X MEMO"));
    for (int row = 0; row < 3000; ++row) {
      const std::string table(1, static_cast<char>('A' + random() % 3));
      std::string text(random() % 200, static_cast<char>('a' + random() % 26));
      text += '\n';
      db.Execute(table, text);
      expected[table] += text;
    }
    db.Close();
  }
  for (const auto& [table, text] : expected) {
    // About 1000 rows of 100 characters fall to each table, near 100,000 bytes; the check makes
    // sure the test really wrote far more than a small buffer holds.
    EXPECT_GT(text.size(), 50000u);
    EXPECT_EQ(GetFile(tmp / ("t/" + table + ".txt")), text) << table;
  }

  CDBFileISAMA db(tmp / "u/ISAM");
  db.OpenTable(std::string("A"), std::string("X MEMO"));
  // A is still open when its folder goes. Opening B must make the folder again, but A.txt is not
  // expected to come back.
  std::filesystem::remove_all(tmp / "u");
  db.OpenTable(std::string("B"), std::string("X MEMO"));
  for (const char* text : {"head\n", "row\n"}) db.Execute(std::string("B"), std::string(text));
  db.Close();
  EXPECT_EQ(GetFile(tmp / "u/ISAM/B.txt"), "head\nrow\n");
  EXPECT_FALSE(std::filesystem::exists(tmp / "u/ISAM/A.txt"));
}

TEST(TextTables, MisuseAndFailuresRaiseWithThePath) {
  CTempFolder tmp;
  PutFile(tmp / "file", "x");
  {
    // A folder below a file cannot be made.
    CDBFileISAMW db(tmp.Wide("file/sub"));
    try {
      db.OpenTable(std::wstring(L"T"), std::wstring(L"A INT"));
      FAIL();
    } catch (const CVXExceptionW& e) {
      EXPECT_EQ(e.uGetErrID(), 39038u);
    }
  }
  CDBFileISAMA db(tmp / "d");
  auto expect39018 = [&](const std::function<void()>& call, const std::string& path) {
    try {
      call();
      ADD_FAILURE() << "no exception for " << path;
    } catch (const CVXExceptionA& e) {
      EXPECT_EQ(e.uGetErrID(), 39018u);
      EXPECT_EQ(e.rsGetParam1(), path);
    }
  };
  // Rows for a table that was never opened raise with the path its file would have; after Close
  // the same table counts as not open again.
  expect39018([&] { db.Execute(std::string("T"), std::string("x\n")); }, tmp / "d/T.txt");
  db.OpenTable(std::string("T"), std::string("A INT"));
  db.Close();
  expect39018([&] { db.Execute(std::string("T"), std::string("x\n")); }, tmp / "d/T.txt");

  // A full disk: the table's file is a link to /dev/full.
  if (::access("/dev/full", W_OK) == 0) {
    CDBFileISAMA full(tmp / "f");
    std::filesystem::create_directories(tmp / "f");
    std::filesystem::create_symlink("/dev/full", tmp / "f/T.txt");
    full.OpenTable(std::string("T"), std::string("A INT"));
    expect39018(
        [&] {
          // 10,000 rows of 101 bytes are far more than a stream buffer, yet the failure may appear
          // in an Execute or as late as Close, so both stand inside the checked call.
          for (int i = 0; i < 10000; ++i) full.Execute(std::string("T"), std::string(100, 'x') + "\n");
          full.Close();
        },
        tmp / "f/T.txt");
  }
}

}  // namespace
