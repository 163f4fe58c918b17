// The publication database as the engine reports it after creation: its
// tables' columns, its indexes and every row, one line each, so that two
// creations can be compared as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tabulo/db_core_aw.h"
#include "win/utf8.h"

namespace pressel_pubdb_readback {

// Appends one line per row of the query: the columns joined by " | ".
inline void AppendRows(CDBCoreW& db, const std::wstring& query, DWORD columns, std::wstring& out) {
  std::vector<std::wstring> cells;
  db.FillStringVector(query, cells, columns);
  for (std::size_t i = 0; i + columns <= cells.size(); i += columns) {
    for (DWORD c = 0; c < columns; ++c) out += (c ? L" | " : L"") + cells[i + c];
    out += L"\n";
  }
}

// The columns of each table (name, type, size, nullability, in column
// order), the indexes with their definitions and every table's rows (NULL
// spelt out), for SQLite and PostgreSQL.
inline std::string sReadBackPubDb(CDBCoreW& db) {
  const bool sqlite = db.pCGetConnection()->eGetEngine() == odbc::eEngine::SQLite;
  std::wstring out;
  std::vector<std::wstring> tables;
  if (sqlite) {
    db.FillStringVector(L"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", tables);
    out += L"# tables and indexes as created\n";
    AppendRows(db, L"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", 4, out);
  } else {
    db.FillStringVector(L"SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
                        L"ORDER BY table_name",
                        tables);
    out += L"# columns\n";
    AppendRows(db,
               L"SELECT table_name, column_name, data_type, COALESCE(CAST(character_maximum_length AS VARCHAR(10)), "
               L"''), is_nullable, COALESCE(column_default, '') FROM information_schema.columns "
               L"WHERE table_schema = 'public' ORDER BY table_name, ordinal_position",
               6, out);
    out += L"# constraints\n";
    AppendRows(db,
               L"SELECT tc.table_name, tc.constraint_type, k.column_name FROM information_schema.table_constraints tc "
               L"JOIN information_schema.key_column_usage k ON k.constraint_name = tc.constraint_name AND "
               L"k.table_schema = tc.table_schema WHERE tc.table_schema = 'public' "
               L"ORDER BY tc.table_name, tc.constraint_type, k.column_name",
               3, out);
    out += L"# indexes\n";
    AppendRows(db, L"SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY indexname", 2,
               out);
  }
  for (const std::wstring& table : tables) {
    std::vector<std::wstring> columns;
    if (sqlite)
      db.FillStringVector(L"SELECT name FROM pragma_table_info('" + table + L"') ORDER BY cid", columns);
    else
      db.FillStringVector(L"SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' AND "
                          L"table_name = '" + table + L"' ORDER BY ordinal_position",
                          columns);
    std::wstring select, order;
    for (const std::wstring& column : columns) {
      select += (select.empty() ? L"" : L", ") + (L"COALESCE(CAST(" + column + L" AS VARCHAR(4000)), 'NULL')");
      order += (order.empty() ? L"" : L", ") + column;
    }
    out += L"# rows of " + table + L"\n";
    AppendRows(db, L"SELECT " + select + L" FROM " + table + L" ORDER BY " + order,
               static_cast<DWORD>(columns.size()), out);
  }
  return sUtf16ToUtf8(out);
}

// The read-back equals the golden file of tests/data/pubdb (rewritten
// instead when ZERAN_UPDATE_GOLDEN is set).
inline void ExpectReadBackGolden(CDBCoreW& db, const std::string& golden) {
  const std::string path = std::string(ZERAN_TEST_DATA) + "/pubdb/" + golden;
  const std::string text = sReadBackPubDb(db);
  if (std::getenv("ZERAN_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << text;
  std::ifstream in(path, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str()) << golden;
}

}  // namespace pressel_pubdb_readback
