// Whether a SQLite file database is worth compacting: the share of its pages
// that are free (left by deleted rows), which a compaction would give back.
#pragma once

#include <string>

struct SDatabasePages {
  long long llTotal = 0;  // the file's pages
  long long llFree = 0;   // those on its free list
};

// The pages of the SQLite file at the path (PRAGMA page_count and
// freelist_count, on a connection of its own that changes nothing); false
// when the file cannot be opened or read as such.
bool oReadDatabasePages(const std::string& path, SDatabasePages& pages);

class CDBCoreW;
// The same through the caller's connection when it is open on that file
// outside a transaction (no connection to open); else as above.
bool oReadDatabasePages(CDBCoreW& open, const std::string& path, SDatabasePages& pages);

// True when free pages make up at least percent of the pages: 0 always
// (every run compacts), above 100 never.
bool oWorthCompacting(const SDatabasePages& pages, unsigned percent);
