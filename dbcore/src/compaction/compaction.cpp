// File-database compaction and the numeric-conventions guard.
#include "tabulo/compaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "odbc/connection.h"
#include "odbc/error.h"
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

void CompactDatabase(const std::string& path) {
  std::string temp = path;
  do {
    temp = (temp.size() >= 4 ? temp.substr(0, temp.size() - 4) : temp) + "_.mdb";
  } while (!oNameFree(temp));

  bool written = false;
  try {
    auto connection = odbc::CConnection::Create();
    connection->Open(sToWString("DRIVER=libsqlite3odbc.so;Database=" + path + ";NoCreat=1;"), L"", L"");
    try {
      // The copy is written without a flush of its own journal and pages
      // (a copy cut short is never used), then flushed once as a whole
      // before it replaces the file.
      connection->Execute(L"PRAGMA synchronous = OFF", nullptr, odbc::adExecuteNoRecords);
      connection->Execute(L"VACUUM INTO " + sQuotStrNoN(sToWString(temp)), nullptr,
                          odbc::adExecuteNoRecords);
      written = true;
    } catch (...) {
      connection->Close();
      throw;
    }
    connection->Close();
    if (!oFlushed(temp)) odbc::ThrowComError(E_FAIL, L"The compacted copy of " + sToWString(path) + L" cannot be written");
    std::error_code ec;
    std::filesystem::rename(CompactionSysPath(temp), CompactionSysPath(path), ec);
    if (ec) odbc::ThrowComError(E_FAIL, L"The compacted database cannot replace " + sToWString(path));
  } catch (...) {
    std::error_code ec;
    if (written || std::filesystem::is_regular_file(CompactionSysPath(temp), ec))
      std::filesystem::remove(CompactionSysPath(temp), ec);
    throw;
  }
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
