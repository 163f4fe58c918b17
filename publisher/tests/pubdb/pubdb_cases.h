// Cases of the publication database schema and table set that run alike on
// SQLite and on the PostgreSQL server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_tables.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "pubdb/pubdb_schema.h"
#include "tabulo/orm_listeners.h"

namespace pressel_pubdb_cases {

// A row that adds the given texts to the columns after the id, then NULL up
// to the table's last column (integer columns parse the text).
struct SPubDbTextRow : CDBOrmW {
  explicit SPubDbTextRow(std::vector<std::wstring> values) : mvValues(std::move(values)) {}
  void PersistObj(CDBOrmTableBaseW& table) override {
    const std::size_t first = dynamic_cast<CDBOrmTableW*>(&table) ? 1 : 0;
    for (std::size_t i = first; i < table.rvGetCols().size(); ++i) {
      const std::size_t k = i - first;
      table.AddValue(k < mvValues.size() ? mvValues[k] : std::wstring());
    }
  }
  std::vector<std::wstring> mvValues;
};

// Persists one row; its id (0 in a link table).
inline DWORD uPersistRow(CDBOrmTableBaseW& table, std::vector<std::wstring> values) {
  SPubDbTextRow row(std::move(values));
  table.Persist(row);
  return row.uGetID();
}

// The database listener and its table set over one connection.
struct SPubDbFill {
  explicit SPubDbFill(CDBCoreW& db) : mpListener(std::make_unique<CDBOrmListenerDBW>()) {
    mpListener->SetDB(&db);
    mvListeners.push_back(mpListener.get());
    mpTabs = std::make_unique<CDBTabs>(mvListeners);
    mpTabs->DefineCols(db);
    mpTabs->PersistStart();
    mpTabs->AddDependencies();
  }
  std::unique_ptr<CDBOrmListenerDBW> mpListener;
  std::vector<CDBOrmListenerW*> mvListeners;
  std::unique_ptr<CDBTabs> mpTabs;
};

inline DWORD uMaxID(CDBCoreW& db, const wchar_t* table) {
  return db.uGetSingleRslt(std::wstring(L"SELECT Val FROM MaxIDs WHERE TblName = '") + table + L"'");
}

// The schema on an empty database: seeds and counters read back; a second
// creation is refused.
inline void CheckSchemaAndSeeds(CDBCoreW& db) {
  ASSERT_NO_THROW(CreatePubDbSchema(db));
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM MaxIDs"), 34u);
  struct SCase {
    const wchar_t* pcTable;
    DWORD uNext;
  } counters[] = {{L"Pub", 2}, {L"Act", 3}, {L"PubFile", 5}, {L"ElecAppConf", 2}, {L"Symbol", 1}, {L"Link", 1}};
  for (const SCase& c : counters) EXPECT_EQ(uMaxID(db, c.pcTable), c.uNext) << sToString(c.pcTable);
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT Val FROM AppInfo WHERE Prop = 'DBVersion'"), sGetPubDbVersion());
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Act WHERE ID_Act = 2 AND ModGrpID = 2 AND FigGrpID = 2 AND "
                              L"HistGrpID = 2 AND PubID = 1 AND TitleTocID IS NULL"),
            1u);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM PubFile WHERE ID_PubFile = 4 AND HistGrpID = 4 AND PubID = 1 "
                              L"AND PFName IS NULL"),
            1u);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Cont WHERE ContGrpID = 1 AND HistGrpID = 1 AND PubID = 1"), 1u);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Pub"), 1u);
  try {
    CreatePubDbSchema(db);
    ADD_FAILURE() << "a second schema was created";
  } catch (const CVXExceptionW& e) {
    EXPECT_NE(e.sGetMsg(eLangEnglish).find(L"already holds table Pub"), std::wstring::npos);
  }
}

// Rows through the table set on a database with the schema: ids from
// MaxIDs, cuts, NULL for empty texts, ListItem's padding, counters back.
inline void CheckRowsThroughTabs(CDBCoreW& db) {
  db.Execute(L"UPDATE MaxIDs SET Val = 120 WHERE TblName = 'Act'");
  const std::wstring ascii60(60, L'x'), umlaut30(30, L'\u00e4'), memo(5000, L'm');
  {
    SPubDbFill fill(db);
    CDBTabs& t = *fill.mpTabs;
    EXPECT_EQ(uPersistRow(t.mCPub, {L"7", ascii60, L"N", L"", L"de", umlaut30}), 2u);
    EXPECT_EQ(uPersistRow(t.mCAct, {L"2"}), 120u);
    EXPECT_EQ(uPersistRow(t.mCAct, {L"2"}), 121u);
    EXPECT_EQ(uPersistRow(t.mCTitleChap, {memo}), 2u);
    EXPECT_EQ(uPersistRow(t.mCListItem, {L"7", L"2", L"3", L"120", L"ref", L"5", L"one", L"two"}), 1u);
    t.PersistFinish();
  }
  EXPECT_EQ(uMaxID(db, L"Act"), 122u);
  EXPECT_EQ(uMaxID(db, L"Pub"), 3u);
  EXPECT_EQ(uMaxID(db, L"Figure"), 1u) << "unchanged counter";
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT PMIssuer FROM Pub WHERE ID_Pub = 2"), std::wstring(47, L'x') + L"...");
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT PubInstPath FROM Pub WHERE ID_Pub = 2"),
            std::wstring(23, L'\u00e4') + L"...");
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Pub WHERE ID_Pub = 2 AND PMVolume IS NULL AND PubProgress IS "
                              L"NULL AND ModelID = 7"),
            1u);
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT Txt FROM TitleChap WHERE ID_TitleChap = 2"), memo);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM ListItem WHERE T01 = 'one' AND T02 = 'two' AND T03 IS NULL "
                              L"AND T04 IS NULL AND T05 IS NULL AND HistGrpID IS NULL AND ActID = 120"),
            1u);

  // A fill that fails before finishing (its transaction rolled back, as the
  // fill's is) leaves the counters as they were.
  db.BeginTrans();
  {
    SPubDbFill fill(db);
    uPersistRow(fill.mpTabs->mCAct, {L"2"});
  }
  db.Rollback();
  EXPECT_EQ(uMaxID(db, L"Act"), 122u);

  // Two fills that overlap: the second's first act takes the same id and
  // fails on the key instead of mixing its rows into the first's.
  SPubDbFill first(db), second(db);
  EXPECT_EQ(uPersistRow(first.mpTabs->mCAct, {L"2"}), 122u);
  EXPECT_ANY_THROW(uPersistRow(second.mpTabs->mCAct, {L"2"}));
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Act WHERE ID_Act = 122"), 1u);
}

}  // namespace pressel_pubdb_cases
