// Dumps of a query and its rows into a log file.
#include <cstdio>
#include <mutex>

#include "db_ops.h"
#include "win/utf8.h"

namespace {

// One lock for both widths keeps the blocks of concurrent dumps apart. It is recursive, so a dump
// begun on a thread that is already dumping does not block itself.
std::recursive_mutex& rDumpLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::string sBytes(const std::wstring& text) { return sUtf16ToUtf8(text); }
std::string sBytes(const std::string& text) { return text; }

// Closes the file on every way out of Dump, also when the query throws.
struct SFile {
  std::FILE* f;
  ~SFile() {
    if (f) std::fclose(f);
  }
};

template <class DB, class Text>
void Dump(const char* path, DB& database, const Text& query, const Text& title) {
  std::lock_guard<std::recursive_mutex> lock(rDumpLock());
  SFile file{path ? std::fopen(path, "a") : nullptr};
  // Without a path or an opened file the query is not run at all.
  if (!file.f) return;
  // Written before the query runs, so a query that throws still leaves its title and text, but no
  // result count.
  std::fprintf(file.f, "-----------------------------%s\n%s\n", sBytes(title).c_str(), sBytes(query).c_str());
  int rows = 0;
  tabulo_ops::ForEachRow(database, query, [&](CRecSet& rs) {
    DWORD n = rs.uGetNCols();
    for (DWORD c = 0; c < n; ++c)
      std::fprintf(file.f, "%s\t", sBytes(tabulo_ops::sText<Text>(rs, static_cast<LONG>(c))).c_str());
    std::fputs("\n", file.f);
    ++rows;
  });
  std::fprintf(file.f, "----- Result count = %i\n\n", rows);
}

}  // namespace

void TestLogSelect(const char* path, CDBCoreW& database, const std::wstring& query, const std::wstring& title) {
  Dump(path, database, query, title);
}

void TestLogSelect(const char* path, CDBCoreA& database, const std::string& query, const std::string& title) {
  Dump(path, database, query, title);
}
