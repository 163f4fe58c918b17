#include "odbc/command.h"

#include "handles.h"
#include "odbc/connection.h"
#include "odbc/recordset.h"
#include "params.h"

namespace odbc {

CParameter& CParameters::Item(LONG index) {
  if (index < 0 || index >= Count()) ThrowComError(adErrItemNotFound, L"Item cannot be found in the collection");
  return *mItems[static_cast<std::size_t>(index)];
}

std::shared_ptr<CCommand> CCommand::Create() { return std::shared_ptr<CCommand>(new CCommand()); }
CCommand::~CCommand() = default;

void CCommand::SetActiveConnection(std::shared_ptr<CConnection> connection) {
  if (connection != mpConnection) mpPrepared.reset();
  mpConnection = std::move(connection);
}

void CCommand::SetCommandText(const std::wstring& text) {
  if (text != msText) mpPrepared.reset();
  msText = text;
}

std::shared_ptr<CParameter> CCommand::CreateParameter(DataTypeEnum type, ParameterDirectionEnum direction,
                                                      ULONG size, const CVariant& value) {
  return std::make_shared<CParameter>(type, direction, size, value);
}

std::shared_ptr<CRecordset> CCommand::Execute(LONG* affected, LONG options) {
  if (!mpConnection) ThrowComError(E_POINTER, L"No active connection");
  std::vector<detail::SParam> params;
  params.reserve(mParameters.mItems.size());
  for (const auto& p : mParameters.mItems) params.push_back({p->Type(), p->Size(), &p->Value()});

  std::unique_ptr<detail::CStmt> once;
  detail::CStmt* stmt = nullptr;
  detail::SqlString text;
  SQLRETURN rc;
  if (mbPrepared) {
    if (mpPrepared && mpPrepared->h == SQL_NULL_HSTMT) mpPrepared.reset();  // connection was closed
    if (!mpPrepared) {
      auto fresh = std::make_unique<detail::CStmt>(mpConnection, static_cast<ULONG>(miTimeout));
      detail::SqlString sql = detail::sToSql(mpConnection->sAdapt(msText));
      fresh->Check(SQLPrepareW(fresh->h, sql.data(), static_cast<SQLINTEGER>(sql.size())));
      mpPrepared = std::move(fresh);
      mpBindings = std::make_unique<detail::SBindings>();
    }
    stmt = mpPrepared.get();
    rc = detail::ExecuteBound(*stmt, params, nullptr, mpBindings.get());
  } else {
    once = std::make_unique<detail::CStmt>(mpConnection, static_cast<ULONG>(miTimeout));
    stmt = once.get();
    text = detail::sToSql(mpConnection->sAdapt(msText));
    rc = detail::ExecuteBound(*stmt, params, &text);
  }
  if (affected) {
    SQLLEN rows = -1;
    if (rc == SQL_NO_DATA) rows = 0;
    else if (!detail::oOk(SQLRowCount(stmt->h, &rows))) rows = -1;
    *affected = static_cast<LONG>(rows);
  }
  SQLSMALLINT cols = 0;
  if (rc == SQL_NO_DATA || !detail::oOk(SQLNumResultCols(stmt->h, &cols)) || cols == 0) return nullptr;
  if (options & adExecuteNoRecords) {
    if (mbPrepared) SQLFreeStmt(stmt->h, SQL_CLOSE);
    return nullptr;
  }
  if (mbPrepared) {
    // The result keeps the statement; the next run prepares a new one.
    once = std::move(mpPrepared);
    mpBindings.reset();
  }
  auto rs = CRecordset::Create();
  rs->Attach(std::move(once));
  return rs;
}

}  // namespace odbc
