// The rules of the server administration and of the database files dialog
// without widgets: which sessions are listed, who sees the lock switch,
// which session a key press ends, and which findings may be deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "junctor/message_ids.h"
#include "rpcmain/records_session.h"
#include "win/types.h"

// The finding of a file that no record references: the only one deleted.
constexpr MsgId kFindingNotReferenced = junctor_msg::kNotReferenced;
// The account that alone sees the database lock switch.
constexpr std::int32_t kLockSwitchUserId = 3;

// A session is listed when it has a name or a log-on time.
bool oIsSessionListed(const SSessionInfo& session);
bool oShowsLockSwitch(std::int32_t loggedOnUserId);

// What the Delete key does with the first selected session.
enum class eEndSession { Nothing, OwnSession, Ask };
eEndSession EndSessionStep(const SSessionInfo* firstSelected, std::int32_t loggedOnUserId);

// The paths of the selected findings (in list order) when every one is "not
// referenced"; empty as soon as one is not.
std::vector<std::wstring> vUnreferencedPaths(const SFileDiscrepancyList* findings,
                                             const std::vector<std::int32_t>& selectedIndexes);
