// Compacting a file database in place, and a guard that makes the calling
// thread format and read numbers with "." as decimal point.
#pragma once

#include <locale.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

// Writes a compacted copy next to the file (its name with the last four
// characters replaced by "_.mdb", more "_" while such a name exists), then
// renames it over the file. The caller has closed its connections to it.
// Failures raise _com_error; the original then stays as it was and the
// copy is deleted.
void CompactDatabase(const std::string& path);

// Removes the copies that compactions of the file cut short left beside it
// (regular files named as above, with any number of "_"). For the file's
// owner only, while no compaction of it runs.
void RemoveLeftCompactionCopies(const std::string& path);

class CDBCoreW;
// The same through a connection of the caller's: one open on that file
// outside a transaction writes the copy (its schema is read already) and is
// disconnected before the copy replaces the file; any other is disconnected
// and the file compacted as above.
void CompactDatabase(const std::string& path, CDBCoreW& open);

// The schema of a file's compacted copy, written ahead on a thread of its
// own while rows are still being written to the file: the file's tables and
// indexes are created, in the order VACUUM INTO creates them, in a new file
// beside it (named as above), in a transaction left open. The compaction
// through it copies the rows into that transaction, which writes the same
// file VACUUM INTO writes, in a small part of its time. Where the file was
// replaced or its schema changed meanwhile, or the copy failed, the copy is
// dropped and the file compacted without it. The copy never waits for a
// lock on the file: a file its writer holds locked gets no copy ahead, and
// the compaction then goes without it; so does a file with views, triggers,
// virtual or internal tables (such as the sequences of AUTOINCREMENT keys),
// another text encoding than UTF-8 or bytes reserved on its pages.
class CCompactionAhead {
 public:
  explicit CCompactionAhead(const std::string& path);
  CCompactionAhead(const CCompactionAhead&) = delete;
  CCompactionAhead& operator=(const CCompactionAhead&) = delete;
  // Waits for the thread; a copy not used is deleted.
  ~CCompactionAhead();
  const std::string& rsGetPath() const { return msPath; }
  // Waits for the thread: true when the copy's schema stands written.
  bool oWritten();

 private:
  friend void CompactDatabase(const std::string& path, CDBCoreW& open, CCompactionAhead& ahead);
  void Write();
  // Waits for the thread: true when the copy stands ready for the file at
  // the path as it is now, within a transaction that reads it.
  bool oTakeCopy(const std::string& path);
  // The file's rows and header values into the copy, committed; the copy's
  // connection is closed afterwards, also on a failure.
  void CopyRows();
  void Drop();

  std::string msPath, msTemp;
  std::unique_ptr<CDBCoreW> mpCopy;   // open on the copy, in its transaction
  std::vector<std::wstring> mvsTables;  // the copy's tables in their order
  std::wstring msSchemaVersion;         // the file's when the schema was read
  unsigned long long muDevice = 0, muInode = 0;
  bool moReady = false;
  std::thread mThread;
};

// The compaction of the file through a copy written ahead for it; the
// caller's connection is disconnected. Without a copy ready the file is
// compacted as CompactDatabase(path, open) does; a copy that fails is
// dropped and the file compacted as CompactDatabase(path) does.
void CompactDatabase(const std::string& path, CDBCoreW& open, CCompactionAhead& ahead);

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
