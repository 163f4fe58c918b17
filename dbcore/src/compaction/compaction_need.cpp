/*
 * Reads how many pages an SQLite file has and how many of them are free, then decides from that
 * share whether compacting pays. The read by path opens a connection of its own; the overload with
 * an open core first tries that core's connection and falls back to the read by path. Both zero
 * the caller's counts before reading, and a failed read leaves them at zero. oWorthCompacting
 * answers false for such counts unless the percentage is 0.
 */
#include "tabulo/compaction_need.h"

#include <filesystem>

#include "compaction_copy.h"
#include "fundel/convert.h"
#include "odbc/connection.h"
#include "odbc/error.h"
#include "odbc/recordset.h"
#include "odbc/variant.h"
#include "tabulo/db_core_aw.h"
#include "win/utf8.h"

namespace {
// The one integer a pragma answers.
long long llPragma(odbc::CConnection& connection, const wchar_t* pragma) {
  const std::shared_ptr<odbc::CRecordset> rows = connection.Execute(pragma, nullptr, 0);
  if (!rows || rows->IsEOF()) odbc::ThrowComError(E_FAIL, L"No answer to the page count");
  return odbc::iVariantToInt64(rows->Fields()->Item(0).Value());
}

// The pages as the connection sees them; false for counts that cannot be.
bool oReadPages(odbc::CConnection& connection, SDatabasePages& pages) {
  SDatabasePages read;
  read.llTotal = llPragma(connection, L"PRAGMA page_count");
  read.llFree = llPragma(connection, L"PRAGMA freelist_count");
  if (read.llTotal <= 0 || read.llFree < 0 || read.llFree > read.llTotal) return false;
  pages = read;
  return true;
}

// The connection's main database is the file at the path (a Latin-1 name).
bool oMainDatabaseIs(odbc::CConnection& connection, const std::string& path) {
  const std::shared_ptr<odbc::CRecordset> rows =
      connection.Execute(L"SELECT file FROM pragma_database_list WHERE name = 'main'", nullptr, 0);
  if (!rows || rows->IsEOF()) return false;
  const std::wstring file = odbc::sVariantToString(rows->Fields()->Item(0).Value());
  std::error_code ec;
  // Compares the files themselves, so a link or another spelling of the path still matches. With
  // ec a missing file gives false instead of an exception.
  return !file.empty() &&
         std::filesystem::equivalent(std::filesystem::path(file), std::filesystem::path(sLatin1ToUtf8(path)), ec);
}
}  // namespace

bool oReadDatabasePages(const std::string& path, SDatabasePages& pages) {
  pages = SDatabasePages{};
  auto connection = odbc::CConnection::Create();
  try {
    // NoCreat=1 keeps the driver from creating an empty database when the path names no file.
    connection->Open(L"DRIVER=libsqlite3odbc.so;Database=" + tabulo_compaction::sDriverPath(path) + L";NoCreat=1;", L"",
                     L"");
    const bool read = oReadPages(*connection, pages);
    connection->Close();
    return read;
  } catch (const _com_error&) {
    if (connection->State() == odbc::adStateOpen) connection->Close();
    return false;
  }
}

bool oReadDatabasePages(CDBCoreW& open, const std::string& path, SDatabasePages& pages) {
  const ConnectionPtr connection = open.pCGetConnection();
  // Inside a transaction the connection would count its own uncommitted pages, so that case uses
  // the read by path.
  if (connection && open.oIsConnOpen() && connection->eGetEngine() == odbc::eEngine::SQLite &&
      !open.oInTrancaction()) {
    pages = SDatabasePages{};
    try {
      if (oMainDatabaseIs(*connection, path)) return oReadPages(*connection, pages);
    } catch (const _com_error&) {
      // read on a connection of its own
    }
  }
  return oReadDatabasePages(path, pages);
}

bool oWorthCompacting(const SDatabasePages& pages, unsigned percent) {
  if (percent == 0) return true;
  if (percent > 100) return false;
  // Multiplying avoids the rounding of a division: at 25 percent, 250 free of 1000 gives 25000 >=
  // 25000 and passes, while 249 gives 24900 and does not.
  return pages.llTotal > 0 && pages.llFree * 100 >= pages.llTotal * static_cast<long long>(percent);
}
