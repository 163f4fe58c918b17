// The sample project's workflow: three activities with open entries of
// documents, a graphic and the TOC (all for the group of authors but the
// administrator's own entry), and a short history.
#pragma once

#include "store/database.h"

#include <cstdint>

namespace devserver {

void FillSampleWorkflow(CServerDatabase& database, std::int64_t project, std::int64_t admin, std::int64_t author,
                        std::int64_t authors, std::int64_t administrators, std::int64_t toc);
// The project's stored XPDL text: the users and groups with rights in it,
// and the workflow bit of its first option word.
void FillSampleWorkflowDefinition(CServerDatabase& database, std::int64_t project);

}  // namespace devserver
