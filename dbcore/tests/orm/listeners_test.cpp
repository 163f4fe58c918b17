#include "fundel/exception.h"
#include "german_locale.h"
#include "orm/orm_model.h"
#include "recording_db.h"

namespace {

using Table = CDBOrmTableBaseW;

// Tables of one int column X over one database listener.
struct SSmallTables {
  explicit SSmallTables(CRecordingDB& db) {
    listener.SetDB(&db);
    listeners.push_back(&listener);
  }
  std::unique_ptr<CDBOrmTableW> Make(const std::wstring& name) {
    auto table = std::make_unique<CDBOrmTableW>(listeners, name, L"", 0);
    table->DefineCol(L"X", Table::eColInt, Table::eColFlagNone, 0, false);
    table->PersistStart();
    return table;
  }
  static void Row(CDBOrmTableW& table, DWORD x) {
    CValueRow<wchar_t> row([&](Table& t) { t.AddValue(x); });
    table.Persist(row);
  }
  CDBOrmListenerDBW listener;
  std::vector<CDBOrmListenerW*> listeners;
};

TEST(OrmListenerDB, OneStatementPerRowWithEveryValueForm) {
  CRecordingDB db;
  db.SetNForVarchar();
  CDBOrmListenerDBW listener;
  listener.SetDB(&db);
  std::vector<CDBOrmListenerW*> listeners{&listener};
  CDBOrmTableW t(listeners, L"T", L"", 0);
  t.DefineCol(L"A", Table::eColInt, Table::eColFlagNone, 0, false);
  t.DefineCol(L"B", Table::eColVarchar, Table::eColFlagNone, 50, false);
  t.DefineCol(L"C", Table::eColDouble, Table::eColFlagNone, 0, false);
  t.DefineCol(L"D", Table::eColYesNo, Table::eColFlagNone, 0, false);
  t.DefineCol(L"E", Table::eColVarchar, Table::eColFlagNone, 6, false);
  ASSERT_EQ(t.rvGetCols()[0]->sName, L"ID_T");
  EXPECT_EQ(t.rvGetCols()[0]->eType, Table::eColInt);
  EXPECT_EQ(t.rvGetCols()[0]->eFlags, 3);
  t.SetNextID(7u);
  t.PersistStart();
  std::vector<std::function<void(Table&)>> rows = {
      [](Table& r) {
        r.AddValue(L"12abc");
        r.AddValue(L"de");
        r.AddValue(2.5);
        r.AddValue(true);
        r.AddValue(L"\u00e4bc");  // 4 UTF-8 bytes: fits
      },
      [](Table& r) {
        r.AddValue(4294967295u);
        r.AddValue(L"O'Neil");
        r.AddValueNull();
        r.AddValue(false);
        r.AddValue(L"abcdefgh");
      },
      [](Table& r) {
        r.AddValue(true);  // a bool for an int column is a number
        r.AddValue(L"");
        r.AddValue(std::wstring());
        r.AddValue(L"x");
        r.AddValue(L"");
      },
      [](Table& r) {
        r.AddValue(L"  -3z");
        r.AddValue(L"\u20acuro");
        r.AddValue(0.125);
        r.AddValue(L"no digits");
        r.AddValue(L"\u20ac\u20ac\u20ac");  // 9 bytes: cut between units
      },
  };
  for (auto& fill : rows) {
    CValueRow<wchar_t> row(fill);
    t.Persist(row);
  }
  t.PersistFinish();
  const std::wstring head = L"INSERT INTO T (ID_T,A,B,C,D,E) VALUES";
  EXPECT_EQ(db.vsWide, (std::vector<std::wstring>{
                           head + L" (7,12,N'de',2.50000,1,N'\u00e4bc')",
                           head + L" (8,-1,N'O''Neil',NULL,0,N'abc...')",
                           head + L" (9,1,NULL,NULL,N'x',NULL)",
                           head + L" (10,-3,N'\u20acuro',0.12500,N'no digits',N'\u20ac...')",
                       }));
  EXPECT_EQ(t.uGetNextID(), 11u);

  // The narrow listener never writes the N prefix.
  CDBOrmListenerDBA narrow;
  narrow.SetDB(&db);
  std::vector<CDBOrmListenerA*> narrowListeners{&narrow};
  CDBOrmTableA a(narrowListeners, "N", "Key", 0);
  a.DefineCol("S", CDBOrmTableBaseA::eColMemo, CDBOrmTableBaseA::eColFlagNone, 0, false);
  a.PersistStart();
  CValueRow<char> row([](CDBOrmTableBaseA& r) { r.AddValue("it's"); });
  a.Persist(row);
  a.Persist(row);
  EXPECT_EQ(db.vsNarrow, (std::vector<std::string>{"INSERT INTO N (Key,S) VALUES (0,'it''s')",
                                                   "INSERT INTO N (Key,S) VALUES (1,'it''s')"}));
}

TEST(OrmListenerDB, BatchesUpToTheMultiInsertLength) {
  // "INSERT INTO T (ID_T,X) VALUES" is 29 characters, each row " (i,1)" 6.
  struct {
    DWORD limit;
    std::vector<std::wstring> statements;
  } cases[] = {
      {42, {L" (0,1), (1,1)", L" (2,1), (3,1)"}},                // 29 + 6 + 1 + 6 = 42 fits exactly
      {41, {L" (0,1)", L" (1,1)", L" (2,1)", L" (3,1)"}},          // one character less: one row each
      {30, {L" (0,1)", L" (1,1)", L" (2,1)", L" (3,1)"}},          // a row longer than the limit goes alone
      {0, {L" (0,1)", L" (1,1)", L" (2,1)", L" (3,1)"}},           // no limit: at once
      {1000, {L" (0,1), (1,1), (2,1), (3,1)"}},                     // everything at the finish
  };
  for (const auto& c : cases) {
    CRecordingDB db;
    db.SetMultiInsertLen(c.limit);
    SSmallTables tables(db);
    auto t = tables.Make(L"T");
    for (int i = 0; i < 4; ++i) SSmallTables::Row(*t, 1);
    t->PersistFinish();
    std::vector<std::wstring> expected;
    for (const auto& rows : c.statements) expected.push_back(L"INSERT INTO T (ID_T,X) VALUES" + rows);
    EXPECT_EQ(db.vsWide, expected) << c.limit;
  }
}

TEST(OrmListenerDB, SqlServerStatementsCarryAtMostAThousandRows) {
  CRecordingDB db;
  db.SetDBType(eDBTypeSQLServer);
  db.SetMultiInsertLen(100000000);
  SSmallTables tables(db);
  auto t = tables.Make(L"T");
  for (int i = 0; i < 2500; ++i) SSmallTables::Row(*t, 1);
  EXPECT_EQ(db.vsWide.size(), 2u);
  t->PersistFinish();
  ASSERT_EQ(db.vsWide.size(), 3u);
  std::vector<std::size_t> rows;
  for (const auto& s : db.vsWide) {
    std::size_t n = 0;
    for (std::size_t p = s.find(L" ("); p != std::wstring::npos; p = s.find(L" (", p + 1)) ++n;
    rows.push_back(n - 1);  // the head's column list opens with " (" too
  }
  EXPECT_EQ(rows, (std::vector<std::size_t>{1000, 1000, 500}));
  EXPECT_NE(db.vsWide[1].find(L" (1000,1), (1001,1)"), std::wstring::npos);
}

TEST(OrmListenerDB, DependenciesAreSentFirstDepthFirst) {
  CRecordingDB db;
  db.SetMultiInsertLen(42);
  SSmallTables tables(db);
  auto a = tables.Make(L"A"), b = tables.Make(L"B"), c = tables.Make(L"C");
  c->AddDependency(*b);
  b->AddDependency(*a);
  SSmallTables::Row(*a, 1);
  SSmallTables::Row(*b, 2);
  SSmallTables::Row(*c, 3);
  SSmallTables::Row(*c, 3);
  SSmallTables::Row(*c, 3);  // C overflows while B and A hold rows
  EXPECT_EQ(db.vsWide, (std::vector<std::wstring>{L"INSERT INTO A (ID_A,X) VALUES (0,1)",
                                                  L"INSERT INTO B (ID_B,X) VALUES (0,2)",
                                                  L"INSERT INTO C (ID_C,X) VALUES (0,3), (1,3)"}));
  // B's finish sends A's rows first, even when A finishes later.
  db.vsWide.clear();
  SSmallTables::Row(*a, 4);
  SSmallTables::Row(*b, 5);
  b->PersistFinish();
  a->PersistFinish();
  c->PersistFinish();
  EXPECT_EQ(db.vsWide, (std::vector<std::wstring>{L"INSERT INTO A (ID_A,X) VALUES (1,4)",
                                                  L"INSERT INTO B (ID_B,X) VALUES (1,5)",
                                                  L"INSERT INTO C (ID_C,X) VALUES (2,3)"}));
  // A cycle ends: each table is sent once.
  db.vsWide.clear();
  a->AddDependency(*c);
  SSmallTables::Row(*a, 6);
  SSmallTables::Row(*b, 7);
  SSmallTables::Row(*c, 8);
  a->PersistFinish();
  EXPECT_EQ(db.vsWide, (std::vector<std::wstring>{L"INSERT INTO B (ID_B,X) VALUES (2,7)",
                                                  L"INSERT INTO C (ID_C,X) VALUES (3,8)",
                                                  L"INSERT INTO A (ID_A,X) VALUES (2,6)"}));
}

TEST(OrmTables, IdsWithAndWithoutDatabase) {
  CRecordingDB db;
  SSmallTables tables(db);
  auto t = tables.Make(L"T");
  std::vector<DWORD> ids;
  for (int i = 0; i < 3; ++i) {
    CValueRow<wchar_t> row([](Table& r) { r.AddValue(1u); });
    t->Persist(row, 5);
    ids.push_back(row.uGetID());
  }
  EXPECT_EQ(ids, (std::vector<DWORD>{0, 1, 2}));
  EXPECT_TRUE(db.vsKeyRequests.empty());
  db.vsWide.clear();

  // Id mode 0 with a database: every id from the next-key cache, no MaxIDs.
  CDBOrmTableW keyed(tables.listeners, L"K", L"KeyCol", 0);
  keyed.SetNextID(db);
  keyed.PersistStart();
  CValueRow<wchar_t> row([](Table&) {});
  keyed.Persist(row);
  keyed.Persist(row);
  keyed.PersistFinish();
  EXPECT_EQ(db.vsKeyRequests, (std::vector<std::string>{"K.KeyCol", "K.KeyCol", "K.KeyCol"}));
  EXPECT_EQ(db.vsWide, (std::vector<std::wstring>{L"INSERT INTO K (KeyCol) VALUES (100)",
                                                  L"INSERT INTO K (KeyCol) VALUES (101)"}));
}

TEST(OrmTables, CallerErrorsNameTheTable) {
  CRecordingDB db;
  SSmallTables tables(db);
  auto expectNamingText = [](const std::function<void()>& call, const std::wstring& part) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const CVXExceptionW& e) {
      EXPECT_NE(e.sGetMsg(eLangEnglish).find(part), std::wstring::npos);
    }
  };
  CDBOrmTableW notStarted(tables.listeners, L"Late", L"", 0);
  CValueRow<wchar_t> empty([](Table&) {});
  expectNamingText([&] { notStarted.Persist(empty); }, L"Late");
  expectNamingText([&] { notStarted.PersistFinish(); }, L"Late");

  auto t = tables.Make(L"Two");
  CValueRow<wchar_t> tooMany([](Table& r) {
    r.AddValue(1u);
    r.AddValue(2.0);
  });
  expectNamingText([&] { t->Persist(tooMany); }, L"Two");
  CValueRow<wchar_t> fine([](Table& r) { r.AddValue(1u); });
  t->Persist(fine);  // the failed row left nothing behind
  EXPECT_EQ(db.vsWide, (std::vector<std::wstring>{L"INSERT INTO Two (ID_Two,X) VALUES (1,1)"}));

  CDBOrmListenerDBW lonely;
  std::vector<CDBOrmListenerW*> lonelyListeners{&lonely};
  CDBOrmTableW orphan(lonelyListeners, L"Orphan", L"", 0);
  expectNamingText([&] { orphan.PersistStart(); }, L"Orphan");
}

}  // namespace
