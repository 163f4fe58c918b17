// The registry writers that record what they change in the install log, and
// the removals that undo those records. The registry commands complete this
// family; only what the run needs is here.
#pragma once

#include <string>

#include "registry/registry.h"
#include "win/types.h"

// "HKEY_LOCAL_MACHINE" and the other root names; empty for an unknown root.
std::string sRegRootName(HKEY root);
// The root of a name, null when unknown.
HKEY hRegRootOf(const std::string& name);

// Creates the key and its missing levels, each one created becoming a RegKey
// entry; an existing key is an entry only when taken over (overwrite). 40072
// when a level cannot be made.
bool oCreateRegKeyLogged(HKEY root, const std::string& key, bool overwrite, REGSAM flags);
// Writes a value into an existing key (40074 otherwise) and records its
// RegValue entry; the old value goes into the update rollback log. 40080
// when it cannot be written.
bool oSetRegString(HKEY root, const std::string& key, const std::string& name, const std::string& text, REGSAM flags);
bool oSetRegDWord(HKEY root, const std::string& key, const std::string& name, DWORD number, REGSAM flags);
// The undo of RegKey (a key without subkeys; missing counts as done) and of
// RegValue (a missing key or value counts as done). 40073 and 40078.
bool oRemoveRegKey(const std::string& rootName, const std::string& key);
bool oRemoveRegValue(const std::string& rootName, const std::string& key, const std::string& name);
