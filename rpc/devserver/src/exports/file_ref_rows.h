// A file of the session's project as the client's cache asks for it: its
// newest issue's store path, name, size, file id, issue and language.
#pragma once

#include <vector>

#include "rpcmain/records_documents.h"
#include "store/database.h"

namespace devserver {

// False when the project has no active file of that kind and id.
bool oReadFileRef(CServerDatabase& database, std::int32_t projectId, int kind, std::int32_t fileId, SFileRef& ref);
SFileRefList* pRefList(const std::vector<SFileRef>& refs);

}  // namespace devserver
