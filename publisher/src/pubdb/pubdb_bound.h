// Queries of the publication database with their values bound.
#pragma once

#include <string>

#include "odbc/command.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/rec_set.h"

namespace pressel_pubdb {
// Runs the query with one wide text bound to its "?".
inline CRecSet PubDbRunBoundText(CDBCoreW& db, const std::wstring& sql, const std::wstring& value) {
  CommandPtr command = odbc::CCommand::Create();
  command->SetActiveConnection(db.pCGetConnection());
  command->SetCommandText(sql);
  command->Parameters().Append(command->CreateParameter(odbc::adVarWChar, odbc::adParamInput,
                                                        static_cast<ULONG>(value.empty() ? 1 : value.size()),
                                                        odbc::CVariant::FromString(value)));
  return CRecSet(command->Execute(nullptr, odbc::adCmdText));
}
}  // namespace pressel_pubdb
