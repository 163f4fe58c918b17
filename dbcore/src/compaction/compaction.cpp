// File-database compaction and the numeric-conventions guard.
#include "tabulo/compaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "odbc/connection.h"
#include "odbc/error.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/rec_set.h"
#include "compaction_copy.h"
#include "win/utf8.h"

namespace {

std::filesystem::path CompactionSysPath(const std::string& latin1) {
  return std::filesystem::path(sLatin1ToUtf8(latin1));
}

// No file, folder or other entry of that name exists.
bool oNameFree(const std::string& path) {
  std::error_code ec;
  return !std::filesystem::exists(std::filesystem::symlink_status(CompactionSysPath(path), ec));
}

// The file's data reach the disk before the call returns.
bool oFlushed(const std::string& path) {
  const int fd = ::open(CompactionSysPath(path).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fdatasync(fd) == 0;
  return ::close(fd) == 0 && flushed;
}

}  // namespace

namespace tabulo_compaction {
std::wstring sDriverPath(const std::string& latin1) { return sToWString(sLatin1ToUtf8(latin1)); }

std::string sFreeCopyName(const std::string& path) {
  std::string temp = path;
  do {
    temp = (temp.size() >= 4 ? temp.substr(0, temp.size() - 4) : temp) + "_.mdb";
  } while (!oNameFree(temp));
  return temp;
}

void ReplaceWithCopy(const std::string& path, const std::string& temp, const std::function<void()>& write) {
  bool written = false;
  try {
    write();
    written = true;
    if (!oFlushed(temp))
      odbc::ThrowComError(E_FAIL, L"The compacted copy of " + sToWString(path) + L" cannot be written");
    std::error_code ec;
    std::filesystem::rename(CompactionSysPath(temp), CompactionSysPath(path), ec);
    if (ec) odbc::ThrowComError(E_FAIL, L"The compacted database cannot replace " + sToWString(path));
  } catch (...) {
    RemoveCopy(temp, written);
    throw;
  }
}

void RemoveCopy(const std::string& temp, bool written) {
  std::error_code ec;
  if (written || std::filesystem::is_regular_file(CompactionSysPath(temp), ec))
    std::filesystem::remove(CompactionSysPath(temp), ec);
}
}  // namespace tabulo_compaction

namespace {
// Writes the compacted copy of the file at the path with the given writer,
// flushes it and renames it over the file; on a failure the copy goes.
void CompactWith(const std::string& path, const std::function<void(const std::string& temp)>& write) {
  const std::string temp = tabulo_compaction::sFreeCopyName(path);
  tabulo_compaction::ReplaceWithCopy(path, temp, [&] { write(temp); });
}

// The copy is written without a journal flush and without flushes of its
// pages (a copy cut short is never used); CompactWith flushes it once as a
// whole before it replaces the file. The connection writes nothing to the
// file itself.
void WriteCopy(odbc::CConnection& connection, const std::string& temp) {
  connection.Execute(L"PRAGMA synchronous = OFF", nullptr, odbc::adExecuteNoRecords);
  connection.Execute(L"VACUUM INTO " + sQuotStrNoN(tabulo_compaction::sDriverPath(temp)), nullptr,
                     odbc::adExecuteNoRecords);
}

// The connection is open on the SQLite file at the path, outside a transaction.
bool oOpenOnFile(CDBCoreW& db, const std::string& path) {
  const ConnectionPtr connection = db.pCGetConnection();
  if (!connection || connection->State() != odbc::adStateOpen || connection->eGetEngine() != odbc::eEngine::SQLite ||
      db.oInTrancaction())
    return false;
  try {
    for (CRecSet rs(db, L"PRAGMA database_list"); !rs.oEOF(); rs.MoveNext()) {
      if (rs.sGetValueW(1) != L"main") continue;
      std::error_code ec;
      return std::filesystem::equivalent(std::filesystem::path(rs.sGetValueW(2)), CompactionSysPath(path), ec);
    }
  } catch (const _com_error&) {
    // no listing: the file gets a connection of its own
  }
  return false;
}

}  // namespace

void RemoveLeftCompactionCopies(const std::string& path) {
  if (path.size() < 4) return;
  const std::filesystem::path file = CompactionSysPath(path);
  const std::string stem = file.filename().string().substr(0, file.filename().string().size() - 4);
  std::error_code ec;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < stem.size() + 5 || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - 4, 4, ".mdb") != 0)
      continue;
    const std::string middle = name.substr(stem.size(), name.size() - stem.size() - 4);
    std::error_code type;
    if (middle.find_first_not_of('_') == std::string::npos && entry.is_regular_file(type) && !entry.is_symlink(type))
      std::filesystem::remove(entry.path(), type);
  }
}

void CompactDatabase(const std::string& path) {
  CompactWith(path, [&path](const std::string& temp) {
    auto connection = odbc::CConnection::Create();
    connection->Open(L"DRIVER=libsqlite3odbc.so;Database=" + tabulo_compaction::sDriverPath(path) + L";NoCreat=1;", L"",
                     L"");
    try {
      WriteCopy(*connection, temp);
    } catch (...) {
      connection->Close();
      throw;
    }
    connection->Close();
  });
}

void CompactDatabase(const std::string& path, CDBCoreW& open) {
  if (!oOpenOnFile(open, path)) {
    open.Disconnect();
    CompactDatabase(path);
    return;
  }
  CompactWith(path, [&open](const std::string& temp) {
    try {
      WriteCopy(*open.pCGetConnection(), temp);
    } catch (...) {
      open.Disconnect();
      throw;
    }
    open.Disconnect();
  });
}

CDBNumberFormat::CDBNumberFormat() {
  mSaved = uselocale(static_cast<locale_t>(nullptr));
  locale_t base = duplocale(mSaved);
  mOwn = base ? newlocale(LC_NUMERIC_MASK, "C", base) : static_cast<locale_t>(nullptr);
  if (!mOwn && base) freelocale(base);
  if (mOwn) uselocale(mOwn);
}

CDBNumberFormat& CDBNumberFormat::operator=(const CDBNumberFormat& other) {
  mSaved = other.mSaved;
  return *this;
}

CDBNumberFormat::~CDBNumberFormat() {
  if (!mOwn) return;
  uselocale(mSaved);
  freelocale(mOwn);
}
