// A compacted copy's schema written ahead, and the compaction through it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "compaction_copy.h"
#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "tabulo/compaction.h"
#include "tabulo/db_core_aw.h"
#include "win/utf8.h"

namespace tabulo_compaction_ahead {
// The device and inode of the file at the path; false when there is none.
bool oIdentity(const std::string& path, unsigned long long& device, unsigned long long& inode) {
  struct stat entry {};
  if (::stat(sLatin1ToUtf8(path).c_str(), &entry) != 0) return false;
  device = static_cast<unsigned long long>(entry.st_dev);
  inode = static_cast<unsigned long long>(entry.st_ino);
  return true;
}

// The bytes reserved at the end of each page, from the file's header; -1
// when the header cannot be read.
int iReservedBytes(const std::string& path) {
  const int fd = ::open(sLatin1ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  unsigned char header[21];
  const bool read = ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
  ::close(fd);
  return read ? header[20] : -1;
}

std::wstring sQuotedName(const std::wstring& name) {
  std::wstring quoted = L"\"";
  for (wchar_t c : name) {
    if (c == L'"') quoted += L'"';
    quoted += c;
  }
  return quoted + L'"';
}
}  // namespace tabulo_compaction_ahead

CCompactionAhead::CCompactionAhead(const std::string& path) : msPath(path) {
  try {
    mThread = std::thread([this] { Write(); });
  } catch (const std::system_error&) {
    // no thread: the compaction goes without a copy ahead
  }
}

CCompactionAhead::~CCompactionAhead() {
  if (mThread.joinable()) mThread.join();
  Drop();
}

void CCompactionAhead::Write() {
  using namespace tabulo_compaction_ahead;
  try {
    if (!oIdentity(msPath, muDevice, muInode) || iReservedBytes(msPath) != 0) return;
    msTemp = tabulo_compaction::sFreeCopyName(msPath);
    mpCopy = std::make_unique<CDBCoreW>();
    // The file's writer may hold it locked until its commit: the copy never
    // waits for a lock (the compaction then goes without it).
    mpCopy->Connect(("DRIVER=libsqlite3odbc.so;Database=" + sLatin1ToUtf8(msTemp) + ";Timeout=1;").c_str(), "", "");
    CDBCoreW& copy = *mpCopy;
    copy.Execute(L"ATTACH DATABASE " + sQuotStrNoN(tabulo_compaction::sDriverPath(msPath)) + L" AS source");
    unsigned long long device = 0, inode = 0;
    if (!oIdentity(msPath, device, inode) || device != muDevice || inode != muInode) return Drop();
    if (copy.sGetSingleRslt(L"PRAGMA source.encoding") != L"UTF-8" ||
        copy.uGetSingleRslt(L"SELECT count(*) FROM source.sqlite_schema WHERE type NOT IN ('table', 'index') OR "
                            L"(type = 'table' AND (coalesce(rootpage, 1) = 0 OR "
                            L"name LIKE 'sqlite!_%' ESCAPE '!'))") != 0)
      return Drop();
    msSchemaVersion = copy.sGetSingleRslt(L"PRAGMA source.schema_version");
    std::vector<std::wstring> tables, indexes;
    copy.FillStringVector(L"SELECT sql FROM source.sqlite_schema WHERE type = 'table'", tables);
    copy.FillStringVector(L"SELECT sql FROM source.sqlite_schema WHERE type = 'index' AND sql IS NOT NULL", indexes);
    // The copy's layout is the file's; it is written without a journal and
    // without flushes (a copy cut short is never used), and flushed once as
    // a whole before it replaces the file.
    const std::wstring autoVacuum = copy.sGetSingleRslt(L"PRAGMA source.auto_vacuum");
    copy.Execute(L"PRAGMA main.page_size = " + copy.sGetSingleRslt(L"PRAGMA source.page_size"));
    copy.Execute(L"PRAGMA main.journal_mode = OFF");
    copy.Execute(L"PRAGMA main.synchronous = OFF");
    // Rows are copied as they are stored, which the checks of foreign keys
    // would prevent.
    copy.Execute(L"PRAGMA foreign_keys = OFF");
    // The whole copy is one transaction, as VACUUM INTO writes it; a file's
    // auto-vacuum mode is stored by a write of its own.
    copy.BeginTrans();
    if (autoVacuum != L"0") copy.Execute(L"PRAGMA main.auto_vacuum = " + autoVacuum);
    for (const std::wstring& sql : tables) copy.Execute(sql);
    for (const std::wstring& sql : indexes) copy.Execute(sql);
    copy.FillStringVector(L"SELECT name FROM main.sqlite_schema WHERE type = 'table'", mvsTables);
    moReady = true;
  } catch (...) {
    Drop();
  }
}

bool CCompactionAhead::oWritten() {
  if (mThread.joinable()) mThread.join();
  return moReady;
}

bool CCompactionAhead::oTakeCopy(const std::string& path) {
  if (!oWritten()) return false;
  unsigned long long device = 0, inode = 0;
  if (path != msPath || !tabulo_compaction_ahead::oIdentity(path, device, inode) || device != muDevice ||
      inode != muInode)
    return false;
  try {
    // Read within the copy's transaction: the rows copied below are those
    // of this schema.
    return mpCopy->sGetSingleRslt(L"PRAGMA source.schema_version") == msSchemaVersion;
  } catch (...) {
    return false;
  }
}

void CCompactionAhead::CopyRows() {
  using tabulo_compaction_ahead::sQuotedName;
  CDBCoreW& copy = *mpCopy;
  try {
    for (const std::wstring& table : mvsTables)
      copy.Execute(L"INSERT INTO main." + sQuotedName(table) + L" SELECT * FROM source." + sQuotedName(table));
    // The header values VACUUM INTO keeps; the schema's version counts one
    // up, so that a connection that read the old file's schema reads it again.
    for (const wchar_t* value : {L"user_version", L"application_id"}) {
      const std::wstring stored = copy.sGetSingleRslt(std::wstring(L"PRAGMA source.") + value);
      if (stored != L"0") copy.Execute(std::wstring(L"PRAGMA main.") + value + L" = " + stored);
    }
    copy.Execute(L"PRAGMA main.schema_version = " + std::to_wstring(std::stoull(msSchemaVersion) + 1));
    copy.Commit();
  } catch (...) {
    moReady = false;
    mpCopy->Disconnect();
    mpCopy.reset();
    throw;
  }
  moReady = false;
  mpCopy->Disconnect();
  mpCopy.reset();
}

void CCompactionAhead::Drop() {
  moReady = false;
  if (!mpCopy) return;
  mpCopy->Disconnect();
  mpCopy.reset();
  tabulo_compaction::RemoveCopy(msTemp, true);
}

void CompactDatabase(const std::string& path, CDBCoreW& open, CCompactionAhead& ahead) {
  if (!ahead.oTakeCopy(path)) {
    ahead.Drop();
    CompactDatabase(path, open);
    return;
  }
  open.Disconnect();
  try {
    tabulo_compaction::ReplaceWithCopy(path, ahead.msTemp, [&ahead] { ahead.CopyRows(); });
  } catch (...) {
    // The file is as it was: compacted the common way.
    CompactDatabase(path);
  }
}
