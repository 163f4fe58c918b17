// The queries of the deletion of publications, each on a connection of its
// own: the list of publications, the number of files of one, and the
// deletion of one from the database and the viewer.
#include <memory>

#include "database/database.h"
#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "odbc/command.h"
#include "odbc/connstr.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_bound.h"
#include "pubdb/pubdb_delete_steps.h"
#include "tabulo/rec_set.h"

namespace pressel_pubdb_queries {
// The connection of one query, disconnected and freed when it ends.
struct SOwnConnection {
  ~SOwnConnection() {
    if (mpDB) mpDB->Disconnect();
  }
  std::unique_ptr<CDBCoreW> mpDB;
};

// The error line of a failed query; no password of the connection.
void WriteQueryError(const wchar_t* where, const std::wstring& text, const SOwnConnection& connection) {
  const std::wstring secret =
      connection.mpDB ? sToWString(connection.mpDB->rSGetConnectionData().sPassword) : std::wstring();
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kFailureAt, std::wstring(where), odbc::sMaskSecrets(text, secret));
}

bool oOpen(SOwnConnection& connection, const std::wstring& accessPath, const std::wstring& db2Conn,
           const std::wstring& sqlConn) {
  connection.mpDB.reset(pCCreateDBCore(accessPath, db2Conn, sqlConn, 0, nullptr, nullptr));
  return connection.mpDB != nullptr;
}

// Runs the query with one bound parameter.
CRecSet RunBound(CDBCoreW& db, const std::wstring& sql, const odbc::CVariant& value, odbc::DataTypeEnum type,
                 ULONG size) {
  CommandPtr command = odbc::CCommand::Create();
  command->SetActiveConnection(db.pCGetConnection());
  command->SetCommandText(sql);
  command->Parameters().Append(command->CreateParameter(type, odbc::adParamInput, size, value));
  return CRecSet(command->Execute(nullptr, odbc::adCmdText));
}
}  // namespace pressel_pubdb_queries

bool CDBPublish::oPreDeleteAll(std::vector<SPubDeleteEntry>& list, const std::wstring& accessPath,
                               const std::wstring& db2Conn, const std::wstring& sqlConn) {
  using namespace pressel_pubdb_queries;
  const wchar_t* where = L"CDBPublish::oPreDeleteAll: ";
  SOwnConnection connection;
  try {
    if (!oOpen(connection, accessPath, db2Conn, sqlConn)) {
      WriteQueryError(where, L"no database connection", connection);
      return false;
    }
    CRecSet rs(*connection.mpDB, L"SELECT ID_Pub, PubInstPath FROM Pub WHERE ID_Pub > 1 ORDER BY PubInstPath");
    for (; !rs.oEOF(); rs.MoveNext()) list.push_back({rs.sGetValueW(0), rs.sGetValueW(1)});
    return true;
  } catch (const CVXExceptionW& e) {
    WriteQueryError(where, e.sGetMsg(eGetPubDllLanguage()), connection);
  } catch (const _com_error& e) {
    WriteQueryError(where, e.Description(), connection);
  }
  return false;
}

DWORD CDBPublish::uGetNFiles(const std::wstring& pubId, const std::wstring& instPath, const std::wstring& accessPath,
                             const std::wstring& db2Conn, const std::wstring& sqlConn) {
  using namespace pressel_pubdb_queries;
  constexpr DWORD kNone = 0xFFFFFFFFu;
  if (pubId.empty() && instPath.empty()) return kNone;
  // An id that is no number names no publication; it never reaches SQL.
  unsigned long long parsed = 0;
  for (wchar_t c : pubId) {
    if (c < L'0' || c > L'9') return kNone;
    parsed = parsed * 10 + static_cast<unsigned>(c - L'0');
    if (parsed > 0xFFFFFFFEull) return kNone;
  }
  const wchar_t* where = L"CDBPublish::uGetNFiles: ";
  SOwnConnection connection;
  DWORD result = 1000;
  try {
    if (!oOpen(connection, accessPath, db2Conn, sqlConn)) {
      WriteQueryError(where, L"no database connection", connection);
      return result;
    }
    CDBCoreW& db = *connection.mpDB;
    DWORD id = 0;
    bool found = !pubId.empty();
    if (found) {
      id = static_cast<DWORD>(parsed);
    } else {
      CRecSet rs = pressel_pubdb::PubDbRunBoundText(db, L"SELECT ID_Pub FROM Pub WHERE PubInstPath = ?", instPath);
      found = !rs.oEOF();
      if (found) id = rs.uGetValue(0);
    }
    if (!found) return kNone;
    CRecSet count = RunBound(db, L"SELECT count(*) FROM PubFile WHERE PubID = ?", odbc::CVariant::FromUI4(id),
                             odbc::adInteger, 4);
    result = count.uGetValue(0);
  } catch (const CVXExceptionW& e) {
    WriteQueryError(where, e.sGetMsg(eGetPubDllLanguage()), connection);
  } catch (const _com_error& e) {
    WriteQueryError(where, e.Description(), connection);
  }
  return result;
}

void CDBPublish::DeletePublication(CPubMainBase* run, const std::wstring& instPath, const std::wstring& pubId,
                                   const std::wstring& accessPath, const std::wstring& db2Conn,
                                   const std::wstring& sqlConn) {
  using namespace pressel_pubdb_queries;
  const wchar_t* where = L"CDBPublish::DeletePublication: ";
  SOwnConnection connection;
  // Rolls back what is not committed when the request or a statement fails.
  struct STransaction {
    ~STransaction() {
      if (pDB == nullptr || !pDB->oInTrancaction()) return;
      try {
        pDB->CloseTrans();
      } catch (...) {
        // The connection goes with its transaction right after.
      }
    }
    CDBCoreW* pDB = nullptr;
  } transaction;
  try {
    if (!oOpen(connection, accessPath, db2Conn, sqlConn)) {
      WriteQueryError(where, L"no database connection", connection);
      return;
    }
    const DWORD files = uAnnounceViewerDelete(run, instPath, pubId);
    if (files == 0xFFFFFFFFu) return;
    CDBCoreW& db = *connection.mpDB;
    DWORD id = 0;
    if (!pubId.empty()) {
      id = static_cast<DWORD>(std::stoul(sToString(pubId)));
    } else {
      CRecSet rs = pressel_pubdb::PubDbRunBoundText(db, L"SELECT ID_Pub FROM Pub WHERE PubInstPath = ?", instPath);
      if (rs.oEOF()) return;
      id = rs.uGetValue(0);
    }
    // The reserved publication and its fixed rows stay.
    if (id <= 1) return;
    const std::wstring text = sGetStrW(id);
    db.BeginTrans();
    transaction.pDB = &db;
    const bool progress = !(run && run->oIsEnvironKORLA());
    const std::wstring kind = pressel_pubdb_delete::sConnectionKindText(db.eGetDBType());
    for (const auto& [label, statement] : pressel_pubdb_delete::vDeleteStatements(L"PubID = " + text, false))
      pressel_pubdb_delete::DeleteCascade(label, progress, kind, db, statement);
    db.Execute(L"DELETE FROM ExternalRef WHERE PubID = " + text);
    db.Execute(L"DELETE FROM PubVersion WHERE PubID = " + text);
    db.Execute(L"DELETE FROM Pub WHERE ID_Pub = " + text);
    SendViewerDelete(run, instPath, text, files);
    db.Commit();
  } catch (const CVXExceptionW& e) {
    WriteQueryError(where, e.sGetMsg(eGetPubDllLanguage()), connection);
  } catch (const _com_error& e) {
    WriteQueryError(where, e.Description(), connection);
  }
}
