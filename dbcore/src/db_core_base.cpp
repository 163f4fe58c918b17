// The base of every database object, and the process-wide statement recording.
#include <mutex>

#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "odbc/connstr.h"
#include "tabulo/db_core.h"

// The recording is shared by all connections of the process: the flags are atomic, and the text is
// changed only under rRecordLock.
std::atomic<bool> CDBCoreBaseBase::goDBCoreExecute{false};
std::atomic<bool> CDBCoreBaseBase::goDBCoreExecuteDetail{false};
std::wstring CDBCoreBaseBase::gsDBCoreExecuteDetail;

namespace {
// A static inside the function is built on first use, so the lock exists even for a database
// object created or destroyed during static initialization.
std::mutex& rRecordLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

// The copy takes over the two settings but starts without a database type.
CDBCoreBaseBase::CDBCoreBaseBase(const CDBCoreBaseBase& other)
    : meDBType(eDBTypeNone), muMultiInsertLen(other.muMultiInsertLen), moNForVarchar(other.moNForVarchar) {}

// The end of any database object empties the recorded statement, whichever object recorded it. The
// swap also gives back the memory, which clear would keep.
CDBCoreBaseBase::~CDBCoreBaseBase() {
  std::lock_guard<std::mutex> lock(rRecordLock());
  std::wstring().swap(gsDBCoreExecuteDetail);
}

// The defaults down to uGetNextPrimKey touch no database: the iExecute pair answers -1,
// pCPrepareRow answers null for "no prepared row", and uGetNextPrimKey hands back the minimum.
void CDBCoreBaseBase::OpenTable(const std::wstring&, const std::wstring&) {}
void CDBCoreBaseBase::OpenTable(const std::string&, const std::string&) {}
int CDBCoreBaseBase::iExecute(const std::wstring&) { return -1; }
std::unique_ptr<odbc::CBoundStatement> CDBCoreBaseBase::pCPrepareRow(const std::wstring&,
                                                                      const std::vector<std::wstring>&) {
  return nullptr;
}
void CDBCoreBaseBase::RunPreparedRow(odbc::CBoundStatement& statement) { statement.Execute(); }
int CDBCoreBaseBase::iExecute(const std::string&) { return -1; }
void CDBCoreBaseBase::Execute(const std::wstring&, const std::wstring&) {}
void CDBCoreBaseBase::Execute(const std::string&, const std::string&) {}
void CDBCoreBaseBase::Execute(const std::wstring&) {}
void CDBCoreBaseBase::Execute(const std::string&) {}
DWORD CDBCoreBaseBase::uGetNextPrimKey(const std::string&, const std::string&, DWORD minimum) { return minimum; }

// With moNForVarchar set, the quoted text gets the N prefix of a national character literal, as in
// N'abc'.
std::string CDBCoreBaseBase::sQuot(const std::string& text) const {
  return (moNForVarchar ? "N" : "") + sQuotStrNoN(text);
}

std::wstring CDBCoreBaseBase::sQuot(const std::wstring& text) const {
  return (moNForVarchar ? L"N" : L"") + sQuotStrNoN(text);
}

std::string CDBCoreBaseBase::sClobAsVarchar(const std::string& expression) const {
  return sToString(sClobAsVarchar(sToWString(expression)));
}

std::wstring CDBCoreBaseBase::sClobAsVarchar(const std::wstring& expression) const {
  if (meDBType == eDBTypeDB2) return L"CAST(" + expression + L" AS VARCHAR (2000))";
  if (meDBType == eDBTypeSQLServer) return L"CAST(" + expression + L" AS NVARCHAR (2000))";
  return expression;
}

void CDBCoreBaseBase::BeginExecuteRecord(const std::wstring* wideSql) {
  goDBCoreExecute = true;
  if (wideSql && goDBCoreExecuteDetail) {
    // Masking happens before the lock is taken, so the lock covers just the swap.
    std::wstring masked = odbc::sMaskSecrets(*wideSql);
    std::lock_guard<std::mutex> lock(rRecordLock());
    gsDBCoreExecuteDetail.swap(masked);
  }
}

// The argument has to match the BeginExecuteRecord call: true when a statement was passed, false
// when it was null.
void CDBCoreBaseBase::EndExecuteRecord(bool wide) {
  goDBCoreExecute = false;
  if (wide && goDBCoreExecuteDetail) {
    std::lock_guard<std::mutex> lock(rRecordLock());
    gsDBCoreExecuteDetail.clear();
  }
}
