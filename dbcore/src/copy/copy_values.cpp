// Copying the rows of a source database into this one, and emptying this
// database of its relationships and tables.
#include <charconv>
#include <utility>

#include "copy_names.h"

namespace {

// A value as an SQL literal that no locale changes: doubles in their
// shortest exact form, dates quoted, other numbers in the "C" form.
template <class Text>
Text sCopiedValue(const odbc::CVariant& v) {
  using tabulo_ops::sLit;
  // Must come before the switch, as a null has no value for the cases to read.
  if (v.oIsNull()) return sLit<Text>("NULL");
  switch (v.vt) {
    case odbc::VT_BSTR: {
      Text text;
      tabulo_ops::Assign(text, v.bstrVal);
      return sQuotStr(text);
    }
    case odbc::VT_BOOL: return sLit<Text>(v.llVal ? "1" : "0");
    case odbc::VT_R4:
    case odbc::VT_R8: {
      // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
      // room and its error code needs no test.
      char buffer[64];
      // A VT_R4 is narrowed to float first, so 0.1 is written "0.1"; as a double the same value
      // would come out as 0.10000000149011612.
      auto end = v.vt == odbc::VT_R4 ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v.dblVal))
                                     : std::to_chars(buffer, buffer + sizeof buffer, v.dblVal);
      return Text(buffer, end.ptr);
    }
    case odbc::VT_DATE: {
      std::wstring date = odbc::sVariantToString(v);
      // Ten characters are a date without a time, as in 2024-03-01, which becomes 2024-03-01
      // 00:00:00 so that every date literal has both parts.
      if (date.size() == 10) date += L" 00:00:00";
      Text text;
      tabulo_ops::Assign(text, date);
      return sLit<Text>("'") + text + sLit<Text>("'");
    }
    default: {
      Text text;
      tabulo_ops::Assign(text, odbc::sVariantToString(v));
      return text;
    }
  }
}

// Copies table by table and row by row, one INSERT for each row. The target needs tables and
// columns of the same names beforehand, which CopyTableStructs can create. Rows already in the
// target stay, and without a transaction of the caller so do those inserted before a failure.
template <class DB, class Text>
void CopyValues(DB& target, DB& source) {
  using tabulo_ops::sLit;
  std::vector<Text> tables;
  source.GetTableNames(tables);
  for (const Text& table : tables) {
    CRecSet rs(source, sLit<Text>("SELECT * FROM ") + tabulo_copy::rCheckedName(table, "CopyTableValues"));
    if (rs.oEOF()) continue;
    const auto fields = static_cast<LONG>(rs.uGetNCols());
    // The table name was checked when the SELECT above was built; the column names are checked as
    // they are added.
    Text head = sLit<Text>("INSERT INTO ") + table + sLit<Text>(" (");
    for (LONG j = 0; j < fields; ++j) {
      Text name;
      if constexpr (std::is_same_v<Text, std::wstring>)
        name = rs.sGetNameW(j);
      else
        name = rs.sGetNameA(j);
      if (j) head += sLit<Text>(", ");
      head += sLit<Text>("[") + tabulo_copy::rCheckedName(name, "CopyTableValues") + sLit<Text>("]");
    }
    head += sLit<Text>(") VALUES (");
    while (!rs.oEOF()) {
      // The part up to "VALUES (" is the same for all rows of a table, so it is built once and
      // copied here.
      Text sql = head;
      for (LONG j = 0; j < fields; ++j) {
        if (j) sql += sLit<Text>(", ");
        sql += sCopiedValue<Text>(rs.pGetFieldPtr()->Item(j).Value());
      }
      rs.MoveNext();
      target.Execute(sql + sLit<Text>(")"));
    }
  }
}

// Works in two passes: first it collects the relationships from the Access system table
// MSysRelationships, then it drops each as a constraint of the table it belongs to.
template <class DB, class Text>
void DropRelationsOf(DB& db) {
  using tabulo_ops::sLit;
  CRecSet rs(db, sLit<Text>("SELECT szObject, szRelationship FROM MSysRelationships"));
  std::vector<std::pair<Text, Text>> relations;
  while (!rs.oEOF()) {
    Text object, relation;
    if constexpr (std::is_same_v<Text, std::wstring>) {
      object = rs.sGetValueW(0);
      relation = rs.sGetValueW(1);
    } else {
      object = rs.sGetValueA(0);
      relation = rs.sGetValueA(1);
    }
    // Relationships of the system tables stay. A name shorter than four characters compares as
    // unequal and is kept in the list.
    if (object.compare(0, 4, sLit<Text>("MSys")) != 0) relations.emplace_back(object, relation);
    rs.MoveNext();
  }
  rs.Close();  // the server driver leaks a statement run beside an open result set
  for (const auto& [object, relation] : relations)
    db.Execute(sLit<Text>("ALTER TABLE ") + tabulo_copy::rCheckedName(object, "DropRelations") +
               sLit<Text>(" DROP CONSTRAINT ") + tabulo_copy::rCheckedName(relation, "DropRelations"));
}

// Drops every table GetTableNames lists. Relationships should go first through DropRelations,
// since an engine may refuse to drop a table that another one refers to.
template <class DB, class Text>
void DropTablesOf(DB& db) {
  std::vector<Text> tables;
  db.GetTableNames(tables);
  for (const Text& table : tables)
    db.Execute(tabulo_ops::sLit<Text>("DROP TABLE ") + tabulo_copy::rCheckedName(table, "DropTables"));
}

}  // namespace

void CDBCoreW::CopyTableValues(CDBCoreW& source) { CopyValues<CDBCoreW, std::wstring>(*this, source); }
void CDBCoreA::CopyTableValues(CDBCoreA& source) { CopyValues<CDBCoreA, std::string>(*this, source); }
void CDBCoreW::DropRelations() { DropRelationsOf<CDBCoreW, std::wstring>(*this); }
void CDBCoreA::DropRelations() { DropRelationsOf<CDBCoreA, std::string>(*this); }
void CDBCoreW::DropTables() { DropTablesOf<CDBCoreW, std::wstring>(*this); }
void CDBCoreA::DropTables() { DropTablesOf<CDBCoreA, std::string>(*this); }
