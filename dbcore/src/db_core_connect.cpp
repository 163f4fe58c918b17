// The connection of CDBCoreBase: creating its objects, opening, closing,
// transactions and time-outs.
#include <chrono>
#include <cstdio>
#include <thread>

#include "connect_analysis.h"
#include "message_ids.h"
#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "tabulo/connection_ahead.h"
#include "tabulo/db_core.h"

// Copies the login data but no connection, so the new object opens one of its own when it
// connects.
CDBCoreBase::CDBCoreBase(const CDBCoreBase& other) : CDBCoreBaseBase(other), mSConnectionData(other.mSConnectionData) {}

// Unlike the copy constructor, this shares the other object's connection, recordset and command
// and takes over its transaction level. A Disconnect on either object then closes the connection
// for both.
CDBCoreBase& CDBCoreBase::operator=(const CDBCoreBase& other) {
  if (this == &other) return *this;
  CDBCoreBaseBase::operator=(other);
  mSConnectionData = other.mSConnectionData;
  mpCConnection = other.mpCConnection;
  mpCRecordset = other.mpCRecordset;
  mpCCommand = other.mpCCommand;
  miTransLevel = other.miTransLevel;
  mpNextKeyTable = other.mpNextKeyTable;
  return *this;
}

CDBCoreBase::~CDBCoreBase() { CDBCoreBase::Disconnect(); }

// The ThrowAlways overloads are calls that cannot come back: the throw after ThrowException closes
// the path, so callers need no code for a return.
void CDBCoreBase::ThrowAlways(DWORD id) {
  ThrowException(id);
  throw odbc::CComError(E_FAIL);  // ThrowException always throws
}
void CDBCoreBase::ThrowAlways(DWORD id, const char* text) {
  ThrowException(id, text);
  throw odbc::CComError(E_FAIL);
}
void CDBCoreBase::ThrowAlways(DWORD id, const _com_error& error) {
  ThrowException(id, error);
  throw error;
}

bool CDBCoreBase::oIsConnOpen() const { return mpCConnection && mpCConnection->State() == odbc::adStateOpen; }

// Creates the connection, recordset and command objects without opening anything. If no connection
// object comes back, it tries once more after a millisecond.
void CDBCoreBase::Init() {
  bool failed = false;
  try {
    mpCConnection.reset();
    mpCConnection = odbc::CConnection::Create();
    if (!mpCConnection) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::fputs("CDBCoreBase::Init Sleep(1)\n", stdout);
      mpCConnection = odbc::CConnection::Create();
    }
    mpCRecordset = odbc::CRecordset::Create();
    mpCCommand = odbc::CCommand::Create();
  } catch (const _com_error& e) {
    ThrowAlways(tabulo_msg::kErrorUsingCOMInterface, e);
  } catch (...) {
    // Only noted here, so that the checks below can first name the object that is missing; the
    // general error is left for when both exist.
    failed = true;
  }
  if (!mpCConnection) ThrowAlways(tabulo_msg::kErrorUsingCOMInterface, "CDBCoreBase::Init, mpCConnection == NULL");
  if (!mpCCommand) ThrowAlways(tabulo_msg::kErrorUsingCOMInterface, "CDBCoreBase::Init, mpCCommand == NULL");
  if (failed) ThrowAlways(tabulo_msg::kErrorUsingCOMInterface, "CDBCoreBase::Init, general error");
}

// Stores the login data and opens with it; null arguments count as empty texts. A call with the
// data of the connection already open returns without doing anything, the connection string being
// compared without regard to case, user and password exactly.
void CDBCoreBase::Connect(const char* connection, const char* user, const char* password) {
  if (!mpCConnection) Init();
  std::string conn = connection ? connection : "", uid = user ? user : "", pwd = password ? password : "";
  // Other credentials on the same connection string get a connection of their own.
  if (oCompEqualNoCase(conn, mSConnectionData.sConnection) && uid == mSConnectionData.sUserID &&
      pwd == mSConnectionData.sPassword && oIsConnOpen())
    return;
  // The parameterless Connect returns at once on an open connection, so the old one has to be
  // closed before the new data can take effect.
  if (oIsConnOpen()) mpCConnection->Close();
  // Stored before the opening, so after a failure a later Connect() tries again with the same
  // data.
  mSConnectionData = {conn, uid, pwd};
  std::string upper = sToUpper(conn);
  if (upper.find("SERVER=.") != std::string::npos) {
    std::fputs(
        "WARNING: Your Connection String has the Pattern 'Server=.'\n"
        "         You should use 'Server=localhost\\instance' instead (due to ADO driver incapabilities).\n"
        "         This can solve problems when using the 'Shared Memory' Protocol!\n",
        stdout);
  } else if (upper.find("SERVER=LOCALHOST;") != std::string::npos) {
    std::fputs(
        "WARNING: Your Connection String has the Pattern 'Server=localhost;' (using the default db instance)\n"
        "         It's recommended to remove 'Server=localhost;' from your connection string (due to ADO driver "
        "incapabilities).\n"
        "         This can solve connection problems!\n",
        stdout);
  }
  Connect();
}

void CDBCoreBase::Connect() {
  if (!mpCConnection) Init();
  if (oIsConnOpen()) return;
  // This may wait for an opening still running on the other thread. A null answer, for no matching
  // offer or a failed opening, leads to the normal Open below.
  if (ConnectionPtr ahead = pTakeConnectionAhead(mSConnectionData)) {
    // The time-outs set on this core's connection stay this core's.
    ahead->SetConnectionTimeout(mpCConnection->GetConnectionTimeout());
    ahead->SetCommandTimeout(mpCConnection->GetCommandTimeout());
    // Replaced only after both time-outs have been read from the old object.
    mpCConnection = std::move(ahead);
    return;
  }
  try {
    mpCConnection->Open(sToWString(mSConnectionData.sConnection), sToWString(mSConnectionData.sUserID),
                        sToWString(mSConnectionData.sPassword));
  } catch (const _com_error& e) {
    const std::string& conn = mSConnectionData.sConnection;
    bool sqlServer = oIsSqlServerConnection(conn);
    // The most specific cause is tested first, and the registry is read only for SQL Server
    // strings. What is thrown here leaves the function: the catch (...) below belongs to the same
    // try and does not see it.
    if (oIsAccessDriverMissing(conn)) ThrowAlways(tabulo_msg::kDatabaseDriverMSAccessNot);
    if (sqlServer && eProbeLoginMode(conn) == eLoginMode::WindowsOnly) ThrowAlways(tabulo_msg::kSQLServerDoesNotAllowAuthentication, e);
    ThrowAlways(tabulo_msg::kErrorUsingCOMInterface, e);
  } catch (...) {
    ThrowAlways(tabulo_msg::kDatabaseErrorConnectionCouldNot);
  }
}

// Closes and releases the objects, the recordset and command before the connection they work on.
// An open transaction is rolled back, not committed. A later Connect builds new objects through
// Init, so time-outs set before are gone.
void CDBCoreBase::Disconnect() {
  try {
    if (mpCRecordset) {
      if (mpCRecordset->State() == odbc::adStateOpen) mpCRecordset->Close();
    }
  } catch (...) {
    // The recordset goes with the connection below; a failed close loses nothing.
  }
  mpCRecordset.reset();
  mpCCommand.reset();
  if (mpCConnection) {
    try {
      if (mpCConnection->State() == odbc::adStateOpen) {
        if (miTransLevel != 0) mpCConnection->RollbackTrans();
        mpCConnection->Close();
      }
    } catch (...) {
      // Reached when the rollback or the close threw; the connection is still to be closed before
      // it is released.
      mpCConnection->Close();
    }
    mpCConnection.reset();
  }
}

// Closes like Disconnect but keeps the connection and command objects, so Connect can reopen with
// the time-outs still set.
void CDBCoreBase::CloseConnect() {
  try {
    if (mpCRecordset && mpCRecordset->State() == odbc::adStateOpen) mpCRecordset->Close();
  } catch (...) {
    // The recordset goes with the connection below; a failed close loses nothing.
  }
  if (mpCConnection && mpCConnection->State() == odbc::adStateOpen) {
    try {
      if (miTransLevel != 0) mpCConnection->RollbackTrans();
    } catch (...) {
      // The connection's close below ends the transaction as well.
    }
    mpCConnection->Close();
  }
}

// Forgets the login data and releases its memory. A connection already open goes on working, but a
// later parameterless Connect would have empty texts to open with.
void CDBCoreBase::CleanUp() {
  std::string().swap(mSConnectionData.sConnection);
  std::string().swap(mSConnectionData.sPassword);
  std::string().swap(mSConnectionData.sUserID);
}

void CDBCoreBase::BeginTrans() {
  if (!oIsConnOpen()) Connect();
  // BeginTrans answers the nesting level, 1 for the outermost transaction; any level other than 0
  // makes Disconnect and CloseConnect roll back.
  miTransLevel = mpCConnection->BeginTrans();
}

void CDBCoreBase::Commit() {
  if (!mpCConnection) odbc::ThrowComError(E_POINTER, L"No connection");
  mpCConnection->CommitTrans();
  // Lowered only after the commit went through; if CommitTrans throws, the level stays and
  // CloseTrans still rolls back.
  --miTransLevel;
}

void CDBCoreBase::Rollback() {
  if (!mpCConnection) odbc::ThrowComError(E_POINTER, L"No connection");
  mpCConnection->RollbackTrans();
  --miTransLevel;
}

// Does nothing at level 0, so it can follow a Commit of a single transaction: BeginTrans gives 1,
// Commit brings it to 0.
void CDBCoreBase::CloseTrans() {
  if (miTransLevel != 0) Rollback();
}

// Init creates a closed connection object when there is none, so a time-out can be set before
// Connect and is in place when the connection opens.
void CDBCoreBase::SetCommandTimeout(DWORD seconds) {
  if (!mpCConnection) Init();
  mpCConnection->SetCommandTimeout(static_cast<LONG>(seconds));
}

void CDBCoreBase::SetConnectionTimeout(DWORD seconds) {
  if (!mpCConnection) Init();
  mpCConnection->SetConnectionTimeout(static_cast<LONG>(seconds));
}

DWORD CDBCoreBase::uGetConnectionTimeout() {
  if (!mpCConnection) Init();
  return static_cast<DWORD>(mpCConnection->GetConnectionTimeout());
}
