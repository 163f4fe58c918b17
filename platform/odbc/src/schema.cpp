// Schema listings of a connection, with the column names and type codes of
// the data-access interface.
#include "columns.h"
#include "handles.h"
#include "odbc/connection.h"
#include "odbc/recordset.h"

namespace odbc {
namespace {

// Pointer and length of an optional restriction for the catalogue functions.
struct SArg {
  // Owned here because p() hands out a pointer into it; the SArg has to outlive the catalogue
  // call.
  detail::SqlString text;
  bool given = false;
  // To the catalogue functions a null pointer means "no restriction", whereas an empty string is a
  // restriction of its own.
  SQLWCHAR* p() { return given ? text.data() : nullptr; }
  SQLSMALLINT n() const { return given ? static_cast<SQLSMALLINT>(text.size()) : 0; }
};

// A missing list, a list that is too short, an unset entry and an empty string all give an
// argument that does not restrict.
SArg Arg(const std::vector<std::optional<std::wstring>>* r, std::size_t i) {
  SArg a;
  if (r && i < r->size() && (*r)[i] && !(*r)[i]->empty()) {
    a.text = detail::sToSql(*(*r)[i]);
    a.given = true;
  }
  return a;
}

bool oIsTextType(DataTypeEnum t) {
  return t == adChar || t == adWChar || t == adVarChar || t == adVarWChar || t == adLongVarChar ||
         t == adLongVarWChar;
}

bool oIsNumberType(DataTypeEnum t) {
  return t == adSmallInt || t == adInteger || t == adBigInt || t == adTinyInt || t == adUnsignedTinyInt ||
         t == adSingle || t == adDouble || t == adDecimal || t == adNumeric;
}

}  // namespace

// Runs the ODBC catalogue function, reads its result through a forward recordset and rebuilds each
// row in the interface's column layout. The returned recordset holds its rows in memory and does
// not depend on the catalogue statement.
std::shared_ptr<CRecordset> CConnection::OpenSchema(SchemaEnum kind,
                                                    const std::vector<std::optional<std::wstring>>* restrictions) {
  if (!mbOpen) ThrowComError(adErrObjectClosed, L"Operation is not allowed when the object is closed");
  if (kind != adSchemaTables && kind != adSchemaColumns)
    ThrowComError(DB_E_NOTSUPPORTED, L"Schema kind not supported");
  auto stmt = std::make_unique<detail::CStmt>(shared_from_this(), 0);
  SArg a0 = Arg(restrictions, 0), a1 = Arg(restrictions, 1), a2 = Arg(restrictions, 2), a3 = Arg(restrictions, 3);
  if (kind == adSchemaTables)
    stmt->Check(SQLTablesW(stmt->h, a0.p(), a0.n(), a1.p(), a1.n(), a2.p(), a2.n(), a3.p(), a3.n()));
  else
    stmt->Check(SQLColumnsW(stmt->h, a0.p(), a0.n(), a1.p(), a1.n(), a2.p(), a2.n(), a3.p(), a3.n()));
  auto source = CRecordset::Create();
  source->Attach(std::move(stmt));
  auto fields = source->Fields();

  std::vector<std::wstring> names;
  std::vector<DataTypeEnum> types;
  std::vector<int> from;  // ODBC result column of each output column
  if (kind == adSchemaTables) {
    names = {L"TABLE_CATALOG", L"TABLE_SCHEMA", L"TABLE_NAME", L"TABLE_TYPE"};
    types = {adVarWChar, adVarWChar, adVarWChar, adVarWChar};
    from = {0, 1, 2, 3};
  } else {
    names = {L"TABLE_CATALOG", L"TABLE_SCHEMA", L"TABLE_NAME", L"COLUMN_NAME", L"ORDINAL_POSITION",
             L"IS_NULLABLE", L"DATA_TYPE", L"CHARACTER_MAXIMUM_LENGTH", L"NUMERIC_PRECISION"};
    types = {adVarWChar, adVarWChar, adVarWChar, adVarWChar, adInteger,
             adBoolean,  adUnsignedTinyInt, adInteger, adInteger};
    // Zero-based positions in the SQLColumns result: 16 is the ordinal position, 10 the
    // nullability, 4 the data type. Column 6, the column size, appears twice because ODBC reports
    // text length and numeric precision in the same place.
    from = {0, 1, 2, 3, 16, 10, 4, 6, 6};
  }
  std::vector<std::vector<CVariant>> rows;
  while (!source->IsEOF()) {
    std::vector<CVariant> row;
    DataTypeEnum type = adEmpty;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A driver may return fewer columns than expected; those it lacks are listed as null.
      if (from[i] >= fields->Count()) {
        row.push_back(CVariant::Null());
        continue;
      }
      const CVariant& v = fields->Item(from[i]).Value();
      if (names[i] == L"DATA_TYPE") {
        // The length and precision branches depend on this type, so DATA_TYPE has to stand before
        // them in the list of names.
        type = detail::eSchemaType(static_cast<SQLSMALLINT>(iVariantToInt64(v)), meEngine);
        CVariant t;
        t.vt = VT_I2;
        t.llVal = type;
        row.push_back(t);
      } else if (names[i] == L"IS_NULLABLE") {
        // ODBC reports 0 for "no nulls", 1 for "nullable" and 2 for "unknown", so an unknown
        // column counts as nullable.
        row.push_back(CVariant::FromBool(!v.oIsNull() && iVariantToInt64(v) != 0));
      } else if (names[i] == L"CHARACTER_MAXIMUM_LENGTH") {
        // The shared size is a length for text types only: VARCHAR(50) gives 50 here, an integer
        // column gives null.
        row.push_back(oIsTextType(type) ? v : CVariant::Null());
      } else if (names[i] == L"NUMERIC_PRECISION") {
        // A 4-byte integer has ten digits whatever the driver reports.
        row.push_back(type == adInteger ? CVariant::FromI4(10) : oIsNumberType(type) ? v : CVariant::Null());
      } else {
        row.push_back(v);
      }
    }
    rows.push_back(std::move(row));
    source->MoveNext();
  }
  auto result = CRecordset::Create();
  result->AttachRows(std::move(names), std::move(types), std::move(rows));
  return result;
}

}  // namespace odbc
