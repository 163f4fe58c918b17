// What the workflow procedures and the TOC import share: the start of an
// object's workflow entry and the history lines of its steps.
#pragma once

#include "server/handler.h"

#include <cstdint>

namespace devserver {

// The start step as the clients send it, and the state of an entry open for
// its activity's group.
inline constexpr std::int32_t kStart = 1;
inline constexpr std::int32_t kGroupActive = 2;
// The object kind of a TOC in the workflow tables.
inline constexpr std::int32_t kWorkflowToc = 4;

// Adds the history line of a step on an object (kind 1 document, 2 graphic,
// 4 TOC) in an activity.
void AddHistory(CServerDatabase& database, SessionRef session, std::int32_t kind, std::int32_t objectId,
                std::int64_t activityId, std::int32_t step);
// Puts the object into the project's first activity, open for its group, with
// the start in its history; false when the project has no workflow.
bool oStartWorkflowEntry(CServerDatabase& database, SessionRef session, std::int32_t kind, std::int32_t objectId);
// The text of a project without a workflow (in the session's language).
void SetWorkflowMissing(SessionRef session, wchar_t** error);

}  // namespace devserver
