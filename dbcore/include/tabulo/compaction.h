// Compacting a file database in place, and a guard that makes the calling
// thread format and read numbers with "." as decimal point.
#pragma once

#include <locale.h>

#include <string>

// Writes a compacted copy next to the file (its name with the last four
// characters replaced by "_.mdb", more "_" while such a name exists), then
// renames it over the file. The caller has closed its connections to it.
// Failures raise _com_error; the original then stays as it was and the
// copy is deleted.
void CompactDatabase(const std::string& path);

class CDBCoreW;
// The same through a connection of the caller's: one open on that file
// outside a transaction writes the copy (its schema is read already) and is
// disconnected before the copy replaces the file; any other is disconnected
// and the file compacted as above.
void CompactDatabase(const std::string& path, CDBCoreW& open);

// For its lifetime the calling thread's numeric conventions are those of
// the "C" locale; the destructor restores the previous ones. Guards nest.
class CDBNumberFormat {
 public:
  CDBNumberFormat();
  CDBNumberFormat(const CDBNumberFormat&) = delete;
  // Takes over the other guard's saved conventions.
  CDBNumberFormat& operator=(const CDBNumberFormat& other);
  ~CDBNumberFormat();

 private:
  locale_t mSaved;  // the thread's locale before the guard, not owned
  locale_t mOwn;    // the locale in force during the guard
};
