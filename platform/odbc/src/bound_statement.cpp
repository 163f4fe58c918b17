#include "odbc/bound_statement.h"

#include "handles.h"
#include "odbc/connection.h"

namespace odbc {

struct CBoundStatement::SParam {
  SQLSMALLINT ctype = SQL_C_WCHAR;
  SQLLEN ind = SQL_NULL_DATA;
  SQLBIGINT integer = 0;
  double real = 0;
  detail::SqlString text;
  // The binding made last: the C type and the buffer it points to.
  bool bound = false;
  SQLSMALLINT boundType = 0;
  const void* boundBuffer = nullptr;
  SQLULEN boundSize = 0;
};

CBoundStatement::CBoundStatement(const std::shared_ptr<CConnection>& connection, const std::wstring& sql,
                                 std::size_t params)
    : mpStmt(std::make_unique<detail::CStmt>(connection, static_cast<ULONG>(connection->GetCommandTimeout()))),
      mvParams(params) {
  detail::SqlString text = detail::sToSql(connection->sAdapt(sql));
  mpStmt->Check(SQLPrepareW(mpStmt->h, text.data(), static_cast<SQLINTEGER>(text.size())));
}

CBoundStatement::~CBoundStatement() = default;

void CBoundStatement::SetInt(std::size_t index, std::int64_t value) {
  SParam& p = mvParams.at(index);
  p.ctype = SQL_C_SBIGINT;
  p.integer = value;
  p.ind = 0;
}

void CBoundStatement::SetDouble(std::size_t index, double value) {
  SParam& p = mvParams.at(index);
  p.ctype = SQL_C_DOUBLE;
  p.real = value;
  p.ind = 0;
}

void CBoundStatement::SetText(std::size_t index, const std::wstring& text) {
  SParam& p = mvParams.at(index);
  p.ctype = SQL_C_WCHAR;
  p.text.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) p.text[i] = static_cast<SQLWCHAR>(text[i]);
  p.ind = static_cast<SQLLEN>(text.size() * sizeof(SQLWCHAR));
}

void CBoundStatement::SetNull(std::size_t index) {
  SParam& p = mvParams.at(index);
  p.ctype = SQL_C_WCHAR;
  p.ind = SQL_NULL_DATA;
}

void CBoundStatement::Execute() {
  if (!oValid()) ThrowComError(adErrObjectClosed, L"The connection is closed");
  for (std::size_t i = 0; i < mvParams.size(); ++i) {
    SParam& p = mvParams[i];
    SQLSMALLINT sqltype = SQL_WVARCHAR;
    SQLPOINTER buffer = p.text.data();
    SQLULEN size = p.text.capacity() ? p.text.capacity() : 1;
    SQLLEN length = static_cast<SQLLEN>(size * sizeof(SQLWCHAR));
    if (p.ctype == SQL_C_SBIGINT) {
      sqltype = SQL_BIGINT;
      buffer = &p.integer;
      size = 19;
      length = 0;
    } else if (p.ctype == SQL_C_DOUBLE) {
      sqltype = SQL_DOUBLE;
      buffer = &p.real;
      size = 15;
      length = 0;
    }
    if (p.bound && p.boundType == p.ctype && p.boundBuffer == buffer && p.boundSize == size) continue;
    mpStmt->Check(SQLBindParameter(mpStmt->h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, p.ctype, sqltype,
                                   size, 0, buffer, length, &p.ind));
    p.bound = true;
    p.boundType = p.ctype;
    p.boundBuffer = buffer;
    p.boundSize = size;
  }
  const SQLRETURN rc = SQLExecute(mpStmt->h);
  if (rc != SQL_NO_DATA) mpStmt->Check(rc);
}

bool CBoundStatement::oValid() const { return mpStmt && mpStmt->h != SQL_NULL_HSTMT; }

}  // namespace odbc
