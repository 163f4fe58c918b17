// Compaction of the Access file by the writer at the end of a fill.
#pragma once

#include <string>

class CDBCoreW;
class CPubMainBase;

// CompactAccessDatabase (path) through the writer's connection, when it is
// open on that file: the copy is written through it, which is disconnected
// in any case.
void CompactAccessDatabase(CPubMainBase* run, const std::string& path, CDBCoreW& open);

class CCompactionAhead;
// The same through a compacted copy of the file written ahead for it.
void CompactAccessDatabase(CPubMainBase* run, const std::string& path, CDBCoreW& open, CCompactionAhead& ahead);
