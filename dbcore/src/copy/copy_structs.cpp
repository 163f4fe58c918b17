// Copying the table structures of a source database into this one.
#include <functional>

#include "fundel/message_ids.h"
#include "copy_names.h"

namespace {

// Being noreturn, it lets the switch below end a case without a return; this holds as long as
// ThrowOfWidth always throws.
template <class Text>
[[noreturn]] void ThrowStructs(const char* what, const Text& detail) {
  tabulo_ops::ThrowOfWidth(fundel_msg::kCopyTableStructsFailure, tabulo_ops::sLit<Text>(what) + detail);
}

// The column type for a CREATE TABLE from one row of the column listing.
template <class Text>
Text sCopiedColumnType(odbc::CFields& f, const Text& column) {
  using tabulo_ops::sLit;
  const LONGLONG dataType = odbc::iVariantToInt64(f.Item(L"DATA_TYPE").Value());
  const auto length = static_cast<LONGLONG>(odbc::dVariantToDouble(f.Item(L"CHARACTER_MAXIMUM_LENGTH").Value()));
  const LONGLONG precision = odbc::iVariantToInt64(f.Item(L"NUMERIC_PRECISION").Value());
  // Just three source types are carried over; any other stops the copy rather than being mapped to
  // something close.
  switch (dataType) {
    case odbc::adInteger:
      // Ten decimal digits is the precision of a 32-bit integer, the range INT is expected to
      // hold.
      if (precision != 10) ThrowStructs("Invalid integer precision for ", column);
      return sLit<Text>(" INT");
    case odbc::adBoolean: return sLit<Text>(" BIT");
    case odbc::adWChar:
      if (length == 0) ThrowStructs("No column length for ", column);
      // A length of 50 gives " VARCHAR(50)"; the leading space parts the type from the column's
      // closing bracket.
      return sLit<Text>(" VARCHAR(") + sLit<Text>(std::to_string(length).c_str()) + sLit<Text>(")");
    default: ThrowStructs("Unknown column type: ", sLit<Text>(std::to_string(dataType).c_str()));
  }
}

// Builds one CREATE TABLE per source table from its column listing, with names and types alone:
// keys, defaults and NULL rules are not carried over. No transaction is opened here, so tables
// created before a failure stay unless the caller has one open.
template <class DB, class Text>
void CopyStructs(DB& target, DB& source, const std::function<RecordsetPtr(const Text&)>& columnsOf) {
  using tabulo_ops::sLit;
  std::vector<Text> tables;
  source.GetTableNames(tables);
  for (const Text& table : tables) {
    Text sql = sLit<Text>("CREATE TABLE ") + tabulo_copy::rCheckedName(table, "CopyTableStructs") + sLit<Text>("(");
    bool first = true;
    tabulo_ops::ForEachSchemaRow(columnsOf(table), [&](odbc::CFields& f) {
      Text column;
      tabulo_ops::Assign(column, odbc::sVariantToString(f.Item(L"COLUMN_NAME").Value()));
      Text type = sCopiedColumnType(f, column);
      if (!first) sql += sLit<Text>(", ");
      first = false;
      sql += sLit<Text>("[") + tabulo_copy::rCheckedName(column, "CopyTableStructs") + sLit<Text>("]") + type;
    });
    // Runs once the listing has been walked to its end, so a column that is refused leaves its
    // table uncreated.
    target.Execute(sql + sLit<Text>(")"));
  }
}

}  // namespace

void CDBCoreW::CopyTableStructs(CDBCoreW& source) {
  // The template arguments are spelled out because a lambda cannot be deduced as a std::function.
  CopyStructs<CDBCoreW, std::wstring>(*this, source, [&](const std::wstring& table) {
    // The restrictions are catalog, schema and table, in that order; a null one does not narrow
    // the listing.
    const wchar_t* restrictions[3] = {nullptr, nullptr, table.c_str()};
    return source.OpenSchema(odbc::adSchemaColumns, restrictions, 3);
  });
}

void CDBCoreA::CopyTableStructs(CDBCoreA& source) {
  CopyStructs<CDBCoreA, std::string>(*this, source, [&](const std::string& table) {
    const char* restrictions[3] = {nullptr, nullptr, table.c_str()};
    return source.OpenSchema(odbc::adSchemaColumns, restrictions, 3);
  });
}
