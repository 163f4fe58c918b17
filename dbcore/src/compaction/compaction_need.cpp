#include "tabulo/compaction_need.h"

#include "fundel/convert.h"
#include "odbc/connection.h"
#include "odbc/error.h"
#include "odbc/recordset.h"
#include "odbc/variant.h"

namespace {
// The one integer a pragma answers.
long long llPragma(odbc::CConnection& connection, const wchar_t* pragma) {
  const std::shared_ptr<odbc::CRecordset> rows = connection.Execute(pragma, nullptr, 0);
  if (!rows || rows->IsEOF()) odbc::ThrowComError(E_FAIL, L"No answer to the page count");
  return odbc::iVariantToInt64(rows->Fields()->Item(0).Value());
}
}  // namespace

bool oReadDatabasePages(const std::string& path, SDatabasePages& pages) {
  pages = SDatabasePages{};
  auto connection = odbc::CConnection::Create();
  try {
    connection->Open(sToWString("DRIVER=libsqlite3odbc.so;Database=" + path + ";NoCreat=1;"), L"", L"");
    SDatabasePages read;
    read.llTotal = llPragma(*connection, L"PRAGMA page_count");
    read.llFree = llPragma(*connection, L"PRAGMA freelist_count");
    connection->Close();
    if (read.llTotal <= 0 || read.llFree < 0 || read.llFree > read.llTotal) return false;
    pages = read;
    return true;
  } catch (const _com_error&) {
    if (connection->State() == odbc::adStateOpen) connection->Close();
    return false;
  }
}

bool oWorthCompacting(const SDatabasePages& pages, unsigned percent) {
  if (percent == 0) return true;
  if (percent > 100) return false;
  return pages.llTotal > 0 && pages.llFree * 100 >= pages.llTotal * static_cast<long long>(percent);
}
